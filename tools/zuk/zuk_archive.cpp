// Opening, listing, naming and streaming archive members for the reading commands.
#include "zuk_archive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace zuk {
namespace {

// 64 KiB, the size of the one buffer a member passes through on its way to `write`, however large
// the member is.
constexpr std::size_t kPieceBytes = std::size_t{1} << 16;

std::string Escaped(unsigned char byte) {
    // Backslash, x, two hex digits and the terminator make exactly five characters.
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

std::string ShownName(const std::string& name, int codePage) {
    // An empty name would vanish between two slashes, so it is shown as \x00.
    if (name.empty()) return Escaped(0);
    if (name == "." || name == "..") return name == "." ? Escaped('.') : Escaped('.') + Escaped('.');
    const std::optional<std::string> utf8 = assets::CodePageToUtf8(name, codePage);
    std::string shown;
    for (unsigned char c : utf8 ? *utf8 : name) {
        // The backslash is escaped too, so a printed \x2F can only come from an escape. Bytes from
        // 0x80 up stay as they are when the name was decoded, being parts of UTF-8 characters;
        // otherwise each one is escaped. For example, "a/b" is shown as "a\x2Fb".
        const bool plain = c >= 0x20 && c != 0x7F && c != '\\' && c != '/' && (utf8 || c < 0x80);
        shown += plain ? std::string(1, static_cast<char>(c)) : Escaped(c);
    }
    return shown;
}

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Only A to Z are folded; other bytes, such as those of Japanese names, must be equal.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::string Joined(std::vector<std::string>::const_iterator from, std::vector<std::string>::const_iterator to) {
    std::string path;
    for (auto it = from; it != to; ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

}  // namespace

std::string Counted(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Truncated(std::uint64_t needed, std::uint64_t has) {
    return "truncated (needs " + std::to_string(needed) + " bytes, has " + std::to_string(has) + ")";
}

std::unique_ptr<assets::ArchiveReader> OpenOrComplain(const std::string& archivePath) {
    // Checked before opening so that a missing path and a folder each get their own reason; for
    // the rest the reader's reason is printed.
    std::error_code error;
    const fs::file_status status = fs::status(archivePath, error);
    std::string why;
    if (!fs::exists(status)) {
        why = "no such file";
    } else if (fs::is_directory(status)) {
        why = "is a folder, not an archive";
    } else {
        base::Result<std::unique_ptr<assets::ArchiveReader>> reader = assets::OpenArchive(archivePath);
        if (reader) return reader.TakeValue();
        why = reader.Reason();
    }
    std::fprintf(stderr, "zuk: %s: %s\n", archivePath.c_str(), why.c_str());
    return nullptr;
}

std::optional<std::vector<assets::ArchiveEntry>> ListOrComplain(const assets::ArchiveReader& reader,
                                                                const std::string& archivePath) {
    std::optional<std::vector<assets::ArchiveEntry>> entries = assets::ListArchive(reader);
    if (!entries) {
        std::fprintf(stderr, "zuk: %s: table points outside itself or lists a folder twice\n", archivePath.c_str());
        return std::nullopt;
    }
    // Each key is the list of shown names, built once per entry rather than at each comparison.
    // Comparing lists, not joined paths, keeps a folder together: "a", "a/x", "a-b" stay in that
    // order, whereas as plain text "a-b" would come before "a/x", because '-' sorts below '/'.
    std::vector<std::pair<std::vector<std::string>, assets::ArchiveEntry>> keyed;
    for (assets::ArchiveEntry& entry : *entries) {
        std::vector<std::string> key;
        for (const std::string& component : entry.components) key.push_back(ShownName(component, reader.codePage));
        keyed.emplace_back(std::move(key), std::move(entry));
    }
    // Stable, so entries whose shown paths are equal keep the order they had in the table.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    entries->clear();
    for (auto& [key, entry] : keyed) entries->push_back(std::move(entry));
    return entries;
}

std::string ShownPath(const assets::ArchiveEntry& entry, int codePage) {
    std::string path;
    for (const std::string& component : entry.components) {
        if (!path.empty()) path += '/';
        path += ShownName(component, codePage);
    }
    return path;
}

std::optional<assets::FileRecord> FindTypedMember(const assets::ArchiveReader& reader, const std::string& archivePath,
                                                  const std::string& typedPath) {
    if (typedPath.empty() || typedPath.back() == '/' || typedPath.back() == '\\') return std::nullopt;  // a folder
    std::vector<std::string> components;
    std::size_t start = 0;
    // Runs one step past the end so that the last name is closed like the others. "./画像//a.png"
    // gives "画像" and "a.png"; a ".." is refused, not resolved.
    for (std::size_t i = 0; i <= typedPath.size(); ++i) {
        if (i < typedPath.size() && typedPath[i] != '/' && typedPath[i] != '\\') continue;
        const std::string component = typedPath.substr(start, i - start);
        if (component == "..") return std::nullopt;
        if (!component.empty() && component != ".") components.push_back(component);
        start = i + 1;
    }
    if (components.empty()) return std::nullopt;
    // The path as typed is tried first, so a real folder named like the archive wins over the
    // reading that drops the first name.
    if (std::optional<assets::FileRecord> record = assets::FindMember(reader, Joined(components.begin(), components.end()))) {
        return record;
    }
    const std::string stem = fs::path(archivePath).stem().string();
    // At least two names are needed, since dropping the only one would leave an empty path to look
    // up.
    if (components.size() > 1 && SameIgnoringAsciiCase(components.front(), stem)) {
        return assets::FindMember(reader, Joined(components.begin() + 1, components.end()));
    }
    return std::nullopt;
}

base::Result<> StreamMember(assets::ArchiveReader& reader, const assets::FileRecord& record,
                            const std::function<bool(std::span<const std::uint8_t>)>& write) {
    // The game's own cap: zuk never unpacks what the game would refuse to open.
    if (record.size > assets::kMaxMemberBytes) {
        // Refused before the member is opened or the buffer allocated. The shift by 20 turns bytes
        // into MiB.
        return base::Failure{"too large to unpack (" + std::to_string(record.size) + " bytes; the limit is " +
                             std::to_string(assets::kMaxMemberBytes >> 20) + " MiB)"};
    }
    // The packed size counts only when the archive's version packs at all and the record does not
    // carry the mark for unpacked data.
    const bool packed = assets::VersionPacks(reader.header.version) && record.packedSize != assets::kNotPacked;
    const std::uint64_t start = std::uint64_t{reader.header.dataRegionOffset} + record.dataOffset;
    // The end is measured in stored bytes. With the data region at 100, an offset of 50 and 20
    // stored bytes, the file must hold 170; one of 160 is reported as "truncated (needs 170 bytes,
    // has 160)".
    const std::uint64_t end = start + (packed ? record.packedSize : record.size);
    if (end > reader.fileSize) return base::Failure{Truncated(end, reader.fileSize)};
    base::Result<std::unique_ptr<assets::MemberReader>> opened = assets::OpenMemberRecord(reader, record);
    if (!opened) {
        // Reasons about size or memory are passed on as they are; others become one of two plain
        // wordings, chosen by whether the member is packed.
        const bool sized = opened.Reason() == assets::MemberErrorText(assets::MemberError::TooLarge) ||
                           opened.Reason() == assets::MemberErrorText(assets::MemberError::OutOfMemory);
        return base::Failure{sized ? opened.Reason() : packed ? "packed data is malformed" : "cannot be read"};
    }
    std::unique_ptr<assets::MemberReader> member = opened.TakeValue();
    std::vector<std::uint8_t> piece(kPieceBytes);
    std::uint64_t done = 0;
    // Ends on a read of zero bytes, which alone does not tell the end from a failure; the count in
    // `done` decides below. By then `write` may already have received pieces, so a caller must
    // expect partial output when this fails. An empty member never reaches `write`.
    while (const std::size_t got = assets::ReadMember(*member, piece.data(), piece.size())) {
        if (!write(std::span<const std::uint8_t>(piece.data(), got))) return base::Failure{"cannot be written"};
        done += got;
    }
    if (done != record.size) return base::Failure{"cannot be read to its end"};
    return base::Done{};
}

}  // namespace zuk
