// list, cat and verify: the commands that only read an archive.
#include <cstdio>
#include <ctime>
#include <map>
#include <tuple>

#include "assets/archive_format.h"
#include "zuk_archive.h"
#include "zuk_commands.h"

namespace zuk {
namespace {

// A Windows FILETIME as "YYYY-MM-DD HH:MM:SS" in UTC, or "-" when the archive stores none.
std::string ShownTime(std::uint64_t fileTime) {
    constexpr auto kSecondsBefore1970 = static_cast<std::uint64_t>(assets::kFileTimeSecondsBefore1970);
    const std::uint64_t seconds = fileTime / static_cast<std::uint64_t>(assets::kFileTimeUnitsPerSecond);
    // The range check comes before the subtraction below because both values are unsigned: a time
    // before 1970 would wrap to a huge number instead of going negative.
    if (fileTime == 0 || seconds < kSecondsBefore1970) return "-";
    const std::time_t unixTime = static_cast<std::time_t>(seconds - kSecondsBefore1970);
    std::tm parts{};
    char text[32];
    // strftime returns 0 when the text does not fit, and the buffer then holds nothing usable, so
    // that case also falls back to the dash. A four-digit year needs 19 characters plus the
    // terminator.
    if (gmtime_r(&unixTime, &parts) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts) == 0) {
        return "-";
    }
    return text;
}

// Columns are size, packed size, time and path. The time is padded to 19 characters, the width of
// a full timestamp, so a lone dash still keeps the paths aligned.
void PrintLongLine(const assets::ArchiveReader& reader, const assets::ArchiveEntry& entry) {
    const assets::FileRecord& record = entry.record;
    const std::string path = ShownPath(entry, reader.codePage);
    if (record.IsDirectory()) {
        std::printf("%10s %10s  %-19s  %s/\n", "-", "-", ShownTime(record.lastWriteTime).c_str(), path.c_str());
        return;
    }
    // The packed size counts only if the archive's version packs at all, and even then a record
    // can carry the kNotPacked marker; either way the column reads "stored".
    const bool packed = assets::VersionPacks(reader.header.version) && record.packedSize != assets::kNotPacked;
    // The temporary strings behind these c_str() pointers live until the whole printf call ends,
    // so they must stay inside this expression.
    std::printf("%10u %10s  %-19s  %s\n", record.size, packed ? std::to_string(record.packedSize).c_str() : "stored",
                ShownTime(record.lastWriteTime).c_str(), path.c_str());
}

// Sink for StreamMember: a short write gives false, and an empty span counts as success because 0
// equals 0.
bool WriteToStandardOutput(std::span<const std::uint8_t> bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

}  // namespace

int List(const std::string& archivePath, bool longListing) {
    std::unique_ptr<assets::ArchiveReader> reader = OpenOrComplain(archivePath);
    if (!reader) return kExitFailed;
    const std::optional<std::vector<assets::ArchiveEntry>> entries = ListOrComplain(*reader, archivePath);
    if (!entries) return kExitFailed;
    for (const assets::ArchiveEntry& entry : *entries) {
        if (longListing) {
            PrintLongLine(*reader, entry);
        } else if (!entry.record.IsDirectory()) {
            // The short listing prints bare file paths, one per line; directories appear only in
            // the long form.
            std::printf("%s\n", ShownPath(entry, reader->codePage).c_str());
        }
    }
    return kExitOk;
}

int Cat(const std::string& archivePath, const std::string& memberPath) {
    std::unique_ptr<assets::ArchiveReader> reader = OpenOrComplain(archivePath);
    if (!reader) return kExitFailed;
    const std::optional<assets::FileRecord> record = FindTypedMember(*reader, archivePath, memberPath);
    if (!record) {
        std::fprintf(stderr, "zuk: %s: no member %s\n", archivePath.c_str(), memberPath.c_str());
        return kExitFailed;
    }
    const base::Result<> streamed = StreamMember(*reader, *record, WriteToStandardOutput);
    // stdout is buffered, so a full disk or closed pipe may show up only at the flush. If
    // streaming failed, the flush is skipped and the stream's own reason is printed.
    if (!streamed || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "zuk: %s: %s\n", memberPath.c_str(), streamed ? "cannot be written" : streamed.Reason().c_str());
        return kExitFailed;
    }
    return kExitOk;
}

// A bad member does not stop the run: each one is reported on stderr, and the exit code is kExitOk
// only if none was bad, which includes an archive without files.
int Verify(const std::string& archivePath) {
    std::unique_ptr<assets::ArchiveReader> reader = OpenOrComplain(archivePath);
    if (!reader) return kExitFailed;
    const std::optional<std::vector<assets::ArchiveEntry>> entries = ListOrComplain(*reader, archivePath);
    if (!entries) return kExitFailed;
    // Records may share one block; its verdict is the same for each, so it is unpacked once.
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, std::string> verdicts;
    std::size_t files = 0, bad = 0;
    std::uint64_t bytes = 0;
    for (const assets::ArchiveEntry& entry : *entries) {
        const assets::FileRecord& record = entry.record;
        if (record.IsDirectory()) continue;
        ++files;
        // All three values form the key, so records that share an offset but differ in either size
        // are checked separately.
        const auto block = std::make_tuple(record.dataOffset, record.size, record.packedSize);
        auto known = verdicts.find(block);
        if (known == verdicts.end()) {
            // The sink discards the bytes and reports success, so the member is read through
            // without being output.
            const base::Result<> streamed = StreamMember(*reader, record, [](std::span<const std::uint8_t>) { return true; });
            // An empty reason stands for a good block, which the test below relies on.
            known = verdicts.emplace(block, streamed.Reason()).first;
        }
        if (known->second.empty()) {
            // Sizes add up per record, not per block: two good files sharing a 100-byte block
            // count as 200 bytes. Bad files add nothing here but are still included in the file
            // count.
            bytes += record.size;
        } else {
            ++bad;
            std::fprintf(stderr, "zuk: %s: %s\n", ShownPath(entry, reader->codePage).c_str(), known->second.c_str());
        }
    }
    std::printf("%s: %s, %s, %zu bad\n", archivePath.c_str(), Counted(files, "file", "files").c_str(),
                Counted(bytes, "byte", "bytes").c_str(), bad);
    return bad == 0 ? kExitOk : kExitFailed;
}

}  // namespace zuk
