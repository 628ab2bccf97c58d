// Archive keys and the packed-block token stream, with blocks written out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include "archive_fixtures.h"
#include "assets/archive_format.h"
#include "assets/archive_pack.h"
#include "assets/archive_unpack.h"

using namespace assets;
using namespace archive_fixtures;

namespace {

// The block unpacked as the reader does it: the declared size, when the block could make it,
// allocated exactly (so a write past it is caught) and filled in one pass. The checking pass
// alone must come to the same verdict.
std::optional<std::vector<std::uint8_t>> Unpack(const std::vector<std::uint8_t>& block) {
    const long long checked = UnpackBlock(block, nullptr);
    if (block.size() < kPackedBlockHeaderSize || ReadU32(block.data()) > MostUnpackedBytes(static_cast<std::uint32_t>(block.size()))) {
        EXPECT_EQ(checked, -1);
        return std::nullopt;
    }
    const std::size_t declared = ReadU32(block.data());
    const std::unique_ptr<std::uint8_t[]> out = std::make_unique_for_overwrite<std::uint8_t[]>(declared);
    const long long unpacked = UnpackBlock(block, out.get());
    EXPECT_EQ(unpacked, checked);
    if (unpacked < 0) return std::nullopt;
    return std::vector<std::uint8_t>(out.get(), out.get() + declared);
}

// The token stream read one byte at a time, exactly as its definition goes: the model that the
// unpacker's word-at-a-time reads and chunked writes are held to.
std::optional<std::vector<std::uint8_t>> UnpackByteByByte(const std::vector<std::uint8_t>& block) {
    if (block.size() < 9 || ReadU32(block.data() + 4) != block.size()) return std::nullopt;
    const std::uint64_t size = ReadU32(block.data());
    const std::uint8_t e = block[8];
    std::vector<std::uint8_t> out;
    std::size_t at = 9;
    while (at < block.size()) {
        const std::uint8_t byte = block[at++];
        if (byte != e) {
            out.push_back(byte);
        } else {
            if (at == block.size()) return std::nullopt;
            const std::uint8_t code = block[at++];
            if (code == e) {
                out.push_back(e);
            } else {
                const unsigned v = code > e ? code - 1u : code;
                if ((v & 3) == 3) return std::nullopt;
                std::size_t length = v >> 3;
                if ((v & 4) != 0) {
                    if (at == block.size()) return std::nullopt;
                    length |= std::size_t{block[at++]} << 5;
                }
                length += 4;
                std::size_t distance = 0;
                for (unsigned i = 0; i <= (v & 3); ++i) {
                    if (at == block.size()) return std::nullopt;
                    distance |= std::size_t{block[at++]} << (8 * i);
                }
                distance += 1;
                if (distance > out.size()) return std::nullopt;
                for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
            }
        }
        if (out.size() > size) return std::nullopt;
    }
    if (out.size() != size) return std::nullopt;
    return out;
}

// A random well-formed block of about `tokens` tokens: literal runs short and long, E E, and
// copies from every distance class (under a word, under a chunk, near, far) of every length
// class, with distance fields of more bytes than needed now and then.
std::vector<std::uint8_t> RandomTokenBlock(std::mt19937& random, int tokens) {
    const auto e = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> stream;
    std::size_t made = 0;
    auto pick = [&](std::size_t low, std::size_t high) { return low + random() % (high - low + 1); };
    for (int t = 0; t < tokens; ++t) {
        const unsigned kind = random() % 8;
        if (made == 0 || kind < 2) {
            for (std::size_t i = pick(1, kind == 0 ? 100 : 12); i > 0; --i) {
                auto byte = static_cast<std::uint8_t>(random());
                if (byte == e) byte ^= 1;
                stream.push_back(byte);
                ++made;
            }
        } else if (kind == 2) {
            stream.insert(stream.end(), {e, e});
            ++made;
        } else {
            const std::size_t farthest = std::min<std::size_t>(made, 1 << 24);
            const std::size_t classes[] = {7, 15, 70, farthest};
            const std::size_t distance = pick(1, std::min(farthest, classes[random() % 4]));
            const std::size_t length = random() % 4 == 0 ? pick(4, 8195) : pick(4, 80);
            const std::size_t needed = distance - 1 < 0x100 ? 1 : distance - 1 < 0x10000 ? 2 : 3;
            const std::size_t distanceBytes = std::max<std::size_t>(needed, pick(1, 3));
            const std::size_t lengthField = length - 4;
            const unsigned v = static_cast<unsigned>((lengthField & 31) << 3 | (lengthField > 31 ? 4 : 0) | (distanceBytes - 1));
            stream.push_back(e);
            stream.push_back(static_cast<std::uint8_t>(v < e ? v : v + 1));
            if (lengthField > 31) stream.push_back(static_cast<std::uint8_t>(lengthField >> 5));
            for (std::size_t i = 0; i < distanceBytes; ++i) stream.push_back(static_cast<std::uint8_t>((distance - 1) >> (8 * i)));
            made += length;
        }
    }
    return Block(static_cast<std::uint32_t>(made), e, stream);
}

}  // namespace

