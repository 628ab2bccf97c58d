// The hash-chain matcher and the token encoder of packed blocks.
#include "assets/archive_pack.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "assets/archive_format.h"

namespace assets {
namespace {

// HashAt hashes four bytes and a token stores the length minus four, so no shorter match can be
// found or written.
constexpr std::size_t kMinMatch = 4;
// The length field has 13 bits, five in the token byte and eight in the extra byte: 8191 + 4 =
// 8195.
constexpr std::size_t kMaxMatch = 8195;
constexpr int kMaxHashBits = 16;
constexpr std::size_t kWindow = std::size_t{1} << 20;  // positions remembered by the chains
constexpr int kMaxChainSteps = 48;
constexpr std::size_t kGoodEnoughMatch = 258;          // stop walking the chain at a match this long
constexpr int kMissesPerSkipStep = 64;                 // each run of misses this long widens the step by one

// A literal escape byte costs two output bytes, so the rarest value is cheapest. A tie goes to the
// lowest value, and empty data gives 0.
std::uint8_t LeastUsedByte(std::span<const std::uint8_t> data) {
    std::array<std::uint64_t, 256> counts{};
    for (std::uint8_t byte : data) ++counts[byte];
    return static_cast<std::uint8_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());
}

std::uint32_t HashAt(const std::uint8_t* p, int bits) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return (word * 2654435761u) >> (32 - bits);
}

// Small files get a small head table: clearing it must not cost more than packing them.
int HashBitsFor(std::size_t size) {
    // For 1000 bytes the loop stops at 10 bits, since 1024 slots cover them.
    int bits = 8;
    while (bits < kMaxHashBits && (std::size_t{1} << bits) < size) ++bits;
    return bits;
}

// The field holds distance - 1, so distance 256 still fits one byte and 257 takes two.
std::size_t DistanceBytes(std::size_t distance) {
    const std::size_t field = distance - 1;
    return field < 0x100 ? 1 : field < 0x10000 ? 2 : 3;
}

// Must agree with what TokenWriter::Copy writes, because PackBlock weighs a match by it.
std::size_t CopyTokenSize(std::size_t length, std::size_t distance) {
    return 2 + (length - kMinMatch > 31 ? 1 : 0) + DistanceBytes(distance);
}

class TokenWriter {
public:
    TokenWriter(std::vector<std::uint8_t>& out, std::uint8_t escape) : out_(out), escape_(escape) {}

    void Literal(std::uint8_t byte) {
        out_.push_back(byte);
        // A doubled escape byte stands for one literal escape byte.
        if (byte == escape_) out_.push_back(escape_);
    }

    void Copy(std::size_t length, std::size_t distance) {
        const std::size_t lengthField = length - kMinMatch;
        const std::size_t distanceBytes = DistanceBytes(distance);
        const bool extended = lengthField > 31;
        const unsigned v = static_cast<unsigned>(((lengthField & 31) << 3) | (extended ? 4 : 0) | (distanceBytes - 1));
        out_.push_back(escape_);
        // The token byte skips the escape value, which would read as a literal. The largest v is
        // 254, so adding one still fits a byte. Length 40 at distance 300 with escape 10 gives v =
        // 32 + 4 + 1 = 37, written as 10, 38, 1, 43, 1.
        out_.push_back(static_cast<std::uint8_t>(v >= escape_ ? v + 1 : v));
        if (extended) out_.push_back(static_cast<std::uint8_t>(lengthField >> 5));
        for (std::size_t i = 0; i < distanceBytes; ++i) out_.push_back(static_cast<std::uint8_t>((distance - 1) >> (8 * i)));
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint8_t escape_;
};

class Matcher {
public:
    explicit Matcher(std::span<const std::uint8_t> data)
        : data_(data),
          hashBits_(HashBitsFor(data.size())),
          head_(std::size_t{1} << hashBits_, -1),
          previous_(std::min(kWindow, data.size() + 1), -1) {}

