/*
 * Builds a table of students against crosswords in one pass over the chosen rows. The columns are
 * fixed first; then each attempt finds or creates its student by a case-folded key, votes for the
 * spelling shown and is counted in the cell of its crossword. Sorting the students comes last,
 * because the index used during the pass holds their positions.
 */
#include "reading/GradeSheet.h"

#include "reading/TextOrder.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace reading {
namespace {

std::string FoldedForMatch(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (const char c : text) {
        folded += static_cast<char>(SearchFolded(c));
    }
    return folded;
}

// The span from the first view's start to the last one's end: the name parts as written.
std::string_view Through(std::string_view first, std::string_view last) {
    // Both views must point into the same text, `first` before `last`; otherwise the length is
    // meaningless.
    return std::string_view(first.data(),
                            static_cast<std::size_t>(last.data() + last.size() - first.data()));
}

} // namespace

double TGradeSheet::MeanOfBest(const TStudent& student) {
    int sum = 0;
    int graded = 0;
    for (const TGradeCell& cell : student.Cells) {
        // Ungraded crosswords are left out, not taken as zero: bests of 5, -1 and 4 give 4.5.
        if (cell.Best >= 0) {
            sum += cell.Best;
            ++graded;
        }
    }
    return graded > 0 ? static_cast<double>(sum) / graded : -1;
}

namespace {

// The crosswords of the rows, each once, by name.
std::vector<std::string> CrosswordsOf(const TJournalSet& set, const std::vector<int>& rows) {
    std::vector<std::string> crosswords;
    // Rows are not filtered by kind here, so a crossword with only stray lines still gets a
    // column.
    for (const int row : rows) {
        const std::string& crossword =
            set.Sources[set.Rows[static_cast<std::size_t>(row)].Source].Crossword;
        if (std::find(crosswords.begin(), crosswords.end(), crossword) == crosswords.end()) {
            crosswords.push_back(crossword);
        }
    }
    // BuildGradeSheet finds columns by binary search and needs this order.
    std::sort(crosswords.begin(), crosswords.end());
    return crosswords;
}

// An attempt counted in its student's cell: the best grade, and the last one by time.
void Count(const TJournalRow& attempt, TGradeCell& cell) {
    ++cell.Attempts;
    // Unfinished and ungraded attempts raise only the attempt count.
    if (attempt.Finished && attempt.Grade >= 0) {
        cell.Best = std::max(cell.Best, static_cast<int>(attempt.Grade));
        // LastMoment starts at -1, so an undated attempt, taken as 0, can stand as the last until
        // a later moment comes; at equal moments the row counted later wins.
        const long long moment = attempt.Date.Valid() ? attempt.Moment() : 0;
        if (moment >= cell.LastMoment) {
            cell.LastMoment = moment;
            cell.Last = attempt.Grade;
        }
    }
}

} // namespace

TGradeSheet BuildGradeSheet(const TJournalSet& set, const std::vector<int>& rows) {
    TGradeSheet sheet;
    sheet.Crosswords = CrosswordsOf(set, rows);
    // Students by folded group and name, each once; shown as most often written.
    std::map<std::pair<std::string, std::string>, std::size_t> index;
    std::vector<std::map<std::string, int>> spellings;
    for (const int row : rows) {
        const TJournalRow& attempt = set.Row(static_cast<std::size_t>(row));
        if (attempt.Kind != TRowKind::Attempt) {
            continue;
        }
        const TRowTexts texts = set.Texts(static_cast<std::size_t>(row));
        const std::string_view group = texts.HasNameParts ? texts.Group : std::string_view();
        const std::string_view name =
            texts.HasNameParts
                ? Through(texts.Surname, texts.Patronymic.empty() ? texts.Name : texts.Patronymic)
                : texts.StudentLine;
        // The value offered is the place a new student is about to take; it goes unused when the
        // key is known.
        const auto [at, added] = index.try_emplace(
            std::make_pair(FoldedForMatch(group), FoldedForMatch(name)), sheet.Students.size());
        if (added) {
            sheet.Students.push_back({std::string(group), std::string(name),
                                      std::vector<TGradeCell>(sheet.Crosswords.size())});
            spellings.emplace_back();
        }
        TGradeSheet::TStudent& student = sheet.Students[at->second];
        const int written = ++spellings[at->second][std::string(group) + '\n' + std::string(name)];
        // Strictly more, so a tie keeps the spelling already shown: after one "Ivanov", a first
        // "IVANOV" changes nothing and a second one replaces it.
        if (written > spellings[at->second][student.Group + '\n' + student.Name]) {
            student.Group = std::string(group);
            student.Name = std::string(name);
        }
        const std::string& crossword =
            set.Sources[set.Rows[static_cast<std::size_t>(row)].Source].Crossword;
        // The crossword is sure to be among the columns, since CrosswordsOf went through these
        // same rows.
        const auto column = static_cast<std::size_t>(
            std::lower_bound(sheet.Crosswords.begin(), sheet.Crosswords.end(), crossword) -
            sheet.Crosswords.begin());
        Count(attempt, student.Cells[column]);
    }
    std::stable_sort(sheet.Students.begin(), sheet.Students.end(),
                     [](const TGradeSheet::TStudent& a, const TGradeSheet::TStudent& b) {
                         const int byGroup = CompareText(a.Group, b.Group);
                         return byGroup != 0 ? byGroup < 0 : CompareText(a.Name, b.Name) < 0;
                     });
    return sheet;
}

} // namespace reading
