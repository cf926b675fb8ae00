#pragma once

#include "reading/JournalLoader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace reading {

// One student's standing in one crossword: the best and the last grade of the finished attempts
// (-1 where none was graded) and how many attempts there were.
struct TGradeCell {
    int Best = -1;
    int Last = -1;
    int Attempts = 0;
    long long LastMoment = -1; // of the graded attempt taken as the last
};

// The teacher's grade sheet: students down (by group, then name), crosswords across.
struct TGradeSheet {
    struct TStudent {
        std::string Group; // Windows-1251, as written; empty where the line has no group
        std::string Name;  // surname, name and patronymic, or the whole student line
        std::vector<TGradeCell> Cells; // one per crossword
    };
    std::vector<std::string> Crosswords; // UTF-8, in alphabetical order
    std::vector<TStudent> Students;

    // The mean of a student's best grades over the crosswords graded; -1 for none.
    static double MeanOfBest(const TStudent& student);
};

// The sheet of the attempts at these rows of the set. A student is the same wherever the name
// and group are written alike but for case, shown as most often written; an attempt whose line
// does not split into a name and a group counts under its whole line.
TGradeSheet BuildGradeSheet(const TJournalSet& set, const std::vector<int>& rows);

} // namespace reading
