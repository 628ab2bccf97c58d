// An SDL_RWops over one asset file, so that SDL_image, SDL_ttf and SDL_mixer read the game's
// assets wherever they live: a loose file or a member of an asset archive (assets/asset_file.h).
//
// The stream reads, seeks (from the start, the current position or the end) and tells its
// size; it refuses writes. Closing it with SDL_RWclose (or handing it to a loader with its
// "free source" flag) closes the asset file and frees the stream.
#pragma once

#include <SDL_rwops.h>

namespace platform {

SDL_RWops* OpenAssetRWops(const char* path);  // null when the asset cannot be opened; SDL_RWclose closes it

}  // namespace platform
