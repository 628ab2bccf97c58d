// libFuzzer harness: opens the input as an archive and reads every member it lists, plus a
// few lookups by path. Anything may fail; nothing may crash, hang or read out of bounds.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "assets/archive_reader.h"

namespace {

// A member may claim far more unpacked bytes than its block holds; each open checks that,
// but many records may share one block, so the harness stops after this many bytes.
constexpr std::uint64_t kUnpackBudget = 4u << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    base::Result<std::unique_ptr<assets::ArchiveReader>> opened = assets::OpenArchiveFile(file);
    if (!opened) return 0;
    std::unique_ptr<assets::ArchiveReader> reader = opened.TakeValue();
    for (const char* path : {"画像/黒板.png", "a/b/c", "/x\\y", "A.TXT", "p.bin", "s.bin"}) {
        base::Result<std::unique_ptr<assets::MemberReader>> member = assets::OpenMember(*reader, path);
        if (member) assets::CloseMember(*member);
    }
    const std::optional<std::vector<assets::ArchiveEntry>> entries = assets::ListArchive(*reader);
    if (!entries) return 0;
    std::uint64_t unpacked = 0;
    std::vector<std::uint8_t> buffer(4096);
    for (const assets::ArchiveEntry& entry : *entries) {
        if (entry.record.IsDirectory() || unpacked > kUnpackBudget) continue;
        base::Result<std::unique_ptr<assets::MemberReader>> opened = assets::OpenMemberRecord(*reader, entry.record);
        if (!opened) continue;
        std::unique_ptr<assets::MemberReader> member = opened.TakeValue();
        unpacked += entry.record.size;
        while (assets::ReadMember(*member, buffer.data(), buffer.size()) > 0) {
        }
        assets::SeekMember(*member, -7, 2);
        assets::ReadMember(*member, buffer.data(), buffer.size());
        assets::SeekMember(*member, 3, 0);
        assets::ReadMember(*member, buffer.data(), 5);
    }
    return 0;
}
