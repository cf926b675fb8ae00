// On journals in normal form of 1 000, 10 000 and 100 000 attempts:
// - the append of a registration right after "НАЧАТЬ" has read the journal (the lines go on at
//   the end in place, with a sync): independent of the journal's size;
// - a whole result append (read afresh, check the line breaks, append in place, sync);
// - beside them, a plain copy of the file with a sync: what a rewrite of the whole journal costs.
#include "journal/RegisterJournal.h"
#include "puzzle/ResultSummary.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

using namespace journal;
using namespace puzzle;

std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("journal-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A journal of `attempts` finished attempts, seven lines each.
std::string MakeJournal(int64_t attempts) {
    const std::string attempt =
        " \r\n\xD2\xE5\xF1\xF2\xEE\xE2 \xD2\xE5\xF1\xF2 \xD2\xE5\xF1\xF2"
        "\xEE\xE2\xE8\xF7 101\r\n"
        "\xEA\xEE\xEB-\xE2\xEE \xEE\xF2\xE2\xE5\xF7\xE5\xED\xED\xFB\xF5 8\r\n"
        "\xCE\xF6\xE5\xED\xEA\xE0 4\r\n"
        "\xC4\xE0\xF2\xE0 14.05.2013\r\n"
        "\xC2\xF0\xE5\xEC\xFF \xED\xE0\xF7\xE0\xEB\xE0 10:02:15\r\n"
        "\xC2\xF0\xE5\xEC\xFF \xEE\xEA\xEE\xED\xF7\xE0\xED\xE8\xFF "
        "10:19:48\r\n";
    std::string journal;
    journal.reserve(attempt.size() * static_cast<size_t>(attempts));
    for (int64_t i = 0; i < attempts; ++i) {
        journal += attempt;
    }
    return journal;
}

// Writes the journal and puts it on the disk, so that the timed sync has only the new lines.
void Reset(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const int fd = ::open(path.c_str(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
}

void BM_AppendRegistration(benchmark::State& state) {
    const auto path = BenchFolder() / "Reestr.dat";
    const std::string journal = MakeJournal(state.range(0));
    std::unique_ptr<TRegisterJournal> registration;
    for (auto _ : state) {
        state.PauseTiming();
        registration.reset();
        Reset(path, journal);
        registration = std::make_unique<TRegisterJournal>(path.string());
        registration->LoadOrCreate();
        state.ResumeTiming();
        registration->AppendRegistration("Тестов", "Тест", "Тестович", "101");
    }
}

void BM_AppendResult(benchmark::State& state) {
    const auto path = BenchFolder() / "Reestr.dat";
    const std::string journal = MakeJournal(state.range(0));
    const TResultSummary summary{{"a 8", "b 4", "c 14.05.2013", "d 10:02:15", "e 10:19:48"}};
    for (auto _ : state) {
        state.PauseTiming();
        Reset(path, journal);
        state.ResumeTiming();
        TRegisterJournal(path.string()).AppendResult(summary);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(journal.size()));
}

void BM_CopyWithSync(benchmark::State& state) {
    const auto source = BenchFolder() / "source.dat";
    const auto target = BenchFolder() / "copy.dat";
    const std::string journal = MakeJournal(state.range(0));
    Reset(source, journal);
    std::string buffer;
    for (auto _ : state) {
        const int in = ::open(source.c_str(), O_RDONLY);
        buffer.resize(journal.size());
        benchmark::DoNotOptimize(::read(in, buffer.data(), buffer.size()));
        ::close(in);
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, buffer.data(), buffer.size()));
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(journal.size()));
}

// Few iterations: each one first rewrites and syncs the whole journal, untimed.
BENCHMARK(BM_AppendRegistration)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendResult)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyWithSync)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
