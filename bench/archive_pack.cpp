// Packing the game's asset set (source/ without file/ and the font) as the packed run folder
// does: time, and the archive's size against the files' (counters).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/archive_writer.h"

namespace fs = std::filesystem;

namespace {

// Loads the whole set into memory, so the benchmark can pack it repeatedly without touching the
// disk, and sets totalBytes to the sum of the file sizes. A missing source folder throws from the
// directory iterator.
std::vector<assets::ArchiveInputEntry> AssetSet(std::uint64_t* totalBytes) {
    const fs::path source = fs::path(YUME_SOURCE_DIR) / "source";
    std::vector<assets::ArchiveInputEntry> entries;
    *totalBytes = 0;
    for (const auto& file : fs::recursive_directory_iterator(source)) {
        const std::string relative = file.path().lexically_relative(source).generic_string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "file/a" is skipped, "x/file/a" is kept. It relies on the forward slashes of
        // generic_string.
        if (!file.is_regular_file() || relative.rfind("file/", 0) == 0 || relative == "kokubanB.ttf") continue;
        assets::ArchiveInputEntry entry;
        entry.path = relative;
        std::ifstream in(file.path(), std::ios::binary);
        entry.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        *totalBytes += entry.bytes.size();
        entries.push_back(std::move(entry));
    }
    return entries;
}

void BM_PackAssetSet(benchmark::State& state) {
    std::uint64_t totalBytes = 0;
    const std::vector<assets::ArchiveInputEntry> entries = AssetSet(&totalBytes);
    std::size_t archiveBytes = 0;
    for (auto _ : state) {
        const auto archive = assets::WriteArchive(entries, {});
        // A failed pack does not stop the run; it shows as archive_bytes 0.
        archiveBytes = archive ? archive->size() : 0;
        benchmark::DoNotOptimize(archiveBytes);
    }
    state.counters["files"] = static_cast<double>(entries.size());
    state.counters["input_bytes"] = static_cast<double>(totalBytes);
    state.counters["archive_bytes"] = static_cast<double>(archiveBytes);
    // Throughput counts the bytes read in, not the archive's, so better compression alone does not
    // change it.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * totalBytes));
}
BENCHMARK(BM_PackAssetSet)->Unit(benchmark::kMillisecond);

}  // namespace
