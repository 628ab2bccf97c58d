// Asset file access: how the picture and sound loaders read the files under `source/`.
//
// OpenAssetFile takes the game's relative path; the bytes come from the loose file, or
// from an asset archive that stands in for one of the folders on the path (archive_lookup.h).
// Reading, seeking and telling work the same for both. A handle is a non-zero int; 0 means
// the open failed. At most 512 files are open at a time.
//
// Paths may use '/' or '\' between folders. Once an archive stands in for a folder on the
// path, only the archive answers for everything below it, even where a loose file exists.
// A loose file is opened as written (relative to the working directory, letter case kept).
// The end flag (IsAssetFileAtEnd) is set by a read that found no more bytes and cleared by a
// seek, for loose files and members alike. A member's seeks are clamped to 0..its size.
//
// Messages (a full table, a path too long, a member refused) go to the hook given to
// SetAssetLog; with no hook they are dropped. The platform installs its log there, so this
// folder needs nothing of it.
#pragma once

#include <cstddef>
#include <cstdio>

namespace assets {

int OpenAssetFile(const char* path);                          // handle, or 0
long long ReadAssetFile(void* buffer, std::size_t elementSize, std::size_t count, int handle);  // whole elements; -1 bad handle
int SeekAssetFile(int handle, long long offset, int origin);  // origin 0 start, 1 current, 2 end
long long TellAssetFile(int handle);                          // position, or -1
int IsAssetFileAtEnd(int handle);                             // -1 after a read found nothing more
int CloseAssetFile(int handle);                               // 0, or -1 for a bad handle
// The loose file the path names, opened outside the table and owned by the caller, for a
// reader on another thread; null when an archive answers for the path or no file is there.
std::FILE* OpenLooseAssetFile(const char* path);

int SetArchiveExtension(const char* text);                    // "zuk"; bad text unsets it ("ARC")
void ReleaseUnusedArchives();                                 // close archives nobody reads

void SetAssetLog(void (*log)(const char* message));           // where messages go; null drops them
int OpenAssetFileCount();                                     // files open right now (0..512)
// Back to the state at program start: every file and archive closed, no cache, the extension
// unset, no log hook. For tests, which each need the start-up state whatever ran before.
void ResetAssetFiles();

}  // namespace assets
