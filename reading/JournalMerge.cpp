#include "reading/JournalMerge.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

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
        for (std::size_t i = 0; i < files[f].Rows->size(); ++i) {
            const TJournalRow& row = (*files[f].Rows)[i];
            const TRowRef ref{file, static_cast<std::uint32_t>(i)};
            bool keep = true;
            if (row.Kind == TRowKind::Attempt && row.Finished) {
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
