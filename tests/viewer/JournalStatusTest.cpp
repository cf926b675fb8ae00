/*
 * Builds journal sets in memory, without reading a file, and checks what TJournalStatus::Of makes
 * of them: an HTML entry per file, a one-line summary, the list of paths and a problem flag.
 */
#include "viewer/JournalStatus.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

// ErrorText, HeldBack and Encoding keep their defaults, which the status shows as a Windows-1251
// file read to its end; a test sets them afterwards for other cases.
reading::TJournalSource Source(const std::string& path, std::size_t attempts, std::size_t stray) {
    reading::TJournalSource source;
    source.Path = path;
    source.Attempts = attempts;
    source.StrayLines = stray;
    return source;
}

TEST(JournalStatus, NamesEachFileAndCountsThemAll) {
    reading::TJournalSet journals;
    journals.Sources.push_back(Source("/class/PC01/Reestr.dat", 3, 0));
    reading::TJournalSource growing = Source("/class/PC02/<Reestr>.dat", 2, 1);
    growing.HeldBack = true;
    growing.Encoding.Utf8Lines = 4;
    journals.Sources.push_back(growing);
    // The dropped repeat is reported but not subtracted: 3 + 2 attempts still give 5 in the line.
    journals.DuplicatesDropped = 1;

    const TJournalStatus status = TJournalStatus::Of(journals);
    EXPECT_EQ(status.FilesHtml.toStdString(),
              "Reestr.dat: Windows-1251, попыток 3<br>"
              "&lt;Reestr&gt;.dat: UTF-8, попыток 2, строк вне попыток 1, конец дописывается");
    EXPECT_EQ(status.Line.toStdString(),
              "Файлов: 2, попыток в них: 5, повторы из других файлов: 1, строк вне попыток: 1");
    // A held-back end and a stray line are mentioned, yet neither counts as a problem.
    EXPECT_FALSE(status.Problems);
    // Two paths, one newline: it separates the paths and does not end each one.
    EXPECT_EQ(status.Paths.count(QLatin1Char('\n')), 1);
}

TEST(JournalStatus, SaysWhichFilesWereNotRead) {
    reading::TJournalSet journals;
    journals.Sources.push_back(Source("/class/Reestr.dat", 1, 0));
    reading::TJournalSource missing = Source("/class/Reestr-PC09.dat", 0, 0);
    missing.ErrorText = "No such file <or> directory";
    journals.Sources.push_back(missing);

    const TJournalStatus status = TJournalStatus::Of(journals);
    EXPECT_TRUE(status.Problems);
    EXPECT_TRUE(status.FilesHtml.contains(
        QStringLiteral("Reestr-PC09.dat: <span style=\"color: #800000\">не прочитан: No such file "
                       "&lt;or&gt; directory</span>")));
    // The line is plain text, so the angle brackets stay unescaped, and it names the full path
    // where the HTML has only the file name.
    EXPECT_TRUE(status.Line.endsWith(
        QStringLiteral("; не прочитан /class/Reestr-PC09.dat: No such file <or> directory")));
}

TEST(JournalStatus, TellsHowToOpenWhenNothingIsOpen) {
    const TJournalStatus status = TJournalStatus::Of(reading::TJournalSet{});
    EXPECT_EQ(status.Line.toStdString(), "Журналы не открыты: Файл - Открыть журналы...");
    EXPECT_TRUE(status.FilesHtml.isEmpty());
    EXPECT_FALSE(status.Problems);
}

} // namespace
} // namespace viewer
