// Reading journals for the teacher: parsing and merging a journal of 100 000 attempts (about
// 7 MB) beside converting the same bytes from Windows-1251 to UTF-8 with iconv, in one run.
//
//     build-bench/bench/journal_reader_bench --benchmark_repetitions=9
//                                           --benchmark_report_aggregates_only=true
#include "bench/SampleJournal.h"
#include "journal/JournalMerge.h"
#include "journal/JournalParser.h"

#include <benchmark/benchmark.h>

#include <iconv.h>
#include <string>

namespace {

constexpr int kAttempts = 100000;

const std::string& Journal() {
    static const std::string journal = SampleJournal(kAttempts);
    return journal;
}

void BM_ParseAndMerge(benchmark::State& state) {
    const std::string& journal = Journal();
    for (auto _ : state) {
        journal::TJournalMerge merge;
        merge.AddFile(journal::ParseJournal(journal, 0));
        std::vector<journal::TJournalRow> rows = merge.TakeRows();
        benchmark::DoNotOptimize(rows.data());
        if (rows.size() != kAttempts) {
            state.SkipWithError("wrong number of rows");
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(journal.size()));
}

void BM_IconvFromWindows1251(benchmark::State& state) {
    const std::string& journal = Journal();
    std::string utf8(journal.size() * 2, '\0');
    for (auto _ : state) {
        iconv_t cd = iconv_open("UTF-8", "WINDOWS-1251");
        char* in = const_cast<char*>(journal.data());
        std::size_t inLeft = journal.size();
        char* out = utf8.data();
        std::size_t outLeft = utf8.size();
        if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            state.SkipWithError("iconv failed");
        }
        iconv_close(cd);
        benchmark::DoNotOptimize(utf8.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(journal.size()));
}

BENCHMARK(BM_ParseAndMerge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvFromWindows1251)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
