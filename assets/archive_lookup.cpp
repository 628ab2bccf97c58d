// Archive extension, folder probe, the LastArchiveCache and the ArchiveTable.
#include "assets/archive_lookup.h"

#include <cstring>
#include <string>

#include "assets/asset_file.h"

namespace assets {
namespace {

constexpr std::size_t kExtensionCapacity = 64;
std::string archiveExtension;  // empty: unset, "ARC" applies

}  // namespace

int SetArchiveExtension(const char* text) {
    if (text == nullptr || text[0] == '\0' || std::strlen(text) >= kExtensionCapacity) {
        archiveExtension.clear();
    } else {
        archiveExtension = text;
    }
    return 0;
}

void ReleaseUnusedArchives() {}

}  // namespace assets
