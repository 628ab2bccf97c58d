// Stands in for the desktop's xdg-open (sdl/xdg_open.cpp) in a browser tab: a report the game
// wrote into its files opens as a page of its own, in a new tab where the browser lets one open,
// else saved as a download, which every browser allows.
#include <emscripten.h>

#include <string>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

// 1: opened in a new tab, 2: saved as a download, 0: the file could not be read.
EM_JS(int, OpenGameFile, (const char* url), {
    const address = UTF8ToString(url);
    const scheme = 'file:' + '/' + '/';
    const path = decodeURIComponent(address.startsWith(scheme) ? address.substring(scheme.length) : address);
    let bytes;
    try {
        bytes = FS.readFile(path);
    } catch (error) {
        return 0;
    }
    const link = URL.createObjectURL(new Blob([bytes], {type: 'text/html;charset=utf-8'}));
    setTimeout(() => URL.revokeObjectURL(link), 60000);
    if (window.open(link, '_blank')) return 1;
    const save = document.createElement('a');
    save.href = link;
    save.download = path.substring(path.lastIndexOf('/') + 1);
    document.body.appendChild(save);
    save.click();
    save.remove();
    return 2;
});

}  // namespace

base::Result<> OpenInBrowser(const std::string& url) {
    if (OpenGameFile(url.c_str()) != 0) return base::Done{};
    return base::Failure{"the report could not be read back from the game's files"};
}

}  // namespace platform::sdl
