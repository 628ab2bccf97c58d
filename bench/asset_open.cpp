// The cost of one asset open and close: from an archive with the folder cache warm, and from
// a loose file, which probes every folder level of the absolute path first.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "assets/archive_writer.h"
#include "assets/asset_file.h"

namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A game folder with source.zuk (archive) or a loose source/ folder, as the working directory.
class GameFolder {
public:
    explicit GameFolder(bool packed) {
        std::string pattern = (fs::temp_directory_path() / "yume-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        const std::vector<std::uint8_t> picture(20000, 0x5A);
        if (packed) {
            assets::ArchiveInputEntry entry;
            entry.path = "画像/黒板.png";
            entry.bytes = picture;
            assets::ArchiveWriteOptions options;
            options.store = true;  // the open alone, without unpacking
            WriteBytes(folder_ / "source.zuk", *assets::WriteArchive({entry}, options));
        } else {
            WriteBytes(folder_ / "source/画像/黒板.png", picture);
        }
        previous_ = fs::current_path();
        fs::current_path(folder_);
        assets::SetArchiveExtension("zuk");
    }
    ~GameFolder() {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

private:
    fs::path folder_, previous_;
};

void OpenAndClose(benchmark::State& state) {
    for (auto _ : state) {
        const int handle = assets::OpenAssetFile("source/画像/黒板.png");
        if (handle == 0) {
            state.SkipWithError("open failed");
            break;
        }
        assets::CloseAssetFile(handle);
    }
}

void BM_OpenArchiveMemberWarmCache(benchmark::State& state) {
    GameFolder folder(true);
    assets::CloseAssetFile(assets::OpenAssetFile("source/画像/黒板.png"));  // warms the cache
    OpenAndClose(state);
}
BENCHMARK(BM_OpenArchiveMemberWarmCache)->Unit(benchmark::kMicrosecond);

void BM_OpenLooseFile(benchmark::State& state) {
    GameFolder folder(false);
    OpenAndClose(state);
    char working[4096];
    state.SetLabel(std::string("working directory ") + (getcwd(working, sizeof working) ? working : "?"));
}
BENCHMARK(BM_OpenLooseFile)->Unit(benchmark::kMicrosecond);

}  // namespace
