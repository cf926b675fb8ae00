#include "reading/TextOrder.h"

#include <algorithm>
#include <array>

namespace reading {
namespace {

constexpr unsigned kCyrillic = 0x200;

constexpr std::array<unsigned short, 256> MakeWeights() {
    std::array<unsigned short, 256> weights{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned weight = b;
        if (b >= 'A' && b <= 'Z') {
            weight = b + 32;
        } else if (b >= 0xC0) {
            // А..Я and а..я share their places; Ё takes the place after Е.
            const unsigned index = (b - 0xC0) % 32;
            weight = kCyrillic + index + (index > 5 ? 1 : 0);
        } else if (b == 0xA8 || b == 0xB8) {
            weight = kCyrillic + 6;
        }
        weights[b] = static_cast<unsigned short>(weight);
    }
    return weights;
}

constexpr std::array<unsigned short, 256> kWeights = MakeWeights();

unsigned short Weight(char c) {
    return kWeights[static_cast<unsigned char>(c)];
}

} // namespace

int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int difference = Weight(a[i]) - Weight(b[i]);
        if (difference != 0) {
            return difference;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

unsigned char SearchFolded(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') {
        return static_cast<unsigned char>(b + 32);
    }
    if (b >= 0xC0 && b <= 0xDF) {
        return static_cast<unsigned char>(b + 32);
    }
    if (b == 0xA8 || b == 0xB8) {
        return 0xE5; // е
    }
    return b;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Weight(text[i]) != Weight(prefix[i])) {
            return false;
        }
    }
    return true;
}

bool StartsWithForSearch(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (SearchFolded(text[i]) != SearchFolded(prefix[i])) {
            return false;
        }
    }
    return true;
}

} // namespace reading
