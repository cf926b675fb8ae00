/*
 * Turns the bytes of a journal into rows without dropping a line. SplitLines cuts the bytes into
 * views, and ParseJournal walks those views once: a separator and a student line open an attempt,
 * and five result lines right behind them finish it. Whatever fits no attempt becomes a stray row
 * of its own. The matching works on raw Windows-1251 bytes, and a count or grade that does not
 * parse gives -1 while the row keeps its text.
 */
#include "journal/JournalParser.h"

#include "journal/ClockText.h"

namespace journal {
namespace {

// The trainer's fixed texts, in Windows-1251.
constexpr std::string_view kSeparatorLine = " ";
constexpr std::string_view kCountPrefix = "\xEA\xEE\xEB-\xE2\xEE \xEE\xF2\xE2\xE5\xF7\xE5\xED\xED"
                                          "\xFB\xF5 "; // "кол-во отвеченных "
constexpr std::string_view kGradePrefix = "\xCE\xF6\xE5\xED\xEA\xE0"; // "Оценка"
constexpr std::string_view kDatePrefix = "\xC4\xE0\xF2\xE0 ";         // "Дата "
constexpr std::string_view kStartPrefix =
    "\xC2\xF0\xE5\xEC\xFF \xED\xE0\xF7\xE0\xEB\xE0 "; // "Время начала "
constexpr std::string_view kEndPrefix =
    "\xC2\xF0\xE5\xEC\xFF \xEE\xEA\xEE\xED\xF7\xE0\xED\xE8\xFF "; // "Время окончания "

// The order is that of the lines in a record: HasResultAt matches entry i against the i-th line,
// and FillResult takes the lines by the same positions.
constexpr std::string_view kResultPrefixes[] = {kCountPrefix, kGradePrefix, kDatePrefix,
                                                kStartPrefix, kEndPrefix};

constexpr int kSecondsPerDay = 24 * 60 * 60;

bool IsResultLine(std::string_view line) {
    for (std::string_view prefix : kResultPrefixes) {
        if (line.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// A student line is whatever follows a separator line, unless it is another separator or a
// result line: the trainer writes neither as a student line.
bool IsStudentLine(std::string_view line) {
    return line != kSeparatorLine && !IsResultLine(line);
}

// A count text of whole decimal digits from 0 to 10, as the trainer writes it.
int ParseCount(std::string_view text) {
    // Two digits at most keep the value below 100, so it cannot overflow; "007" is refused here,
    // while "07" passes and gives 7.
    if (text.empty() || text.size() > 2) {
        return -1;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    // "11" to "99" pass the digit loop and are turned away only here.
    return value <= 10 ? value : -1;
}

// "Оценка 2" to "Оценка 5".
int ParseGrade(std::string_view gradeLine) {
    // substr throws when the line is shorter than the prefix, so the line must already have
    // matched it in HasResultAt.
    const std::string_view rest = gradeLine.substr(kGradePrefix.size());
    if (rest.size() == 2 && rest[0] == ' ' && rest[1] >= '2' && rest[1] <= '5') {
        return rest[1] - '0';
    }
    return -1;
}

// Fills the name parts when the line splits at blanks into exactly four words.
void SplitName(TJournalRow& row) {
    std::string_view words[4];
    int found = 0;
    const std::string_view line = row.studentLine;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        // The last word has no blank after it: find gives npos, and the minimum turns that into
        // the line's end.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        // A fifth word ends the split before anything is written to the row, so no partial name is
        // left in it.
        if (found == 4) {
            return;
        }
        words[found++] = line.substr(at, end - at);
        at = end;
    }
    if (found != 4) {
        return;
    }
    row.hasNameParts = true;
    row.surname = words[0];
    row.name = words[1];
    row.patronymic = words[2];
    row.group = words[3];
}

// `lines` must point at five lines that HasResultAt has accepted; no prefix is checked again here.
void FillResult(TJournalRow& row, const std::string_view* lines) {
    row.finished = true;
    row.countText = lines[0].substr(kCountPrefix.size());
    row.gradeText = lines[1];
    row.dateText = lines[2].substr(kDatePrefix.size());
    row.startText = lines[3].substr(kStartPrefix.size());
    row.endText = lines[4].substr(kEndPrefix.size());
    row.count = ParseCount(row.countText);
    row.grade = ParseGrade(row.gradeText);
    row.date = ParseDateText(row.dateText);
    row.startSecond = ParseTimeText(row.startText);
    row.endSecond = ParseTimeText(row.endText);
    // Both times must have parsed, or the duration keeps its default. From 23:50:00 (85800) to
    // 00:10:00 (600) gives 600 - 85800 + 86400 = 1200; for times of the same day the remainder
    // takes the added day off again.
    if (row.startSecond >= 0 && row.endSecond >= 0) {
        // An attempt that passes midnight ends on the next day.
        row.durationSeconds = (row.endSecond - row.startSecond + kSecondsPerDay) % kSecondsPerDay;
    }
}

bool HasResultAt(const std::vector<std::string_view>& lines, std::size_t at) {
    // `at` equals the number of lines when the student line is the last one, so the length is
    // tested before any line is read.
    if (at + 5 > lines.size()) {
        return false;
    }
    for (std::size_t i = 0; i < 5; ++i) {
        if (!lines[at + i].starts_with(kResultPrefixes[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

// The views point into `bytes`, which must outlive them. An empty line between two breaks is kept,
// but a break at the very end adds no empty line after it.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    lines.reserve(bytes.size() / 16 + 1);
    const char* const end = bytes.data() + bytes.size();
    const char* start = bytes.data();
    for (const char* p = start; p != end; ++p) {
        if (*p != '\r' && *p != '\n') {
            continue;
        }
        lines.emplace_back(start, static_cast<std::size_t>(p - start));
        if (*p == '\r' && p + 1 != end && p[1] == '\n') {
            ++p;
        }
        start = p + 1;
    }
    if (start != end) {
        lines.emplace_back(start, static_cast<std::size_t>(end - start));
    }
    return lines;
}

std::vector<TJournalRow> ParseJournal(std::string_view bytes, std::uint32_t source) {
    const std::vector<std::string_view> lines = SplitLines(bytes);
    std::vector<TJournalRow> rows;
    // A finished attempt takes seven lines: separator, student line and five result lines.
    rows.reserve(lines.size() / 7 + 1);
    std::size_t i = 0;
    while (i < lines.size()) {
        TJournalRow& row = rows.emplace_back();
        row.source = source;
        row.lineNumber = static_cast<std::uint32_t>(i + 1);
        // Of two separators in a row the first becomes a stray row, and the second is tried again
        // as the start of an attempt.
        if (lines[i] == kSeparatorLine && i + 1 < lines.size() && IsStudentLine(lines[i + 1])) {
            row.studentLine = lines[i + 1];
            SplitName(row);
            // With fewer than five matching lines only the separator and the student line are used
            // up; a partial result is then read line by line as stray rows.
            if (HasResultAt(lines, i + 2)) {
                FillResult(row, &lines[i + 2]);
                i += 7;
            } else {
                i += 2;
            }
        } else {
            row.kind = TRowKind::StrayLine;
            row.studentLine = lines[i];
            ++i;
        }
    }
    return rows;
}

} // namespace journal
