// Writing asset archives, for the `zuk` tool and for test fixtures (the game only reads).
//
//   std::vector<ArchiveInputEntry> entries = {{"画像/黒板.png", false, pngBytes}};
//   base::Result<std::vector<std::uint8_t>> archive = WriteArchive(entries, {});
//   if (!archive) Complain(archive.Reason());
//
// Paths are UTF-8 with '/' between components; folders on the way are made as needed and an
// entry with isDirectory adds an empty folder. Names are stored in code page 932 (or, for
// version 4, in the code page of the options); a name that does not convert is an error.
// Versions 2 to 4 pack each file whose packed block is smaller than the file.
//
// WriteArchiveTo streams the archive into a sink instead: a file given by `load` is read only
// when its turn comes and dropped once written, so a whole tree is packed holding one file (and
// its packed block) at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assets/archive_format.h"
#include "base/result.h"

namespace assets {

struct ArchiveInputEntry {
    std::string path;                 // UTF-8, '/' between components
    bool isDirectory = false;
    std::vector<std::uint8_t> bytes;  // a file's contents, unless load gives them
    std::uint64_t writeTime = 0;      // Windows FILETIME, stored as all three times
    // Reads a file's contents when the writer reaches it, or says why it cannot.
    std::function<base::Result<std::vector<std::uint8_t>>()> load{};
};

struct ArchiveWriteOptions {
    int version = 4;                  // 0..4
    unsigned codePage = 932;          // names of version 4; earlier versions always use 932
    bool store = false;               // never pack
    ArchiveKey key = DefaultArchiveKey();
    std::function<void(std::uint64_t files, std::uint64_t bytes)> progress;  // after each file: done so far
};

// Where WriteArchiveTo puts the bytes: appended in order, then the header over the first bytes.
struct ArchiveSink {
    std::function<bool(std::span<const std::uint8_t>)> append;       // false: cannot be written
    std::function<bool(std::span<const std::uint8_t>)> rewriteHeader;
};

// The archive's bytes, or a one-line reason.
base::Result<std::vector<std::uint8_t>> WriteArchive(const std::vector<ArchiveInputEntry>& entries,
                                                    const ArchiveWriteOptions& options);
// The same archive, streamed into the sink, or a one-line reason.
base::Result<> WriteArchiveTo(const std::vector<ArchiveInputEntry>& entries, const ArchiveWriteOptions& options,
                              const ArchiveSink& sink);

}  // namespace assets
