/*
 * Moves a chosen entry into the window's fields and checks the typed answer against it. The two
 * functions are linked by the number text: SelectEntry stores it, and CheckAnswer finds the entry
 * by comparing it with NumberText().
 */
#include "puzzle/AnswerCheck.h"

#include "platform/CodePage.h"

#include <array>

void SelectEntry(const TPuzzleEntry& entry, TEntryFields& fields) {
    // Cleared first, so that the box holds just this entry's clue.
    fields.ClueLines.clear();
    fields.ClueLines.push_back(entry.Clue);
    fields.NumberText = entry.NumberText();
    // An answer typed for the previous entry must not be checked against this one.
    fields.AnswerText.clear();
}

void CheckAnswer(const TEntryFields& fields, TCrossword& crossword, TAttempt& attempt,
                 IStudentMessages& messages) {
    // std::string compares as unsigned bytes, so this holds exactly for an empty field.
    if (fields.NumberText < std::string("1")) {
        // The "o" in "крoссворде" is Latin.
        messages.ShowMessage(platform::Utf8ToWindows1251(
            "Не выбран ни один вопрос, нажмите на крoссворде номер вопроса и ответчайте."));
    }

    static constexpr std::array kVisitOrder = {1, 2, 3, 4, 6, 10, 8, 5, 7, 9};
    for (const int number : kVisitOrder) {
        const TPuzzleEntry& entry = crossword.Entry(number);
        const bool chosen = fields.NumberText == entry.NumberText();
        // The comparison is exact: letter case and blanks in the field count.
        if (chosen && fields.AnswerText == entry.Answer) {
            crossword.RevealEntry(entry);
        }
        if (chosen && fields.AnswerText != entry.Answer) {
            messages.ShowMessage(platform::Utf8ToWindows1251("Неправильно"));
        }
        if (chosen && fields.AnswerText == entry.Answer) {
            attempt.SolvedFlag(number) = std::string(1, '1');
        }
    }

    EvaluateAttempt(attempt);
}
