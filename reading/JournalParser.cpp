#include "reading/JournalParser.h"

#include "journal/AttemptRecord.h"
#include "reading/ClockText.h"

namespace reading {
namespace {

namespace record = journal::record;

constexpr int kSecondsPerDay = 24 * 60 * 60;

// A student line is whatever follows a separator line, unless it is another separator or a
// result line: the trainer writes neither as a student line.
bool IsStudentLine(std::string_view line, const record::TLabels& labels) {
    return line != labels.SeparatorLine && !record::IsResultLine(line, labels);
}

// Fills the name parts when the line splits at blanks into exactly four words.
void SplitName(TJournalRow& row) {
    std::string_view words[4];
    int found = 0;
    const std::string_view line = row.StudentLine;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (found == 4) {
            return;
        }
        words[found++] = line.substr(at, end - at);
        at = end;
    }
    if (found != 4) {
        return;
    }
    row.HasNameParts = true;
    row.Surname = words[0];
    row.Name = words[1];
    row.Patronymic = words[2];
    row.Group = words[3];
}

void FillResult(TJournalRow& row, const record::TResultTexts& texts,
                const record::TLabels& labels) {
    row.Finished = true;
    row.CountText = texts.Count;
    row.GradeText = texts.GradeLine;
    row.DateText = texts.Date;
    row.StartText = texts.Start;
    row.EndText = texts.End;
    row.Count = record::ParseCount(row.CountText);
    row.Grade = record::ParseGrade(row.GradeText, labels);
    row.Date = ParseDateText(row.DateText);
    row.StartSecond = ParseTimeText(row.StartText);
    row.EndSecond = ParseTimeText(row.EndText);
    if (row.StartSecond >= 0 && row.EndSecond >= 0) {
        // An attempt that passes midnight ends on the next day.
        row.DurationSeconds = (row.EndSecond - row.StartSecond + kSecondsPerDay) % kSecondsPerDay;
    }
}

} // namespace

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
    rows.reserve(lines.size() / 7 + 1);
    const record::TLabels& labels = record::TLabels::Windows1251();
    std::size_t i = 0;
    while (i < lines.size()) {
        TJournalRow& row = rows.emplace_back();
        row.Source = source;
        row.LineNumber = static_cast<std::uint32_t>(i + 1);
        if (lines[i] == labels.SeparatorLine && i + 1 < lines.size() &&
            IsStudentLine(lines[i + 1], labels)) {
            row.StudentLine = lines[i + 1];
            SplitName(row);
            const auto result = i + 2 + record::kResultLineCount <= lines.size()
                                    ? record::MatchResultLines(&lines[i + 2], labels)
                                    : std::nullopt;
            if (result) {
                FillResult(row, *result, labels);
                i += 2 + record::kResultLineCount;
            } else {
                i += 2;
            }
        } else {
            row.Kind = TRowKind::StrayLine;
            row.StudentLine = lines[i];
            ++i;
        }
    }
    return rows;
}

} // namespace reading