TEST(ArchiveKey, DefaultKeyAndCheckValuesAreTheProjectConstants) {
    const ArchiveKey expected = {0xC2, 0xD3, 0xB7, 0x2C, 0x6E, 0x91, 0x16, 0xA7, 0x99, 0x34, 0x1F, 0xFD};
    EXPECT_EQ(DefaultArchiveKey(), expected);
    EXPECT_EQ(SecondArchiveKey(), ArchiveKey{});

    std::uint8_t header[8] = {0x44, 0x58, 0x02, 0x00, 0x00, 0x01, 0x00, 0x00};  // version 2, tableSize 0x100
    ScrambleBytes(header, 8, 0, DefaultArchiveKey());
    EXPECT_EQ(header[0], 0x86);
    EXPECT_EQ(header[1], 0x8B);
    EXPECT_EQ(header[2], 0xB5);
    EXPECT_EQ(header[3], 0x2C);

    std::uint8_t at30 = 0;
    ScrambleBytes(&at30, 1, 30, DefaultArchiveKey());
    EXPECT_EQ(at30, 0x16);

    EXPECT_EQ(MakeArchiveKey(std::string(12, '\x3D')), DefaultArchiveKey());
}

TEST(ArchiveKey, ScramblingTwiceRestoresAnyStretchAtAnyOffset) {
    const std::vector<std::uint8_t> original = RandomBytes(1000, 11);
    for (const std::uint64_t offset : {0ull, 5ull, 95ull, 0xFFFFFFFFull}) {
        for (const std::size_t count : {std::size_t{0}, std::size_t{7}, std::size_t{96}, std::size_t{1000}}) {
            std::vector<std::uint8_t> bytes(original.begin(), original.begin() + count);
            ScrambleBytes(bytes.data(), count, offset, DefaultArchiveKey());
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(bytes[i], original[i] ^ DefaultArchiveKey()[(offset + i) % 12]) << offset << " " << i;
            }
            ScrambleBytes(bytes.data(), count, offset, DefaultArchiveKey());
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), original.begin()));
        }
    }
}

TEST(UnpackBlock, TokensOfEveryKind) {
    const std::uint8_t e = 0x80;
    // v = ((length - 4) & 31) << 3 | 4 if the length needs its extra byte | (distance bytes - 1);
    // a code above E is v + 1.
    const struct {
        const char* what;
        std::vector<std::uint8_t> block;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"E E is a literal E", Block(3, e, {'a', e, e, 'b'}), {'a', e, 'b'}},
        {"distance 1, length 8195 (extra length byte)",
         // v = 31 << 3 | 4 | 0 = 252 > E so the code is 253; extra byte 255: length (31 | 255 << 5) + 4
         Block(8196, e, {'z', e, 253, 255, 0x00}), std::vector<std::uint8_t>(8196, 'z')},
        {"code below E is v itself", Block(8, e, {'a', 'b', 'c', 'd', e, 0x00, 0x03}), Bytes("abcdabcd")},
        {"two-byte distance", [] {
             std::vector<std::uint8_t> tokens(300, 'q');
             tokens[0] = 'Q';
             // copy 5 bytes from 300 back: v = 1 << 3 | 1 = 9, distance field 299 = 0x012B
             for (std::uint8_t b : {e, std::uint8_t{9}, std::uint8_t{0x2B}, std::uint8_t{0x01}}) tokens.push_back(b);
             return Block(305, e, tokens);
         }(), [] {
             std::vector<std::uint8_t> out(305, 'q');
             out[0] = 'Q';
             out[300] = 'Q';
             return out;
         }()},
        {"three-byte distance", [] {
             std::vector<std::uint8_t> tokens = RandomBytes(70000, 12);
             for (auto& b : tokens) b = b == e ? 0 : b;
             // copy 4 bytes from 70000 back: v = 0 << 3 | 2 = 2, distance field 69999 = 0x01116F
             for (std::uint8_t b : {e, std::uint8_t{2}, std::uint8_t{0x6F}, std::uint8_t{0x11}, std::uint8_t{0x01}}) tokens.push_back(b);
             return Block(70004, e, tokens);
         }(), [] {
             std::vector<std::uint8_t> out = RandomBytes(70000, 12);
             for (auto& b : out) b = b == e ? 0 : b;
             out.insert(out.end(), out.begin(), out.begin() + 4);
             return out;
         }()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Unpack(c.block), c.expected) << c.what;
    }
}

