// The token decoder of packed blocks. One routine serves checking and unpacking, so what is
// checked is exactly what is unpacked, and the reader unpacks in that one pass.
//
// A member is unpacked whole when it is opened, so the decoder is on the start-up path and is
// written for speed as well as safety. Every token is read from one 8-byte word and checked once
// (its size against the input left, its copy against the output made and the room left), not
// byte by byte. Away from the end of the output it also writes in whole words: a short literal
// run or a copy is written in chunks of up to 64 bytes at a time that may run past its end into
// bytes the next tokens overwrite, which spares the branches of an exact count. Within kSlack
// bytes of the end it writes exactly, so nothing is written past the declared size.
#include "assets/archive_unpack.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "assets/archive_format.h"

namespace assets {
namespace {

constexpr std::size_t kWord = 8;        // bytes read at once; the longest token (6 bytes) fits
constexpr std::size_t kChunk = 16;      // bytes one step of a copy moves, from at least this far back
constexpr std::size_t kBurst = 64;      // bytes a copy writes between two tests of its length
constexpr std::size_t kSlack = kBurst;  // room a copy needs past its end to be written in bursts
constexpr std::size_t kScanBytes = 32;  // a literal run this short is found a word at a time, not by memchr
constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
// The longest copy (13 length bits, plus 4) and the shortest token that can make it (E c x d).
constexpr std::uint64_t kLongestCopy = 8191 + 4;
constexpr std::uint64_t kLongestCopyToken = 4;

// Eight bytes with the first in the low bits, whatever the machine's byte order (the compiler
// makes this one load).
std::uint64_t LoadWord(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < kWord; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
    return word;
}

// Stores a word made by LoadWord back in the same byte order.
void StoreWord(std::uint64_t word, std::uint8_t* bytes) {
    for (std::size_t i = 0; i < kWord; ++i) bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// The last bytes of the input, fewer than a word, padded with zeros. The padding can only make
// a token look longer than what is left, which is then refused.
std::uint64_t LoadTail(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
    return word;
}

// A word with the top bit set in each byte of `word` equal to `escape`; set bits above the
// lowest may be false, so only the lowest is read.
std::uint64_t EscapeBytes(std::uint64_t word, std::uint8_t escape) {
    const std::uint64_t zeroed = word ^ (escape * kEveryByte);
    return (zeroed - kEveryByte) & ~zeroed & (0x80 * kEveryByte);
}

// The input from `in` (not an escape byte) up to the next escape byte, if that is within
// kScanBytes; nullptr if not, or if the input left is shorter than that.
const std::uint8_t* ShortRunEnd(const std::uint8_t* in, std::size_t available, std::uint8_t escape) {
    if (available < kScanBytes) return nullptr;
    for (std::size_t offset = 0; offset < kScanBytes; offset += kWord) {
        const std::uint64_t escapes = EscapeBytes(LoadWord(in + offset), escape);
        if (escapes != 0) return in + offset + std::countr_zero(escapes) / 8;
    }
    return nullptr;
}

// Copies `length` bytes from `distance` back and not one byte more.
void CopyExactly(std::uint8_t* to, std::size_t distance, std::size_t length) {
    if (distance >= length) {
        std::memcpy(to, to - distance, length);
        return;
    }
    // The copy repeats its first `distance` bytes: write them once, then keep doubling what is
    // written, each step a copy of its own start.
    std::memcpy(to, to - distance, distance);
    std::size_t done = distance;
    while (done < length) {
        const std::size_t step = std::min(done, length - done);
        std::memcpy(to + done, to, step);
        done += step;
    }
}

// Copies `length` bytes from `distance` back (at most the `produced` bytes before `to`), where
// the output has room for kSlack bytes more; writes up to that many past the end. Each burst
// is a fixed run of chunk copies, each reading only bytes already final.
void CopyInBursts(std::uint8_t* to, std::size_t distance, std::size_t length, std::size_t produced) {
    const std::uint8_t* from = to - distance;
    if (distance >= kChunk) {
        for (std::size_t done = 0; done < length; done += kBurst) {
            for (std::size_t i = 0; i < kBurst; i += kChunk) std::memcpy(to + done + i, from + done + i, kChunk);
        }
    } else if (distance >= kWord) {
        for (std::size_t done = 0; done < length; done += kBurst) {
            for (std::size_t i = 0; i < kBurst; i += kWord) std::memcpy(to + done + i, from + done + i, kWord);
        }
    } else if (produced >= kWord) {
        // The copy repeats its last `distance` bytes: spread them over a word, which is then
        // stored again and again a whole number of periods on, never reading what was just
        // written.
        std::uint64_t pattern = LoadWord(to - kWord) >> (8 * (kWord - distance));
        for (std::size_t filled = distance; filled < kWord; filled *= 2) pattern |= pattern << (8 * filled);
        const std::size_t stride = kWord - kWord % distance;
        for (std::size_t done = 0; done < length; done += stride * (kBurst / kWord)) {
            for (std::size_t i = 0; i < kBurst / kWord; ++i) StoreWord(pattern, to + done + i * stride);
        }
    } else {
        CopyExactly(to, distance, length);
    }
}

template <bool kWrite>
long long DecodeTokens(std::span<const std::uint8_t> block, std::uint8_t* out) {
    if (block.size() < kPackedBlockHeaderSize) return -1;
    const std::size_t unpackedSize = ReadU32(block.data());
    const std::uint32_t packedSize = ReadU32(block.data() + 4);
    if (packedSize != block.size() || unpackedSize > MostUnpackedBytes(packedSize)) return -1;
    const std::uint8_t escape = block[8];
    const std::uint8_t* in = block.data() + kPackedBlockHeaderSize;
    const std::uint8_t* const end = block.data() + block.size();
    std::size_t produced = 0;

    while (in < end) {
        const auto available = static_cast<std::size_t>(end - in);
        const std::size_t room = unpackedSize - produced;
        if (*in != escape) {
            // A literal run up to the next escape byte. A short one is written in whole chunks.
            const std::uint8_t* runEnd = room >= kScanBytes ? ShortRunEnd(in, available, escape) : nullptr;
            if (runEnd != nullptr) {
                if constexpr (kWrite) std::memcpy(out + produced, in, kScanBytes);
            } else {
                const void* next = std::memchr(in, escape, available);
                runEnd = next != nullptr ? static_cast<const std::uint8_t*>(next) : end;
                if (static_cast<std::size_t>(runEnd - in) > room) return -1;
                if constexpr (kWrite) std::memcpy(out + produced, in, static_cast<std::size_t>(runEnd - in));
            }
            produced += static_cast<std::size_t>(runEnd - in);
            in = runEnd;
            continue;
        }

        // E c [x] d..: the code byte c gives the token's layout; all of it lies in one word.
        if (available < 2) return -1;
        const std::uint64_t word = available >= kWord ? LoadWord(in) : LoadTail(in, available);
        const auto code = static_cast<std::uint8_t>(word >> 8);
        if (code == escape) {
            if (room == 0) return -1;
            if constexpr (kWrite) out[produced] = escape;
            ++produced;
            in += 2;
            continue;
        }
        const unsigned v = code > escape ? code - 1u : code;
        const unsigned distanceBytes = (v & 3) + 1;
        if (distanceBytes == 4) return -1;
        const unsigned extraBytes = (v >> 2) & 1;
        const std::size_t tokenSize = 2 + extraBytes + distanceBytes;
        if (tokenSize > available) return -1;
        const std::size_t extraLength = extraBytes != 0 ? static_cast<std::size_t>((word >> 16) & 0xFF) << 5 : 0;
        const std::size_t length = ((v >> 3) | extraLength) + 4;
        const std::uint64_t distanceField = word >> (8 * (2 + extraBytes));
        const std::size_t distance = static_cast<std::size_t>(distanceField & ((1u << (8 * distanceBytes)) - 1)) + 1;
        in += tokenSize;
        if (distance > produced || length > room) return -1;
        if constexpr (kWrite) {
            if (room - length >= kSlack) {
                CopyInBursts(out + produced, distance, length, produced);
            } else {
                CopyExactly(out + produced, distance, length);
            }
        }
        produced += length;
    }
    return produced == unpackedSize ? static_cast<long long>(unpackedSize) : -1;
}

}  // namespace

std::uint64_t MostUnpackedBytes(std::uint32_t packedSize) {
    // Each token makes at most kLongestCopy / kLongestCopyToken bytes per byte it takes (a literal
    // 1, E E 1/2, a three-byte copy 35/3), so the whole stream makes no more than this.
    if (packedSize <= kPackedBlockHeaderSize) return 0;
    return (packedSize - kPackedBlockHeaderSize) * kLongestCopy / kLongestCopyToken;
}

long long UnpackBlock(std::span<const std::uint8_t> block, std::uint8_t* destination) {
    if (destination == nullptr) return DecodeTokens<false>(block, nullptr);
    return DecodeTokens<true>(block, destination);
}

}  // namespace assets
