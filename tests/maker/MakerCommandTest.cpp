/*
 * Runs the built crossword maker as a separate process and checks what a user would see: exit
 * codes, messages, and the files left behind. Each test writes its word lists into a temporary
 * folder, starts the program through RunMaker with a chosen language, and reads the results back
 * from disk. The folder goes away when the test ends, so outputs must be read before that. The
 * worksheet test also needs poppler's pdftotext and pdftoppm on the path.
 */
#include "PharmacologyTerms.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// What one run left behind. An exitCode of -1 means that the program did not end normally, which
// keeps a crash apart from the program's own codes.
struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// fileSizeBlocks: a file-size limit in blocks of 512 bytes, 0 for none.
TRun RunMaker(const QStringList& arguments, const QString& language = "ru_RU.UTF-8",
              int fileSizeBlocks = 0) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL takes precedence over LANG and the other LC_ variables, so the language of the
    // machine running the tests does not leak into the messages.
    environment.insert("LC_ALL", language);
    environment.insert("LANG", language);
    // Without a display or a chosen Qt platform, the command has to manage on a machine with no
    // screen, whatever the tester's own session provides.
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    if (fileSizeBlocks > 0) {
        // The limit is set in a shell because ulimit applies to the process that calls it and is
        // inherited. After -c and the script, sh takes the next argument as $0, here the maker's
        // path, and the rest as $@, so file names with spaces arrive whole. The exec replaces the
        // shell, so the exit code seen is the maker's own.
        process.start(
            QStringLiteral("/bin/sh"),
            QStringList{QStringLiteral("-c"),
                        QStringLiteral("ulimit -f %1; exec \"$0\" \"$@\"").arg(fileSizeBlocks),
                        QStringLiteral(VITAMIN_CROSSWORD_MAKER)} +
                arguments);
    } else {
        process.start(QStringLiteral(VITAMIN_CROSSWORD_MAKER), arguments);
    }
    // Allows two minutes, since the search may be slow on a loaded machine.
    EXPECT_TRUE(process.waitForFinished(120000));
    return TRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
}

// The file is closed, and so flushed, when the QFile goes out of scope, before the caller starts a
// program that reads it.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray FifteenTermsCsv() {
    QByteArray csv = "Ответ;Вопрос\n";
    for (int i = 0; i < 15; ++i) {
        const QByteArray clue = QByteArray(maker::testing::PharmacologyTerms[i].clue);
        // The clue is quoted because a semicolon inside it would otherwise begin a new column.
        csv += QByteArray(maker::testing::PharmacologyTerms[i].answer) + ";\"" + clue + "\"\n";
    }
    return csv;
}

