/*
 * Gives each distinct text a number through a hash table with linear probing. The slots hold only
 * hashes and numbers; the characters lie end to end in one string, found by offset and length.
 */
#include "viewer/StringTable.h"

#include <functional>

namespace viewer {

TStringTable::TStringTable() : slots_(std::size_t{1} << 12) {}

std::uint32_t TStringTable::Index(std::string_view text) {
    const std::uint64_t hash = std::hash<std::string_view>()(text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        TSlot& slot = slots_[at];
        if (slot.IndexPlusOne == 0) {
            slot = {hash, static_cast<std::uint32_t>(spans_.size()) + 1};
            spans_.emplace_back(texts_.size(), text.size());
            texts_ += text;
            // At most half of the slots stay taken, so a probe always meets an empty one and ends.
            // The first 4096 slots double at text 2049.
            if (spans_.size() * 2 > slots_.size()) {
                Grow();
            }
            return static_cast<std::uint32_t>(spans_.size() - 1);
        }
        if (slot.Hash == hash && Text(slot.IndexPlusOne - 1) == text) {
            return slot.IndexPlusOne - 1;
        }
    }
}

// The view points into the common block: adding a new text may move it.
std::string_view TStringTable::Text(std::uint32_t index) const {
    const auto [offset, length] = spans_[index];
    return std::string_view(texts_).substr(offset, length);
}

void TStringTable::Grow() {
    std::vector<TSlot> slots(slots_.size() * 2);
    const std::size_t mask = slots.size() - 1;
    for (const TSlot& slot : slots_) {
        // The texts are known to differ, so the stored hash is enough to place them again.
        if (slot.IndexPlusOne != 0) {
            std::size_t at = slot.Hash & mask;
            while (slots[at].IndexPlusOne != 0) {
                at = (at + 1) & mask;
            }
            slots[at] = slot;
        }
    }
    slots_.swap(slots);
}

} // namespace viewer
