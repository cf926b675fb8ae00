/*
 * Turns an attempt's result into journal lines and reads such lines back with the same labels.
 * Writing composes UTF-8 text from the constants. Reading takes a TLabels in the journal's
 * encoding: MatchResultLines cuts five lines into views, and ParseResult turns those views into
 * values. MatchResultLines leaves the QuestionsLine view empty, so a caller that has an optional
 * line sets it before ParseResult. The views point into the caller's lines, which must outlive
 * them.
 */
#include "journal/AttemptRecord.h"

#include "text/Windows1251.h"

namespace journal::record {
namespace {

TLabels LabelsIn(std::string (*encode)(std::string_view)) {
    TLabels labels;
    labels.SeparatorLine = encode(kSeparatorLine);
    for (std::size_t i = 0; i < kResultPrefixes.size(); ++i) {
        labels.ResultPrefixes[i] = encode(kResultPrefixes[i]);
    }
    labels.CountNotEvaluated = encode(kCountNotEvaluated);
    labels.QuestionsPrefix = encode(kQuestionsPrefix);
    labels.QuestionRight = encode(kQuestionRight);
    labels.QuestionWrong = encode(kQuestionWrong);
    labels.QuestionUnanswered = encode(kQuestionUnanswered);
    labels.QuestionWrongTries = encode(kQuestionWrongTries);
    return labels;
}

std::string AsIs(std::string_view text) {
    return std::string(text);
}

std::string Joined(std::string_view prefix, std::string_view text) {
    std::string line(prefix);
    line += text;
    return line;
}

// Takes a number of decimal digits (at most four, no leading zero) from the front of `text`.
std::optional<int> TakeNumber(std::string_view& text) {
    // The scan goes on to a fifth digit so that a longer number is refused whole: "12345" fails
    // instead of giving 1234 with "5" left over.
    std::size_t digits = 0;
    while (digits < text.size() && digits < 5 && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    // A lone "0" passes here, but "07" does not, so each number has just one spelling.
    if (digits == 0 || digits > 4 || (digits > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    const int value = ParseCount(text.substr(0, digits));
    text.remove_prefix(digits);
    return value;
}

// On a mismatch `text` stays as it was, so a caller can try one label after another at the same
// place.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

std::string CountText(std::optional<int> count) {
    return count ? std::to_string(*count) : std::string(kCountNotEvaluated);
}

std::string GradeLine(std::optional<int> grade) {
    std::string line(kGradeLabel);
    // Without a grade the line has no trailing blank; ParseGrade expects the blank only together
    // with a digit.
    if (grade) {
        line += ' ';
        line += std::to_string(*grade);
    }
    return line;
}

std::array<std::string, 2> RegistrationLines(std::string_view surname, std::string_view name,
                                             std::string_view patronymic, std::string_view group) {
    std::string student(surname);
    // An empty part still adds its blank, so the line always holds at least three.
    for (std::string_view part : {name, patronymic, group}) {
        student += ' ';
        student += part;
    }
    return {std::string(kSeparatorLine), student};
}

// The order must stay that of kResultPrefixes, because MatchResultLines checks each line against
// the label at the same index.
std::array<std::string, kResultLineCount> ResultLines(const TResult& result) {
    return {Joined(kCountPrefix, CountText(result.Count)), GradeLine(result.Grade),
            Joined(kDatePrefix, result.Date), Joined(kStartPrefix, result.Start),
            Joined(kEndPrefix, result.End)};
}

std::string QuestionsLine(const std::vector<TQuestionOutcome>& questions) {
    std::string line(kQuestionsPrefix);
    line += std::to_string(questions.size());
    line += ':';
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const TQuestionOutcome& question = questions[i];
        line += i == 0 ? " " : "; ";
        line += std::to_string(i + 1);
        // Right is tested first, since a question answered right may have wrong tries too: Right
        // with WrongTries 1 as the second entry gives "2 верно, ошибок 1".
        line += question.Right            ? kQuestionRight
                : question.WrongTries > 0 ? kQuestionWrong
                                          : kQuestionUnanswered;
        if (question.WrongTries > 0) {
            line += kQuestionWrongTries;
            line += std::to_string(question.WrongTries);
        }
    }
    return line;
}

std::vector<std::string> OptionalLines(const TResult& result) {
    std::vector<std::string> lines;
    if (result.Questions) {
        lines.push_back(QuestionsLine(*result.Questions));
    }
    return lines;
}

const TLabels& TLabels::Utf8() {
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const TLabels labels = LabelsIn(&AsIs);
    return labels;
}

const TLabels& TLabels::Windows1251() {
    static const TLabels labels = LabelsIn(&text::Utf8ToWindows1251);
    return labels;
}

// `lines` must point to at least kResultLineCount views, as there is no length to check.
std::optional<TResultTexts> MatchResultLines(const std::string_view* lines, const TLabels& labels) {
    for (std::size_t i = 0; i < labels.ResultPrefixes.size(); ++i) {
        if (!lines[i].starts_with(labels.ResultPrefixes[i])) {
            return std::nullopt;
        }
    }
    const auto after = [&](int i) { return lines[i].substr(labels.ResultPrefixes[i].size()); };
    // The grade line is passed whole because ParseGrade checks the label itself.
    return TResultTexts{after(0), lines[1], after(2), after(3), after(4), {}};
}

bool IsResultLine(std::string_view line, const TLabels& labels) {
    for (const std::string& prefix : labels.ResultPrefixes) {
        if (line.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// Consumes `line` from the front, piece by piece; the first piece that does not fit refuses the
// whole line, so no partial list is returned.
std::optional<std::vector<TQuestionOutcome>> ParseQuestionsLine(std::string_view line,
                                                                const TLabels& labels) {
    if (!TakePrefix(line, labels.QuestionsPrefix)) {
        return std::nullopt;
    }
    const std::optional<int> count = TakeNumber(line);
    if (!count || *count == 0 || !TakePrefix(line, ":")) {
        return std::nullopt;
    }
    std::vector<TQuestionOutcome> questions;
    for (int number = 1; number <= *count; ++number) {
        TQuestionOutcome question;
        // A missing separator and an unreadable number both give nullopt, which differs from every
        // `number`, so the one comparison below also catches them.
        const std::optional<int> written =
            TakePrefix(line, number == 1 ? " " : "; ") ? TakeNumber(line) : std::nullopt;
        if (written != number) {
            return std::nullopt;
        }
        const bool right = TakePrefix(line, labels.QuestionRight);
        const bool wrong = !right && TakePrefix(line, labels.QuestionWrong);
        if (!right && !wrong && !TakePrefix(line, labels.QuestionUnanswered)) {
            return std::nullopt;
        }
        question.Right = right;
        // Tries may follow a right answer, must follow a wrong one and cannot follow an unanswered
        // one. Zero tries are refused, because QuestionsLine leaves that part out.
        if (TakePrefix(line, labels.QuestionWrongTries)) {
            const std::optional<int> tries = TakeNumber(line);
            if (!tries || *tries == 0 || !(right || wrong)) {
                return std::nullopt;
            }
            question.WrongTries = *tries;
        } else if (wrong) {
            return std::nullopt;
        }
        questions.push_back(question);
    }
    // Text left after the last outcome means that the stated number does not fit the line.
    if (!line.empty()) {
        return std::nullopt;
    }
    return questions;
}

// Leading zeros are accepted here, unlike in TakeNumber: "0012" gives 12. Four digits keep the
// value at 9999 or less, so it cannot overflow.
int ParseCount(std::string_view text) {
    if (text.empty() || text.size() > 4) {
        return -1;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

int ParseGrade(std::string_view gradeLine, const TLabels& labels) {
    const std::string& label = labels.ResultPrefixes[1];
    if (!gradeLine.starts_with(label)) {
        return -1;
    }
    const std::string_view rest = gradeLine.substr(label.size());
    // Exactly a blank and one digit may follow the label, so "Оценка 4" gives 4 and "Оценка 10"
    // gives -1. Comparing characters works only while both grade limits are single digits.
    if (rest.size() == 2 && rest[0] == ' ' && rest[1] >= '0' + kLowestGrade &&
        rest[1] <= '0' + kHighestGrade) {
        return rest[1] - '0';
    }
    return -1;
}

TResult ParseResult(const TResultTexts& texts, const TLabels& labels) {
    TResult result;
    // The text shown before the first evaluation is not a number, so ParseCount gives -1 and Count
    // stays empty; zero is a real count and is kept.
    if (const int count = ParseCount(texts.Count); count >= 0) {
        result.Count = count;
    }
    if (const int grade = ParseGrade(texts.GradeLine, labels); grade >= 0) {
        result.Grade = grade;
    }
    // These are copied into strings, so the result does not depend on the lines it was read from.
    result.Date = texts.Date;
    result.Start = texts.Start;
    result.End = texts.End;
    // A line of the wrong shape leaves Questions empty, just as an absent one does, and the other
    // fields are still filled.
    if (!texts.QuestionsLine.empty()) {
        result.Questions = ParseQuestionsLine(texts.QuestionsLine, labels);
    }
    return result;
}

} // namespace journal::record
