#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The record one attempt leaves in the register journal, written by the trainer and read by the
// teacher's viewer from these same definitions:
//
//     " "                                  registration: a line of one space,
//     "Фамилия Имя Отчество Группа"        and the student's line
//     "кол-во отвеченных <count>"          result, when the crossword window is closed:
//     "Оценка <grade>"                     five lines in this order
//     "Дата <date>"
//     "Время начала <start>"
//     "Время окончания <end>"
//     "Вопросов <n>: 1 верно; ..."        optional labelled lines after the five, in any
//                                          order, each known by its label and its whole shape
//
// The vitamin crossword's journal has no optional lines; a crossword file's journal tells each
// question's outcome in the "Вопросов" line, which a person reads in Notepad:
//     "Вопросов 4: 1 верно; 2 верно, ошибок 1; 3 неверно, ошибок 2; 4 без ответа"
// (right at once; right after one wrong answer; two wrong answers and never right; never tried).
//
// Texts here are UTF-8; the journal file is Windows-1251 and converts each line as it writes it.
namespace journal::record {

inline constexpr std::string_view kSeparatorLine = " ";
inline constexpr std::string_view kCountPrefix = "кол-во отвеченных ";
// The grade line is this label alone before the first evaluation, then the label, a blank and
// the grade.
inline constexpr std::string_view kGradeLabel = "Оценка";
inline constexpr std::string_view kDatePrefix = "Дата ";
inline constexpr std::string_view kStartPrefix = "Время начала ";
inline constexpr std::string_view kEndPrefix = "Время окончания ";
// What the count shows before the first evaluation, and so what an attempt closed without any
// check writes after kCountPrefix.
inline constexpr std::string_view kCountNotEvaluated = "Кол-во";

inline constexpr std::string_view kQuestionsPrefix = "Вопросов ";
inline constexpr std::string_view kQuestionRight = " верно";
inline constexpr std::string_view kQuestionWrong = " неверно";
inline constexpr std::string_view kQuestionUnanswered = " без ответа";
inline constexpr std::string_view kQuestionWrongTries = ", ошибок ";

inline constexpr int kResultLineCount = 5;
// In the order they are written.
inline constexpr std::array<std::string_view, kResultLineCount> kResultPrefixes = {
    kCountPrefix, kGradeLabel, kDatePrefix, kStartPrefix, kEndPrefix};

inline constexpr int kLowestGrade = 2;
inline constexpr int kHighestGrade = 5;

// Neither the trainer nor the viewer takes a journal larger than this into memory.
inline constexpr std::size_t kLargestJournal = std::size_t{512} << 20;

// "Кол-во" before the first evaluation, then the number.
std::string CountText(std::optional<int> count);
// "Оценка" before the first evaluation, then "Оценка 2" to "Оценка 5".
std::string GradeLine(std::optional<int> grade);

// The two registration lines.
std::array<std::string, 2> RegistrationLines(std::string_view surname, std::string_view name,
                                             std::string_view patronymic, std::string_view group);

// One question's outcome in an attempt.
struct TQuestionOutcome {
    bool Right = false;
    int WrongTries = 0; // wrong answers before the right one, or in all when never right

    bool operator==(const TQuestionOutcome&) const = default;
};

// What the result lines say; count and grade are empty before the first evaluation.
struct TResult {
    std::optional<int> Count;
    std::optional<int> Grade;
    std::string Date;
    std::string Start;
    std::string End;
    // Optional: each question's outcome, in the order of the entries.
    std::optional<std::vector<TQuestionOutcome>> Questions = {};

    bool operator==(const TResult&) const = default;
};

std::array<std::string, kResultLineCount> ResultLines(const TResult& result);
// The optional lines that the result has, in the order they are written.
std::vector<std::string> OptionalLines(const TResult& result);

std::string QuestionsLine(const std::vector<TQuestionOutcome>& questions);

// The labels in the encoding of a journal being read (UTF-8 as defined above, or the
// Windows-1251 the trainer writes), so that reading compares bytes with bytes.
struct TLabels {
    std::string SeparatorLine;
    std::array<std::string, kResultLineCount> ResultPrefixes;
    std::string CountNotEvaluated;
    std::string QuestionsPrefix;
    std::string QuestionRight;
    std::string QuestionWrong;
    std::string QuestionUnanswered;
    std::string QuestionWrongTries;

    static const TLabels& Utf8();
    static const TLabels& Windows1251();
};

// The texts of five result lines, each after its label; nullopt unless the lines start with the
// five labels in their order.
struct TResultTexts {
    std::string_view Count;
    std::string_view GradeLine; // the whole line, label included
    std::string_view Date;
    std::string_view Start;
    std::string_view End;
    std::string_view QuestionsLine = {}; // the whole optional line, or empty
};
std::optional<TResultTexts> MatchResultLines(const std::string_view* lines, const TLabels& labels);
// Whether a line starts with one of the result labels.
bool IsResultLine(std::string_view line, const TLabels& labels);

// The questions of a "Вопросов" line; nullopt unless the whole line has its shape: the label,
// the number of questions (1 to 9999), ": ", and that many outcomes numbered 1, 2... in turn,
// separated by "; ".
std::optional<std::vector<TQuestionOutcome>> ParseQuestionsLine(std::string_view line,
                                                                const TLabels& labels);

// A count of whole decimal digits (at most four), or -1.
int ParseCount(std::string_view text);
// The grade of a grade line, kLowestGrade to kHighestGrade, or -1.
int ParseGrade(std::string_view gradeLine, const TLabels& labels);

// Reads back the result that ResultLines wrote; what the texts cannot say stays empty.
TResult ParseResult(const TResultTexts& texts, const TLabels& labels);

} // namespace journal::record

namespace journal {

// A result record as the journal appends it: the five result lines, then the optional ones; UTF-8,
// without line ends. The result window shows the five.
struct TResultSummary {
    std::array<std::string, record::kResultLineCount> Lines;
    std::vector<std::string> OptionalLines = {};
};

} // namespace journal
