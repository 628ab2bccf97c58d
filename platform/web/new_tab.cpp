// Stands in for the desktop's xdg-open (sdl/xdg_open.cpp) in a browser tab: a report the game
// wrote into its files opens as a page of its own, in a new tab where the browser lets one open,
// else saved as a download, which every browser allows. The answer says which, so the game
// never claims a tab it did not get.
#include <emscripten.h>

#include <string>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

enum GameFileShown { kUnread = 0, kInANewTab = 1, kAsADownload = 2 };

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

// The URL's last part with its %XX escapes undone: the name the download is saved under.
std::string FileNameOf(const std::string& url) {
    const std::string last = url.substr(url.rfind('/') + 1);
    std::string name;
    for (std::size_t at = 0; at < last.size(); ++at) {
        if (last[at] == '%' && at + 2 < last.size()) {
            name += static_cast<char>(std::stoi(last.substr(at + 1, 2), nullptr, 16));
            at += 2;
        } else {
            name += last[at];
        }
    }
    return name;
}

}  // namespace

base::Result<OpenedPage> OpenInBrowser(const std::string& url) {
    switch (OpenGameFile(url.c_str())) {
        case kInANewTab: return OpenedPage{};
        case kAsADownload: return OpenedPage{OpenedPage::Way::AsADownload, FileNameOf(url)};
        default: return base::Failure{"the report could not be read back from the game's files"};
    }
}

}  // namespace platform::sdl
