// The teacher's viewer with a large class, offscreen, each figure beside its yardstick measured
// in the same run:
//
//   viewer_bench filter [RUNS [N]]   a filter change at 120 000 (or N) attempts (a letter typed
//                                    in the surname, the field cleared, a group chosen), each
//                                    against counting the grades of the same 120 000 rows in a
//                                    plain loop; and the first window with 120 000 attempts, shown.
//   viewer_bench stalls [N]          the longest time the window of N (default 1 000 000) attempts
//                                    does not answer, in each thing a teacher does: opening it,
//                                    sorting by a text and by a number, filtering, a refresh
//                                    after the trainer appends a record.
//   viewer_bench csv [RUNS]          the CSV and Excel exports of 100 000 attempts, against
//                                    iconv turning the same journal into UTF-8.
//   viewer_bench reports [RUNS]      the grade sheet and the question statistics of 100 000
//                                    attempts that tell their questions.
//   viewer_bench memory attempts N   peak memory of opening a journal of N attempts,
//   viewer_bench memory empty MB     ... of a file of MB megabytes of empty lines,
//                                    beside the file's size.
//
// Medians of RUNS (default 9). The memory figure is the rise of the peak resident size over the
// size before the window was made, so it holds what reading, merging and showing the file take.
#include "bench/SampleJournal.h"
#include "journal/AttemptRecord.h"
#include "reading/GradeSheet.h"
#include "reading/QuestionStatistics.h"
#include "text/Windows1251.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/JournalExport.h"
#include "viewer/JournalWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Kilobytes from /proc/self/status: "VmRSS" now, "VmHWM" at the peak.
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::string(field).size() + 1);
        }
    }
    return -1;
}

std::string TempJournal(const std::string& bytes) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("viewer-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Reestr.dat").string();
    std::ofstream(path, std::ios::binary) << bytes;
    // A journal on disk, not one being written this very moment.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(1));
    return path;
}

