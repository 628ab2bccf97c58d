// Unpacking of a packed file block.
//
// A PackedBlock is 9 header bytes (unpacked size, packed size, escape byte E) and a token
// stream: a byte other than E is itself; E E is the byte E; E c [x] d.. copies 4 to 8195
// earlier output bytes from 1 to 16777216 bytes back (the copy may overlap what it writes).
// The block is untrusted: every token is checked against the block and the output.
#pragma once

#include <cstdint>
#include <span>

namespace assets {

// The block's unpacked size after checking that its tokens make exactly that many bytes, or
// -1 for a malformed block. With a destination (room for the unpacked size) it also unpacks.
long long UnpackBlock(std::span<const std::uint8_t> block, std::uint8_t* destination);

}  // namespace assets
