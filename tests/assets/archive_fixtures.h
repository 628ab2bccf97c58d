// Small archives built in memory for the asset tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/archive_writer.h"
#include "base/result.h"

namespace archive_fixtures {

// What an open gave, or null when it failed: the tests assert on the pointer.
template <typename T>
std::unique_ptr<T> OrNull(base::Result<std::unique_ptr<T>> opened) {
    return opened ? opened.TakeValue() : nullptr;
}

std::vector<std::uint8_t> Bytes(const std::string& text);
std::string Text(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> PatternedBytes(std::size_t size, unsigned seed);  // compressible, varied
std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed);     // incompressible

assets::ArchiveInputEntry File(const std::string& path, const std::string& contents);
assets::ArchiveInputEntry File(const std::string& path, std::vector<std::uint8_t> contents);

// A packed block written by hand from its escape byte and tokens; the two size fields are
// filled in, the unpacked one as claimed.
std::vector<std::uint8_t> Block(std::uint32_t unpackedSize, std::uint8_t escape, const std::vector<std::uint8_t>& tokens);
// Tokens that make `count` (1 or more) copies of `byte`: the byte, then copies one byte back.
std::vector<std::uint8_t> RepeatTokens(std::uint8_t byte, std::uint64_t count, std::uint8_t escape);

// The archive's bytes; fails the running test when the writer refuses.
std::vector<std::uint8_t> MakeArchive(const std::vector<assets::ArchiveInputEntry>& entries,
                                      const assets::ArchiveWriteOptions& options = {});
// A version 4 archive of `files` plus the named members (plain ASCII names), each of them a
// packed member whose record points at the one copy of `block`, taken as it is.
std::vector<std::uint8_t> MakeArchiveSharingBlock(const std::vector<std::string>& members, const std::vector<std::uint8_t>& block,
                                                  const std::vector<assets::ArchiveInputEntry>& files = {});
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);  // makes folders

// The asset files and archives as at program start for the life of the object, and again
// after it, whatever ran before; a file still open at the end fails the running test.
class FreshAssetFiles {
public:
    FreshAssetFiles();
    ~FreshAssetFiles();
    FreshAssetFiles(const FreshAssetFiles&) = delete;
    FreshAssetFiles& operator=(const FreshAssetFiles&) = delete;
};

}  // namespace archive_fixtures