void RemoveTemp(const std::string& path) {
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

int Filter(int runs, int kAttempts) {
    const std::string path = TempJournal(SampleJournal(kAttempts));
    std::vector<double> firstWindow;
    std::vector<double> loop;
    std::vector<double> typed;
    std::vector<double> cleared;
    std::vector<double> grouped;
    std::vector<double> painted;
    std::vector<double> sorted;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        viewer::TJournalWindow window({QString::fromStdString(path)});
        window.show();
        window.FinishReading();
        QApplication::processEvents();
        firstWindow.push_back(MillisecondsSince(start));

        const viewer::TAttemptTableModel& table = window.Table();
        auto* surname = window.findChild<QLineEdit*>(QStringLiteral("surnameFilter"));
        auto* group = window.findChild<QComboBox*>(QStringLiteral("groupFilter"));
        // The change itself (the new selection, its summary and chart), and then the window
        // painted anew, which costs the same for any number of rows.
        const auto timed = [&](auto&& action) {
            const Clock::time_point at = Clock::now();
            action();
            const double changed = MillisecondsSince(at);
            QApplication::processEvents();
            painted.push_back(MillisecondsSince(at));
            return changed;
        };
        // The yardstick: the grades of every row counted in a plain loop.
        const Clock::time_point counting = Clock::now();
        std::array<int, 8> counts{};
        for (int row : window.SelectedRows()) {
            ++counts[static_cast<std::size_t>(table.Row(row).Grade + 1) & 7];
        }
        loop.push_back(MillisecondsSince(counting));
        if (counts[0] < 0) {
            std::puts("");
        }
        typed.push_back(timed([&] { surname->setText(QStringLiteral("С")); }));
        cleared.push_back(timed([&] { surname->clear(); }));
        grouped.push_back(timed([&] { group->setCurrentIndex(1); }));
        group->setCurrentIndex(0);
        auto* view = window.findChild<QTableView*>(QStringLiteral("attemptTable"));
        // A large table's sort is worked out beside the window: the time until it is shown.
        const Clock::time_point sorting = Clock::now();
        view->sortByColumn(viewer::TAttemptTableModel::SurnameColumn, Qt::AscendingOrder);
        while (window.Sorting()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        sorted.push_back(MillisecondsSince(sorting));
    }
    const double yardstick = Median(loop);
    std::printf("attempts: %d, runs: %d (medians)\n", kAttempts, runs);
    std::printf("first window shown:          %8.1f ms (target: within 1000 ms)\n",
                Median(firstWindow));
    std::printf("grades counted, plain loop:  %8.2f ms\n", yardstick);
    for (const auto& [name, values] :
         {std::pair{"letter typed in surname", &typed}, std::pair{"surname cleared", &cleared},
          std::pair{"group chosen", &grouped}}) {
        std::printf("%-28s %8.2f ms = %5.1fx the loop (target: within 10x)\n",
                    (std::string(name) + ":").c_str(), Median(*values),
                    Median(*values) / yardstick);
    }
    std::printf("%-28s %8.2f ms (until shown)\n", "sorted by surname:", Median(sorted));
    std::printf("%-28s %8.2f ms (any change, painted included)\n",
                "window painted anew:", Median(painted));
    RemoveTemp(path);
    return 0;
}

// The window's event loop watched by a timer of one millisecond: the longest gap between its ticks
// is the longest the window did not answer.
class TStallWatch {
  public:
    TStallWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_));
            last_ = now;
        });
    }

    // Runs `action` from the event loop, then the loop until `done`; the longest stall, in ms.
    template <typename Action, typename Done> double Longest(Action&& action, Done&& done) {
        longest_ = {};
        last_ = Clock::now();
        timer_.start();
        QTimer::singleShot(0, action);
        const Clock::time_point start = Clock::now();
        do {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        } while (!done() && MillisecondsSince(start) < 60000);
        // A last few ticks, for what the change set going.
        const Clock::time_point after = Clock::now();
        while (MillisecondsSince(after) < 50) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        timer_.stop();
        return longest_.count();
    }

  private:
    QTimer timer_;
    Clock::time_point last_;
    std::chrono::duration<double, std::milli> longest_{};
};

int Stalls(int attempts) {
    const std::string path = TempJournal(SampleJournal(attempts));
    TStallWatch watch;
    std::unique_ptr<viewer::TJournalWindow> window;
    const auto report = [](const char* what, double ms) {
        std::printf("%-34s %8.1f ms (target: within 100 ms)\n", what, ms);
    };
    std::printf("attempts: %d\n", attempts);
    const Clock::time_point opening = Clock::now();
    double firstWindow = 0;
    report("opened, first window:", watch.Longest(
                                        [&] {
                                            window = std::make_unique<viewer::TJournalWindow>(
                                                QStringList{QString::fromStdString(path)});
                                            window->show();
                                        },
                                        [&] {
                                            const bool shown = window &&
                                                               !window->Table().Reading() &&
                                                               window->Table().rowCount() > 0;
                                            if (shown && firstWindow == 0) {
                                                firstWindow = MillisecondsSince(opening);
                                            }
                                            return shown;
                                        }));
    std::printf("%-34s %8.1f ms (target: within 2000 ms)\n", "  rows shown after:", firstWindow);
    auto* view = window->findChild<QTableView*>(QStringLiteral("attemptTable"));
    auto* surname = window->findChild<QLineEdit*>(QStringLiteral("surnameFilter"));
    auto* group = window->findChild<QComboBox*>(QStringLiteral("groupFilter"));
    const auto sorted = [&] { return !window->Sorting(); };
    for (const auto& [what, column, order] :
         {std::tuple{"sorted by surname:", int{viewer::TAttemptTableModel::SurnameColumn},
                     Qt::AscendingOrder},
          std::tuple{"sorted by surname, reversed:", int{viewer::TAttemptTableModel::SurnameColumn},
                     Qt::DescendingOrder},
          std::tuple{"sorted by grade:", int{viewer::TAttemptTableModel::GradeColumn},
                     Qt::AscendingOrder},
          std::tuple{"sorted by date:", int{viewer::TAttemptTableModel::DateColumn},
                     Qt::AscendingOrder},
          std::tuple{"sorted by the student line:", int{viewer::TAttemptTableModel::StudentColumn},
                     Qt::AscendingOrder}}) {
        report(what, watch.Longest([&] { view->sortByColumn(column, order); }, sorted));
    }
    report("letter typed in surname:",
           watch.Longest([&] { surname->setText(QStringLiteral("С")); }, sorted));
    report("surname cleared:", watch.Longest([&] { surname->clear(); }, sorted));
    report("group chosen:", watch.Longest([&] { group->setCurrentIndex(1); }, sorted));
    report("all groups:", watch.Longest([&] { group->setCurrentIndex(0); }, sorted));
    // The trainer appends one record; the window reads it on its own.
    const int rows = window->Table().rowCount();
    std::ofstream(path, std::ios::binary | std::ios::app) << SampleJournal(1);
    report("a record appended, read:", watch.Longest([] {},
                                                     [&] {
                                                         return window->Table().rowCount() > rows &&
                                                                !window->Table().Reading() &&
                                                                !window->Sorting();
                                                     }));
    report("closed:", watch.Longest([&] { window.reset(); }, [&] { return !window; }));
    RemoveTemp(path);
    return 0;
}

