// The game in a browser tab: its frames come from the browser, and its files live in memory
// with a copy in the browser's storage (IndexedDB) that outlives the tab.
//
//   platform::sdl::KeepFolderInBrowserStorage(PerUserFolder());
//   platform::sdl::RunInBrowser(&Start, &Frame, &End);   // never returns
//
// Every file the game syncs (base/saved_file.h) is copied to the storage after the frame that
// wrote it, and the next frame runs only once the copy is done: a tab closed after a drill
// keeps what the drill wrote. A sound played to its end pauses the frames as it would hold the
// desktop's loop (platform::SoundHoldsFrames).
#pragma once

#include <string>

namespace platform::sdl {

// Mounts the browser's storage at `folder` (made if missing) and starts reading back what it kept.
void KeepFolderInBrowserStorage(const std::string& folder);
// Hands the thread to the browser: `start` once the kept folder is read, then `frame` once per
// display refresh until it returns false, then `end`, after which the page is told the game ended.
// A tab closed while the game runs calls `end` then, as a closed desktop window ends the loop.
void RunInBrowser(void (*start)(), bool (*frame)(), void (*end)());

}  // namespace platform::sdl
