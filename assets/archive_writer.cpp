// Lays out an archive: a placeholder header, the data region streamed file by file, then the
// table block (names, file table, directory table), and last the real header over the
// placeholder. Each piece is scrambled at its file offset as it goes out.
#include "assets/archive_writer.h"

#include <algorithm>
#include <map>
#include <memory>

#include "assets/archive_pack.h"

namespace assets {
namespace {

// A node of the tree the input paths are merged into. The root is unnamed and gets no record in
// the file table. A directory named only by the paths of its files keeps writeTime 0; one listed
// as an entry takes that entry's time. `file` points into the caller's entries and is set for
// files alone.
struct TreeNode {
    std::string name;  // in the archive's code page
    bool isDirectory = true;
    const ArchiveInputEntry* file = nullptr;
    std::uint64_t writeTime = 0;
    // The key decides two things: names that differ only in letter case meet in one slot, where
    // AddEntry can refuse them, and iteration runs in key order, so a directory's records come out
    // sorted whatever the order of the entries.
    std::map<std::string, std::unique_ptr<TreeNode>> children;  // by upper-cased name
};

// Everything after the header, streamed out: each piece is scrambled at its own file offset.
class ScrambledOutput {
public:
    // Keeps references to the sink and the key, so both must outlive this object. `start` is the
    // file offset of the first byte appended here.
    ScrambledOutput(const ArchiveSink& sink, const ArchiveKey& key, std::uint64_t start)
        : sink_(sink), key_(key), offset_(start), buffer_(kChunk) {}

    // The limit is tested before any byte goes out, so Offset() never passes 0xFFFFFFFF and
    // callers may narrow it to 32 bits. Input is const and scrambling works in place, hence the
    // copy through buffer_, one chunk at a time. The offset moves on only after the sink has taken
    // a chunk.
    base::Result<> Append(std::span<const std::uint8_t> bytes) {
        if (offset_ + bytes.size() > 0xFFFFFFFFu) return base::Failure{"archive would exceed 4 GiB"};
        for (std::size_t done = 0; done < bytes.size();) {
            const std::size_t n = std::min(kChunk, bytes.size() - done);
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(done), n, buffer_.begin());
            ScrambleBytes(buffer_.data(), n, offset_, key_);
            if (!sink_.append(std::span<const std::uint8_t>(buffer_.data(), n))) {
                return base::Failure{"the archive cannot be written"};
            }
            offset_ += n;
            done += n;
        }
        return base::Done{};
    }

    std::uint64_t Offset() const { return offset_; }

private:
    static constexpr std::size_t kChunk = std::size_t{1} << 16;
    const ArchiveSink& sink_;
    const ArchiveKey& key_;
    std::uint64_t offset_;
    std::vector<std::uint8_t> buffer_;
};

// The three tables grow side by side while data is streamed, so each is kept in its own buffer and
// offsets into it count from its own start. They are joined only once the last file is out.
struct Layout {
    ScrambledOutput& data;            // the data region, written as files come
    std::uint64_t dataRegionOffset;
    std::vector<std::uint8_t> names;
    std::vector<std::uint8_t> files;
    std::vector<std::uint8_t> directories;
    std::uint64_t filesDone = 0;
    std::uint64_t bytesDone = 0;
};

// Empty components are dropped: "a//b/" gives "a" and "b", and "/" gives an empty list. The loop
// runs one step past the last character so that the final component is closed too.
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

// Walks down from the root, making the directories that are missing. A directory may be listed
// before or after its contents, or repeated with the same spelling; the last listing's time stays.
// On failure the nodes already made remain, so the tree must then be given up.
base::Result<> AddEntry(TreeNode& root, const ArchiveInputEntry& entry, int codePage) {
    const std::vector<std::string> components = SplitUtf8Path(entry.path);
    if (components.empty()) {
        return base::Failure{"empty path: '" + entry.path + "'"};
    }
    TreeNode* node = &root;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::string& component = components[i];
        // The path is split and searched for '\' as UTF-8, not after conversion, because a trail
        // byte in code page 932 can equal '\': 表 becomes 0x95 0x5C and must not be refused for it.
        const std::optional<std::string> name = Utf8ToCodePage(component, codePage);
        if (!name) {
            return base::Failure{"name does not convert to code page " + std::to_string(codePage) + ": '" + entry.path + "'"};
        }
        // A '\' would read as a separator in the game's paths, so such a member could never be found.
        if (*name == "." || *name == ".." || component.find('\\') != std::string::npos ||
            name->size() + 4 > kMaxNameKeyBytes) {
            return base::Failure{"name cannot be stored: '" + entry.path + "'"};
        }
        const bool last = i + 1 == components.size();
        const bool wantDirectory = !last || entry.isDirectory;
        std::unique_ptr<TreeNode>& child = node->children[UpperKey(*name, LeadByteRuleOf(codePage))];
        // Refuses a second spelling ("Data/a" then "data/b"), a name used as both file and
        // directory, and a file listed twice. An empty slot, just made by the lookup, passes and
        // is filled below.
        if (child && (child->name != *name || child->isDirectory != wantDirectory || (last && !wantDirectory))) {
            return base::Failure{"two entries share the name (letter case aside): '" + entry.path + "'"};
        }
        if (!child) {
            child = std::make_unique<TreeNode>();
            child->name = *name;
            child->isDirectory = wantDirectory;
        }
        if (last) {
            child->writeTime = entry.writeTime;
            // Keeps the address, not a copy, so the entries must stay in place until the tree has
            // been laid out.
            if (!wantDirectory) child->file = &entry;
        }
        node = child.get();
    }
    return base::Done{};
}

