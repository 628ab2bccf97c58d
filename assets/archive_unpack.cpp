// The token decoder of packed blocks. One routine serves checking and unpacking, so what is
// checked is exactly what is unpacked.
#include "assets/archive_unpack.h"

#include <algorithm>
#include <cstring>

#include "assets/archive_format.h"

namespace assets {
namespace {

template <bool kWrite>
long long DecodeTokens(std::span<const std::uint8_t> block, std::uint8_t* out) {
    if (block.size() < kPackedBlockHeaderSize) return -1;
    const std::uint64_t unpackedSize = ReadU32(block.data());
    if (ReadU32(block.data() + 4) != block.size()) return -1;
    const std::uint8_t escape = block[8];
    const std::uint8_t* in = block.data() + kPackedBlockHeaderSize;
    const std::uint8_t* const end = block.data() + block.size();
    std::uint64_t produced = 0;

    while (in < end) {
        if (*in != escape) {
            // A run of literals up to the next escape byte.
            const void* next = std::memchr(in, escape, static_cast<std::size_t>(end - in));
            const std::uint8_t* runEnd = next != nullptr ? static_cast<const std::uint8_t*>(next) : end;
            const auto runLength = static_cast<std::uint64_t>(runEnd - in);
            if (runLength > unpackedSize - produced) return -1;
            if constexpr (kWrite) std::memcpy(out + produced, in, runLength);
            produced += runLength;
            in = runEnd;
            continue;
        }
        if (end - in < 2) return -1;
        const std::uint8_t code = in[1];
        in += 2;
        if (code == escape) {
            if (produced == unpackedSize) return -1;
            if constexpr (kWrite) out[produced] = escape;
            ++produced;
            continue;
        }
        const unsigned v = code > escape ? code - 1u : code;
        const unsigned distanceBytes = (v & 3) + 1;
        if (distanceBytes == 4) return -1;
        std::uint64_t length = v >> 3;
        if ((v & 4) != 0) {
            if (in >= end) return -1;
            length |= static_cast<std::uint64_t>(*in++) << 5;
        }
        length += 4;
        if (static_cast<std::uint64_t>(end - in) < distanceBytes) return -1;
        std::uint64_t distance = 0;
        for (unsigned i = 0; i < distanceBytes; ++i) distance |= static_cast<std::uint64_t>(in[i]) << (8 * i);
        in += distanceBytes;
        distance += 1;
        if (distance > produced || length > unpackedSize - produced) return -1;
        if constexpr (kWrite) {
            std::uint8_t* to = out + produced;
            const std::uint8_t* from = to - distance;
            if (distance >= length) {
                std::memcpy(to, from, length);
            } else {
                // The copy repeats its first `distance` bytes: write them once, then keep
                // doubling what is written, each step a copy of its own start.
                std::memcpy(to, from, distance);
                std::uint64_t done = distance;
                while (done < length) {
                    const std::uint64_t step = std::min(done, length - done);
                    std::memcpy(to + done, to, step);
                    done += step;
                }
            }
        }
        produced += length;
    }
    return produced == unpackedSize ? static_cast<long long>(unpackedSize) : -1;
}

}  // namespace

long long UnpackBlock(std::span<const std::uint8_t> block, std::uint8_t* destination) {
    if (destination == nullptr) return DecodeTokens<false>(block, nullptr);
    return DecodeTokens<true>(block, destination);
}

}  // namespace assets
