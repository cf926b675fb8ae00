// Reading journals for the teacher: parsing and merging a journal of 100 000 attempts beside
// converting the same bytes from Windows-1251 to UTF-8 with iconv, in one run.
//
//     build-bench/bench/journal_reader_bench --benchmark_repetitions=9
//                                           --benchmark_report_aggregates_only=true
#include "bench/SampleJournal.h"
#include "reading/JournalMerge.h"
#include "reading/JournalParser.h"

#include <benchmark/benchmark.h>

#include <iconv.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kAttempts = 100000;

const std::string& Journal() {
    static const std::string journal = SampleJournal(kAttempts);
    return journal;
}

// The journal as one file (argument 1), or as the files of twelve classroom computers each
// collected twice (argument 2), so that half of what is read are attempts already seen.
std::vector<std::string_view> Files(int copies) {
    const std::string_view journal = Journal();
    if (copies == 1) {
        return {journal};
    }
    std::vector<std::string_view> files;
    const std::size_t attemptBytes = journal.size() / kAttempts;
    std::size_t start = 0;
    for (int computer = 0; computer < 12; ++computer) {
        // Cut at a separator line, the start of an attempt.
        std::size_t end = computer == 11
                              ? journal.size()
                              : journal.find("\r\n \r\n", (computer + 1) * 8334 * attemptBytes) + 2;
        for (int copy = 0; copy < copies; ++copy) {
            files.push_back(journal.substr(start, end - start));
        }
        start = end;
    }
    return files;
}

void BM_ParseAndMerge(benchmark::State& state) {
    const std::vector<std::string_view> files = Files(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (std::string_view file : files) {
        bytes += file.size();
    }
    for (auto _ : state) {
        std::vector<std::vector<reading::TJournalRow>> parsed;
        std::vector<reading::TMergeInput> inputs;
        parsed.reserve(files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            parsed.push_back(reading::ParseJournal(files[i], static_cast<std::uint32_t>(i)));
            inputs.push_back({files[i], &parsed.back()});
        }
        const reading::TMergeResult rows = reading::MergeJournals(inputs);
        benchmark::DoNotOptimize(rows.Rows.data());
        if (rows.Rows.size() != kAttempts) {
            state.SkipWithError("wrong number of rows");
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void BM_IconvFromWindows1251(benchmark::State& state) {
    const std::vector<std::string_view> files = Files(static_cast<int>(state.range(0)));
    std::string utf8(Journal().size() * 2, '\0');
    std::size_t bytes = 0;
    for (std::string_view file : files) {
        bytes += file.size();
    }
    for (auto _ : state) {
        iconv_t cd = iconv_open("UTF-8", "WINDOWS-1251");
        for (std::string_view file : files) {
            char* in = const_cast<char*>(file.data());
            std::size_t inLeft = file.size();
            char* out = utf8.data();
            std::size_t outLeft = utf8.size();
            if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
                state.SkipWithError("iconv failed");
            }
        }
        iconv_close(cd);
        benchmark::DoNotOptimize(utf8.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

BENCHMARK(BM_ParseAndMerge)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvFromWindows1251)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