TEST(UnpackBlock, MalformedBlocksAreRejected) {
    const std::uint8_t e = 0x80;
    const struct {
        const char* what;
        std::vector<std::uint8_t> block;
    } cases[] = {
        {"shorter than its header", {1, 0, 0, 0, 8, 0, 0, 0}},
        {"packed size field disagrees", [] { auto b = Block(1, e, {'a'}); WriteU32(11, b.data() + 4); return b; }()},
        {"makes fewer bytes than it says", Block(2, e, {'a'})},
        {"makes more bytes than it says", Block(1, e, {'a', 'b'})},
        {"literal E beyond the size", Block(1, e, {'a', e, e})},
        {"ends after the escape byte", Block(1, e, {'a', e})},
        {"ends before the extra length byte", Block(40, e, {'a', e, 4})},
        {"ends inside the distance", Block(9, e, {'a', e, 1, 0})},
        {"distance size code 3", Block(9, e, {'a', e, 3, 0, 0, 0, 0})},
        {"copy from before the output", Block(5, e, {'a', e, 0, 1})},
        {"copy longer than what is left", Block(5, e, {'a', e, 8, 0})},
        {"gigabytes claimed by a few bytes", Block(0xFFFFFFF0, e, {'a', e, 253, 255, 0})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnpackBlock(c.block, nullptr), -1) << c.what;
        EXPECT_EQ(Unpack(c.block), std::nullopt) << c.what;
    }
}

// The bound holds for the densest tokens there are (copies of 8195 bytes, four bytes each) and
// is within one such copy of them; a size above it is refused before a byte is written.
TEST(UnpackBlock, DeclaredSizeIsHeldToWhatTheBlockCouldMake) {
    EXPECT_EQ(MostUnpackedBytes(0), 0u);
    EXPECT_EQ(MostUnpackedBytes(kPackedBlockHeaderSize), 0u);
    EXPECT_EQ(Unpack(Block(0, 0x80, {})), std::vector<std::uint8_t>{});
    for (const std::uint32_t copies : {1u, 2u, 1000u}) {
        const std::uint32_t made = 1 + 8195 * copies;
        std::vector<std::uint8_t> block = Block(made, 0x80, RepeatTokens('a', made, 0x80));
        const std::uint64_t most = MostUnpackedBytes(static_cast<std::uint32_t>(block.size()));
        EXPECT_GE(most, made) << copies;
        EXPECT_LT(most, made + 8195) << copies;
        EXPECT_EQ(Unpack(block), std::vector<std::uint8_t>(made, 'a')) << copies;

        WriteU32(static_cast<std::uint32_t>(most + 1), block.data());
        std::vector<std::uint8_t> out(most + 1, 'z');
        EXPECT_EQ(UnpackBlock(block, out.data()), -1) << copies;
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t byte) { return byte == 'z'; })) << copies;
    }
}

// Every kind of token near the start, in the middle and within a few bytes of the end of the
// output and of the input, where the unpacker changes from whole words to exact bytes.
TEST(UnpackBlock, AgreesWithTheByteByByteModelOnRandomBlocks) {
    std::mt19937 random(16);
    for (int i = 0; i < 400; ++i) {
        const std::vector<std::uint8_t> block = RandomTokenBlock(random, 1 + i % 40);
        const std::optional<std::vector<std::uint8_t>> expected = UnpackByteByByte(block);
        ASSERT_TRUE(expected.has_value()) << "block " << i;
        ASSERT_EQ(Unpack(block), expected) << "block " << i;
    }
}

// The same blocks with a byte changed or the end cut off: whatever the model refuses is
// refused, whatever it accepts unpacks to the same bytes.
TEST(UnpackBlock, AgreesWithTheByteByByteModelOnDamagedBlocks) {
    std::mt19937 random(17);
    for (int i = 0; i < 1500; ++i) {
        std::vector<std::uint8_t> block = RandomTokenBlock(random, 1 + i % 12);
        if (i % 3 == 0) {
            block.resize(9 + random() % (block.size() - 9));
            WriteU32(static_cast<std::uint32_t>(block.size()), block.data() + 4);
        } else {
            const std::size_t at = i % 3 == 1 ? random() % block.size() : 9 + random() % (block.size() - 9);
            block[at] = static_cast<std::uint8_t>(random());
        }
        ASSERT_EQ(Unpack(block), UnpackByteByByte(block)) << "block " << i;
    }
}

TEST(PackBlock, RoundTripsAndShrinksWhatRepeats) {
    const struct {
        const char* what;
        std::vector<std::uint8_t> data;
        bool shrinks;
    } cases[] = {
        {"empty", {}, false},
        {"one byte", {0x42}, false},
        {"one byte repeated", std::vector<std::uint8_t>(100000, 7), true},
        {"patterned", PatternedBytes(200000, 13), true},
        {"random", RandomBytes(50000, 14), false},
        {"every byte value", [] {
             std::vector<std::uint8_t> all;
             for (int round = 0; round < 40; ++round)
                 for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
             return all;
         }(), true},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> block = PackBlock(c.data);
        EXPECT_EQ(Unpack(block), c.data) << c.what;
        if (c.shrinks) {
            EXPECT_LT(block.size(), c.data.size() / 2) << c.what;
        }
    }
}
