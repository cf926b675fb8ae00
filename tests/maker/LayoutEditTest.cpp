/*
 * Tests the calls that rework a finished crossword layout: rebuilding it from its placements,
 * offering other places for one word, and carrying it over to a changed word list. The larger
 * tests lay out real terms with LayOut first and then compare positions relative to a word that
 * stays, because the origin follows the bounding box and shifts when the box grows or shrinks. The
 * smaller ones put three-letter words at hand-picked cells. A placement names its word by index,
 * so a layout means something only together with the list it was made for.
 */
#include "maker/core/LayoutEdit.h"
#include "LayoutRules.h"
#include "PharmacologyTerms.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>
#include <map>

namespace maker {
namespace {

// Decodes the first count answers of the term table, so count must not exceed the table's length.
// A shorter list is a prefix of a longer one: Terms(12) and Terms(16) serve as a list before and
// after four words were added.
std::vector<std::u32string> Terms(int count) {
    std::vector<std::u32string> words;
    for (int i = 0; i < count; ++i) {
        std::u32string word;
        text::DecodeUtf8(testing::PharmacologyTerms[i].answer, word);
        words.push_back(word);
    }
    return words;
}

TEST(LayoutEditTest, ArrangingALayoutAgainGivesItBack) {
    const std::vector<std::u32string> words = Terms(15);
    TLayoutOptions options;
    options.attempts = 5;
    const TLayout layout = LayOut(words, options);
    const std::optional<TLayout> again = Arrange(words, layout.placements);
    ASSERT_TRUE(again.has_value());
    // Only the score is compared, so the order of the placements that come back does not matter
    // here.
    EXPECT_EQ(again->score.crossings, layout.score.crossings);
    EXPECT_EQ(again->score.width, layout.score.width);
    EXPECT_EQ(again->score.height, layout.score.height);
}

TEST(LayoutEditTest, ArrangeRefusesTouchingAndDisconnectedWords) {
    // A placement reads word index, row, column, direction: {1, 0, 2, Down} puts ТОК on (0,2),
    // (1,2) and (2,2), with its Т on the last letter of КОТ.
    const std::vector<std::u32string> words = {U"КОТ", U"ТОК", U"ДОМ"};
    // КОТ across, ТОК down from its Т: a proper crossing.
    const std::vector<TPlacement> crossing = {{0, 0, 0, TDirection::Across},
                                              {1, 0, 2, TDirection::Down}};
    EXPECT_TRUE(Arrange(words, crossing).has_value());
    // ДОМ across right under КОТ: side by side.
    std::vector<TPlacement> touching = crossing;
    // ДОМ takes (1,0) to (1,2): its Д and О lie right under К and О, and its М falls on the О of
    // ТОК.
    touching.push_back({2, 1, 0, TDirection::Across});
    EXPECT_FALSE(Arrange(words, touching).has_value());
    // ДОМ far away: not connected.
    std::vector<TPlacement> apart = crossing;
    // ТОК ends in row 2, so rows 3 to 5 stay empty and ДОМ shares no cell with either word.
    apart.push_back({2, 6, 0, TDirection::Across});
    EXPECT_FALSE(Arrange(words, apart).has_value());
}

// Every other place offered keeps the rules and leaves the other words where they were,
// relative to each other.
TEST(LayoutEditTest, OtherPlacesKeepTheRulesAndTheOtherWords) {
    const std::vector<std::u32string> words = Terms(15);
    TLayoutOptions options;
    options.attempts = 5;
    const TLayout layout = LayOut(words, options);
    int moved = 0;
    for (const TPlacement& chosen : layout.placements) {
        for (const TLayout& other : OtherPlaces(words, layout, chosen.word)) {
            ++moved;
            EXPECT_TRUE(testing::BrokenRules(words, other, MaxGridSide).empty());
            EXPECT_EQ(other.score.placed, layout.score.placed);
            // Keyed by word index, so the two layouts may list their placements in different
            // orders.
            std::map<int, TPlacement> before;
            std::map<int, TPlacement> after;
            for (const TPlacement& p : layout.placements) {
                before[p.word] = p;
            }
            for (const TPlacement& p : other.placements) {
                after[p.word] = p;
            }
            // Offsets from a word that stays.
            const int anchor = chosen.word == layout.placements[0].word ? layout.placements[1].word
                                                                        : layout.placements[0].word;
            // Looking up the anchor below cannot invalidate this reference, since a std::map keeps
            // its elements in place when others are added.
            const TPlacement& now = after[chosen.word];
            // A different offset counts as a move even if the raw row is unchanged. If the word
            // used to stick out one row above the rest, taking it away lowers the rows of all the
            // others by one.
            EXPECT_TRUE(now.direction != chosen.direction ||
                        now.row - after[anchor].row != chosen.row - before[anchor].row ||
                        now.column - after[anchor].column != chosen.column - before[anchor].column)
                << "the word moved";
            for (const auto& [word, placement] : before) {
                if (word == chosen.word) {
                    continue;
                }
                EXPECT_EQ(after[word].row - after[anchor].row, placement.row - before[anchor].row);
                EXPECT_EQ(after[word].column - after[anchor].column,
                          placement.column - before[anchor].column);
                EXPECT_EQ(after[word].direction, placement.direction);
            }
        }
    }
    EXPECT_GT(moved, 0) << "some word of fifteen has another place";
}

// Where each answer stands, relative to the answer given: a layout's shape, wherever its box.
std::map<std::u32string, TPlacement> ShapeAround(const std::vector<std::u32string>& words,
                                                 const TLayout& layout,
                                                 const std::u32string& anchor) {
    // Stays at its default if the anchor is not placed, so callers pass a word that stands in the
    // layout.
    TPlacement origin;
    for (const TPlacement& p : layout.placements) {
        if (words[p.word] == anchor) {
            origin = p;
        }
    }
    std::map<std::u32string, TPlacement> shape;
    for (const TPlacement& p : layout.placements) {
        // Keyed by the answer's text, because indexes differ between the old and new lists:
        // without word 3, the former word 5 becomes word 4. The index is set to 0 for the same
        // reason. Answers must be distinct, or a later one replaces an earlier one.
        shape[words[p.word]] =
            TPlacement{0, p.row - origin.row, p.column - origin.column, p.direction};
    }
    return shape;
}

bool SamePlace(const TPlacement& a, const TPlacement& b) {
    return a.row == b.row && a.column == b.column && a.direction == b.direction;
}

// A changed list keeps what stands: removed words go, the others stay where they were, added
// and changed words are placed into the crossword.
TEST(LayoutEditTest, AChangedListKeepsTheWordsThatStay) {
    const std::vector<std::u32string> before = Terms(12);
    TLayoutOptions options;
    options.attempts = 5;
    const TLayout layout = LayOut(before, options);
    ASSERT_EQ(layout.score.placed, 12);
    // A word that holds no other: the layout stays connected without it.
    int leaf = -1;
    // Tries each word in turn and takes the first whose removal Arrange accepts. The first
    // placement is passed over because it is the anchor for the comparison below and has to
    // survive.
    for (const TPlacement& p : layout.placements) {
        std::vector<TPlacement> others;
        for (const TPlacement& q : layout.placements) {
            if (q.word != p.word) {
                others.push_back(q);
            }
        }
        if (p.word != layout.placements[0].word && Arrange(before, others)) {
            leaf = p.word;
            break;
        }
    }
    ASSERT_GE(leaf, 0);
    // Sixteen terms without the leaf make 15 words: 11 that were already standing and 4 new ones.
    const std::vector<std::u32string> added = Terms(16);
    std::vector<std::u32string> after;
    for (int i = 0; i < 16; ++i) {
        if (i != leaf) {
            after.push_back(added[i]);
        }
    }
    const std::optional<TLayout> kept = KeepLayout(before, layout, after);
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(testing::BrokenRules(after, *kept, MaxGridSide).empty());
    // Each of the 15 words is either placed or listed as unplaced; 14 placed means that at most
    // one was left out.
    EXPECT_EQ(kept->score.placed + static_cast<int>(kept->unplaced.size()), 15);
    EXPECT_GE(kept->score.placed, 14) << "most of four new words find a place";
    const std::u32string& anchor = before[layout.placements[0].word];
    const auto was = ShapeAround(before, layout, anchor);
    const auto now = ShapeAround(after, *kept, anchor);
    // Walks the old shape only, so the new words may land wherever they fit.
    for (const auto& [answer, place] : was) {
        if (answer == before[leaf]) {
            EXPECT_EQ(now.count(answer), 0U) << "the removed word is gone";
            continue;
        }
        ASSERT_EQ(now.count(answer), 1U);
        EXPECT_TRUE(SamePlace(now.at(answer), place)) << "a kept word moved";
    }
}

TEST(LayoutEditTest, KeepingGivesUpWhenARemovedWordHeldTheRestTogether) {
    const std::vector<std::u32string> words = {U"КОТ", U"ТОК", U"КИТ"};
    // ТОК down from КОТ's Т; КИТ across from ТОК's К: without ТОК, КОТ and КИТ are apart.
    const std::optional<TLayout> layout = Arrange(words, {{0, 0, 0, TDirection::Across},
                                                          {1, 0, 2, TDirection::Down},
                                                          {2, 2, 2, TDirection::Across}});
    ASSERT_TRUE(layout.has_value());
    // КОТ lies in row 0 and КИТ in row 2, and only ТОК joined them through column 2.
    EXPECT_FALSE(KeepLayout(words, *layout, {U"КОТ", U"КИТ"}).has_value());
    // Dropping КИТ leaves КОТ and ТОК crossing at (0,2), so the rest still holds together.
    EXPECT_TRUE(KeepLayout(words, *layout, {U"КОТ", U"ТОК"}).has_value());
    EXPECT_FALSE(KeepLayout(words, *layout, {U"ДОМ"}).has_value()) << "nothing kept";
}

} // namespace
} // namespace maker
