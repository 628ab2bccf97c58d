// Loading history.csv with 100,000 rows (years of daily drills), against reading the same
// bytes into memory without looking at them; the figure that matters is the load's real
// time against its budget of 50 ms, and its ratio to the raw read shows what parsing costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "history/history_file.h"

namespace {

constexpr int kRows = 100000;

// A folder holding a history.csv of kRows rows, made once for the whole program.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "yume-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::string bytes = std::string(history::kHistoryHeader) + "\n";
        history::HistoryRow row{history::Moment{1797467400, 9 * 3600}, 1, 0, 0};
        for (int i = 0; i < kRows; ++i, row.finishedAt.unixSeconds += 600) {
            row.drill = 1 + i % 4;
            row.score = 15 + i % 23;
            row.bestBefore = 37;
            bytes += history::FormatRow(row);
        }
        const int fd = ::open(history::HistoryPath(pattern).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
        ::close(fd);
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return pattern;
    }();
    return folder;
}

void BM_LoadHistory(benchmark::State& state) {
    for (auto _ : state) {
        const auto history = history::LoadHistory(Folder());
        if (!history || history->rows.size() != kRows) {
            state.SkipWithError("the history did not load whole");
            break;
        }
        benchmark::DoNotOptimize(history->rows.data());
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_LoadHistory)->Unit(benchmark::kMillisecond);

void BM_ReadHistoryBytes(benchmark::State& state) {
    const std::string path = history::HistoryPath(Folder());
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        std::string bytes(size, '\0');
        const int fd = ::open(path.c_str(), O_RDONLY);
        const ssize_t got = ::read(fd, bytes.data(), size);
        ::close(fd);
        if (got != static_cast<ssize_t>(size)) {
            state.SkipWithError("short read");
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadHistoryBytes)->Unit(benchmark::kMillisecond);

}  // namespace
