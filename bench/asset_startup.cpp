// Start-up time to the first presented frame, headless, from loose files and from the packed
// asset set (compare the two times). Each run is a fresh process (fork), as a real start is.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/game.h"
#include "assets/archive_writer.h"
#include "platform/headless.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(YUME_SOURCE_DIR) / "source";

// Searching backwards from position 0 can match only at the very start, so this is a prefix test:
// "file/a.txt" is loose, "x/file/a.txt" is not.
bool IsLoose(const std::string& relative) { return relative.rfind("file/", 0) == 0 || relative == "kokubanB.ttf"; }

// A run folder laid out like scripts/lay-out-run-folder or, packed, like the packed one.
fs::path LayOut(bool packed) {
    // mkdtemp fills in the X's in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "yume-startup-XXXXXX").string();
    const fs::path run = mkdtemp(pattern.data());
    std::vector<assets::ArchiveInputEntry> entries;
    for (const auto& file : fs::recursive_directory_iterator(kSource)) {
        if (!file.is_regular_file()) continue;
        // The path below source/ with forward slashes serves as the prefix to test, the copy's
        // place and the archive entry's name.
        const std::string relative = file.path().lexically_relative(kSource).generic_string();
        if (!packed || IsLoose(relative)) {
            fs::create_directories((run / "source" / relative).parent_path());
            fs::copy_file(file.path(), run / "source" / relative);
            continue;
        }
        assets::ArchiveInputEntry entry;
        entry.path = relative;
        std::ifstream in(file.path(), std::ios::binary);
        entry.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        entries.push_back(std::move(entry));
    }
    if (packed) {
        const auto archive = assets::WriteArchive(entries, {});
        // The stream closes at the end of this block, so the archive is fully written before a
        // child starts.
        std::ofstream out(run / "source.zuk", std::ios::binary);
        out.write(reinterpret_cast<const char*>(archive->data()), static_cast<std::streamsize>(archive->size()));
    }
    return run;
}

// Seconds from the start of the game to its first presented frame, in a child process.
double TimeToFirstFrame(const fs::path& run) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        fs::current_path(run);
        // Taken after the fork and the folder change, so neither counts; installing the headless
        // platform does.
        const auto start = std::chrono::steady_clock::now();
        platform::headless::Install();
        platform::headless::CloseWindowAt(1000);
        platform::headless::OnFrame([&](int frame) {
            // Later frames send nothing, so the pipe carries exactly one double.
            if (frame != 0) return;
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (write(channel[1], &seconds, sizeof seconds) != sizeof seconds) _exit(1);
        });
        RunGame();
        // Leaves without running the exit handlers and static destructors copied from the
        // benchmark process.
        _exit(0);
    }
    // The parent must drop its own write end first: if the child dies before a frame, the read
    // then sees end of file and gives -1 instead of blocking forever.
    close(channel[1]);
    double seconds = -1;
    if (read(channel[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
    close(channel[0]);
    // Waits until the child is gone, so runs never overlap and the folder is not removed under it.
    waitpid(child, nullptr, 0);
    return seconds;
}

void StartUp(benchmark::State& state, bool packed) {
    const fs::path run = LayOut(packed);
    for (auto _ : state) {
        const double seconds = TimeToFirstFrame(run);
        if (seconds < 0) {
            state.SkipWithError("the game presented no frame");
            break;
        }
        // Only the child's own measurement is reported; the fork and the rest of the run after
        // frame 0 stay out.
        state.SetIterationTime(seconds);
    }
    fs::remove_all(run);
}

void BM_StartUpFromLooseFiles(benchmark::State& state) { StartUp(state, false); }
void BM_StartUpFromArchive(benchmark::State& state) { StartUp(state, true); }
BENCHMARK(BM_StartUpFromLooseFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpFromArchive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
