// Writing asset archives, for the `zuk` tool and for test fixtures (the game only reads).
//
//   std::vector<ArchiveInputEntry> entries = {{"画像/黒板.png", false, pngBytes}};
//   std::string error;
//   std::optional<std::vector<std::uint8_t>> archive = WriteArchive(entries, {}, &error);
//
// Paths are UTF-8 with '/' between components; folders on the way are made as needed and an
// entry with isDirectory adds an empty folder. Names are stored in code page 932 (or, for
// version 4, in the code page of the options); a name that does not convert is an error.
// Versions 2 to 4 pack each file whose packed block is smaller than the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/archive_format.h"

namespace assets {

struct ArchiveInputEntry {
    std::string path;                 // UTF-8, '/' between components
    bool isDirectory = false;
    std::vector<std::uint8_t> bytes;  // a file's contents
    std::uint64_t writeTime = 0;      // Windows FILETIME, stored as all three times
};

struct ArchiveWriteOptions {
    int version = 4;                  // 0..4
    unsigned codePage = 932;          // names of version 4; earlier versions always use 932
    bool store = false;               // never pack
    ArchiveKey key = DefaultArchiveKey();
};

// The archive's bytes, or empty with a one-line reason in *error.
std::optional<std::vector<std::uint8_t>> WriteArchive(const std::vector<ArchiveInputEntry>& entries,
                                                      const ArchiveWriteOptions& options, std::string* error);

}  // namespace assets