// Gives an empty array for a file that cannot be opened, so a missing file and an empty one look
// alike to the caller.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(MakerCommandTest, AllPlacedWritesTheCrosswordAndExitsZero) {
    QTemporaryDir folder;
    const QString list = WriteFile(folder, "Антибиотики.csv", FifteenTermsCsv());
    const QString output = folder.filePath("кроссворд.ipuz");
    const TRun run = RunMaker({"--layout", list, "--output", output, "--seed", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("кодировка UTF-8, разделитель точка с запятой, первая строка — "
                                 "заголовок"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Размещено слов: 15 из 15")) << run.out.toStdString();
    const nlohmann::json ipuz = nlohmann::json::parse(ReadAll(output).toStdString());
    // No title was passed, so it comes from the list's file name without the extension.
    EXPECT_EQ(ipuz["title"], "Антибиотики");
    // Together the two directions hold one clue for each of the 15 words.
    EXPECT_EQ(ipuz["clues"]["Across"].size() + ipuz["clues"]["Down"].size(), 15u);

    // The same seed gives the same file; another seed another variant.
    const QString again = folder.filePath("again.ipuz");
    const QString other = folder.filePath("other.ipuz");
    EXPECT_EQ(RunMaker({"--layout", list, "--output", again, "--seed", "3"}).exitCode, 0);
    EXPECT_EQ(RunMaker({"--layout", list, "--output", other, "--seed", "4"}).exitCode, 0);
    // Compared byte for byte, so anything that varies from run to run, such as the time of
    // writing, would break this.
    EXPECT_EQ(ReadAll(output), ReadAll(again));
    EXPECT_NE(ReadAll(output), ReadAll(other));
}

// A crossword or worksheet that cannot be written whole leaves the earlier file as it was, and
// the maker says which file and why, and exits non-zero.
TEST(MakerCommandTest, AFileThatCannotBeWrittenWholeKeepsTheEarlierOne) {
    QTemporaryDir folder;
    const QString list = WriteFile(folder, "Антибиотики.csv", FifteenTermsCsv());
    const QByteArray earlier = "earlier\r\n";
    const QString ipuz = WriteFile(folder, "кроссворд.ipuz", earlier);
    // One block is 512 bytes, less than the crossword needs. Passing the limit raises SIGXFSZ,
    // which ends a process by default, so exit code 2 with a message also shows that the maker
    // survives the signal and reports the failed write.
    TRun run = RunMaker({"--layout", list, "--output", ipuz}, "ru_RU.UTF-8", 1);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Не удалось записать файл «" + ipuz + "»: Файл слишком велик."))
        << run.err.toStdString();
    // The success line must not appear when nothing was saved.
    EXPECT_FALSE(run.out.contains("Размещено слов")) << run.out.toStdString();
    EXPECT_EQ(ReadAll(ipuz), earlier);

    // Room for the crossword, not for its worksheet.
    const QString pdf = WriteFile(folder, "лист.pdf", earlier);
    // 40 blocks are 20480 bytes for each file, not for both together. The first run left the
    // earlier crossword in place, so a change to it now comes from this run.
    run = RunMaker({"--layout", list, "--output", ipuz, "--pdf", pdf}, "ru_RU.UTF-8", 40);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("«" + pdf + "»")) << run.err.toStdString();
    EXPECT_NE(ReadAll(ipuz), earlier) << "the crossword itself fitted";
    EXPECT_EQ(ReadAll(pdf), earlier);
}

TEST(MakerCommandTest, ExitCodesAndMessages) {
    QTemporaryDir folder;
    const QString unplaceable =
        WriteFile(folder, "unplaceable.csv",
                  "ИНСУЛИН;Гормон поджелудочной железы\n"
                  "ЦИЛАСТАТИН;Ингибитор дегидропептидазы почек, сочетается с имипенемом\n"
                  "ЙОД;Галоген, спиртовой раствор которого применяют как антисептик\n");
    // Two faulty rows of different kinds, a digit in an answer and an empty clue; both must be
    // named in a single run.
    const QString refused = WriteFile(folder, "refused.csv",
                                      "ИНСУЛИН;Гормон поджелудочной железы\n"
                                      "B12;Цианокобаламин\n"
                                      "ГЕПАРИН;\n");
    const QString output = folder.filePath("out.ipuz");
    // One command line with its expected outcome. The errorLines are pieces that must occur
    // somewhere in the error output, not complete lines, and written tells whether the output file
    // must exist afterwards.
    struct TCase {
        const char* name;
        QStringList arguments;
        const char* language;
        int exitCode;
        QStringList errorLines;
        bool written;
    };
    // Exit code 1 stands for a list that was read but not fully placed, even when the partial
    // crossword is kept; 2 stands for input or arguments that were refused.
    const std::vector<TCase> cases = {
        {"SomeNotPlaced",
         {"--layout", unplaceable, "--output", output},
         "ru_RU.UTF-8",
         1,
         {"Не удалось разместить:", "строка 3: ЙОД", "Файл не записан"},
         false},
        {"SomeNotPlacedKeptWhenAsked",
         {"--layout", unplaceable, "--output", output, "--keep-partial"},
         "ru_RU.UTF-8",
         1,
         {"Не удалось разместить:", "строка 3: ЙОД"},
         true},
        {"RefusedRowsRussian",
         {"--layout", refused, "--output", output},
         "ru_RU.UTF-8",
         2,
         {"строка 2: в ответе «B12» есть цифра «1»", "строка 3: нет вопроса к ответу «ГЕПАРИН»"},
         false},
        {"RefusedRowsEnglish",
         {"--layout", refused, "--output", output},
         "C.UTF-8",
         2,
         {"line 2: answer \"B12\" has the digit \"1\"", "line 3: no clue for answer \"ГЕПАРИН\""},
         false},
        {"MissingList",
         {"--layout", folder.filePath("нет.csv"), "--output", output},
         "ru_RU.UTF-8",
         2,
         {"Не удалось открыть список", "Такого файла нет."},
         false},
        {"NoOutput", {"--layout", refused}, "ru_RU.UTF-8", 2, {"--output"}, false},
    };
    for (const TCase& c : cases) {
        // The cases share one output path and one of them writes it, so a file left over from it
        // would spoil the next case.
        QFile::remove(output);
        const TRun run = RunMaker(c.arguments, c.language);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err.toStdString();
        for (const QString& line : c.errorLines) {
            EXPECT_TRUE(run.err.contains(line)) << c.name << ": " << run.err.toStdString();
        }
        EXPECT_EQ(QFile::exists(output), c.written) << c.name;
    }
}

// The worksheet: rendered by poppler, its first page carries the clues and not the answers,
// the second the answers.
TEST(MakerCommandTest, PdfWorksheetRendersWithCluesAndKey) {
    QTemporaryDir folder;
    const QString list = WriteFile(folder, "list.csv", FifteenTermsCsv());
    const QString pdf = folder.filePath("лист.pdf");
    // Without --with-key the sheet alone: no page gives the answers away.
    const QString sheetOnly = folder.filePath("без ответов.pdf");
    ASSERT_EQ(
        RunMaker({"--layout", list, "--output", folder.filePath("s.ipuz"), "--pdf", sheetOnly})
            .exitCode,
        0);
    QProcess sheetText;
    // The final dash sends the text to standard output instead of a file.
    sheetText.start("pdftotext", {"-layout", sheetOnly, "-"});
    ASSERT_TRUE(sheetText.waitForFinished(30000));
    const QString onlySheet = QString::fromUtf8(sheetText.readAllStandardOutput());
    EXPECT_FALSE(onlySheet.contains("ЦЕФТРИАКСОН")) << onlySheet.toStdString();
    EXPECT_FALSE(onlySheet.contains("ответы"));
    // The two checks above would also hold for empty text; these labels show that the sheet was
    // really read.
    EXPECT_TRUE(onlySheet.contains("Фамилия, имя") && onlySheet.contains("Группа") &&
                onlySheet.contains("Дата"))
        << onlySheet.toStdString();

    const TRun run = RunMaker({"--layout", list, "--output", folder.filePath("k.ipuz"), "--pdf",
                               pdf, "--with-key", "--title", "Антибиотики"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    QProcess toText;
    toText.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(toText.waitForFinished(30000));
    // Pages end with a form feed; the answer key is the last page.
    QStringList pages = QString::fromUtf8(toText.readAllStandardOutput()).split(QChar('\f'));
    // The form feed after the last page leaves an empty piece: two pages split into three parts,
    // the third blank.
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    // Stops here if a page is missing, since takeLast must not be called on an empty list.
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages.size(), 2) << "15 clues and the grid fit one sheet";
    // Takes the key off the list, so what remains in pages is the sheet alone.
    const QString key = pages.takeLast();
    const QString sheet = pages.join("\n");
    EXPECT_TRUE(sheet.contains("Антибиотики")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("По горизонтали"));
    EXPECT_TRUE(sheet.contains("По вертикали"));
    EXPECT_TRUE(sheet.contains("Цефалоспорин III поколения"));
    EXPECT_FALSE(sheet.contains("ЦЕФТРИАКСОН"));
    EXPECT_TRUE(key.contains("Антибиотики — ответы")) << key.toStdString();
    EXPECT_TRUE(key.contains("ЦЕФТРИАКСОН"));
    EXPECT_FALSE(key.contains("Цефалоспорин III поколения"));

    QProcess render;
    // At 40 dots per inch the pages are small enough to go through pixel by pixel. The program
    // adds the page number and extension to the given prefix, which the pattern below relies on.
    render.start("pdftoppm", {"-r", "40", "-gray", "-png", pdf, folder.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0);
    const QStringList images =
        QDir(folder.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(images.size(), 2);
    for (const QString& name : images) {
        const QImage page(folder.filePath(name));
        ASSERT_FALSE(page.isNull());
        EXPECT_LT(page.width(), page.height()) << "portrait";
        int dark = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                // Grey runs from 0 for black to 255 for white, so this counts the pixels in the
                // darker half.
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        // A blank or nearly blank page stays below this count even though it renders without an
        // error.
        EXPECT_GT(dark, 2000) << name.toStdString() << " holds the grid and its text";
    }
}

} // namespace
