#include "reading/JournalParser.h"

#include "journal/AttemptRecord.h"
#include "reading/ClockText.h"

#include <algorithm>

namespace reading {
namespace {

namespace record = journal::record;

constexpr int kSecondsPerDay = 24 * 60 * 60;

struct TLine {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
    std::uint32_t Number = 0;
};

// Walks the lines of the bytes without keeping them: a journal of empty lines costs nothing.
class TLineCursor {
  public:
    TLineCursor(std::string_view bytes, const TParsePoint& from, bool holdBackTail)
        : bytes_(bytes), at_(from.Offset), number_(from.LineNumber), holdBackTail_(holdBackTail) {}

    // The next line; false at the end, or at a last line without a break that is held back.
    bool Next(TLine& line) {
        if (at_ >= bytes_.size()) {
            return false;
        }
        const char* const begin = bytes_.data() + at_;
        const char* const end = bytes_.data() + bytes_.size();
        const char* p = begin;
        while (p != end && *p != '\r' && *p != '\n') {
            ++p;
        }
        if (p == end && holdBackTail_) {
            heldBack_ = true;
            return false;
        }
        line = {static_cast<std::uint32_t>(at_), static_cast<std::uint32_t>(p - begin), number_};
        // A UTF-8 byte order mark at a line's start is no text: a journal pasted into another
        // brings its own along.
        if (line.Length >= 3 && std::string_view(begin, 3) == "\xEF\xBB\xBF") {
            line.Offset += 3;
            line.Length -= 3;
        }
        if (p != end) {
            p += (*p == '\r' && p + 1 != end && p[1] == '\n') ? 2 : 1;
        }
        at_ = static_cast<std::size_t>(p - bytes_.data());
        ++number_;
        return true;
    }

    // The next line that is not empty; `before` is left just before it.
    bool NextNonEmpty(TLine& line, TLineCursor* before = nullptr) {
        for (;;) {
            if (before != nullptr) {
                *before = *this;
            }
            if (!Next(line)) {
                return false;
            }
            if (line.Length != 0) {
                return true;
            }
        }
    }

    std::string_view Text(const TLine& line) const {
        return bytes_.substr(line.Offset, line.Length);
    }
    TParsePoint Point() const { return {static_cast<std::uint32_t>(at_), number_, 0}; }
    bool AtEnd() const { return at_ >= bytes_.size() || heldBack_; }
    bool HeldBack() const { return heldBack_; }
    // The last line, held back.
    std::string_view Tail() const { return bytes_.substr(at_); }
    // Takes the held-back last line after all.
    void ReleaseTail() {
        holdBackTail_ = false;
        heldBack_ = false;
    }

