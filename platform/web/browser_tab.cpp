// The browser's frames and storage. The page (dist/web/index.html) hears of a failed copy to
// the storage and of the game's end through Module.onStorageFailed and Module.onGameEnded;
// Module.yumeStorageBusy says a copy is under way (the browser tests wait on it).
#include "platform/web/browser_tab.h"

#include <emscripten.h>

#include <cstdint>

#include "base/saved_file.h"
#include "platform/platform.h"

namespace platform::web {
namespace {

struct Tab {
    void (*start)() = nullptr;
    bool (*frame)() = nullptr;
    void (*end)() = nullptr;
    bool started = false;
    bool framed = false;   // the first frame was drawn
    bool written = false;  // a file was synced since the storage was last flushed
    bool ended = false;
};

Tab& TheTab() {
    static Tab tab;
    return tab;
}

EM_JS(void, MountStorage, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    Module.yumeStorageBusy = true;
    FS.syncfs(true, (error) => {
        Module.yumeStorageBusy = false;
        if (error && Module.onStorageFailed) Module.onStorageFailed(error);
    });
});

EM_JS(void, FlushStorage, (), {
    Module.yumeStorageBusy = true;
    FS.syncfs(false, (error) => {
        Module.yumeStorageBusy = false;
        if (error && Module.onStorageFailed) Module.onStorageFailed(error);
    });
});

EM_JS(int, StorageBusy, (), { return Module.yumeStorageBusy ? 1 : 0; });

// The page's clock at the first frame the game drew, for anyone measuring start-up (scripts/bench).
EM_JS(void, MarkFirstFrame, (), { performance.mark('yume-math-first-frame'); });

EM_JS(void, TellPageTheGameEnded, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});

// A tab closed (or left for another page) ends the game there, as closing the desktop's window
// does: what the end keeps (a new best left on the time-up page) is written and flushed at once.
// `leave` is a function of the game's table, which is how JavaScript calls back into it.
EM_JS(void, EndOnLeaving, (int leave), {
    window.addEventListener('pagehide', () => dynCall('v', leave));
});

void NoteSync() { TheTab().written = true; }

void Leave() {
    Tab& tab = TheTab();
    if (!tab.started || tab.ended) return;
    tab.end();
    tab.ended = true;
    tab.written = false;
    FlushStorage();
}

void Frame() {
    Tab& tab = TheTab();
    if (StorageBusy() != 0) return;  // the last frame's files are not in the storage yet
    if (tab.ended) {
        emscripten_cancel_main_loop();
        TellPageTheGameEnded();
        return;
    }
    if (!tab.started) {
        tab.started = true;
        tab.start();
    } else if (!SoundPlayedToItsEndPlays()) {
        if (!tab.frame()) {
            tab.end();
            tab.ended = true;  // told once what the end wrote is in the storage
        } else if (!tab.framed) {
            tab.framed = true;
            MarkFirstFrame();
        }
    }
    if (tab.written) {
        tab.written = false;
        FlushStorage();
    }
}

}  // namespace

void KeepFolderInBrowserStorage(const std::string& folder) {
    saved::SetSyncListener(&NoteSync);
    MountStorage(folder.c_str());
}

void RunInBrowser(void (*start)(), bool (*frame)(), void (*end)()) {
    Tab& tab = TheTab();
    tab.start = start;
    tab.frame = frame;
    tab.end = end;
    EndOnLeaving(static_cast<int>(reinterpret_cast<std::intptr_t>(&Leave)));
    emscripten_set_main_loop(&Frame, 0, 1);
}

}  // namespace platform::web