// The CSV export of every attempt beside iconv turning the same journal from Windows-1251 into
// UTF-8, which is the least any export of its texts does.
int Csv(int runs) {
    constexpr int kAttempts = 100000;
    const std::string bytes = SampleJournal(kAttempts);
    const std::string path = TempJournal(bytes);
    viewer::TAttemptTableModel table;
    table.Open({path});
    std::vector<int> rows(static_cast<std::size_t>(table.rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    std::vector<double> csv;
    std::vector<double> xlsx;
    std::vector<double> iconvTimes;
    const QString workbook = QString::fromStdString(path + ".xlsx");
    std::string utf8(bytes.size() * 2, '\0');
    std::size_t written = 0;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point at = Clock::now();
        const QByteArray exported = viewer::CsvBytes(table, rows);
        csv.push_back(MillisecondsSince(at));
        written = static_cast<std::size_t>(exported.size());

        at = Clock::now();
        viewer::WriteXlsx(workbook, table, rows);
        xlsx.push_back(MillisecondsSince(at));

        at = Clock::now();
        iconv_t cd = iconv_open("UTF-8", "WINDOWS-1251");
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char* out = utf8.data();
        std::size_t outLeft = utf8.size();
        iconv(cd, &in, &inLeft, &out, &outLeft);
        iconv_close(cd);
        iconvTimes.push_back(MillisecondsSince(at));
    }
    std::printf("attempts: %d, runs: %d (medians); journal %.1f MB, CSV %.1f MB\n", kAttempts, runs,
                static_cast<double>(bytes.size()) / (1 << 20),
                static_cast<double>(written) / (1 << 20));
    std::printf("iconv, Windows-1251 to UTF-8: %8.1f ms\n", Median(iconvTimes));
    std::printf("CSV export:                   %8.1f ms = %5.1fx iconv (target: within 3x)\n",
                Median(csv), Median(csv) / Median(iconvTimes));
    std::printf("Excel export (file written):  %8.1f ms = %5.1fx iconv (target: within 10x)\n",
                Median(xlsx), Median(xlsx) / Median(iconvTimes));
    RemoveTemp(path);
    return 0;
}

// The grade sheet and the question statistics of every attempt of a crossword file's journal, in
// which each record tells its twelve questions.
int Reports(int runs) {
    constexpr int kAttempts = 100000;
    const std::string end = text::Utf8ToWindows1251(journal::record::kEndPrefix);
    const std::string sample = SampleJournal(kAttempts);
    std::string bytes;
    bytes.reserve(sample.size() * 2);
    std::size_t at = 0;
    int record = 0;
    while (at < sample.size()) {
        const std::size_t next = std::min(sample.find("\r\n", at), sample.size() - 2) + 2;
        bytes.append(sample, at, next - at);
        if (sample.compare(at, end.size(), end) == 0) {
            std::vector<journal::record::TQuestionOutcome> questions(12);
            for (int q = 0; q < 12; ++q) {
                questions[static_cast<std::size_t>(q)] = {(record + q) % 3 != 0, (record * q) % 4};
            }
            bytes += text::Utf8ToWindows1251(journal::record::QuestionsLine(questions)) + "\r\n";
            ++record;
        }
        at = next;
    }
    const std::string path = TempJournal(bytes);
    const reading::TJournalSet set = reading::LoadJournals({path});
    std::vector<int> rows(set.RowCount());
    std::iota(rows.begin(), rows.end(), 0);
    std::vector<double> sheet;
    std::vector<double> questions;
    std::size_t students = 0;
    std::size_t told = 0;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point started = Clock::now();
        students = reading::BuildGradeSheet(set, rows).Students.size();
        sheet.push_back(MillisecondsSince(started));
        started = Clock::now();
        const reading::TQuestionStatistics statistics =
            reading::BuildQuestionStatistics(set, rows, nullptr);
        questions.push_back(MillisecondsSince(started));
        told = statistics.Crosswords.empty() ? 0 : statistics.Crosswords[0].Attempts;
    }
    std::printf("attempts: %d (%zu telling their questions), students: %zu, runs: %d (medians)\n",
                kAttempts, told, students, runs);
    std::printf("grade sheet:          %8.1f ms (target: within 1000 ms)\n", Median(sheet));
    std::printf("question statistics:  %8.1f ms (target: within 1000 ms)\n", Median(questions));
    RemoveTemp(path);
    return 0;
}