    // Positions must be inserted in ascending order, since the chains run from newest to oldest.
    // The last three positions have no full four bytes and are left out.
    void Insert(std::size_t position) {
        if (position + kMinMatch > data_.size()) return;
        const std::uint32_t hash = HashAt(data_.data() + position, hashBits_);
        previous_[position % previous_.size()] = head_[hash];
        head_[hash] = static_cast<std::int64_t>(position);
    }

    // The longest earlier match at the position: its length (0 if none) and distance.
    std::pair<std::size_t, std::size_t> Longest(std::size_t position) const {
        if (position + kMinMatch > data_.size()) return {0, 0};
        const std::size_t limit = std::min(kMaxMatch, data_.size() - position);
        const std::uint8_t* here = data_.data() + position;
        std::size_t bestLength = 0, bestDistance = 0;
        std::int64_t candidate = head_[HashAt(here, hashBits_)];
        for (int step = 0; step < kMaxChainSteps && candidate >= 0; ++step) {
            const std::size_t distance = position - static_cast<std::size_t>(candidate);
            // Past the ring's size a slot may belong to another position, and older candidates lie
            // farther still.
            if (distance >= previous_.size()) break;
            const std::uint8_t* there = data_.data() + candidate;
            // A candidate can beat the best match only if it also agrees at this byte. bestLength
            // stays below limit here, so the read is in bounds.
            if (there[bestLength] == here[bestLength]) {
                // The match may run on past the current position into bytes it produces itself,
                // which is how a run of one byte becomes a copy at distance 1.
                std::size_t length = 0;
                while (length < limit && there[length] == here[length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length >= kGoodEnoughMatch || length == limit) break;
                }
            }
            const std::int64_t next = previous_[static_cast<std::size_t>(candidate) % previous_.size()];
            if (next >= candidate) break;  // the ring slot was reused by a newer position
            candidate = next;
        }
        return {bestLength >= kMinMatch ? bestLength : 0, bestDistance};
    }

private:
    std::span<const std::uint8_t> data_;
    int hashBits_;
    std::vector<std::int64_t> head_;
    std::vector<std::int64_t> previous_;
};

}  // namespace

std::vector<std::uint8_t> PackBlock(std::span<const std::uint8_t> data) {
    const std::uint8_t escape = LeastUsedByte(data);
    std::vector<std::uint8_t> block(kPackedBlockHeaderSize);
    // The escape byte occurs at most size / 256 times, so even an all-literal block fits without
    // growing.
    block.reserve(kPackedBlockHeaderSize + data.size() + data.size() / 64 + 16);
    TokenWriter tokens(block, escape);
    Matcher matcher(data);

    std::size_t position = 0;
    int misses = 0;
    while (position < data.size()) {
        const auto [length, distance] = matcher.Longest(position);
        // A four-byte match at distance 300 needs a four-byte token, saves nothing and goes out as
        // literals.
        if (length > 0 && CopyTokenSize(length, distance) < length) {
            tokens.Copy(length, distance);
            // Positions inside the match are inserted too, so later matches can start there.
            for (std::size_t i = 0; i < length; ++i) matcher.Insert(position + i);
            position += length;
            misses = 0;
            continue;
        }
        // Past a long run without matches, look only at every step-th position.
        const std::size_t step = 1 + static_cast<std::size_t>(misses / kMissesPerSkipStep);
        // After 64 misses in a row the step becomes 2, and the skipped positions stay out of the
        // chains.
        matcher.Insert(position);
        for (std::size_t i = 0; i < step && position < data.size(); ++i) tokens.Literal(data[position++]);
        ++misses;
    }
    // The header is filled last because the packed size, which includes its nine bytes, is known
    // only now.
    WriteU32(static_cast<std::uint32_t>(data.size()), block.data());
    WriteU32(static_cast<std::uint32_t>(block.size()), block.data() + 4);
    block[8] = escape;
    return block;
}

}  // namespace assets