  private:
    std::string_view bytes_;
    std::size_t at_;
    std::uint32_t number_;
    bool holdBackTail_;
    bool heldBack_ = false;
};

bool IsSeparator(std::string_view line, const record::TLabels& labels) {
    return line.empty() || line == labels.SeparatorLine;
}

// A student line is whatever follows a separator line, unless it is another separator or a
// result line: the trainer writes neither as a student line. A surname that begins like a
// result line ("Дата", "Оценка") is still one where the five result lines follow it.
bool IsStudentLine(std::string_view line, TLineCursor after, const record::TLabels& labels) {
    if (IsSeparator(line, labels)) {
        return false;
    }
    if (!record::IsResultLine(line, labels)) {
        return true;
    }
    std::string_view results[record::kResultLineCount];
    for (std::string_view& result : results) {
        TLine next;
        if (!after.NextNonEmpty(next)) {
            return false;
        }
        result = after.Text(next);
    }
    return record::MatchResultLines(results, labels).has_value();
}

void FillResult(TJournalRow& row, const record::TResultTexts& texts,
                const record::TLabels& labels) {
    row.Finished = true;
    row.Count = static_cast<std::int16_t>(record::ParseCount(texts.Count));
    row.Grade = static_cast<std::int8_t>(record::ParseGrade(texts.GradeLine, labels));
    if (texts.Count == labels.CountNotEvaluated && texts.GradeLine == labels.ResultPrefixes[1]) {
        row.DerivedResult = true;
        row.Count = 0;
        row.Grade = record::kLowestGrade;
    }
    row.Date = ParseDateText(texts.Date);
    row.DateOrigin = TDateOrigin::Written;
    row.StartSecond = ParseTimeText(texts.Start);
    row.EndSecond = ParseTimeText(texts.End);
    row.SortSecond = std::max(row.StartSecond, 0);
}

// The optional lines that follow a result record, each known by its whole shape.
void TakeOptionalLines(TJournalRow& row, TLineCursor& cursor, const record::TLabels& labels) {
    for (;;) {
        TLineCursor look = cursor;
        TLine line;
        if (!look.NextNonEmpty(line)) {
            return;
        }
        const auto questions = record::ParseQuestionsLine(look.Text(line), labels);
        if (!questions) {
            return;
        }
        row.Questions = {line.Offset, line.Length};
        row.QuestionCount = static_cast<std::int16_t>(questions->size());
        cursor = look;
    }
}

} // namespace

int TJournalRow::DurationSeconds() const {
    if (StartSecond < 0 || EndSecond < 0) {
        return -1;
    }
    return (EndSecond - StartSecond + kSecondsPerDay) % kSecondsPerDay;
}

namespace {

// Windows-1251 lower case for the Russian letters, ASCII as it is otherwise.
char LowerCp1251(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0xC0 && byte <= 0xDF) || (byte >= 'A' && byte <= 'Z')) {
        return static_cast<char>(byte + 0x20);
    }
    return byte == 0xA8 ? static_cast<char>(0xB8) : c;
}

bool EqualsIgnoringCase(std::string_view word, std::string_view lower) {
    return word.size() == lower.size() &&
           std::equal(word.begin(), word.end(), lower.begin(),
                      [](char a, char b) { return LowerCp1251(a) == b; });
}

bool HasDigit(std::string_view word) {
    return word.find_first_of("0123456789") != std::string_view::npos;
}

// Capital letters, at most three, as a group's faculty is written ("Ф", "ФК").
bool IsGroupLetters(std::string_view word) {
    return !word.empty() && word.size() <= 3 && std::all_of(word.begin(), word.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0xC0 && byte <= 0xDF) || byte == 0xA8 || (byte >= 'A' && byte <= 'Z');
    });
}

// The view from the first word's start to the last one's end, blanks between them kept.
std::string_view Span(std::string_view first, std::string_view last) {
    return {first.data(), static_cast<std::size_t>(last.data() + last.size() - first.data())};
}

// The words that end a patronymic of two words ("Рашид оглы"), in Windows-1251.
constexpr std::string_view kPatronymicEnds[] = {
    "\xEE\xE3\xEB\xFB", // оглы
    "\xEA\xFB\xE7\xFB", // кызы
    "\xE3\xFB\xE7\xFB", // гызы
    "\xF3\xEB\xFB",     // улы
    "\xF3\xF3\xEB\xF3", // уулу
};

} // namespace

