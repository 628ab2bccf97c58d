#include "archive_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "assets/asset_file.h"

namespace archive_fixtures {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<std::uint8_t> PatternedBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        if (bytes.size() > 16 && random() % 3 != 0) {
            // repeat an earlier stretch, near or far
            const std::size_t distance = 1 + random() % std::min<std::size_t>(bytes.size(), random() % 2 ? 64 : 70000);
            const std::size_t length = 4 + random() % 300;
            for (std::size_t i = 0; i < length && bytes.size() < size; ++i) bytes.push_back(bytes[bytes.size() - distance]);
        } else {
            for (int i = 0; i < 8 && bytes.size() < size; ++i) bytes.push_back(static_cast<std::uint8_t>(random() % 7 * 37));
        }
    }
    return bytes;
}

std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

assets::ArchiveInputEntry File(const std::string& path, const std::string& contents) { return File(path, Bytes(contents)); }

assets::ArchiveInputEntry File(const std::string& path, std::vector<std::uint8_t> contents) {
    assets::ArchiveInputEntry entry;
    entry.path = path;
    entry.bytes = std::move(contents);
    return entry;
}

std::vector<std::uint8_t> MakeArchive(const std::vector<assets::ArchiveInputEntry>& entries,
                                      const assets::ArchiveWriteOptions& options) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> archive = assets::WriteArchive(entries, options, &error);
    EXPECT_TRUE(archive.has_value()) << error;
    return archive.value_or(std::vector<std::uint8_t>{});
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FreshAssetFiles::FreshAssetFiles() { assets::ResetAssetFiles(); }

FreshAssetFiles::~FreshAssetFiles() {
    EXPECT_EQ(assets::OpenAssetFileCount(), 0) << "the test left asset files open";
    assets::ResetAssetFiles();
}

}  // namespace archive_fixtures
