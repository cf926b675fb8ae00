#include "reading/JournalLoader.h"

#include "journal/JournalCrossword.h"
#include "platform/FileService.h"
#include "platform/JournalPlace.h"
#include "platform/Paths.h"
#include "platform/RegionalClock.h"
#include "platform/SharedFileRead.h"
#include "reading/Utf8Path.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace reading {
namespace {

namespace fs = std::filesystem;

// The computer a journal was collected from; the trainer's own journal folder is this one.
std::string ComputerOf(std::string_view path) {
    const std::string folder = platform::FolderOf(std::string(path));
    if (folder == platform::JournalFolder()) {
        return "этот компьютер";
    }
    return journal::ComputerOfJournal(platform::FileNameOf(path), platform::FileNameOf(folder));
}

// A file written this recently may be in the middle of a write.
constexpr std::int64_t kWriteSettlesSeconds = 2;
// How much of a file's end is kept to recognise it when it has grown.
constexpr std::size_t kTailKept = 256;

bool IsJournalName(const fs::path& path) {
    return LowerExtension(path) == ".dat";
}

std::int64_t SecondsSinceEpoch(fs::file_time_type time) {
    const auto system = std::chrono::file_clock::to_sys(time);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The local date and time of a moment.
void LocalDate(std::int64_t seconds, TCalendarDate& date, int& second) {
    const std::tm local = platform::TRegionalClock::LocalTimeOf(seconds);
    date = TCalendarDate::From(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    second = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// An unfinished attempt gets the date of the next finished attempt in its file, and the last
// ones the day the file was last written.
void EstimateUnfinishedDates(TJournalSource& source) {
    TCalendarDate next;
    int nextSecond = 0;
    TDateOrigin origin = TDateOrigin::FileTime;
    LocalDate(source.WriteTime, next, nextSecond);
    for (auto row = source.Rows.rbegin(); row != source.Rows.rend(); ++row) {
        if (row->Kind != TRowKind::Attempt) {
            continue;
        }
        if (row->Finished) {
            if (row->Date.Valid()) {
                next = row->Date;
                nextSecond = std::max(row->StartSecond, 0);
                origin = TDateOrigin::NextAttempt;
            }
            continue;
        }
        row->Date = next;
        row->SortSecond = nextSecond;
        row->DateOrigin = next.Valid() ? origin : TDateOrigin::Unknown;
    }
}

void Count(TJournalSource& source) {
    source.Attempts = 0;
    source.StrayLines = 0;
    for (const TJournalRow& row : source.Rows) {
        if (row.Kind == TRowKind::Attempt) {
            ++source.Attempts;
        } else {
            source.StrayLines += row.LineCount;
        }
    }
}

void Fail(TJournalSource& source, std::string text) {
    source.ErrorText = std::move(text);
    source.Bytes.clear();
    source.Bytes.shrink_to_fit();
    source.Rows.clear();
    source.Rows.shrink_to_fit();
    source.RawSize = 0;
    source.WriteTime = 0;
    source.ExactWriteTime = 0;
    source.RawTail.clear();
    source.Resume = {};
    source.Encoding = {};
    source.HeldBack = false;
}

// Bytes from `offset` to the end of the file, or nullopt.
std::optional<std::string> ReadFrom(const std::string& path, std::uint64_t offset,
                                    std::uint64_t size) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in || !in.seekg(static_cast<std::streamoff>(offset))) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size - offset), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Why a path that is not a regular file cannot be read.
std::string NotAFileText(const fs::path& path, const fs::file_status& status) {
    if (fs::is_directory(status)) {
        std::error_code error;
        fs::directory_iterator entries(path, error);
        if (error) {
            return "папку не удалось открыть: " + platform::SystemErrorText(error.value());
        }
        return "в папке нет журналов (файлов .dat)";
    }
    return "это не обычный файл (канал, устройство или сокет), а журнал бывает только файлом";
}

void ParseFrom(TJournalSource& source, std::uint32_t index, bool holdBack) {
    source.Rows.resize(source.Resume.Row);
    TParseOptions options;
    options.Source = index;
    options.HoldBackUnfinishedTail = holdBack;
    const TParseOutcome outcome =
        ParseJournalInto(source.Bytes, source.Resume, options, source.Rows);
    source.Resume = outcome.Resume;
    source.HeldBack = outcome.HeldBack;
    EstimateUnfinishedDates(source);
    Count(source);
}

// What is wrong with a path whose size or time could not be had; whether that changed.
bool FailUnreadable(TJournalSource& source, const fs::path& path, std::error_code sizeError) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) {
        // Read anyway, for the system's own words on what is wrong.
        platform::TFileReadResult read = platform::ReadWholeFileSharingAll(source.Path, 0);
        const std::string text = read.errorText.empty() ? "файл не найден" : read.errorText;
        const bool changed = source.ErrorText != text;
        Fail(source, text);
        return changed;
    }
    const std::string text = fs::is_regular_file(status)
                                 ? platform::SystemErrorText(sizeError.value())
                                 : NotAFileText(path, status);
    const bool changed = source.ErrorText != text;
    Fail(source, text);
    return changed;
}

