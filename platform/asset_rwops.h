// An SDL_RWops over the asset file access, so that the SDL libraries' loaders read a loose file
// and an archive member alike.
//
// OpenAssetRWops takes the game's relative path, as OpenAssetFile does, and hands back a
// read-only stream: size, seek (RW_SEEK_SET, RW_SEEK_CUR, RW_SEEK_END) and read work; write is
// refused. A seek before the start or past the end fails and leaves the position where it was.
// SDL_RWclose (or a loader given freesrc = 1) closes the asset file and frees the stream. The
// RWops holds its own stream (assets::AssetStream), so it may be read on another thread, as the
// mixer reads music, while the game's thread reads other assets of the same archive.
#pragma once

#include <SDL_rwops.h>

namespace platform {

SDL_RWops* OpenAssetRWops(const char* path);  // null when the asset cannot be opened; SDL_RWclose closes it

}  // namespace platform
