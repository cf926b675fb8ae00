/*
 * Orders and matches Windows-1251 texts through two different foldings. Alphabetical comparison
 * uses a table of weights built at compile time, in which case is ignored and Ё is a letter of its
 * own after Е; a second table squeezes those weights into bytes for packed sort keys. Search
 * folding instead treats Ё as е, so the two kinds of prefix test can give different answers.
 */
#include "reading/TextOrder.h"

#include <algorithm>
#include <array>

namespace reading {
namespace {

// Lies above every byte value, so Cyrillic letters sort after digits, Latin letters and all other
// characters.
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
            // Letters after Е move up by one to leave a gap for Ё: Е gets 0x205, Ё 0x206, Ж 0x207
            // and Я 0x220.
            weight = kCyrillic + index + (index > 5 ? 1 : 0);
        } else if (b == 0xA8 || b == 0xB8) {
            weight = kCyrillic + 6;
        }
        weights[b] = static_cast<unsigned short>(weight);
    }
    return weights;
}

constexpr std::array<unsigned short, 256> kWeights = MakeWeights();

// The cast matters where char is signed: a Cyrillic byte would otherwise be a negative index.
unsigned short Weight(char c) {
    return kWeights[static_cast<unsigned char>(c)];
}

// Each byte's place among the distinct weights, from 1 (0 stands for the end of a text, which
// comes before any letter). Fewer than 256 weights are distinct.
constexpr std::array<unsigned char, 256> MakeRanks() {
    constexpr unsigned kWeightCount = kCyrillic + 64;
    std::array<bool, kWeightCount> used{};
    for (unsigned b = 0; b < 256; ++b) {
        used[kWeights[b]] = true;
    }
    std::array<unsigned, kWeightCount> rank{};
    unsigned next = 1;
    for (unsigned weight = 0; weight < kWeightCount; ++weight) {
        // The rank is one more than the number of used weights below it. Unused weights take no
        // rank, so "A" and "a" both get 72 and the last rank is 197.
        rank[weight] = next;
        next += used[weight] ? 1 : 0;
    }
    if (next > 256) {
        throw "more distinct weights than a byte holds"; // stops the build
    }
    std::array<unsigned char, 256> ranks{};
    for (unsigned b = 0; b < 256; ++b) {
        ranks[b] = static_cast<unsigned char>(rank[kWeights[b]]);
    }
    return ranks;
}

constexpr std::array<unsigned char, 256> kRanks = MakeRanks();

} // namespace

// Only the sign of the result has a meaning. Zero does not prove equal bytes, as texts that differ
// just in case also give it; when one text begins the other, the shorter comes first.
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

// The first character takes the highest byte, so comparing two keys as numbers gives the order of
// CompareText over the first eight bytes: "ab" becomes 0x4849 followed by six zero bytes. Equal
// keys leave longer texts undecided, and those still need CompareText.
std::uint64_t OrderKey(std::string_view text) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < sizeof key; ++i) {
        // Shifts even past the end of the text, which keeps the characters of a short text in the
        // high bytes.
        key <<= 8;
        if (i < text.size()) {
            key |= kRanks[static_cast<unsigned char>(text[i])];
        }
    }
    return key;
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

// Ё matches ё here but not е, and an empty prefix matches any text.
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

// Here "ел" does find "Ёлкин", because both first letters fold to е.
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