int Memory(const std::string& kind, long amount) {
    std::string bytes;
    if (kind == "attempts") {
        bytes = SampleJournal(static_cast<int>(amount));
    } else {
        bytes.assign(static_cast<std::size_t>(amount) << 20, '\n');
    }
    const std::string path = TempJournal(bytes);
    const double fileMegabytes = static_cast<double>(bytes.size()) / (1 << 20);
    bytes.clear();
    bytes.shrink_to_fit();
    const long before = StatusKilobytes("VmRSS");
    {
        viewer::TJournalWindow window({QString::fromStdString(path)});
        window.show();
        window.FinishReading();
        QApplication::processEvents();
        const long peak = StatusKilobytes("VmHWM");
        const double rise = static_cast<double>(peak - before) / 1024;
        std::printf("%s %ld: file %.1f MB, rows %d; peak memory %.1f MB over the %.1f MB before "
                    "opening = %.2fx the file (bound: 2x + a fixed amount)\n",
                    kind.c_str(), amount, fileMegabytes, window.Table().rowCount(), rise,
                    static_cast<double>(before) / 1024, rise / fileMegabytes);
    }
    RemoveTemp(path);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "filter";
    if (mode == "filter") {
        return Filter(argc > 2 ? std::atoi(argv[2]) : 9, argc > 3 ? std::atoi(argv[3]) : 120000);
    }
    if (mode == "stalls") {
        return Stalls(argc > 2 ? std::atoi(argv[2]) : 1000000);
    }
    if (mode == "csv") {
        return Csv(argc > 2 ? std::atoi(argv[2]) : 9);
    }
    if (mode == "reports") {
        return Reports(argc > 2 ? std::atoi(argv[2]) : 9);
    }
    if (mode == "memory" && argc > 3) {
        return Memory(argv[2], std::atol(argv[3]));
    }
    std::fputs("viewer_bench filter [RUNS [N]] | stalls [N] | csv [RUNS] | reports [RUNS] | memory "
               "attempts N | memory empty MB\n",
               stderr);
    return 2;
}