// Brings one source up to date with its file; whether anything changed.
// Reads what was appended to a file read before, when it is the same file grown (its old last
// bytes where they were); false when it must be read whole.
bool ReadAppended(TJournalSource& source, std::uint32_t index, std::uint64_t size,
                  std::int64_t writeTime, std::int64_t exactWriteTime, bool holdBack) {
    // Read from a little before the old end, to see that the file is the same one.
    const std::uint64_t from = source.RawSize - source.RawTail.size();
    std::optional<std::string> tail = ReadFrom(source.Path, from, size);
    if (!tail || tail->size() < source.RawTail.size() ||
        tail->compare(0, source.RawTail.size(), source.RawTail) != 0) {
        return false;
    }
    const std::size_t oldEnd = source.Bytes.size();
    source.Bytes.append(*tail, source.RawTail.size());
    source.RawSize = from + tail->size();
    source.RawTail = tail->substr(tail->size() - std::min(tail->size(), kTailKept));
    source.WriteTime = writeTime;
    source.ExactWriteTime = exactWriteTime;
    MakeWindows1251(source.Bytes, std::min<std::size_t>(source.Resume.Offset, oldEnd),
                    source.Encoding);
    ParseFrom(source, index, holdBack);
    return true;
}

// Reads the whole file again.
void ReadWhole(TJournalSource& source, std::uint32_t index, std::int64_t writeTime,
               std::int64_t exactWriteTime, bool holdBack) {
    platform::TFileReadResult read =
        platform::ReadWholeFileSharingAll(source.Path, kLargestViewedJournal);
    if (!read.errorText.empty()) {
        Fail(source, read.errorText);
        return;
    }
    source.ErrorText.clear();
    // Kept as read: shrinking the buffer would copy the whole file once more.
    source.Bytes = std::move(read.bytes);
    source.RawSize = source.Bytes.size();
    source.RawTail =
        source.Bytes.substr(source.Bytes.size() - std::min(source.Bytes.size(), kTailKept));
    source.WriteTime = writeTime;
    source.ExactWriteTime = exactWriteTime;
    source.Encoding = {};
    MakeWindows1251(source.Bytes, 0, source.Encoding);
    source.Resume = {};
    ParseFrom(source, index, holdBack);
}

bool Update(TJournalSource& source, std::uint32_t index) {
    // Most files have not changed since the last reading: their size and time, had in one
    // question to the system, tell it. In a folder of thousands of journals these questions are
    // most of the cost of looking again.
    const platform::TFileStamp stamp = platform::RegularFileStamp(source.Path);
    if (stamp.exists && source.ErrorText.empty() && source.RawSize > 0 && !source.HeldBack &&
        stamp.size == source.RawSize && stamp.modified == source.ExactWriteTime) {
        return false;
    }
    const fs::path path = PathFromUtf8(source.Path);
    std::error_code error;
    const std::uint64_t size = fs::file_size(path, error);
    const fs::file_time_type written =
        error ? fs::file_time_type() : fs::last_write_time(path, error);
    if (error) {
        return FailUnreadable(source, path, error);
    }
    if (size > kLargestViewedJournal) {
        const std::string text = "файл больше " + std::to_string(kLargestViewedJournal >> 20) +
                                 " МБ; журналы не бывают такими большими, он не прочитан";
        const bool changed = source.ErrorText != text;
        Fail(source, text);
        return changed;
    }
    const std::int64_t writeTime = SecondsSinceEpoch(written);
    const bool holdBack = Now() - writeTime < kWriteSettlesSeconds;
    const bool known = source.ErrorText.empty() && source.RawSize > 0;
    // Grown, or as it was while the end held back may have settled; a file of the same size
    // written again is read whole.
    const bool unchanged = size == source.RawSize && stamp.modified == source.ExactWriteTime;
    if (known && (size > source.RawSize || unchanged) &&
        ReadAppended(source, index, size, writeTime, stamp.modified, holdBack)) {
        return true;
    }
    ReadWhole(source, index, writeTime, stamp.modified, holdBack);
    return true;
}

} // namespace

