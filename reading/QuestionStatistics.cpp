/*
 * Tallies how often each question was answered right, and after how many wrong tries, over a
 * chosen list of journal rows. A first pass filters the rows, parses their question lines and adds
 * the outcomes to a map keyed by crossword name and question count. A second pass numbers the
 * questions, attaches clues and only then sorts, because numbers and clues both depend on the
 * original positions.
 */
#include "reading/QuestionStatistics.h"

#include "journal/AttemptRecord.h"

#include <algorithm>
#include <map>

namespace reading {

TQuestionStatistics BuildQuestionStatistics(const TJournalSet& set, const std::vector<int>& rows,
                                            const TCluesOf& cluesOf) {
    const journal::record::TLabels& labels = journal::record::TLabels::Windows1251();
    std::map<std::pair<std::string, int>, TQuestionStatistics::TCrossword> crosswords;
    for (const int index : rows) {
        const TJournalRow& row = set.Row(static_cast<std::size_t>(index));
        if (row.Kind != TRowKind::Attempt || !row.Finished || row.Questions.Length == 0) {
            continue;
        }
        const TJournalSource& source =
            set.Sources[set.Rows[static_cast<std::size_t>(index)].Source];
        const auto outcomes =
            journal::record::ParseQuestionsLine(row.Questions.In(source.Bytes), labels);
        // A line that does not parse adds nothing, not even to the attempt count.
        if (!outcomes) {
            continue;
        }
        const int count = static_cast<int>(outcomes->size());
        // The count is part of the key so that index i is the same position in every attempt
        // added: records of 10 and of 12 questions under one name fill two entries.
        TQuestionStatistics::TCrossword& crossword = crosswords[{source.Crossword, count}];
        if (crossword.Questions.empty()) {
            crossword.Name = source.Crossword;
            crossword.QuestionCount = count;
            crossword.Questions.resize(outcomes->size());
        }
        ++crossword.Attempts;
        for (std::size_t i = 0; i < outcomes->size(); ++i) {
            TQuestionStatistics::TQuestion& question = crossword.Questions[i];
            ++question.Attempts;
            question.Right += (*outcomes)[i].Right ? 1 : 0;
            question.WrongTries += (*outcomes)[i].WrongTries;
        }
    }

    TQuestionStatistics statistics;
    for (auto& [key, crossword] : crosswords) {
        // Calling an empty std::function throws, so without a clue source the list is simply
        // empty.
        const std::vector<std::string> clues =
            cluesOf ? cluesOf(crossword.Name, crossword.QuestionCount) : std::vector<std::string>();
        for (std::size_t i = 0; i < crossword.Questions.size(); ++i) {
            crossword.Questions[i].Number = static_cast<int>(i) + 1;
            // A list of another length cannot be matched by position, so the clues then stay
            // empty.
            if (clues.size() == crossword.Questions.size()) {
                crossword.Questions[i].Clue = clues[i];
            }
        }
        // Compared as whole numbers, so that equal shares tie exactly.
        std::stable_sort(
            crossword.Questions.begin(), crossword.Questions.end(),
            [](const TQuestionStatistics::TQuestion& a, const TQuestionStatistics::TQuestion& b) {
                // Shares are cross-multiplied: 3 right of 4 against 5 right of 6 gives 3 * 6 = 18
                // and 5 * 4 = 20, so the first is harder and goes first.
                const long long rightA = static_cast<long long>(a.Right) * b.Attempts;
                const long long rightB = static_cast<long long>(b.Right) * a.Attempts;
                if (rightA != rightB) {
                    return rightA < rightB;
                }
                return a.WrongTries * b.Attempts > b.WrongTries * a.Attempts;
            });
        statistics.Crosswords.push_back(std::move(crossword));
    }
    return statistics;
}

} // namespace reading
