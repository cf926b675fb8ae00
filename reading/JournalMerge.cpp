#include "reading/JournalMerge.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace reading {
namespace {

std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::uint64_t ContentHash(const TRowTexts& texts) {
    const std::hash<std::string_view> hash;
    std::uint64_t h = hash(texts.StudentLine);
    h = Mix(h, hash(texts.CountText));
    h = Mix(h, hash(texts.GradeText));
    h = Mix(h, hash(texts.DateText));
    h = Mix(h, hash(texts.StartText));
    return Mix(h, hash(texts.EndText));
}

// Finished attempts by their lines: open addressing over the distinct records kept so far.
class TFinishedRecords {
  public:
    explicit TFinishedRecords(const std::vector<TMergeInput>& files) : files_(files) {}

    // Whether the record is kept: it is, unless earlier files held it as often as this one
    // does so far.
    bool Keep(const TRowRef& ref, std::uint32_t file) {
        if ((entries_.size() + 1) * 2 > slots_.size()) {
            Grow();
        }
        const TRowTexts texts = Texts(ref);
        const std::uint32_t crossword = files_[ref.Source].Crossword;
        const std::uint64_t hash = Mix(ContentHash(texts), crossword);
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        while (slots_[at] != 0) {
            TEntry& entry = entries_[slots_[at] - 1];
            if (entry.Hash == hash && files_[entry.First.Source].Crossword == crossword &&
                Texts(entry.First).SameRecord(texts)) {
                return Count(entry, file);
            }
            at = (at + 1) & mask;
        }
        slots_[at] = static_cast<std::uint32_t>(entries_.size() + 1);
        entries_.push_back({hash, ref, 0, file, 0});
        return Count(entries_.back(), file);
    }

  private:
    struct TEntry {
        std::uint64_t Hash = 0;
        TRowRef First;
        std::uint32_t Kept = 0;
        std::uint32_t File = 0;
        std::uint32_t InFile = 0;
    };

    TRowTexts Texts(const TRowRef& ref) const {
        const TMergeInput& file = files_[ref.Source];
        return TextsOf((*file.Rows)[ref.Row], file.Bytes);
    }

    static bool Count(TEntry& entry, std::uint32_t file) {
        if (entry.File != file) {
            entry.File = file;
            entry.InFile = 0;
        }
        ++entry.InFile;
        if (entry.InFile > entry.Kept) {
            entry.Kept = entry.InFile;
            return true;
        }
        return false;
    }

    void Grow() {
        std::vector<std::uint32_t> slots(slots_.empty() ? 1024 : slots_.size() * 2, 0);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            std::size_t at = entries_[i].Hash & mask;
            while (slots[at] != 0) {
                at = (at + 1) & mask;
            }
            slots[at] = static_cast<std::uint32_t>(i + 1);
        }
        slots_ = std::move(slots);
    }

    const std::vector<TMergeInput>& files_;
    std::vector<TEntry> entries_;
    std::vector<std::uint32_t> slots_; // entry index + 1, 0 for a free slot
};

// When an attempt started, in seconds of the calendar; -1 where not understood.
std::int64_t StartOf(const TJournalRow& row) {
    if (!row.Finished || !row.Date.Valid() || row.StartSecond < 0) {
        return -1;
    }
    return std::int64_t{row.Date.DayNumber()} * 86400 + row.StartSecond;
}

// The earliest value stored at a position after a given one, values only ever lowered: a
// Fenwick tree over the positions taken from the end.
class TEarliestAfter {
  public:
    explicit TEarliestAfter(std::size_t size) : tree_(size + 1, kNone) {}

    void Lower(std::size_t position, std::int64_t value) {
        for (std::size_t i = tree_.size() - 1 - position; i < tree_.size(); i += i & (~i + 1)) {
            tree_[i] = std::min(tree_[i], value);
        }
    }
    std::int64_t After(std::size_t position) const {
        std::int64_t earliest = kNone;
        for (std::size_t i = tree_.size() - 2 - position; i > 0; i -= i & (~i + 1)) {
            earliest = std::min(earliest, tree_[i]);
        }
        return earliest;
    }

