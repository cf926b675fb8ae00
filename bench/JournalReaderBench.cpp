// Reading journals for the teacher: parsing and merging a journal of 100 000 attempts beside
// converting the same bytes from Windows-1251 to UTF-8 with iconv; and a folder of 10 000 small
// journals read whole beside read again after an attempt was appended to one of them, and
// beside only asking the system for the size and time of each file. All in one run.
//
//     build-bench/bench/journal_reader_bench --benchmark_repetitions=9
//                                           --benchmark_report_aggregates_only=true
#include "bench/SampleJournal.h"
#include "reading/JournalLoader.h"
#include "reading/JournalMerge.h"
#include "reading/JournalParser.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// ---- A folder of many journals -----------------------------------------------------------------

constexpr int kFolderJournals = 10000;
constexpr int kAttemptsPerJournal = 5;
constexpr int kAppendedAttempts = 1000;

// The attempts of a sample journal, each its own record (every student line differs).
std::vector<std::string> SampleAttempts(int attempts) {
    const std::string journal = SampleJournal(attempts);
    std::vector<std::string> records;
    std::size_t start = 0;
    while (start < journal.size()) {
        const std::size_t next = journal.find("\r\n \r\n", start);
        const std::size_t end = next == std::string::npos ? journal.size() : next + 2;
        records.push_back(journal.substr(start, end - start));
        start = end;
    }
    return records;
}

// A folder of kFolderJournals journals of a few attempts each, all different, made once and
// removed at exit.
class TJournalFolder {
  public:
    TJournalFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("journal-folder-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        std::vector<std::string> attempts =
            SampleAttempts(kFolderJournals * kAttemptsPerJournal + kAppendedAttempts);
        for (int i = 0; i < kFolderJournals; ++i) {
            const std::string name = "Reestr-" + std::to_string(10000 + i) + ".dat";
            files_.push_back(path_ / name);
            std::ofstream file(files_.back(), std::ios::binary);
            for (int k = 0; k < kAttemptsPerJournal; ++k) {
                file << attempts[static_cast<std::size_t>(i * kAttemptsPerJournal + k)];
            }
        }
        appended_.assign(attempts.end() - kAppendedAttempts, attempts.end());
    }
    ~TJournalFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TJournalFolder(const TJournalFolder&) = delete;
    TJournalFolder& operator=(const TJournalFolder&) = delete;

    std::string Path() const { return path_.string(); }
    const std::vector<std::filesystem::path>& Files() const { return files_; }

    // One more finished attempt, a new one, at the end of one journal, as the trainer writes it.
    void Append(std::size_t file) {
        std::ofstream(files_[file % files_.size()], std::ios::binary | std::ios::app)
            << appended_.at(nextAppended_++ % appended_.size());
    }

  private:
    std::filesystem::path path_;
    std::vector<std::filesystem::path> files_;
    std::vector<std::string> appended_;
    std::size_t nextAppended_ = 0;
};

TJournalFolder& Folder() {
    static TJournalFolder folder;
    return folder;
}

// The first reading of the folder: every journal read, parsed and merged.
void BM_FolderFirstRead(benchmark::State& state) {
    const TJournalFolder& folder = Folder();
    for (auto _ : state) {
        reading::TJournalCollection journals({folder.Path()});
        journals.Refresh();
        if (journals.Set().Sources.size() != kFolderJournals) {
            state.SkipWithError("not every journal was read");
        }
        benchmark::DoNotOptimize(journals.Set().Rows.data());
    }
}

// Reading the folder again after one attempt was appended to one of its journals.
void BM_FolderRefreshAfterAppend(benchmark::State& state) {
    TJournalFolder& folder = Folder();
    reading::TJournalCollection journals({folder.Path()});
    journals.Refresh();
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t rowsBefore = journals.Set().RowCount();
        folder.Append(next);
        next += 7919;
        state.ResumeTiming();
        const reading::TJournalCollection::TRefresh refresh = journals.Refresh();
        if (!refresh.Changed || journals.Set().RowCount() != rowsBefore + 1) {
            state.SkipWithError("the appended attempt was not read");
        }
    }
}

// The least a reading again can do: the size and time of every file in the folder.
void BM_FolderStatEveryFile(benchmark::State& state) {
    const TJournalFolder& folder = Folder();
    for (auto _ : state) {
        long long bytes = 0;
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::directory_iterator(folder.Path())) {
            struct stat info {};
            if (::stat(entry.path().c_str(), &info) == 0) {
                bytes += info.st_size + info.st_mtim.tv_sec;
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(BM_FolderFirstRead)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderRefreshAfterAppend)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderStatEveryFile)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
