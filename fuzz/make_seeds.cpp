// Writes the seed corpus: small valid archives of every version and small packed blocks.
// Usage: make_seeds CORPUS-FOLDER (makes CORPUS-FOLDER/archive and CORPUS-FOLDER/unpack)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/archive_pack.h"
#include "assets/archive_writer.h"

namespace fs = std::filesystem;

namespace {

// Truncating on open lets a rerun replace the seeds already there, and binary mode keeps Windows
// from widening 0x0A bytes. The folder must exist by now, which is why main makes both first.
void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The pattern starts again every `period` bytes, but its values go up by one after each 251 bytes,
// so long inputs repeat almost, not exactly. With period 13, byte 4 is 4 * 37 = 148, while byte
// 251, also at step 4, is 148 + 1 = 149. Sums past 255 wrap: byte 7 is 259 - 256 = 3. `period`
// must not be 0.
std::vector<std::uint8_t> Repeating(std::size_t size, std::size_t period) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i % period) * 37 + i / 251);
    return bytes;
}

assets::ArchiveInputEntry Entry(const std::string& path, std::vector<std::uint8_t> bytes) {
    assets::ArchiveInputEntry entry;
    entry.path = path;
    entry.bytes = std::move(bytes);
    return entry;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds CORPUS-FOLDER\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    fs::create_directories(corpus / "archive");
    fs::create_directories(corpus / "unpack");
    // One list serves all ten archives: it mixes an empty entry, entries of one and seven bytes,
    // longer patterned ones, a nested path and a non-ASCII one.
    const std::vector<assets::ArchiveInputEntry> entries = {
        Entry("画像/黒板.png", Repeating(600, 13)), Entry("a/b/c", {'c'}), Entry("A.TXT", {}),
        Entry("p.bin", Repeating(300, 5)),          Entry("s.bin", {1, 2, 3, 4, 5, 6, 7}),
    };
    for (int version = 0; version <= 4; ++version) {
        for (const bool scrambled : {true, false}) {
            assets::ArchiveWriteOptions options;
            options.version = version;
            // Just v4-plain.zuk gets 936; the other nine archives use 932.
            options.codePage = version == 4 && !scrambled ? 936 : 932;
            if (!scrambled) options.key = assets::SecondArchiveKey();
            const auto archive = assets::WriteArchive(entries, options);
            if (!archive) {
                std::fprintf(stderr, "make_seeds: %s\n", archive.Reason().c_str());
                return 1;
            }
            Write(corpus / "archive" / ("v" + std::to_string(version) + (scrambled ? "" : "-plain") + ".zuk"), *archive);
        }
    }
    Write(corpus / "unpack" / "repeating.block", assets::PackBlock(Repeating(2000, 9)));
    Write(corpus / "unpack" / "run.block", assets::PackBlock(std::vector<std::uint8_t>(9000, 0x41)));
    // The closing "ababab" comes after three other bytes and repeats what stands nine bytes back.
    Write(corpus / "unpack" / "text.block", assets::PackBlock(std::vector<std::uint8_t>(
        {'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b', 0x80, 0x80, 'x', 'a', 'b', 'a', 'b', 'a', 'b'})));
    return 0;
}
