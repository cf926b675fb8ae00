/*
 * Tests the layout search on random and fixed word lists, and the numbering of the draft built
 * from a layout. Random lists go through LayOut and LayOutGreedy, and BrokenRules judges both
 * results; for LayOut, each word given up is also tried again on a rebuilt grid. The fixed lists
 * pin down quality against the greedy layout, repeatability by seed, and the words that have to be
 * left out. The generator and the layout options use fixed seeds, so a failing list can be
 * reproduced from its number.
 */
#include "maker/core/LayoutSearch.h"
#include "LayoutRules.h"
#include "PharmacologyTerms.h"
#include "maker/core/CrosswordDraft.h"
#include "maker/core/LayoutGrid.h"
#include "text/Utf8.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace maker {
namespace {

// Decodes a literal and fails the running test if it is not valid UTF-8.
std::u32string Letters(const char* utf8) {
    std::u32string text;
    EXPECT_TRUE(text::DecodeUtf8(utf8, text));
    return text;
}

std::vector<std::u32string> Words(std::initializer_list<const char*> list) {
    std::vector<std::u32string> words;
    for (const char* word : list) {
        words.push_back(Letters(word));
    }
    return words;
}

std::vector<std::u32string> AllTerms() {
    std::vector<std::u32string> words;
    for (const testing::TTerm& term : testing::PharmacologyTerms) {
        words.push_back(Letters(term.answer));
    }
    return words;
}

// A list drawn from the terms, or made of random letters from a small alphabet (many
// crossings and many conflicts), now and then with a word that shares no letter.
std::vector<std::u32string> RandomList(std::mt19937& random) {
    std::vector<std::u32string> words;
    // Gives 2 to 25 words, fewer than the forty terms, so the resize below only cuts the shuffled
    // list.
    const int count = 2 + static_cast<int>(random() % 24);
    if (random() % 2 == 0) {
        std::vector<std::u32string> terms = AllTerms();
        std::shuffle(terms.begin(), terms.end(), random);
        terms.resize(count);
        return terms;
    }
    const std::u32string alphabet = U"АОИЕНТРСКЛ";
    for (int i = 0; i < count; ++i) {
        std::u32string word;
        // Gives words of 2 to 10 letters.
        const int length = 2 + static_cast<int>(random() % 9);
        for (int k = 0; k < length; ++k) {
            word.push_back(alphabet[random() % alphabet.size()]);
        }
        // A repeated word is dropped and not drawn again, so the list may end up shorter than
        // count.
        if (std::find(words.begin(), words.end(), word) == words.end()) {
            words.push_back(word);
        }
    }
    if (random() % 4 == 0) {
        // None of these three letters is in the alphabet above, so this word can cross none of the
        // others.
        words.push_back(U"ЮЩЖ");
    }
    return words;
}

// Whether a listed word could still stand anywhere on the finished grid: then the search
// gave it up while a place was free.
bool FitsAnywhere(const std::vector<std::u32string>& words, const TLayout& layout, int word,
                  int maxSide) {
    TLayoutGrid grid(maxSide);
    // Moves the layout's origin from (0,0) to maxSide cells above and left of the grid's centre,
    // which leaves room around it for the starting cells tried below. The same offset must be used
    // for placing and for trying.
    const int offset = grid.Center() - maxSide;
    for (const TPlacement& placement : layout.placements) {
        // A negative result from Fit means that the word cannot stand there. Each word is checked
        // before it is placed, so the replay also shows that the placements can be laid down in
        // their listed order.
        EXPECT_GE(grid.Fit(words[placement.word], placement.row + offset, placement.column + offset,
                           placement.direction),
                  0);
        grid.Place(words[placement.word], placement.row + offset, placement.column + offset,
                   placement.direction);
    }
    const int length = static_cast<int>(words[word].size());
    // Covers the starts from which a word can reach the box or lie against it. With length 3, a
    // down word starting at offset - 3 ends in the row just above the box, and a start at offset +
    // height is the row just below it.
    for (int row = offset - length; row <= offset + layout.score.height; ++row) {
        for (int column = offset - length; column <= offset + layout.score.width; ++column) {
            for (TDirection direction : {TDirection::Across, TDirection::Down}) {
                if (grid.Fit(words[word], row, column, direction) >= 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

TEST(LayoutSearchTest, RandomListsKeepEveryRule) {
    std::mt19937 random(20261213);
    for (int list = 0; list < 150; ++list) {
        const std::vector<std::u32string> words = RandomList(random);
        TLayoutOptions options;
        // A seed of its own for each list, starting from 1.
        options.seed = list + 1;
        options.attempts = 4;
        options.maxSide = list % 3 == 0 ? 12 : MaxGridSide; // the side limit bites sometimes
        const TLayout layout = LayOut(words, options);
        const std::vector<std::string> broken =
            testing::BrokenRules(words, layout, options.maxSide);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(broken.empty()) << "list " << list << ": " << broken.front();
        // A word with no letter in common with the others crosses none: it is listed, unless
        // no two words cross at all.
        const auto lonely = std::find(words.begin(), words.end(), U"ЮЩЖ");
        // With a single word placed nothing crosses, and that one word may be ЮЩЖ itself.
        if (lonely != words.end() && layout.score.placed > 1) {
            const int index = static_cast<int>(lonely - words.begin());
            EXPECT_NE(std::find(layout.unplaced.begin(), layout.unplaced.end(), index),
                      layout.unplaced.end())
                << "list " << list;
        }
        for (int word : layout.unplaced) {
            // Giving up a word is right only if the finished grid has no room for it in either
            // direction.
            EXPECT_FALSE(FitsAnywhere(words, layout, word, options.maxSide))
                << "list " << list << ": word " << word << " had a place";
        }
        // The greedy layout has to keep the same rules, but its unplaced words are not tried
        // again.
        const TLayout greedy = LayOutGreedy(words, options.maxSide);
        const std::vector<std::string> greedyBroken =
            testing::BrokenRules(words, greedy, options.maxSide);
        EXPECT_TRUE(greedyBroken.empty())
            << "greedy, list " << list << ": " << greedyBroken.front();
    }
}

TEST(LayoutSearchTest, AllFortyTermsPlacedAndBetterThanGreedy) {
    const std::vector<std::u32string> words = AllTerms();
    TLayoutOptions options;
    options.attempts = 30;
    const TLayout layout = LayOut(words, options);
    EXPECT_TRUE(testing::BrokenRules(words, layout, MaxGridSide).empty());
    EXPECT_EQ(layout.score.placed, 40);
    EXPECT_TRUE(layout.unplaced.empty());
    const TLayout greedy = LayOutGreedy(words);
    // Better means both more crossings and a smaller box, each strictly.
    EXPECT_GT(layout.score.crossings, greedy.score.crossings);
    EXPECT_LT(layout.score.Area(), greedy.score.Area());
}

TEST(LayoutSearchTest, SameSeedSameLayoutAnotherSeedAnotherVariant) {
    std::vector<std::u32string> words = AllTerms();
    words.resize(15);
    TLayoutOptions options;
    options.attempts = 10;
    const TLayout first = LayOut(words, options);
    const TLayout again = LayOut(words, options);
    // An assertion, because the loop below indexes both lists by the same i.
    ASSERT_EQ(first.placements.size(), again.placements.size());
    for (std::size_t i = 0; i < first.placements.size(); ++i) {
        EXPECT_EQ(first.placements[i].word, again.placements[i].word);
        EXPECT_EQ(first.placements[i].row, again.placements[i].row);
        EXPECT_EQ(first.placements[i].column, again.placements[i].column);
        EXPECT_EQ(first.placements[i].direction, again.placements[i].direction);
    }
    int differing = 0;
    for (std::uint64_t seed = 2; seed <= 6; ++seed) {
        options.seed = seed;
        const TLayout other = LayOut(words, options);
        EXPECT_EQ(other.score.placed, 15);
        bool same = other.placements.size() == first.placements.size();
        for (std::size_t i = 0; same && i < other.placements.size(); ++i) {
            // Compared placement by placement, so the same crossword listed in another order
            // counts as different.
            same = other.placements[i].word == first.placements[i].word &&
                   other.placements[i].row == first.placements[i].row &&
                   other.placements[i].column == first.placements[i].column;
        }
        differing += same ? 0 : 1;
    }
    // Five seeds are tried, 2 to 6, and at most one may repeat the first layout.
    EXPECT_GE(differing, 4);
}

TEST(LayoutSearchTest, WordsThatCannotCrossAreListed) {
    // КОТ and ТОК share letters, while ЮЩЖ and ЭХ share none with them or with each other. That
    // leaves one pair and its single crossing.
    const std::vector<std::u32string> words = Words({"КОТ", "ТОК", "ЮЩЖ", "ЭХ"});
    const TLayout layout = LayOut(words, TLayoutOptions{});
    EXPECT_EQ(layout.score.placed, 2);
    // The unplaced indexes are expected in list order.
    EXPECT_EQ(layout.unplaced, (std::vector<int>{2, 3}));
    EXPECT_EQ(layout.score.crossings, 1);
    EXPECT_TRUE(testing::BrokenRules(words, layout, MaxGridSide).empty());
}

TEST(LayoutSearchTest, AWordLongerThanTheLimitIsListed) {
    TLayoutOptions options;
    options.maxSide = 5;
    // ГЕПАРИН has 7 letters against a side of 5, while РИС and ИНАН can cross at И within it.
    // Expecting exactly word 0 in the unplaced list also requires both short words to be placed.
    const std::vector<std::u32string> words = Words({"ГЕПАРИН", "РИС", "ИНАН"});
    const TLayout layout = LayOut(words, options);
    EXPECT_EQ(layout.unplaced, (std::vector<int>{0}));
    EXPECT_TRUE(testing::BrokenRules(words, layout, options.maxSide).empty());
}

TEST(CrosswordDraftTest, NumbersInReadingOrderSharedByAcrossAndDown) {
    // ЯК down from (0,1) crosses ОКО across at (1,1): the down word is numbered first.
    std::vector<TWordEntry> words = {{1, U"ОКО", "глаз"}, {2, U"ЯК", "бык"}};
    TLayout layout;
    layout.placements = {{0, 1, 0, TDirection::Across}, {1, 0, 1, TDirection::Down}};
    // Two words, one crossing, three columns by two rows; the score is filled in by hand because
    // no search made this layout.
    layout.score = TLayoutScore{2, 1, 3, 2};
    const TCrosswordDraft draft(words, layout);
    EXPECT_EQ(draft.NumberAt(0, 1), 1);
    EXPECT_EQ(draft.NumberAt(1, 0), 2);
    // The crossing holds a letter but starts no word, so its number is 0; an empty cell such as
    // (0,0) has the letter 0.
    EXPECT_EQ(draft.NumberAt(1, 1), 0);
    EXPECT_EQ(draft.LetterAt(1, 1), U'К');
    EXPECT_EQ(draft.LetterAt(0, 0), 0);
    ASSERT_EQ(draft.Entries().size(), 2u);
    EXPECT_EQ(draft.Entries()[0].direction, TDirection::Across);
    // ОКО comes first among the entries although its number is 2, so they are not sorted by
    // number.
    EXPECT_EQ(draft.Entries()[0].number, 2);
    EXPECT_EQ(draft.Entries()[1].number, 1);

    // КОТ across and КИТ down start in one cell and share its number.
    std::vector<TWordEntry> shared = {{1, U"КОТ", "a"}, {2, U"КИТ", "b"}};
    TLayout both;
    both.placements = {{0, 0, 0, TDirection::Across}, {1, 0, 0, TDirection::Down}};
    // Both words have three letters and start at (0,0), which makes the box three by three.
    both.score = TLayoutScore{2, 1, 3, 3};
    const TCrosswordDraft one(shared, both);
    EXPECT_EQ(one.NumberAt(0, 0), 1);
    EXPECT_EQ(one.Entries()[0].number, 1);
    EXPECT_EQ(one.Entries()[1].number, 1);
}

} // namespace
} // namespace maker
