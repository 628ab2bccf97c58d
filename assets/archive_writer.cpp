// Lays out an archive: header, data region, then the table block (names, file table,
// directory table), and scrambles the whole image at the end.
#include "assets/archive_writer.h"

#include <algorithm>
#include <map>
#include <memory>

#include "assets/archive_pack.h"

namespace assets {
namespace {

struct TreeNode {
    std::string name;  // in the archive's code page
    bool isDirectory = true;
    const ArchiveInputEntry* file = nullptr;
    std::uint64_t writeTime = 0;
    std::map<std::string, std::unique_ptr<TreeNode>> children;  // by upper-cased name
};

struct Layout {
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> names;
    std::vector<std::uint8_t> files;
    std::vector<std::uint8_t> directories;
};

std::vector<std::string> SplitUtf8Path(const std::string& path) {
    std::vector<std::string> components;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (i > start) components.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return components;
}

std::string UpperKey(const std::string& name, LeadByteRule rule) {
    const NameKey key = MakeNameKey(name, rule);
    return std::string(key.upperName.begin(), key.upperName.end());
}

bool AddEntry(TreeNode& root, const ArchiveInputEntry& entry, int codePage, std::string* error) {
    const std::vector<std::string> components = SplitUtf8Path(entry.path);
    if (components.empty()) {
        *error = "empty path: '" + entry.path + "'";
        return false;
    }
    TreeNode* node = &root;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::string& component = components[i];
        const std::optional<std::string> name = Utf8ToCodePage(component, codePage);
        if (!name) {
            *error = "name does not convert to code page " + std::to_string(codePage) + ": '" + entry.path + "'";
            return false;
        }
        // A '\' would read as a separator in the game's paths, so such a member could never be found.
        if (*name == "." || *name == ".." || component.find('\\') != std::string::npos ||
            name->size() + 4 > kMaxNameKeyBytes) {
            *error = "name cannot be stored: '" + entry.path + "'";
            return false;
        }
        const bool last = i + 1 == components.size();
        const bool wantDirectory = !last || entry.isDirectory;
        std::unique_ptr<TreeNode>& child = node->children[UpperKey(*name, LeadByteRuleOf(codePage))];
        if (child && (child->name != *name || child->isDirectory != wantDirectory || (last && !wantDirectory))) {
            *error = "two entries share the name (letter case aside): '" + entry.path + "'";
            return false;
        }
        if (!child) {
            child = std::make_unique<TreeNode>();
            child->name = *name;
            child->isDirectory = wantDirectory;
        }
        if (last) {
            child->writeTime = entry.writeTime;
            if (!wantDirectory) child->file = &entry;
        }
        node = child.get();
    }
    return true;
}

std::uint32_t AppendName(Layout& layout, const std::string& name, LeadByteRule rule) {
    const NameKey key = MakeNameKey(name, rule);
    const auto offset = static_cast<std::uint32_t>(layout.names.size());
    layout.names.resize(offset + 4 + 2 * key.upperName.size(), 0);
    std::uint8_t* entry = layout.names.data() + offset;
    WriteU16(key.unitCount, entry);
    WriteU16(key.checkValue, entry + 2);
    std::copy(key.upperName.begin(), key.upperName.end(), entry + 4);
    std::copy(name.begin(), name.end(), entry + 4 + key.upperName.size());
    return offset;
}

// Stores or packs one file in the data region and fills the record's data fields.
void AppendData(Layout& layout, const ArchiveInputEntry& file, const ArchiveWriteOptions& options, FileRecord& record) {
    record.dataOffset = static_cast<std::uint32_t>(layout.data.size());
    record.size = static_cast<std::uint32_t>(file.bytes.size());
    record.packedSize = kNotPacked;
    if (VersionPacks(options.version) && !options.store && !file.bytes.empty()) {
        std::vector<std::uint8_t> block = PackBlock(file.bytes);
        if (block.size() < file.bytes.size()) {
            record.packedSize = static_cast<std::uint32_t>(block.size());
            layout.data.insert(layout.data.end(), block.begin(), block.end());
            return;
        }
    }
    layout.data.insert(layout.data.end(), file.bytes.begin(), file.bytes.end());
}

// Directories in breadth-first order; each one's records lie together in the file table.
void LayOutTree(const TreeNode& root, const ArchiveWriteOptions& options, LeadByteRule rule, Layout& layout) {
    const std::size_t recordSize = FileRecordSize(options.version);
    struct Queued {
        const TreeNode* node;
        std::uint32_t parentOffset;
        std::uint32_t ownRecordOffset;
    };
    std::vector<Queued> queue = {{&root, kNoParent, 0}};
    std::uint32_t nextDirectoryOffset = kDirectoryRecordSize;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const Queued current = queue[q];
        const auto directoryOffset = static_cast<std::uint32_t>(q * kDirectoryRecordSize);
        DirectoryRecord directory{current.ownRecordOffset, current.parentOffset,
                                  static_cast<std::uint32_t>(current.node->children.size()),
                                  static_cast<std::uint32_t>(layout.files.size())};
        layout.directories.resize(directoryOffset + kDirectoryRecordSize);
        SerializeDirectoryRecord(directory, layout.directories.data() + directoryOffset);
        for (const auto& [key, child] : current.node->children) {
            FileRecord record;
            record.nameOffset = AppendName(layout, child->name, rule);
            record.creationTime = record.lastAccessTime = record.lastWriteTime = child->writeTime;
            const auto recordOffset = static_cast<std::uint32_t>(layout.files.size());
            if (child->isDirectory) {
                record.attributes = kDirectoryAttribute;
                record.dataOffset = nextDirectoryOffset;
                nextDirectoryOffset += kDirectoryRecordSize;
                queue.push_back({child.get(), directoryOffset, recordOffset});
            } else {
                AppendData(layout, *child->file, options, record);
            }
            layout.files.resize(recordOffset + recordSize);
            SerializeFileRecord(record, options.version, layout.files.data() + recordOffset);
        }
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> WriteArchive(const std::vector<ArchiveInputEntry>& entries,
                                                      const ArchiveWriteOptions& options, std::string* error) {
    if (options.version < 0 || options.version > kNewestArchiveVersion) {
        *error = "version must be 0 to 4";
        return std::nullopt;
    }
    ArchiveHeader header;
    header.version = static_cast<std::uint16_t>(options.version);
    header.codePage = options.codePage;
    const int codePage = NameCodePage(header);
    const LeadByteRule rule = LeadByteRuleOf(codePage);

    TreeNode root;
    for (const ArchiveInputEntry& entry : entries) {
        if (entry.bytes.size() > 0xFFFFFFFFu) {
            *error = "file too large for an archive: '" + entry.path + "'";
            return std::nullopt;
        }
        if (!AddEntry(root, entry, codePage, error)) return std::nullopt;
    }
    Layout layout;
    LayOutTree(root, options, rule, layout);

    const std::uint64_t headerSize = HeaderSize(options.version);
    const std::uint64_t tableSize = layout.names.size() + layout.files.size() + layout.directories.size();
    if (headerSize + layout.data.size() + tableSize > 0xFFFFFFFFu) {
        *error = "archive would exceed 4 GiB";
        return std::nullopt;
    }
    header.dataRegionOffset = static_cast<std::uint32_t>(headerSize);
    header.tableOffset = static_cast<std::uint32_t>(headerSize + layout.data.size());
    header.tableSize = static_cast<std::uint32_t>(tableSize);
    header.fileTableOffset = static_cast<std::uint32_t>(layout.names.size());
    header.directoryTableOffset = static_cast<std::uint32_t>(layout.names.size() + layout.files.size());

    std::vector<std::uint8_t> image = SerializeHeader(header);
    image.reserve(headerSize + layout.data.size() + tableSize);
    image.insert(image.end(), layout.data.begin(), layout.data.end());
    image.insert(image.end(), layout.names.begin(), layout.names.end());
    image.insert(image.end(), layout.files.begin(), layout.files.end());
    image.insert(image.end(), layout.directories.begin(), layout.directories.end());
    ScrambleBytes(image.data(), image.size(), 0, options.key);
    return image;
}

}  // namespace assets
