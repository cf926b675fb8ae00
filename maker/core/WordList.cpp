/*
 * Checks rows of answer and clue in the order given and sorts them into accepted words and refused
 * rows with a reason. An answer is decoded to code points, trimmed, checked for its characters and
 * length, upper-cased and looked up among earlier answers; an empty clue is refused last. The
 * first failed check ends the work on a row, so a row yields either one word or one problem. Only
 * the map of answers already met is carried from row to row.
 */
#include "maker/core/WordList.h"

#include "text/Letters.h"
#include "text/Utf8.h"

#include <map>

namespace maker {

namespace {

bool IsBlank(char32_t character) {
    return character == U' ' || character == U'\t' || character == U'\r' || character == U'\n' ||
           character == U'\u00A0' || character == U'\u2007' || character == U'\u202F';
}

// last is one past the kept text, and the second loop stops at first, so text of blanks alone
// gives an empty string. For one blank on each side of two letters, first is 1, last is 3 and two
// characters are kept.
std::u32string Trimmed(std::u32string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return std::u32string(text.substr(first, last - first));
}

std::u32string Decoded(const std::string& utf8) {
    std::u32string text;
    if (!text::DecodeUtf8(utf8, text)) {
        // Cells come from a decoded file or from the window: keep what can be read.
        text.clear();
        for (unsigned char byte : utf8) {
            // Each byte from 0x80 up gets its own replacement character, so a two-byte letter in
            // broken text turns into two of them.
            text.push_back(byte < 0x80 ? byte : U'\uFFFD');
        }
    }
    return text;
}

// Blanks at the ends go first, then each control character left inside becomes one space, so CR LF
// within a clue gives two. A clue of blanks alone comes out empty, which ValidateRows refuses.
std::string ClueText(const std::string& cell) {
    std::u32string clue = Trimmed(Decoded(cell));
    for (char32_t& character : clue) {
        if (character < 0x20 || character == 0x7F) {
            character = U' ';
        }
    }
    return text::EncodeUtf8(clue);
}

// The problem with an answer's characters, if any; answer is trimmed and not empty.
bool FindCharacterProblem(const std::u32string& answer, TRowProblem& problem) {
    // Non-letters are ruled out first, so the counting below can take every character that is not
    // Latin as Cyrillic.
    for (char32_t character : answer) {
        if (text::AlphabetOf(character) != text::TAlphabet::None) {
            continue;
        }
        if (IsBlank(character)) {
            problem.kind = TProblemKind::AnswerHasBlank;
        } else if (character >= U'0' && character <= U'9') {
            problem.kind = TProblemKind::AnswerHasDigit;
        } else {
            problem.kind = TProblemKind::AnswerHasOtherCharacter;
        }
        problem.character = text::EncodeUtf8(character);
        return true;
    }
    std::size_t latin = 0;
    for (char32_t character : answer) {
        latin += text::AlphabetOf(character) == text::TAlphabet::Latin ? 1 : 0;
    }
    if (latin != 0 && latin != answer.size()) {
        // Usually a Latin look-alike typed among Russian letters: the fewer alphabet is named,
        // Latin when they are as many, since "А" and "A" look the same.
        const text::TAlphabet odd =
            latin * 2 <= answer.size() ? text::TAlphabet::Latin : text::TAlphabet::Cyrillic;
        // Both alphabets are present here, so the search ends before the end of the answer. With 1
        // Latin letter of 7, 2 <= 7 picks Latin; with 5 of 7, 10 > 7 picks Cyrillic.
        std::size_t at = 0;
        while (text::AlphabetOf(answer[at]) != odd) {
            ++at;
        }
        problem.kind = TProblemKind::AnswerMixesAlphabets;
        problem.character = text::EncodeUtf8(answer[at]);
        // Counted in characters, not UTF-8 bytes, and from 1: index 3 is reported as position 4.
        problem.position = static_cast<int>(at) + 1;
        return true;
    }
    // Length comes after the characters, so a lone digit is reported as a digit and not as a short
    // answer.
    if (answer.size() < 2) {
        problem.kind = TProblemKind::AnswerTooShort;
        return true;
    }
    if (answer.size() > static_cast<std::size_t>(MaxAnswerLength)) {
        problem.kind = TProblemKind::AnswerTooLong;
        return true;
    }
    return false;
}

} // namespace

TWordList ValidateRows(const std::vector<TSourceRow>& rows) {
    TWordList list;
    std::map<std::u32string, int> firstLineOf;
    for (const TSourceRow& row : rows) {
        const std::u32string answer = Trimmed(Decoded(row.answer));
        const std::string clue = ClueText(row.clue);
        TRowProblem problem;
        problem.line = row.line;
        // Set before the checks, so a message shows the answer in the case it was typed in, not
        // upper-cased.
        problem.answer = text::EncodeUtf8(answer);
        if (answer.empty()) {
            problem.kind = TProblemKind::AnswerEmpty;
            list.problems.push_back(problem);
            continue;
        }
        if (FindCharacterProblem(answer, problem)) {
            list.problems.push_back(problem);
            continue;
        }
        const std::u32string upper = text::UpperCase(answer);
        const auto [found, isNew] = firstLineOf.emplace(upper, row.line);
        if (!isNew) {
            problem.kind = TProblemKind::DuplicateAnswer;
            problem.otherLine = found->second;
            list.problems.push_back(problem);
            continue;
        }
        if (clue.empty()) {
            problem.kind = TProblemKind::ClueEmpty;
            list.problems.push_back(problem);
            continue;
        }
        list.words.push_back(TWordEntry{row.line, upper, clue});
    }
    // 100 words pass and 101 add this problem, with the words still left in the list. ListEmpty is
    // added only when no row was refused, since refused rows already explain why there are no
    // words.
    if (list.words.size() > static_cast<std::size_t>(MaxWordCount)) {
        list.problems.push_back(TRowProblem{0, TProblemKind::TooManyWords, {}, {}, 0});
    } else if (list.words.empty() && list.problems.empty()) {
        list.problems.push_back(TRowProblem{0, TProblemKind::ListEmpty, {}, {}, 0});
    }
    return list;
}

} // namespace maker