std::vector<std::string> ExpandJournalPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    // A file named twice (itself and through its folder) is read once. Compared as the text of
    // the normalised path: comparing paths element by element costs more in a folder of
    // thousands of journals.
    std::unordered_set<fs::path::string_type> seen;
    const auto add = [&](const std::string& file) {
        std::error_code error;
        fs::path key = fs::absolute(PathFromUtf8(file), error);
        if (error) {
            key = PathFromUtf8(file);
        }
        if (seen.insert(key.lexically_normal().native()).second) {
            files.push_back(file);
        }
    };
    for (const std::string& path : paths) {
        std::error_code error;
        const fs::path folder = PathFromUtf8(path);
        if (!fs::is_directory(folder, error)) {
            add(path);
            continue;
        }
        std::vector<std::string> found;
        std::vector<std::string> unreadable;
        fs::recursive_directory_iterator it(folder, error);
        if (error) {
            add(path);
            continue;
        }
        for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (error) {
                break;
            }
            std::error_code ignored;
            if (it->is_directory(ignored)) {
                // A subfolder that cannot be entered is reported, not skipped.
                fs::directory_iterator probe(it->path(), ignored);
                if (ignored) {
                    unreadable.push_back(Utf8FromPath(it->path()));
                    it.disable_recursion_pending();
                }
            } else if (it->is_regular_file(ignored) && IsJournalName(it->path())) {
                found.push_back(Utf8FromPath(it->path()));
            }
        }
        std::sort(found.begin(), found.end());
        if (found.empty() && unreadable.empty()) {
            add(path); // a folder without journals: said so
        }
        for (const std::string& file : found) {
            add(file);
        }
        for (const std::string& subfolder : unreadable) {
            add(subfolder);
        }
    }
    return files;
}

TJournalCollection::TJournalCollection(std::vector<std::string> paths) {
    AddPaths(paths);
}

void TJournalCollection::AddPaths(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
            paths_.push_back(path);
        }
    }
}

void TJournalCollection::RemovePath(const std::string& path) {
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

std::uint64_t TJournalCollection::BytesToRead() const {
    std::unordered_map<std::string_view, const TJournalSource*> known;
    known.reserve(set_.Sources.size());
    for (const TJournalSource& source : set_.Sources) {
        known.emplace(source.Path, &source);
    }
    std::uint64_t bytes = 0;
    for (const std::string& file : ExpandJournalPaths(paths_)) {
        const platform::TFileStamp stamp = platform::RegularFileStamp(file);
        if (!stamp.exists || stamp.size > kLargestViewedJournal) {
            continue; // refused without reading
        }
        const auto found = known.find(file);
        const TJournalSource* source = found == known.end() ? nullptr : found->second;
        const bool readBefore = source != nullptr && source->ErrorText.empty() &&
                                source->RawSize > 0 && stamp.size >= source->RawSize;
        bytes += readBefore ? stamp.size - source->RawSize : stamp.size;
    }
    return bytes;
}

TJournalCollection::TRefresh TJournalCollection::Refresh() {
    TRefresh refresh;
    std::vector<TJournalSource> sources;
    const std::vector<std::string> files = ExpandJournalPaths(paths_);
    if (files.size() != set_.Sources.size()) {
        refresh.Changed = true;
    }
    std::unordered_map<std::string, std::size_t> knownAt;
    knownAt.reserve(set_.Sources.size());
    for (std::size_t i = 0; i < set_.Sources.size(); ++i) {
        knownAt.emplace(set_.Sources[i].Path, i);
    }
    sources.reserve(files.size());
    for (const std::string& file : files) {
        const auto index = static_cast<std::uint32_t>(sources.size());
        const auto known = knownAt.find(file);
        TJournalSource& source = sources.emplace_back();
        if (known != knownAt.end()) {
            source = std::move(set_.Sources[known->second]);
            if (known->second != index) {
                refresh.Changed = true;
                for (TJournalRow& row : source.Rows) {
                    row.Source = index;
                }
            }
        } else {
            source.Path = file;
            source.Crossword = journal::CrosswordOfJournal(platform::FileNameOf(file));
            source.Computer = ComputerOf(file);
            refresh.Changed = true;
        }
        refresh.Changed = Update(source, index) || refresh.Changed;
        refresh.Pending = refresh.Pending || source.HeldBack;
    }
    set_.Sources = std::move(sources);
    if (refresh.Changed) {
        std::vector<TMergeInput> inputs;
        inputs.reserve(set_.Sources.size());
        // Each crossword a number, in the order first met; a table, as a folder may hold
        // thousands of journals.
        std::unordered_map<std::string_view, std::uint32_t> crosswords;
        for (const TJournalSource& source : set_.Sources) {
            const auto known = crosswords.try_emplace(
                source.Crossword, static_cast<std::uint32_t>(crosswords.size()));
            inputs.push_back({source.Bytes, &source.Rows, known.first->second});
        }
        set_.Rows.clear();
        TMergeResult merged = MergeJournals(inputs);
        set_.Rows = std::move(merged.Rows);
        set_.DuplicatesDropped = merged.DuplicatesDropped;
    }
    return refresh;
}

TJournalSet LoadJournals(const std::vector<std::string>& paths) {
    TJournalCollection collection(paths);
    collection.Refresh();
    return collection.TakeSet();
}

} // namespace reading
