// Packing of one file into a PackedBlock, for the archive writer.
//
// The matcher keeps hash chains of 4-byte sequences over a 1 MiB window and takes the
// longest match it finds within a bounded chain walk; the escape byte is the byte the data
// uses least. Data with few matches is searched ever more sparsely, so packing files that
// are already compressed (PNG, MP3, Ogg) stays quick; the writer then stores them as they are.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace assets {

std::vector<std::uint8_t> PackBlock(std::span<const std::uint8_t> data);  // the whole block, header included

}  // namespace assets