std::optional<std::array<std::string_view, 4>> NameParts(std::string_view line) {
    constexpr std::size_t kMostWords = 6;
    std::array<std::string_view, kMostWords> words;
    std::size_t found = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (found == kMostWords) {
            return std::nullopt;
        }
        words[found++] = line.substr(at, end - at);
        at = end;
    }
    // Four words are the four fields, as the registration writes them.
    if (found == 4) {
        return std::array<std::string_view, 4>{words[0], words[1], words[2], words[3]};
    }
    if (found < 3 || !HasDigit(words[found - 1])) {
        return std::nullopt;
    }
    // The group: the last word, with a short word of letters before it when it is only digits
    // ("Ф 101").
    std::size_t nameWords = found - 1;
    std::string_view group = words[found - 1];
    const bool onlyDigits = group.find_first_not_of("0123456789") == std::string_view::npos;
    if (onlyDigits && nameWords >= 4 && IsGroupLetters(words[nameWords - 1])) {
        group = Span(words[nameWords - 1], group);
        --nameWords;
    }
    std::array<std::string_view, 4> parts{words[0], words[1], std::string_view(), group};
    if (nameWords == 2) {
        // No patronymic, as many foreign students write; a double blank is a field left empty,
        // which leaves unknown which one.
        const std::string_view names = Span(words[0], words[1]);
        return names.find("  ") == std::string_view::npos ? std::optional(parts) : std::nullopt;
    }
    const auto endsPatronymic = [&](std::string_view word) {
        return std::any_of(std::begin(kPatronymicEnds), std::end(kPatronymicEnds),
                           [&](std::string_view end) { return EqualsIgnoringCase(word, end); });
    };
    if (nameWords == 3) {
        // "Мамедов Рашид оглы": which word is the name is not told.
        if (endsPatronymic(words[2])) {
            return std::nullopt;
        }
        parts[2] = words[2];
        return parts;
    }
    if (nameWords != 4 || !endsPatronymic(words[3])) {
        return std::nullopt;
    }
    parts[2] = Span(words[2], words[3]);
    return parts;
}

TRowTexts TextsOf(const TJournalRow& row, std::string_view bytes) {
    TRowTexts texts;
    texts.StudentLine = row.StudentLine.In(bytes);
    if (row.Kind != TRowKind::Attempt) {
        return texts;
    }
    if (const auto parts = NameParts(texts.StudentLine)) {
        texts.HasNameParts = true;
        texts.Surname = (*parts)[0];
        texts.Name = (*parts)[1];
        texts.Patronymic = (*parts)[2];
        texts.Group = (*parts)[3];
    }
    if (!row.Finished) {
        return texts;
    }
    const record::TLabels& labels = record::TLabels::Windows1251();
    TLineCursor cursor(row.Result.In(bytes), {}, false);
    std::string_view lines[record::kResultLineCount];
    TLine line;
    for (std::string_view& text : lines) {
        if (cursor.NextNonEmpty(line)) {
            text = cursor.Text(line);
        }
    }
    if (const auto result = record::MatchResultLines(lines, labels)) {
        texts.CountText = result->Count;
        texts.GradeText = result->GradeLine;
        texts.DateText = result->Date;
        texts.StartText = result->Start;
        texts.EndText = result->End;
    }
    texts.QuestionsLine = row.Questions.In(bytes);
    return texts;
}

