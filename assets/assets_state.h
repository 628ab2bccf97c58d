// Everything the asset files keep between calls, in one place: asset_file.cpp owns the one
// AssetsState, and ResetAssetFiles (asset_file.h) is its one reset, back to the state at
// program start. Only the asset module's own files include this header.
//
//   AssetFileEntry& entry = TheAssets().files.table[index];
#pragma once

#include <iconv.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "assets/archive_lookup.h"
#include "assets/archive_reader.h"
#include "assets/asset_file.h"

namespace assets {

struct AssetFileEntry {
    unsigned generation = 0;  // bumped at every reuse, so a stale handle names nothing
    std::optional<AssetStream> stream;
};

// What the handle operations remember (asset_file.cpp).
struct AssetFileState {
    std::array<AssetFileEntry, kMaxOpenFiles> table;
    int openStreams = 0;  // every AssetStream holding a file, in the table or not
};

struct ArchiveTableEntry {
    bool used = false;
    int references = 0;
    std::unique_ptr<ArchiveReader> reader;
    std::string name;  // the real file it was opened from
};

// What the archive lookup remembers (archive_lookup.cpp).
struct LookupState {
    std::string extension;  // empty: unset
    std::array<ArchiveTableEntry, kArchiveTableSize> table;
    int archiveCount = 0;
    LastArchiveCache lastArchive;
    ArchiveLookupCounts counts;
};

constexpr std::size_t kCodePageCount = 4;  // 932, 936, 949 and 950

// The iconv converters of code_page.cpp: opening one loads a module, so each direction of each
// code page is opened on first use and kept until the reset closes it.
class CodePageConverters {
public:
    CodePageConverters() { slots_.fill(kNone); }
    CodePageConverters(const CodePageConverters&) = delete;
    CodePageConverters& operator=(const CodePageConverters&) = delete;
    ~CodePageConverters() { Close(); }
    iconv_t& Slot(std::size_t index) { return slots_[index]; }
    int OpenCount() const;  // converters open now
    void Close();           // every one closed

    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

private:
    std::array<iconv_t, 2 * kCodePageCount> slots_;
};

struct AssetsState {
    AssetFileState files;
    LookupState lookup;
    CodePageConverters converters;
};

AssetsState& TheAssets();  // the one state of the asset files

}  // namespace assets