    static constexpr std::int64_t kNone = INT64_MAX;

  private:
    std::vector<std::int64_t> tree_;
};

// The registrations of a file that a later whole record of the same student completes. Two
// trainers on one journal interleave their lines: a result that does not follow its own
// registration comes with its separator and student line again, as a whole record, and the
// registration it completes stays behind, unfinished. Such a record completes the latest open
// registration with the same student line, unless an attempt registered after that one started
// before this record's: then it is another attempt of the same student, begun after a lost one.
std::vector<bool> CompletedRegistrations(const TMergeInput& file) {
    const std::vector<TJournalRow>& rows = *file.Rows;
    std::vector<bool> completed(rows.size(), false);
    std::unordered_map<std::string_view, std::vector<std::uint32_t>> open;
    // The starts of finished attempts, each at the row of its registration.
    TEarliestAfter starts(rows.size());
    for (std::uint32_t i = 0; i < rows.size(); ++i) {
        const TJournalRow& row = rows[i];
        if (row.Kind != TRowKind::Attempt) {
            continue;
        }
        const std::string_view student = row.StudentLine.In(file.Bytes);
        if (!row.Finished) {
            open[student].push_back(i);
            continue;
        }
        const std::int64_t start = StartOf(row);
        std::uint32_t registeredAt = i;
        const auto registrations = open.find(student);
        if (registrations != open.end() && !registrations->second.empty()) {
            const std::uint32_t registration = registrations->second.back();
            const std::int64_t laterStart = starts.After(registration);
            if (start < 0 || laterStart == TEarliestAfter::kNone || laterStart >= start) {
                completed[registration] = true;
                registrations->second.pop_back();
                registeredAt = registration;
            }
        }
        if (start >= 0) {
            starts.Lower(registeredAt, start);
        }
    }
    return completed;
}

} // namespace

TMergeResult MergeJournals(const std::vector<TMergeInput>& files) {
    const std::hash<std::string_view> hash;
    // The place of every attempt: the student lines of the attempts before it in its file,
    // and its own.
    std::vector<std::vector<std::uint64_t>> places(files.size());
    std::vector<std::uint64_t> finishedPlaces;
    for (std::size_t f = 0; f < files.size(); ++f) {
        std::uint64_t before = Mix(0x51ed270b27e1fb3bULL, files[f].Crossword);
        places[f].resize(files[f].Rows->size());
        for (std::size_t i = 0; i < files[f].Rows->size(); ++i) {
            const TJournalRow& row = (*files[f].Rows)[i];
            if (row.Kind != TRowKind::Attempt) {
                continue;
            }
            const std::uint64_t place = Mix(before, hash(row.StudentLine.In(files[f].Bytes)));
            places[f][i] = place;
            before = place;
            if (row.Finished) {
                finishedPlaces.push_back(place);
            }
        }
    }
    std::sort(finishedPlaces.begin(), finishedPlaces.end());

    TMergeResult result;
    TFinishedRecords finished(files);
    std::unordered_set<std::uint64_t> unfinishedSeen;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const auto file = static_cast<std::uint32_t>(f);
        const std::vector<bool> completed = CompletedRegistrations(files[f]);
        for (std::size_t i = 0; i < files[f].Rows->size(); ++i) {
            const TJournalRow& row = (*files[f].Rows)[i];
            const TRowRef ref{file, static_cast<std::uint32_t>(i)};
            bool keep = true;
            if (completed[i]) {
                keep = false;
            } else if (row.Kind == TRowKind::Attempt && row.Finished) {
                keep = finished.Keep(ref, file + 1);
            } else if (row.Kind == TRowKind::Attempt) {
                const std::uint64_t place = places[f][i];
                keep = !std::binary_search(finishedPlaces.begin(), finishedPlaces.end(), place) &&
                       unfinishedSeen.insert(place).second;
            }
            if (keep) {
                result.Rows.push_back(ref);
            } else {
                ++result.DuplicatesDropped;
            }
        }
    }
    return result;
}

} // namespace reading