namespace {

// The result record after a student line, where it follows: its five lines, then the optional
// ones. True when it is being written (the file ends after some of its lines, all of them result
// lines) and `holdBack` asks to wait for the rest.
bool TakeResultRecord(TJournalRow& row, TLineCursor& cursor, const record::TLabels& labels,
                      bool holdBack) {
    TLineCursor look = cursor;
    std::string_view results[record::kResultLineCount];
    TLine first;
    TLine last;
    int read = 0; // result lines read
    bool allResultLines = true;
    for (; read < record::kResultLineCount; ++read) {
        if (!look.NextNonEmpty(last)) {
            break;
        }
        results[read] = look.Text(last);
        allResultLines = allResultLines && record::IsResultLine(results[read], labels);
        if (read == 0) {
            first = last;
        }
    }
    if (read == record::kResultLineCount) {
        if (const auto result = record::MatchResultLines(results, labels)) {
            FillResult(row, *result, labels);
            row.Result = {first.Offset, last.Offset + last.Length - first.Offset};
            cursor = look;
            TakeOptionalLines(row, cursor, labels);
        }
        return false;
    }
    return holdBack && read > 0 && allResultLines && look.AtEnd();
}

// At the end of the lines: a last line without its break is held back only where it may be a
// record being written, a separator or a line after an unfinished attempt. Any other line is no
// record's and is released, to be shown at once (true: read on).
bool ReleaseLastLine(TLineCursor& cursor, const std::vector<TJournalRow>& rows,
                     const record::TLabels& labels) {
    const bool afterUnfinished =
        !rows.empty() && rows.back().Kind == TRowKind::Attempt && !rows.back().Finished;
    if (cursor.HeldBack() && !IsSeparator(cursor.Tail(), labels) && !afterUnfinished) {
        cursor.ReleaseTail();
        return true;
    }
    return false;
}

// A line that belongs to no attempt joins the run of such lines just before it, or starts one.
void AddStrayLine(const TLine& line, TParsePoint here, const TParseOptions& options,
                  bool& strayRunOpen, TParseOutcome& outcome, std::vector<TJournalRow>& rows) {
    if (strayRunOpen && !rows.empty()) {
        TJournalRow& run = rows.back();
        run.LineCount = line.Number - run.LineNumber + 1;
        return;
    }
    here.Row = static_cast<std::uint32_t>(rows.size());
    outcome.Resume = here;
    TJournalRow& row = rows.emplace_back();
    row.Kind = TRowKind::StrayLines;
    row.Source = options.Source;
    row.LineNumber = line.Number;
    row.StudentLine = {line.Offset, line.Length};
    strayRunOpen = true;
}

} // namespace

TParseOutcome ParseJournalInto(std::string_view bytes, const TParsePoint& from,
                               const TParseOptions& options, std::vector<TJournalRow>& rows) {
    const record::TLabels& labels = record::TLabels::Windows1251();
    TLineCursor cursor(bytes, from, options.HoldBackUnfinishedTail);
    TParseOutcome outcome;
    outcome.Resume = from;
    outcome.Resume.Row = static_cast<std::uint32_t>(rows.size());
    bool strayRunOpen = false;
    for (;;) {
        TParsePoint here = cursor.Point();
        TLine line;
        if (!cursor.Next(line)) {
            if (ReleaseLastLine(cursor, rows, labels)) {
                continue;
            }
            break;
        }
        const std::string_view text = cursor.Text(line);
        if (IsSeparator(text, labels)) {
            TLineCursor look = cursor;
            TLineCursor beforeStudent = cursor;
            TLine student;
            const bool found = look.NextNonEmpty(student, &beforeStudent);
            if (found && IsStudentLine(look.Text(student), look, labels)) {
                here.Row = static_cast<std::uint32_t>(rows.size());
                outcome.Resume = here;
                TJournalRow& row = rows.emplace_back();
                row.Source = options.Source;
                row.LineNumber = line.Number;
                row.StudentLine = {student.Offset, student.Length};
                cursor = look;
                strayRunOpen = false;
                if (TakeResultRecord(row, cursor, labels, options.HoldBackUnfinishedTail)) {
                    outcome.HeldBack = true;
                    return outcome;
                }
                continue;
            }
            if (options.HoldBackUnfinishedTail && look.AtEnd()) {
                // The student line is being written.
                outcome.Resume = here;
                outcome.Resume.Row = static_cast<std::uint32_t>(rows.size());
                outcome.HeldBack = true;
                return outcome;
            }
            if (text.empty()) {
                // The empty lines up to the next line that is no student line are no data
                // either: go past them at once, so that a run of them costs one pass.
                cursor = found ? beforeStudent : look;
                continue;
            }
        }
        AddStrayLine(line, here, options, strayRunOpen, outcome, rows);
    }
    outcome.HeldBack = cursor.HeldBack();
    return outcome;
}

std::vector<TJournalRow> ParseJournal(std::string_view bytes, std::uint32_t source) {
    std::vector<TJournalRow> rows;
    TParseOptions options;
    options.Source = source;
    ParseJournalInto(bytes, {}, options, rows);
    return rows;
}

} // namespace reading
