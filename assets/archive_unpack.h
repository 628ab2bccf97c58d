// Unpacking of a packed file block.
//
// A PackedBlock is 9 header bytes (unpacked size, packed size, escape byte E) and a token
// stream: a byte other than E is itself; E E is the byte E; E c [x] d.. copies 4 to 8195
// earlier output bytes from 1 to 16777216 bytes back (the copy may overlap what it writes).
// c, less one when above E, is v: bits 0-1 give 1 to 3 distance bytes d (little-endian, less
// one), bit 2 an extra length byte x, bits 3-7 the low five bits of the length less 4 (x the
// rest). So the most a token byte can make is 8195 / 4 bytes, by a copy of four bytes.
//
// The block is untrusted. Its declared size is never believed on its own: a block declaring more
// than MostUnpackedBytes of its own size is refused before anything is written or allocated, so
// a reader can allocate the declared size and unpack in one pass. Every token is checked against
// the block and every write against the declared size, and a block that makes fewer or more
// bytes than it declares is refused.
#pragma once

#include <cstdint>
#include <span>

namespace assets {

// The most bytes a block of this packed size (header included) can unpack to.
std::uint64_t MostUnpackedBytes(std::uint32_t packedSize);

// The block's unpacked size after checking that its tokens make exactly that many bytes, or
// -1 for a malformed block. With a destination (room for the unpacked size) it unpacks as it
// checks, in one pass; on -1 the destination holds some bytes of no use.
long long UnpackBlock(std::span<const std::uint8_t> block, std::uint8_t* destination);

}  // namespace assets
