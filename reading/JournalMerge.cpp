#include "reading/JournalMerge.h"

#include <functional>
#include <string_view>

namespace reading {
namespace {

std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::uint64_t HashOf(const TJournalRow& row) {
    const std::hash<std::string_view> hash;
    std::uint64_t h = hash(row.StudentLine);
    if (row.Finished) {
        h = Mix(h, hash(row.CountText));
        h = Mix(h, hash(row.GradeText));
        h = Mix(h, hash(row.DateText));
        h = Mix(h, hash(row.StartText));
        h = Mix(h, hash(row.EndText));
    }
    return Mix(h, row.Finished ? 1 : 0);
}

} // namespace

void TJournalMerge::Grow() {
    std::vector<std::uint32_t> slots(slots_.empty() ? 1024 : slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::size_t at = entries_[i].hash & mask;
        while (slots[at] != 0) {
            at = (at + 1) & mask;
        }
        slots[at] = static_cast<std::uint32_t>(i + 1);
    }
    slots_ = std::move(slots);
}

TJournalMerge::TEntry& TJournalMerge::EntryFor(std::size_t row) {
    if ((entries_.size() + 1) * 2 > slots_.size()) {
        Grow();
    }
    const TJournalRow& candidate = rows_[row];
    const std::uint64_t hash = HashOf(candidate);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at] != 0) {
        TEntry& entry = entries_[slots_[at] - 1];
        if (entry.hash == hash && rows_[entry.row].SameRecord(candidate)) {
            return entry;
        }
        at = (at + 1) & mask;
    }
    slots_[at] = static_cast<std::uint32_t>(entries_.size() + 1);
    TEntry& entry = entries_.emplace_back();
    entry.hash = hash;
    entry.row = row;
    return entry;
}

void TJournalMerge::AddFile(std::vector<TJournalRow>&& rows) {
    const std::uint32_t file = ++files_;
    const std::size_t base = rows_.size();
    if (base == 0) {
        rows_ = std::move(rows);
    } else {
        rows_.insert(rows_.end(), rows.begin(), rows.end());
    }
    // Kept rows move up over the dropped ones; an entry always points at a kept row, which
    // lies before the candidate.
    std::size_t kept = base;
    for (std::size_t i = base; i < rows_.size(); ++i) {
        if (kept != i) {
            rows_[kept] = rows_[i];
        }
        if (rows_[kept].Kind == TRowKind::StrayLine) {
            ++kept;
            continue;
        }
        TEntry& entry = EntryFor(kept);
        if (entry.file != file) {
            entry.file = file;
            entry.inFile = 0;
        }
        ++entry.inFile;
        if (entry.inFile > entry.kept) {
            entry.kept = entry.inFile;
            ++kept;
        } else {
            ++duplicates_;
        }
    }
    rows_.resize(kept);
}

std::vector<TJournalRow> TJournalMerge::TakeRows() {
    entries_.clear();
    slots_.clear();
    duplicates_ = 0;
    files_ = 0;
    std::vector<TJournalRow> rows = std::move(rows_);
    rows_.clear();
    return rows;
}

} // namespace reading
