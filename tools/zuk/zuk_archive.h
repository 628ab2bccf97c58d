// What the reading commands of zuk share: opening an archive with the reason it fails, its
// entries in listing order, member names made safe to print, a member found by the paths
// people type, and a member streamed in pieces with the reason it cannot be read.
//
//   std::unique_ptr<assets::ArchiveReader> reader = zuk::OpenOrComplain(path);  // said why
//   base::Result<> streamed = zuk::StreamMember(*reader, record, write);  // or why not
//
// Listing order: by path, folder by folder, each name compared byte by byte in UTF-8 (so a
// folder's contents follow it directly). Names are shown in UTF-8 with every control
// character, '\', '/' and undecodable byte written \xNN, and a "." or ".." name written
// \x2E, so what is printed can never be taken for a path that leaves the folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assets/archive_reader.h"

namespace zuk {

std::unique_ptr<assets::ArchiveReader> OpenOrComplain(const std::string& archivePath);  // null: said why
// Every entry in listing order; empty after saying why when the table is malformed.
std::optional<std::vector<assets::ArchiveEntry>> ListOrComplain(const assets::ArchiveReader& reader,
                                                                const std::string& archivePath);
std::string ShownPath(const assets::ArchiveEntry& entry, int codePage);  // escaped, '/' between names
// The member a typed path names: "./" and doubled separators allowed, and the game's own path
// with the archive's stem as its first folder ("source/画像/黒板.png" in source.zuk).
std::optional<assets::FileRecord> FindTypedMember(const assets::ArchiveReader& reader, const std::string& archivePath,
                                                  const std::string& typedPath);
// Hands a member's bytes to `write` in pieces, or says why it cannot.
base::Result<> StreamMember(assets::ArchiveReader& reader, const assets::FileRecord& record,
                            const std::function<bool(std::span<const std::uint8_t>)>& write);
std::string Truncated(std::uint64_t needed, std::uint64_t has);  // "truncated (needs X bytes, has Y)"
// A count with its noun agreeing: Counted(1, "file", "files") is "1 file", and 2 make "2 files".
std::string Counted(std::uint64_t count, const char* one, const char* many);

}  // namespace zuk
