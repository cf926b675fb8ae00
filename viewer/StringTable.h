#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

// Texts numbered in the order they first come, each kept once: a workbook's shared strings.
// One block holds every text and an open table finds them, so that a hundred thousand rows of
// names cost no allocation per text.
class TStringTable {
  public:
    TStringTable();
    // The text's number, given it now if it is new.
    std::uint32_t Index(std::string_view text);
    std::string_view Text(std::uint32_t index) const;
    std::uint32_t Count() const { return static_cast<std::uint32_t>(spans_.size()); }

  private:
    struct TSlot {
        std::uint64_t Hash = 0;
        std::uint32_t IndexPlusOne = 0; // 0: empty
    };
    void Grow();

    std::string texts_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_; // offset and length in texts_
    std::vector<TSlot> slots_;                               // a power of two of them
};

} // namespace viewer