// Adds one name entry and returns its offset: unit count, check value, the upper-cased name, then
// the name as written in a field of the same width. With 8 bytes of upperName the entry takes 4 +
// 16 = 20 bytes. A shorter name leaves zeros behind it; a longer one would overrun the entry.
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

constexpr std::size_t kWorthPackingShare = 16;

// Stores or packs one file in the data region and fills the record's data fields.
base::Result<> AppendData(Layout& layout, const ArchiveInputEntry& file, const ArchiveWriteOptions& options,
                          FileRecord& record) {
    // When `load` is set its result is used and file.bytes is ignored. The loaded bytes live only
    // until this call returns, so such files are held in memory one at a time.
    std::optional<std::vector<std::uint8_t>> loaded;
    if (file.load) {
        base::Result<std::vector<std::uint8_t>> read = file.load();
        if (!read) return base::Failure{read.Reason()};
        loaded = read.TakeValue();
    }
    const std::vector<std::uint8_t>& bytes = loaded ? *loaded : file.bytes;
    if (bytes.size() > 0xFFFFFFFFu) {
        return base::Failure{"file too large for an archive: '" + file.path + "'"};
    }
    // Must be taken before Append moves the offset on. It counts from the start of the data
    // region, not of the file.
    record.dataOffset = static_cast<std::uint32_t>(layout.data.Offset() - layout.dataRegionOffset);
    record.size = static_cast<std::uint32_t>(bytes.size());
    record.packedSize = kNotPacked;
    bool written = false;
    if (VersionPacks(options.version) && !options.store && !bytes.empty()) {
        // Packing pays only when it saves at least one byte in kWorthPackingShare: a file that
        // barely shrinks (an MP3, an Ogg, a PNG, all compressed already) is stored, so that it
        // is read straight from the archive, and a long piece streams without being unpacked whole.
        const std::vector<std::uint8_t> block = PackBlock(bytes);
        // For 1600 bytes the share is 100, so a block of 1499 bytes is used and one of 1500 is
        // not.
        if (block.size() < bytes.size() - bytes.size() / kWorthPackingShare) {
            record.packedSize = static_cast<std::uint32_t>(block.size());
            if (base::Result<> appended = layout.data.Append(block); !appended) return appended;
            written = true;
        }
    }
    if (!written) {
        if (base::Result<> appended = layout.data.Append(bytes); !appended) return appended;
    }
    layout.bytesDone += bytes.size();
    // The byte count is of unpacked sizes, not of what was written. Empty files are reported too,
    // directories are not.
    if (options.progress) options.progress(++layout.filesDone, layout.bytesDone);
    return base::Done{};
}

// Directories in breadth-first order; each one's records lie together in the file table.
base::Result<> LayOutTree(const TreeNode& root, const ArchiveWriteOptions& options, LeadByteRule rule, Layout& layout) {
    const std::size_t recordSize = FileRecordSize(options.version);
    struct Queued {
        const TreeNode* node;
        std::uint32_t parentOffset;
        std::uint32_t ownRecordOffset;
    };
    std::vector<Queued> queue = {{&root, kNoParent, 0}};
    // The root takes offset 0. Offsets are handed out in the order directories are queued, so each
    // matches the q * kDirectoryRecordSize computed when its turn comes: with A and B under the
    // root, A gets one record size, B two, and A's first subdirectory three.
    std::uint32_t nextDirectoryOffset = kDirectoryRecordSize;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        // A copy, because push_back below may reallocate the queue while this element is in use.
        const Queued current = queue[q];
        const auto directoryOffset = static_cast<std::uint32_t>(q * kDirectoryRecordSize);
        DirectoryRecord directory{current.ownRecordOffset, current.parentOffset,
                                  static_cast<std::uint32_t>(current.node->children.size()),
                                  static_cast<std::uint32_t>(layout.files.size())};
        layout.directories.resize(directoryOffset + kDirectoryRecordSize);
        SerializeDirectoryRecord(directory, layout.directories.data() + directoryOffset);
        // Subdirectories are only queued here, not entered, so no other directory's records can
        // fall between these.
        for (const auto& [key, child] : current.node->children) {
            FileRecord record;
            record.nameOffset = AppendName(layout, child->name, rule);
            record.creationTime = record.lastAccessTime = record.lastWriteTime = child->writeTime;
            const auto recordOffset = static_cast<std::uint32_t>(layout.files.size());
            // For a directory, dataOffset holds its offset in the directory table instead of a
            // place in the data region. A child that is not a directory has its `file` set, since
            // AddEntry makes such a node only for the last component of a file entry.
            if (child->isDirectory) {
                record.attributes = kDirectoryAttribute;
                record.dataOffset = nextDirectoryOffset;
                nextDirectoryOffset += kDirectoryRecordSize;
                queue.push_back({child.get(), directoryOffset, recordOffset});
            } else if (base::Result<> appended = AppendData(layout, *child->file, options, record); !appended) {
                return appended;
            }
            layout.files.resize(recordOffset + recordSize);
            SerializeFileRecord(record, options.version, layout.files.data() + recordOffset);
        }
    }
    return base::Done{};
}

}  // namespace

