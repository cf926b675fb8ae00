/*
 * Turns a set of journals into texts ready to be shown. TJournalStatus::Of goes through the
 * sources once: FileLine describes each in rich text, the counts are added up, and the sources
 * with an error text are gathered for the status line and the Problems flag.
 */
#include "viewer/JournalStatus.h"

#include "toolkit/SystemPaths.h"

#include <QFileInfo>
#include <QStringList>

namespace viewer {
namespace {

// An error text ends the line early, so the encoding and the counts appear only for a file that
// was read. Names and errors are escaped because the result is rich text.
QString FileLine(const reading::TJournalSource& source) {
    QString line = QStringLiteral("%1: ").arg(
        QFileInfo(toolkit::ScreenPath(source.Path)).fileName().toHtmlEscaped());
    if (!source.ErrorText.empty()) {
        return line + QStringLiteral("<span style=\"color: #800000\">не прочитан: %1</span>")
                          .arg(QString::fromStdString(source.ErrorText).toHtmlEscaped());
    }
    line += QStringLiteral("%1, попыток %2")
                .arg(QString::fromStdString(source.Encoding.Name()))
                .arg(source.Attempts);
    // The extras show only when they apply: 30 attempts and 2 stray lines end in "попыток 30,
    // строк вне попыток 2".
    if (source.StrayLines > 0) {
        line += QStringLiteral(", строк вне попыток %1").arg(source.StrayLines);
    }
    if (source.HeldBack) {
        line += QStringLiteral(", конец дописывается");
    }
    return line;
}

} // namespace

TJournalStatus TJournalStatus::Of(const reading::TJournalSet& journals) {
    TJournalStatus status;
    QStringList files;
    QStringList paths;
    QStringList problems;
    std::size_t attempts = 0;
    std::size_t stray = 0;
    for (const reading::TJournalSource& source : journals.Sources) {
        files << FileLine(source);
        paths << toolkit::ScreenPath(source.Path);
        // Sums of what each file holds. The duplicates dropped are shown beside this total and are
        // not subtracted from it.
        attempts += source.Attempts;
        stray += source.StrayLines;
        if (!source.ErrorText.empty()) {
            problems << QStringLiteral("не прочитан %1: %2")
                            .arg(toolkit::ScreenPath(source.Path),
                                 QString::fromStdString(source.ErrorText));
        }
    }
    status.FilesHtml = files.join(QStringLiteral("<br>"));
    status.Paths = paths.join(QLatin1Char('\n'));
    status.Line = journals.Sources.empty()
                      ? QStringLiteral("Журналы не открыты: Файл - Открыть журналы...")
                      : QStringLiteral("Файлов: %1, попыток в них: %2, повторы из других файлов: "
                                       "%3, строк вне попыток: %4")
                            .arg(journals.Sources.size())
                            .arg(attempts)
                            .arg(journals.DuplicatesDropped)
                            .arg(stray);
    // With no sources the loop finds no problems, so the invitation to open journals stands alone.
    if (!problems.isEmpty()) {
        status.Line += QStringLiteral("; ") + problems.join(QStringLiteral("; "));
    }
    status.Problems = !problems.isEmpty();
    return status;
}

} // namespace viewer
