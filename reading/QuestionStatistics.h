#pragma once

#include "reading/JournalLoader.h"

#include <functional>
#include <string>
#include <vector>

namespace reading {

// How the questions of each crossword went, from the records that tell each question's outcome
// (crossword files' journals; the vitamin crossword's record has no such line).
struct TQuestionStatistics {
    struct TQuestion {
        int Number = 0;   // 1-based, in the order of the crossword's entries
        std::string Clue; // UTF-8; empty where the crossword file is not at hand
        int Attempts = 0;
        int Right = 0;
        long long WrongTries = 0; // over all attempts

        // 0 to 1.
        double RightShare() const { return Attempts > 0 ? double(Right) / Attempts : 0; }
        double MeanWrongTries() const { return Attempts > 0 ? double(WrongTries) / Attempts : 0; }
    };
    struct TCrossword {
        std::string Name; // UTF-8
        int QuestionCount = 0;
        int Attempts = 0;
        std::vector<TQuestion> Questions; // the hardest first
    };
    // By name; a crossword whose file changed its number of questions comes once per number.
    std::vector<TCrossword> Crosswords;
};

// The clues of a crossword's file in the order of its entries, for a crossword's name and
// number of questions; empty where no such file is at hand.
using TCluesOf = std::function<std::vector<std::string>(const std::string& crossword, int count)>;

// The statistics of the finished attempts at these rows of the set. The hardest question comes
// first: the smallest share of right answers, then the most wrong tries.
TQuestionStatistics BuildQuestionStatistics(const TJournalSet& set, const std::vector<int>& rows,
                                            const TCluesOf& cluesOf);

} // namespace reading
