// The order of the teacher's table by each column, worked out from packed keys, against a plain
// comparison of the rows' values: texts that share their first eight letters, Ё, any case,
// values left unknown, equal values and files named alike.
#include "viewer/RowOrder.h"

#include "reading/TextOrder.h"
#include "text/Windows1251.h"
#include "viewer/AttemptTableModel.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "tests/viewer/ViewerTestSupport.h"

namespace {

using viewer::TAttemptTableModel;

// Nothing is checked here, so a caller can pass a date like "xx.05.2013" or a start like "ab" and
// it lands in the journal as written. The leading line with a single space opens the attempt.
std::string Record(const std::string& student, int count, int grade, const std::string& date,
                   const std::string& start, const std::string& end) {
    return " \r\n" + student + "\r\nкол-во отвеченных " + std::to_string(count) + "\r\nОценка " +
           std::to_string(grade) + "\r\nДата " + date + "\r\nВремя начала " + start +
           "\r\nВремя окончания " + end + "\r\n";
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// test opens it for reading. Binary mode keeps each \r\n as given.
void WriteJournal(const std::string& path, const std::string& utf8) {
    std::ofstream(path, std::ios::binary) << text::Utf8ToWindows1251(utf8);
}

// A plain comparison of two rows by a column: negative, zero or positive; rows without a value
// there are told by `known`.
struct TValue {
    // False takes the row out of the comparison by value: it belongs after the rows that have one,
    // in either order.
    bool Known = true;
    std::string Text;
    // Decides between equal texts, and is the whole key where Text stays empty.
    long long Number = 0;
    long long Then = 0;
};

TValue ValueOf(const reading::TJournalSet& journals, std::size_t i, int column) {
    const reading::TJournalRow& row = journals.Row(i);
    const reading::TRowTexts texts = journals.Texts(i);
    // Widened before multiplying, since a day number above 24855 times 86400 no longer fits in 32
    // bits.
    const long long moment = static_cast<long long>(row.Date.DayNumber()) * 86400 + row.SortSecond;
    // A negative number stands for an unknown value, while 0 is known: a count of 0 sorts among
    // the counts, -1 goes after them.
    const auto number = [](int value) { return TValue{value >= 0, {}, value, 0}; };
    switch (column) {
    // The folder is left out, so two files named Reestr.dat tie on the text and the line number
    // decides, mixing their rows.
    case TAttemptTableModel::FileColumn:
        return {true,
                QFileInfo(QString::fromStdString(journals.Sources[row.Source].Path))
                    .fileName()
                    .toLower()
                    .toStdString(),
                row.LineNumber, 0};
    case TAttemptTableModel::LineColumn:
        return {true, {}, row.LineNumber, 0};
    case TAttemptTableModel::CrosswordColumn:
        return {
            true,
            QString::fromStdString(journals.Sources[row.Source].Crossword).toLower().toStdString(),
            moment, 0};
    case TAttemptTableModel::ComputerColumn:
        return {
            true,
            QString::fromStdString(journals.Sources[row.Source].Computer).toLower().toStdString(),
            moment, 0};
    case TAttemptTableModel::CountColumn:
        return number(row.Count);
    case TAttemptTableModel::GradeColumn:
        return number(row.Grade);
    // The moment includes the time, so attempts of one day are further ordered within it.
    case TAttemptTableModel::DateColumn:
        return {row.Date.Valid(), {}, moment, 0};
    case TAttemptTableModel::StartColumn:
        return number(row.StartSecond);
    case TAttemptTableModel::EndColumn:
        return number(row.EndSecond);
    case TAttemptTableModel::DurationColumn:
        return number(row.DurationSeconds());
    case TAttemptTableModel::StudentColumn:
        return {true, std::string(texts.StudentLine), 0, 0};
    case TAttemptTableModel::SurnameColumn:
        return {texts.HasNameParts, std::string(texts.Surname), 0, 0};
    case TAttemptTableModel::NameColumn:
        return {texts.HasNameParts, std::string(texts.Name), 0, 0};
    case TAttemptTableModel::PatronymicColumn:
        return {texts.HasNameParts, std::string(texts.Patronymic), 0, 0};
    // Serves the group column, but a new column without its own case would also land here and be
    // checked as a group.
    default:
        return {texts.HasNameParts, std::string(texts.Group), 0, 0};
    }
}

// Text goes first, then Number. Only the sign of the result means anything, as the text comparison
// may return any magnitude.
int Compare(const TValue& a, const TValue& b, bool names) {
    // Names of files, crosswords and computers were lowered by Qt; journal texts are compared
    // as the teacher reads them.
    const int text = names ? a.Text.compare(b.Text) : reading::CompareText(a.Text, b.Text);
    if (text != 0) {
        return text;
    }
    // Compared rather than subtracted, because a long long difference could be cut when returned
    // as int.
    return a.Number < b.Number ? -1 : (a.Number > b.Number ? 1 : 0);
}

TEST(RowOrder, EveryColumnInBothOrdersAsAPlainComparisonHasIt) {
    TempFolder folder;
    const std::string journals = folder / "journals";
    // The folders differ in case on purpose: byte by byte "PC02" precedes "pc01", but lowered,
    // "pc01" comes first.
    std::filesystem::create_directories(journals + "/PC02");
    std::filesystem::create_directories(journals + "/pc01");
    // The two long surnames part only at their eighteenth letter, so a key of the first eight
    // letters can't tell them apart.
    WriteJournal(
        journals + "/PC02/Reestr.dat",
        Record("Константинопольская Анна Ивановна 101", 8, 4, "14.05.2013", "10:02:15",
               "10:19:48") +
            Record("Ёлкина Вера Петровна 102", 10, 5, "14.05.2013", "9:05:00",
                   "9:20:30") +
            " \r\nпросто строка\r\n" + // unfinished, and no name parts
            Record("Константинопольский Иван Ильич 101", 8, 4, "13.05.2013", "23:50:00",
                   "0:10:00") +
            "строка вне попыток\r\n" +
            Record("Елкина Вера Петровна 102", 6, 2, "15.05.2013", "11:00:00", "11:12:00"));
    // Repeats times, counts and grades of the first file to give ties across files, and adds
    // surnames in lower and upper case, a date and a start that are not numbers, and an attempt
    // that ends after two names.
    WriteJournal(journals + "/pc01/Reestr.dat",
                 Record("елкин Олег Петрович 101", 10, 5, "14.05.2013", "10:02:15", "10:19:48") +
                     Record("Zed Ann Ivanovna 101", 7, 3, "xx.05.2013", "ab", "10:00:00") +
                     Record("КОНСТАНТИНОПОЛЬСКИЙ Иван Ильич 101", 8, 4, "13.05.2013", "23:50:00",
                            "0:10:00") +
                     " \r\nЕлкина Вера\r\n");
    TAttemptTableModel table;
    table.Open({journals});
    const reading::TJournalSet& set = table.Journals();
    // Seven full records and two unfinished ones. With too few rows the loops below would have few
    // pairs to compare and pass without proving much.
    ASSERT_GE(set.RowCount(), 9u);

    for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
        // Must match the columns whose text ValueOf lowers; otherwise Compare would use the wrong
        // text rule.
        const bool names = column == TAttemptTableModel::FileColumn ||
                           column == TAttemptTableModel::CrosswordColumn ||
                           column == TAttemptTableModel::ComputerColumn;
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const std::vector<int> rows = viewer::RowOrder(set, column, order);
            std::vector<int> sorted = rows;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> all(set.RowCount());
            std::iota(all.begin(), all.end(), 0);
            // Sorted, the result must be 0, 1, 2 and so on: {2, 0, 0} becomes {0, 0, 2} and fails.
            // Stopping here also keeps bad indexes from reaching ValueOf.
            ASSERT_EQ(sorted, all) << "column " << column << ": not every row once";
            // Neighbours are enough: if each pair is in order, so is the whole list.
            for (std::size_t i = 1; i < rows.size(); ++i) {
                const TValue a = ValueOf(set, static_cast<std::size_t>(rows[i - 1]), column);
                const TValue b = ValueOf(set, static_cast<std::size_t>(rows[i]), column);
                const std::string where = "column " + std::to_string(column) + ", order " +
                                          std::to_string(order) + ", place " + std::to_string(i);
                // Checked before the sort order is considered, so descending doesn't bring unknown
                // values to the top. Their placeholder numbers are not compared with real ones.
                if (a.Known != b.Known) {
                    EXPECT_TRUE(a.Known) << where << ": a row without a value before one with it";
                    continue;
                }
                const int compared = Compare(a, b, names);
                EXPECT_TRUE(order == Qt::AscendingOrder ? compared <= 0 : compared >= 0) << where;
                // Ties keep ascending row numbers in descending order too, so that order is not
                // simply the ascending one reversed: equal rows 3 and 5 stay 3, 5 both ways.
                if (compared == 0) {
                    EXPECT_LT(rows[i - 1], rows[i]) << where << ": equal rows out of their order";
                }
            }
        }
    }
}

// Asked to stop, it stops.
TEST(RowOrder, StopsWhenAsked) {
    TempFolder folder;
    std::string journal;
    for (int i = 0; i < 70000; ++i) {
        // The remainder gives 977 surnames, each shared by 71 or 72 rows, so the column has both
        // different and equal keys.
        journal += Record("Иванов" + std::to_string(i % 977) + " Иван Иванович 101", i % 11, 3,
                          "14.05.2013", "10:02:15", "10:19:48");
    }
    WriteJournal(folder / "Reestr.dat", journal);
    TAttemptTableModel table;
    table.Open({folder / "Reestr.dat"});
    // Set before the call, so the outcome doesn't hang on timing between threads.
    const std::atomic<bool> stop{true};
    // Cancelling is reported by an exception, so a caller can't mistake a partial order for a
    // finished one.
    EXPECT_THROW(viewer::RowOrder(table.Journals(), TAttemptTableModel::SurnameColumn,
                                  Qt::AscendingOrder, &stop),
                 viewer::TOrderCancelled);
}

} // namespace