// Names are all checked before the sink gets its first byte, so a bad path leaves it untouched. A
// later failure leaves partial output behind the zero placeholder, as rewriteHeader is called
// last.
base::Result<> WriteArchiveTo(const std::vector<ArchiveInputEntry>& entries, const ArchiveWriteOptions& options,
                              const ArchiveSink& sink) {
    if (options.version < 0 || options.version > kNewestArchiveVersion) {
        return base::Failure{"version must be 0 to 4"};
    }
    ArchiveHeader header;
    header.version = static_cast<std::uint16_t>(options.version);
    header.codePage = options.codePage;
    const int codePage = NameCodePage(header);
    const LeadByteRule rule = LeadByteRuleOf(codePage);

    TreeNode root;
    for (const ArchiveInputEntry& entry : entries) {
        if (base::Result<> added = AddEntry(root, entry, codePage); !added) return added;
    }
    // The header's offsets are known only at the end; zeros hold its place until then.
    const std::uint64_t headerSize = HeaderSize(options.version);
    if (!sink.append(std::vector<std::uint8_t>(headerSize, 0))) {
        return base::Failure{"the archive cannot be written"};
    }
    ScrambledOutput output(sink, options.key, headerSize);
    Layout layout{output, headerSize, {}, {}, {}};
    if (base::Result<> laidOut = LayOutTree(root, options, rule, layout); !laidOut) return laidOut;

    // Absolute in the file, whereas the two table offsets below count from the start of the table
    // block. With 100 bytes of names and 300 of file records they are 100 and 400. Names come
    // first, so the name offsets already in the records hold unchanged.
    const std::uint64_t tableOffset = output.Offset();
    std::vector<std::uint8_t> table = std::move(layout.names);
    header.fileTableOffset = static_cast<std::uint32_t>(table.size());
    table.insert(table.end(), layout.files.begin(), layout.files.end());
    header.directoryTableOffset = static_cast<std::uint32_t>(table.size());
    table.insert(table.end(), layout.directories.begin(), layout.directories.end());
    // Also guards the 32-bit casts of table sizes and offsets: a table too large for them is
    // refused here, before a header can carry a truncated value.
    if (base::Result<> appended = output.Append(table); !appended) return appended;
    header.dataRegionOffset = static_cast<std::uint32_t>(headerSize);
    header.tableOffset = static_cast<std::uint32_t>(tableOffset);
    header.tableSize = static_cast<std::uint32_t>(table.size());

    std::vector<std::uint8_t> headerBytes = SerializeHeader(header);
    ScrambleBytes(headerBytes.data(), headerBytes.size(), 0, options.key);
    if (!sink.rewriteHeader(headerBytes)) {
        return base::Failure{"the archive cannot be written"};
    }
    return base::Done{};
}

base::Result<std::vector<std::uint8_t>> WriteArchive(const std::vector<ArchiveInputEntry>& entries,
                                                    const ArchiveWriteOptions& options) {
    std::vector<std::uint8_t> image;
    const ArchiveSink sink{
        [&image](std::span<const std::uint8_t> bytes) {
            image.insert(image.end(), bytes.begin(), bytes.end());
            return true;
        },
        [&image](std::span<const std::uint8_t> bytes) {
            // Overwrites in place; the placeholder appended first already gave the image these
            // bytes.
            std::copy(bytes.begin(), bytes.end(), image.begin());
            return true;
        }};
    if (base::Result<> written = WriteArchiveTo(entries, options, sink); !written) return base::Failure{written.Reason()};
    return image;
}

}  // namespace assets
