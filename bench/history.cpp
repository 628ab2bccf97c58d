// Loading history.csv with 100,000 rows (years of daily drills), and facts.csv with a year of
// daily play (75,000 questions) loaded and summarised into the fact map's figures, each against
// reading the same bytes into memory without looking at them; the figures that matter are the
// real times against their budget of 50 ms, and the ratios to the raw reads show what parsing
// and summarising cost. The class report of eight children with a year of daily play each is
// timed against its budget of 200 ms and against reading its sixteen files raw.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "progress/fact_file.h"
#include "progress/fact_summary.h"
#include "progress/history_file.h"
#include "report/report_file.h"

namespace {

constexpr int kRows = 100000;

void WriteBytes(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
}

// A folder holding a history.csv of kRows rows, made once for the whole program. The folders'
// names are never destroyed: the exit handlers that remove the folders run after the statics'
// destructors would have.
const std::string& Folder() {
    static const std::string* folder = [] {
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
        WriteBytes(history::HistoryPath(pattern), bytes);
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return new std::string(pattern);
    }();
    return *folder;
}

constexpr int kFactRows = 75000;  // a year of one drill a day, about two hundred questions each

// Writes a facts.csv of kFactRows rows of every operation, a day's drill every 200 questions.
void WriteYearOfFacts(const std::string& folder) {
    std::vector<history::FactRow> rows;
    history::FactRow row{history::Moment{1797467400, 9 * 3600}, 4, false, 1, 0, 0, 0, 0, 0, true};
    for (int i = 0; i < kFactRows; ++i) {
        row.kind = 1 + i % 3;
        row.left = row.kind == 2 ? 1 + i % 9 : i % 10;
        row.right = row.kind == 1 ? (i / 7) % (row.left + 1) : row.kind == 2 ? 1 + (i / 7) % 9 : (i / 7) % 11;
        row.shownMs = 900 + (i * 37) % 5000;
        row.typedMs = 300 + (i * 11) % 500;
        row.wrong = i % 13 == 0 ? 1 : 0;
        row.answered = i % 29 != 0;
        if (i % 200 == 0) row.finishedAt.unixSeconds += 86400;
        rows.push_back(row);
    }
    if (!history::AppendFacts(folder, rows)) std::abort();
}

// A folder holding a year of facts, made once.
const std::string& FactsFolder() {
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "yume-bench-facts-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        WriteYearOfFacts(pattern);
        std::atexit([] { std::filesystem::remove_all(FactsFolder()); });
        return new std::string(pattern);
    }();
    return *folder;
}

constexpr int kClass = 8;  // children in the class report

// Eight children's folders, each with a drill a day for a year and its questions, made once.
const std::vector<history::PlayerFolder>& Children() {
    static const std::vector<history::PlayerFolder> children = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "yume-bench-class-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::vector<history::PlayerFolder> folders;
        for (int child = 1; child <= kClass; ++child) {
            const std::string folder = pattern + "/" + std::to_string(child);
            WriteYearOfFacts(folder);  // makes the folder
            std::string bytes = std::string(history::kHistoryHeader) + "\n";
            history::HistoryRow row{history::Moment{1797467400, 9 * 3600}, 1, 0, 0};
            for (int day = 0; day < 365; ++day, row.finishedAt.unixSeconds += 86400) {
                row.drill = 1 + (day + child) % 4;
                row.score = 15 + (day * child) % 23;
                bytes += history::FormatRow(row);
            }
            WriteBytes(history::HistoryPath(folder), bytes);
            folders.push_back({"child " + std::to_string(child), folder});
        }
        static const std::string* root = new std::string(pattern);  // the vector is gone by then
        std::atexit([] { std::filesystem::remove_all(*root); });
        return folders;
    }();
    return children;
}

void BM_ClassReport(benchmark::State& state) {
    const std::string path = std::filesystem::path(Children().front().folder).parent_path() / "report.html";
    const history::Moment now{1797467400 + 365 * 86400, 9 * 3600};
    for (auto _ : state) {
        // A report that already holds these bytes is left alone, so each round writes afresh.
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        std::vector<std::string> leftOut;
        const base::Result<std::string> written = history::WriteReport(Children(), {true, false}, path, now, leftOut);
        if (!written || !leftOut.empty()) {
            state.SkipWithError("the report was not written whole");
            break;
        }
    }
    state.counters["children"] = kClass;
}
BENCHMARK(BM_ClassReport)->Unit(benchmark::kMillisecond);

void BM_LoadAndSummarizeFacts(benchmark::State& state) {
    for (auto _ : state) {
        const base::Result<history::Facts> facts = history::LoadFacts(FactsFolder());
        if (!facts || facts->rows.size() != kFactRows) {
            state.SkipWithError("the facts did not load whole");
            break;
        }
        const history::FactSummary summary = history::SummarizeFacts(*facts);
        benchmark::DoNotOptimize(summary.operations.data());
    }
    state.counters["rows"] = kFactRows;
}
BENCHMARK(BM_LoadAndSummarizeFacts)->Unit(benchmark::kMillisecond);

// Reads the files' bytes into memory and looks at none of them: the baseline of a load.
void ReadBytesRaw(benchmark::State& state, const std::vector<std::string>& paths) {
    for (auto _ : state) {
        for (const std::string& path : paths) {
            const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
            std::string bytes(size, '\0');
            const int fd = ::open(path.c_str(), O_RDONLY);
            const ssize_t got = ::read(fd, bytes.data(), size);
            ::close(fd);
            if (got != static_cast<ssize_t>(size)) {
                state.SkipWithError("short read");
                return;
            }
            benchmark::DoNotOptimize(bytes.data());
        }
    }
}

void BM_ReadFactsBytes(benchmark::State& state) { ReadBytesRaw(state, {history::FactsPath(FactsFolder())}); }

void BM_ReadClassBytes(benchmark::State& state) {
    std::vector<std::string> paths;
    for (const history::PlayerFolder& child : Children()) {
        paths.push_back(history::HistoryPath(child.folder));
        paths.push_back(history::FactsPath(child.folder));
    }
    ReadBytesRaw(state, paths);
}
BENCHMARK(BM_ReadClassBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFactsBytes)->Unit(benchmark::kMillisecond);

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

void BM_ReadHistoryBytes(benchmark::State& state) { ReadBytesRaw(state, {history::HistoryPath(Folder())}); }
BENCHMARK(BM_ReadHistoryBytes)->Unit(benchmark::kMillisecond);

}  // namespace
