#include "journal/JournalMerge.h"

#include <functional>
#include <string_view>
#include <unordered_map>

namespace journal {
namespace {

std::size_t Mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::size_t HashOf(const TJournalRow& row) {
    const std::hash<std::string_view> hash;
    std::size_t h = hash(row.studentLine);
    h = Mix(h, hash(row.countText));
    h = Mix(h, hash(row.gradeText));
    h = Mix(h, hash(row.dateText));
    h = Mix(h, hash(row.startText));
    h = Mix(h, hash(row.endText));
    return Mix(h, row.finished ? 1 : 0);
}

// How often an attempt has been kept, and how often the file being added holds it so far.
struct TTally {
    std::size_t kept = 0;
    std::uint32_t file = 0;
    std::size_t inFile = 0;
};

} // namespace

// Attempts by their lines. Keys are indexes into rows_, so the rows are stored only once.
struct TJournalMerge::TIndex {
    explicit TIndex(const std::vector<TJournalRow>& rows) : tallies(0, Hash{&rows}, Equal{&rows}) {}

    struct Hash {
        const std::vector<TJournalRow>* rows;
        std::size_t operator()(std::size_t i) const { return HashOf((*rows)[i]); }
    };
    struct Equal {
        const std::vector<TJournalRow>* rows;
        bool operator()(std::size_t a, std::size_t b) const {
            return (*rows)[a].SameRecord((*rows)[b]);
        }
    };
    std::unordered_map<std::size_t, TTally, Hash, Equal> tallies;
};

TJournalMerge::TJournalMerge() : index_(std::make_unique<TIndex>(rows_)) {}

TJournalMerge::~TJournalMerge() = default;

void TJournalMerge::AddFile(std::vector<TJournalRow>&& rows) {
    const std::uint32_t file = ++files_;
    if (rows_.empty() && index_->tallies.empty()) {
        rows_.reserve(rows.size());
        index_->tallies.reserve(rows.size());
    }
    for (TJournalRow& row : rows) {
        if (row.kind == TRowKind::StrayLine) {
            rows_.push_back(std::move(row));
            continue;
        }
        // The candidate goes in first so that the index can look at it; it leaves again if
        // another file already gave this attempt as often as this one holds it.
        rows_.push_back(std::move(row));
        const auto [it, inserted] = index_->tallies.try_emplace(rows_.size() - 1);
        TTally& tally = it->second;
        if (tally.file != file) {
            tally.file = file;
            tally.inFile = 0;
        }
        ++tally.inFile;
        if (tally.inFile > tally.kept) {
            tally.kept = tally.inFile;
        } else {
            rows_.pop_back();
            ++duplicates_;
        }
        (void)inserted;
    }
}

std::vector<TJournalRow> TJournalMerge::TakeRows() {
    index_->tallies.clear();
    duplicates_ = 0;
    files_ = 0;
    std::vector<TJournalRow> rows = std::move(rows_);
    rows_.clear();
    return rows;
}

} // namespace journal
