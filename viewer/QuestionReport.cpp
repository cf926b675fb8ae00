/*
 * Turns question statistics into a table that can be shown, saved or printed. QuestionReportOf
 * gathers the clues and has the statistics built from the chosen journal rows, then passes them to
 * QuestionReport, which only formats: a title, a note and one row per question. Numeric cells
 * carry both their text and the value behind it.
 */
#include "viewer/QuestionReport.h"

#include "reading/CrosswordClues.h"

namespace viewer {
namespace {

// QString::number writes a point whatever the locale, so the replacement is reliable: 1.25 with
// two decimals becomes "1,25".
QString DecimalComma(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TReportTable QuestionReport(const reading::TQuestionStatistics& statistics,
                            const QString& filterText) {
    TReportTable table;
    table.Title = QStringLiteral("Статистика по вопросам");
    QStringList notes;
    if (statistics.Crosswords.empty()) {
        notes << QStringLiteral("Среди выбранных попыток нет записей по вопросам: их пишут "
                                "журналы кроссвордов из файлов, начиная с этой версии тренажёра");
    } else {
        notes << QStringLiteral("Сначала самые трудные вопросы");
    }
    // The filters follow the first note after a semicolon; with no filter the note stays a single
    // phrase.
    if (!filterText.isEmpty()) {
        notes << filterText;
    }
    table.Note = notes.join(QStringLiteral("; "));
    table.Headers = QStringList{QStringLiteral("Кроссворд"),       QStringLiteral("№"),
                                QStringLiteral("Вопрос"),          QStringLiteral("Попыток"),
                                QStringLiteral("Верно"),           QStringLiteral("Доля верных"),
                                QStringLiteral("Ошибок в среднем")};
    // Counted from zero, this is the column of the clues, the longest texts.
    table.WideColumn = 2;
    table.Widths = {{2, 2, 60}};
    // Rows keep the order of the statistics; nothing is sorted here, so the note about the hardest
    // questions coming first relies on that order.
    for (const reading::TQuestionStatistics::TCrossword& crossword : statistics.Crosswords) {
        const QString name = QString::fromStdString(crossword.Name);
        for (const reading::TQuestionStatistics::TQuestion& question : crossword.Questions) {
            const double share = question.RightShare();
            const double tries = question.MeanWrongTries();
            // The cells must stand in the order of Headers. The share is scaled by 100 for the
            // text only: 0.75 reads "75 %", while the cell's value stays 0.75 with the percent
            // style.
            table.Rows.push_back({
                {name},
                {QString::number(question.Number), question.Number},
                {question.Clue.empty() ? QStringLiteral("(нет файла кроссворда)")
                                       : QString::fromStdString(question.Clue)},
                {QString::number(question.Attempts), question.Attempts},
                {QString::number(question.Right), question.Right},
                {DecimalComma(share * 100, 0) + QStringLiteral(" %"), share,
                 TXlsxWorkbook::TStyle::Percent},
                {DecimalComma(tries, 1), tries, TXlsxWorkbook::TStyle::OneDecimal},
            });
        }
    }
    return table;
}

TReportTable QuestionReportOf(const reading::TJournalSet& journals, const std::vector<int>& rows,
                              const std::vector<std::string>& crosswordFiles,
                              const QString& filterText) {
    // The clues must be complete before the statistics are built, since the callback looks them up
    // by crossword name and question count. It holds this local object by reference, so it must
    // not be kept beyond this call.
    reading::TCrosswordClues clues;
    clues.FindBeside(journals);
    for (const std::string& file : crosswordFiles) {
        clues.AddFile(file);
    }
    return QuestionReport(
        reading::BuildQuestionStatistics(
            journals, rows,
            [&clues](const std::string& name, int count) { return clues.CluesOf(name, count); }),
        filterText);
}

} // namespace viewer
