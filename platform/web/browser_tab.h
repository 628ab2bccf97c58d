// The game in a browser tab: its frames come from the browser, and its files live in memory
// with a copy in the browser's storage (IndexedDB) that outlives the tab.
//
//   platform::SetBackend(platform::sdl::MakeBackend(platform::kBrowserTab));
//   platform::web::KeepFolderInBrowserStorage(PerUserFolder());
//   platform::web::RunInBrowser(&Start, &Frame, &End);   // never returns
//
// What a tab can and cannot do (kBrowserTab in backend.h says it to the code):
// - Its thread may never be held: the browser calls each frame at its own refresh, and a hidden
//   tab simply gets none. A sound played to its end returns at once and the frames after it wait
//   (platform::SoundPlayedToItsEndPlays); nothing waits for an inactive window.
// - It is its own display: no X or Wayland server, no window manager, no display to lose
//   (no_x11.cpp), no ALSA (no_alsa.cpp). The canvas keeps the picture's 1000 x 600 pixels and
//   the page scales it to the tab; SDL's software renderer draws it (canvas_renderer.cpp).
// - It has no installed fonts nor fontconfig: a font's names come from its own file, and other
//   faces get the fixed-pitch Japanese face the page carries (fonts_by_path.cpp).
// - It has no desktop browser to hand a page to: a report opens in a new tab, or is saved as a
//   download where the browser allows no new tab (new_tab.cpp), and OpenUrl says which.
// - It has no folder a parent can open (hasFoldersAParentSees is false): the files live in the
//   browser's storage, kept here, so the pages name no folder.
//
// Every file the game syncs (base/saved_file.h) is copied to the storage after the frame that
// wrote it, and the next frame runs only once the copy is done: a tab closed after a drill
// keeps what the drill wrote.
#pragma once

#include <string>

namespace platform::web {

// Mounts the browser's storage at `folder` (made if missing) and starts reading back what it kept.
void KeepFolderInBrowserStorage(const std::string& folder);
// Hands the thread to the browser: `start` once the kept folder is read, then `frame` once per
// display refresh until it returns false, then `end`, after which the page is told the game ended.
// A tab closed while the game runs calls `end` then, as a closed desktop window ends the loop.
void RunInBrowser(void (*start)(), bool (*frame)(), void (*end)());

}  // namespace platform::web
