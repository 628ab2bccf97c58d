// Asset file access: how the picture and sound loaders read the files under `source/`.
//
//   base::Result<AssetStream> stream = AssetStream::Open("source/画像/黒板.png");
//   if (stream) stream->Read(buffer, size);      // closed when the stream goes
//
// An AssetStream takes the game's relative path; the bytes come from the loose file, or from
// an asset archive that stands in for one of the folders on the path (archive_lookup.h). It
// holds its own reader: the loose file, or the member's reader with a reference on its
// archive; a stored member reads through a file of its own on the archive, so one stream may
// be read on another thread (the mixer's) while the game's thread opens and reads others. A
// packed member is unpacked whole when it opens. Reading, seeking and telling work the same
// for both.
//
// OpenAssetFile and the five operations after it are the same access through handles: a
// handle is a non-zero int naming one stream of a table; 0 means the open failed. At most 512
// streams are open at a time, whether through handles or held by their owners.
//
// Paths may use '/' or '\' between folders. Once an archive stands in for a folder on the
// path, only the archive answers for everything below it, even where a loose file exists.
// A loose file is opened as written (relative to the working directory, letter case kept).
// The end flag (IsAssetFileAtEnd, AtEnd) is set by a read that found no more bytes and cleared
// by a seek, for loose files and members alike. A member's seeks are clamped to 0..its size.
//
// Messages (too many files open, a path too long, a member refused) go to the game's log
// (base/log.h).
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

#include "base/result.h"

namespace assets {

struct MemberReader;

constexpr int kMaxOpenFiles = 512;  // asset streams open at a time

class AssetStream {
public:
    static base::Result<AssetStream> Open(const char* path);  // the reason when it fails
    AssetStream(AssetStream&& other) noexcept;
    AssetStream& operator=(AssetStream&& other) noexcept;
    AssetStream(const AssetStream&) = delete;
    AssetStream& operator=(const AssetStream&) = delete;
    ~AssetStream();                                 // closes the file, or drops the archive reference

    std::size_t Read(void* buffer, std::size_t bytes);   // bytes read; 0 at the end, which sets AtEnd
    std::size_t ReadElements(void* buffer, std::size_t elementSize, std::size_t count);  // whole elements read
    bool Seek(long long offset, int origin);             // origin 0 start, 1 current, 2 end; false if refused
    long long Tell() const;                              // position, or -1
    bool AtEnd() const;                                  // after a read found nothing more
    long long Size() const;                              // measured once, at open

private:
    AssetStream() = default;
    void Release();

    std::FILE* loose_ = nullptr;               // a loose file
    bool looseAtEnd_ = false;                  // a member keeps its own end flag
    std::unique_ptr<MemberReader> member_;     // or an archive member
    int archiveIndex_ = -1;                    // the member's ArchiveTable entry, one reference held
    long long size_ = 0;
};

int OpenAssetFile(const char* path);                          // handle, or 0
long long ReadAssetFile(void* buffer, std::size_t elementSize, std::size_t count, int handle);  // whole elements; -1 bad handle
int SeekAssetFile(int handle, long long offset, int origin);  // origin 0 start, 1 current, 2 end
long long TellAssetFile(int handle);                          // position, or -1
int IsAssetFileAtEnd(int handle);                             // -1 after a read found nothing more
int CloseAssetFile(int handle);                               // 0, or -1 for a bad handle

int SetArchiveExtension(const char* text);                    // "zuk"; bad text unsets it ("ARC")
void ReleaseUnusedArchives();                                 // close archives nobody reads

int OpenAssetFileCount();                                     // streams open right now (0..512)
// Back to the state at program start: every handle's file and every archive closed, no cache,
// the extension unset. For tests, which each need the start-up state whatever ran before.
void ResetAssetFiles();

}  // namespace assets
