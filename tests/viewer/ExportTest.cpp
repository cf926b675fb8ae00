// The exports of the teacher's viewer, read back: the CSV byte for byte, the Excel workbook cell
// by cell, the command line without a display, the PDF.
#include "bench/SampleJournal.h"
#include "puzzle/CrosswordFile.h"
#include "reading/JournalLoader.h"
#include "text/Windows1251.h"
#include "viewer/AttemptFilterModel.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/ExportCommand.h"
#include "viewer/JournalExport.h"
#include "viewer/JournalReport.h"
#include "viewer/XlsxWorkbook.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "tests/support/InChild.h"
#include "tests/viewer/ViewerTestSupport.h"

namespace {

using viewer::TAttemptFilterModel;
using viewer::TAttemptTableModel;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two classroom journals, sorted as the table first shows them.
struct Fixture {
    Fixture() {
        model.Open({(kViewerData + "Reestr-PC01.dat").toStdString(),
                    (kViewerData + "Reestr-PC02.dat").toStdString()});
        selection.setSourceModel(&model);
        selection.sort(TAttemptTableModel::DateColumn, Qt::AscendingOrder);
    }
    TAttemptTableModel model;
    TAttemptFilterModel selection;
};

TEST(Export, CsvIsUtf8WithByteOrderMarkSemicolonsAndGuardedFormulas) {
    Fixture fixture;
    const QByteArray csv = viewer::CsvBytes(fixture.model, fixture.selection.SelectedRows());
    EXPECT_EQ(csv, ReadAll(kViewerData + "expected.csv"));
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF\xD0\xA4")); // BOM, "Ф"
}

// One cell of a sheet: its type ("n" number, "s" shared string), its value, its number format.
struct Cell {
    QString type;
    QString value;
    QString format;
};

QByteArray Unzip(const QString& archive, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

// The cells of one sheet of an .xlsx file, by reference ("A1"), strings resolved.
QMap<QString, Cell> ReadSheet(const QString& path, const QString& sheet) {
    QStringList strings;
    QXmlStreamReader shared(Unzip(path, QStringLiteral("xl/sharedStrings.xml")));
    while (shared.readNextStartElement() || !shared.atEnd()) {
        if (shared.isStartElement() && shared.name() == QStringLiteral("t")) {
            strings << shared.readElementText();
        } else {
            shared.readNext();
        }
    }
    QMap<QString, QString> formats;
    QStringList cellFormats;
    QXmlStreamReader styles(Unzip(path, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement() && styles.name() == QStringLiteral("numFmt")) {
            formats[styles.attributes().value("numFmtId").toString()] =
                styles.attributes().value("formatCode").toString();
        } else if (styles.name() == QStringLiteral("cellXfs")) {
            inCellXfs = styles.isStartElement();
        } else if (inCellXfs && styles.isStartElement() && styles.name() == QStringLiteral("xf")) {
            cellFormats << formats.value(styles.attributes().value("numFmtId").toString());
        }
    }
    QMap<QString, Cell> cells;
    QXmlStreamReader xml(Unzip(path, sheet));
    TCellPlaces places;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("row")) {
            places.Row(xml.attributes());
        }
        if (!xml.isStartElement() || xml.name() != QStringLiteral("c")) {
            continue;
        }
        Cell cell;
        const QString reference = places.Cell(xml.attributes());
        cell.type = xml.attributes().hasAttribute("t") ? xml.attributes().value("t").toString()
                                                       : QStringLiteral("n");
        cell.format = cellFormats.value(xml.attributes().value("s").toInt());
        while (xml.readNextStartElement()) {
            if (xml.name() == QStringLiteral("v")) {
                cell.value = xml.readElementText();
            } else {
                xml.skipCurrentElement();
            }
        }
        if (cell.type == QStringLiteral("s")) {
            cell.value = strings.value(cell.value.toInt());
        }
        cells[reference] = cell;
    }
    return cells;
}

// The workbook writer itself: a zip that unzip checks (every part's CRC), the content types
// first, every part well-formed XML, texts with XML's own characters and control characters
// kept, a skipped column referenced, and a sheet large enough to be compressed in many pieces
// read back whole.
TEST(Export, WorkbookIsAWholeZipOfWellFormedParts) {
    TempFolder folder;
    const QString path = InFolder(folder, "book.xlsx");
    viewer::TXlsxWorkbook book;
    viewer::TXlsxWorkbook::TSheetLook look;
    look.FrozenColumns = 2;
    look.AutoFilter = true;
    look.Widths = {{1, 1, 30}};
    book.BeginSheet("Лист 'один'", look);
    book.BeginRow();
    book.Text(0, "a<&>\"' b");
    book.Text(1, " пробел ");
    book.Text(3, std::string("x\x01y"));
    constexpr int kRows = 40000;
    for (int row = 2; row <= kRows; ++row) {
        book.BeginRow();
        book.Text(0, "строка " + std::to_string(row));
        book.Number(1, row / 7.0, viewer::TXlsxWorkbook::TStyle::TwoDecimals);
        book.Text(2, "Группа " + std::to_string(row % 5));
    }
    book.EndSheet();
    const std::string bytes = book.Finish();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();

    QProcess test;
    test.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
    ASSERT_TRUE(test.waitForFinished(30000));
    EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    ASSERT_TRUE(list.waitForFinished(30000));
    const QStringList parts =
        QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(parts.isEmpty());
    EXPECT_EQ(parts.first(), QStringLiteral("[Content_Types].xml"));
    for (const QString& part : parts) {
        // unzip takes a name as a pattern: "[[]" is a bracket.
        QXmlStreamReader xml(
            Unzip(path, QString(part).replace(QStringLiteral("["), QStringLiteral("[[]"))));
        while (!xml.atEnd()) {
            xml.readNext();
        }
        EXPECT_FALSE(xml.hasError())
            << part.toStdString() << ": " << xml.errorString().toStdString();
    }
    const QByteArray sheet = Unzip(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_GT(sheet.size(), 2 << 20); // more than one piece
    const QMap<QString, Cell> cells = ReadSheet(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(cells.value("A1").value, QStringLiteral("a<&>\"' b"));
    EXPECT_EQ(cells.value("B1").value, QStringLiteral(" пробел "));
    EXPECT_EQ(cells.value("D1").value, QStringLiteral("x_x0001_y"));
    EXPECT_FALSE(cells.contains("C1"));
    EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(kRows)).value,
              QStringLiteral("строка %1").arg(kRows));
    EXPECT_EQ(cells.value(QStringLiteral("B%1").arg(kRows)).format, QStringLiteral("0.00"));
    EXPECT_NEAR(cells.value(QStringLiteral("B%1").arg(kRows)).value.toDouble(), kRows / 7.0, 1e-12);
    EXPECT_EQ(cells.value(QStringLiteral("C%1").arg(kRows)).value, QStringLiteral("Группа 0"));
    EXPECT_TRUE(sheet.contains("<pane xSplit=\"2\" ySplit=\"1\""));
    const QByteArray workbook = Unzip(path, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbook.contains("'Лист ''один'''!$1:$1")) << workbook.toStdString();
}

TEST(Export, XlsxHoldsNumbersAsNumbersAndDatesAsDates) {
    Fixture fixture;
    TempFolder folder;
    const QString path = InFolder(folder, "Журнал.xlsx");
    viewer::WriteXlsx(path, fixture.model, fixture.selection.SelectedRows());
    const QMap<QString, Cell> cells = ReadSheet(path, QStringLiteral("xl/worksheets/sheet1.xml"));

    struct Expected {
        const char* reference;
        const char* type;
        QString value;
        const char* format;
    };
    const Expected expected[] = {
        {"A1", "s", QStringLiteral("Файл"), ""},
        {"M1", "s", QStringLiteral("Длительность"), ""},
        // Smith, written under US settings, comes first: 13 May 2013.
        {"A2", "s", QStringLiteral("Reestr-PC02.dat"), ""},
        {"B2", "n", QStringLiteral("8"), ""},
        {"C2", "s", QStringLiteral("Smith John Paul 101"), ""},
        {"G2", "s", QStringLiteral("101"), ""},
        {"H2", "n", QStringLiteral("7"), ""},
        {"I2", "n", QStringLiteral("3"), ""},
        {"J2", "n", QStringLiteral("41407"), "dd.mm.yyyy"},
        // 13:58:02 and 14:19:48 as fractions of a day; 21 min 46 s.
        {"K2", "n", QString::number(50282 / 86400.0, 'g', 17).left(8), "hh:mm:ss"},
        {"L2", "n", QString::number(51588 / 86400.0, 'g', 17).left(8), "hh:mm:ss"},
        {"M2", "n", QString::number(1306 / 86400.0, 'g', 17).left(8), "[h]:mm:ss"},
        {"D3", "s", QStringLiteral("Петрова"), ""},
        {"J4", "n", QStringLiteral("41408"), "dd.mm.yyyy"},
        // An unfinished attempt, at the date of the next attempt in its journal, marked as such.
        {"I5", "s", QStringLiteral("не завершена"), ""},
        {"J5", "s", QStringLiteral("≈ 15.05.2013"), ""},
        // A student line that looks like a formula stays a text.
        {"C6", "s", QStringLiteral("=1+1 Тест; \"Кавычки\" 102"), ""},
        // Closed before the first check: 0 right and grade 2, as numbers.
        {"H7", "n", QStringLiteral("0"), ""},
        {"I7", "n", QStringLiteral("2"), ""},
        {"C8", "s", QStringLiteral("записка"), ""},
        {"B8", "n", QStringLiteral("15"), ""},
    };
    for (const Expected& e : expected) {
        ASSERT_TRUE(cells.contains(e.reference)) << e.reference;
        const Cell& cell = cells[e.reference];
        EXPECT_EQ(cell.type.toStdString(), e.type) << e.reference;
        if (QString(e.type) == "n" && e.value.size() == 8) {
            EXPECT_EQ(cell.value.left(8).toStdString(), e.value.toStdString()) << e.reference;
        } else {
            EXPECT_EQ(cell.value.toStdString(), e.value.toStdString()) << e.reference;
        }
        EXPECT_EQ(cell.format.toStdString(), e.format) << e.reference;
    }
    EXPECT_FALSE(cells.contains(QStringLiteral("A9")));
    EXPECT_FALSE(cells.contains(QStringLiteral("D7"))) << "three words give no name parts";

    const QMap<QString, Cell> totals = ReadSheet(path, QStringLiteral("xl/worksheets/sheet2.xml"));
    EXPECT_EQ(totals[QStringLiteral("B1")].value, QStringLiteral("6")); // attempts
    EXPECT_EQ(totals[QStringLiteral("B2")].value, QStringLiteral("5")); // finished
    EXPECT_EQ(totals[QStringLiteral("B3")].value, QStringLiteral("3.2"));
    EXPECT_EQ(totals[QStringLiteral("B9")].value, QStringLiteral("1")); // one 5
}

// More attempts than a sheet holds go on to further sheets, each with its header; none is lost.
TEST(Export, XlsxBeyondASheetsRowsContinuesOnTheNextSheet) {
    Fixture fixture;
    TempFolder folder;
    const QString path = InFolder(folder, "Журнал.xlsx");
    const std::vector<int> rows = fixture.selection.SelectedRows();
    ASSERT_EQ(rows.size(), 7u);
    viewer::WriteXlsx(path, fixture.model, rows, 3);
    int written = 0;
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const QMap<QString, Cell> cells =
            ReadSheet(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
        EXPECT_EQ(cells[QStringLiteral("A1")].value, QStringLiteral("Файл")) << sheet;
        for (int row = 2; cells.contains(QStringLiteral("C%1").arg(row)); ++row) {
            ++written;
        }
    }
    EXPECT_EQ(written, 7);
    const QMap<QString, Cell> last = ReadSheet(path, QStringLiteral("xl/worksheets/sheet3.xml"));
    EXPECT_EQ(last[QStringLiteral("C2")].value, QStringLiteral("записка"));
    const QMap<QString, Cell> totals = ReadSheet(path, QStringLiteral("xl/worksheets/sheet4.xml"));
    EXPECT_EQ(totals[QStringLiteral("B1")].value, QStringLiteral("6")); // attempts
}

TEST(Export, CommandLineNeedsNoDisplay) {
    TempFolder folder;
    struct Case {
        QString output;
        int status;
    };
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);

    const QString csv = InFolder(folder, "out.csv");
    program.start(QStringLiteral(VITAMIN_JOURNAL),
                  {QStringLiteral("--export"), csv, kViewerData + "Reestr-PC01.dat",
                   kViewerData + "Reestr-PC02.dat"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(ReadAll(csv), ReadAll(kViewerData + "expected.csv"));

    // A journal that cannot be read: what could be read is written, and the status says so.
    const QString xlsx = InFolder(folder, "out.xlsx");
    program.start(QStringLiteral(VITAMIN_JOURNAL),
                  {QStringLiteral("--export"), xlsx, kViewerData + "Reestr-PC01.dat",
                   InFolder(folder, "missing.dat")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().contains("missing.dat"));
    EXPECT_EQ(
        ReadSheet(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"))[QStringLiteral("D2")].value,
        QStringLiteral("Петрова"));

    // Without journals named: every crossword's journal in the journals' folder.
    TempFolder home;
    ASSERT_TRUE(QDir().mkpath(InFolder(home, "Pelmoras")));
    ASSERT_TRUE(
        QFile::copy(kViewerData + "Reestr-PC01.dat", InFolder(home, "Pelmoras/Reestr.dat")));
    ASSERT_TRUE(
        QFile::copy(kViewerData + "Reestr-PC02.dat", InFolder(home, "Pelmoras/Гормоны.dat")));
    QProcessEnvironment atHome = environment;
    atHome.insert(QStringLiteral("HOME"), QString::fromStdString(home.Path()));
    program.setProcessEnvironment(atHome);
    const QString all = InFolder(folder, "all.csv");
    program.start(QStringLiteral(VITAMIN_JOURNAL), {QStringLiteral("--export"), all});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(ReadAll(all)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.filter(QStringLiteral(";Витамины")).size(), 4);
    EXPECT_EQ(lines.filter(QStringLiteral(";Гормоны")).size(), 4);
    program.setProcessEnvironment(environment);

    // An unknown ending writes nothing.
    const QString text = InFolder(folder, "out.txt");
    program.start(QStringLiteral(VITAMIN_JOURNAL),
                  {QStringLiteral("--export"), text, kViewerData + "Reestr-PC01.dat"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_FALSE(QFile::exists(text));
}

// The command line's filters choose as the window's do: by group, dates, crossword, computer.
// A class larger than the window sorts at once: the command line writes its rows by date and
// time too (the window works such a sort out beside itself).
TEST(Export, CommandLineWritesALargeClassByDate) {
    TempFolder folder;
    const std::string journal = folder / "Reestr.dat";
    constexpr int kAttempts = 60000;
    static_assert(kAttempts > TAttemptFilterModel::kRowsSortedAtOnce);
    std::ofstream(journal, std::ios::binary) << SampleJournal(kAttempts);
    const std::string csv = folder / "out.csv";
    ASSERT_EQ(viewer::RunExportCommand({"--export", csv, journal}), 0);
    const QStringList lines = QString::fromUtf8(ReadAll(QString::fromStdString(csv)))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kAttempts + 1);
    // "Дата" and "Начало" as one key: yyyymmdd hh:mm:ss.
    const auto moment = [](const QString& line) {
        const QStringList cells = line.split(QLatin1Char(';'));
        const QString date = cells.value(9);
        return date.mid(6, 4) + date.mid(3, 2) + date.left(2) + QLatin1Char(' ') +
               cells.value(10).rightJustified(8, QLatin1Char('0'));
    };
    int outOfOrder = 0;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        outOfOrder += moment(lines[i - 1]) > moment(lines[i]) ? 1 : 0;
    }
    EXPECT_EQ(outOfOrder, 0);
}

TEST(Export, CommandLineFiltersLikeTheWindow) {
    TempFolder folder;
    const QString csv = InFolder(folder, "out.csv");
    struct Case {
        QStringList options;
        int status;
        int rows;
        QString first; // the first student line exported
    };
    const Case cases[] = {
        // The line with a double blank splits into no group, so it is in none.
        {{"--group", "102"}, 0, 2, "Петрова Анна Сергеевна 102"},
        {{"--from", "14.05.2013", "--to", "14.05.2013"}, 0, 2, "Петрова Анна Сергеевна 102"},
        {{"--computer", "PC02", "--group", "101"}, 0, 1, "Smith John Paul 101"},
        {{"--crossword", "Антибиотики"}, 0, 0, ""},
        {{"--from", "31.02.2013"}, 2, 0, ""},
        {{"--to", "завтра"}, 2, 0, ""},
    };
    for (const Case& c : cases) {
        QFile::remove(csv);
        QProcess program;
        program.start(
            QStringLiteral(VITAMIN_JOURNAL),
            QStringList{QStringLiteral("--export"), csv} + c.options +
                QStringList{kViewerData + "Reestr-PC01.dat", kViewerData + "Reestr-PC02.dat"});
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), c.status) << c.options.join(' ').toStdString();
        if (c.status != 0) {
            EXPECT_FALSE(QFile::exists(csv));
            continue;
        }
        QStringList lines = QString::fromUtf8(ReadAll(csv)).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        EXPECT_EQ(lines.size() - 1, c.rows) << c.options.join(' ').toStdString();
        if (c.rows > 0) {
            EXPECT_EQ(lines[1].section(QLatin1Char(';'), 2, 2), c.first)
                << c.options.join(' ').toStdString();
        }
    }
}

// The grade sheet from the command line: students by group, best and last grade and attempts
// per crossword, the mean of the best; an attempt closed before any check counts as an attempt.
TEST(Export, CommandLineWritesTheGradeSheet) {
    TempFolder folder;
    const QString csv = InFolder(folder, "Ведомость.csv");
    QProcess program;
    program.start(QStringLiteral(VITAMIN_JOURNAL),
                  {QStringLiteral("--export"), csv, QStringLiteral("--sheet"),
                   QStringLiteral("grades"), kViewerData + "Reestr-PC01.dat",
                   kViewerData + "Reestr-PC02.dat"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(ReadAll(csv)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(ReadAll(csv).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(lines[0], QStringLiteral("Группа;Студент;Витамины: лучшая;Витамины: "
                                       "последняя;Витамины: попыток;Средняя лучших"));
    // Closed before any check: grade 2.
    EXPECT_TRUE(lines.contains(QStringLiteral(";Козлова  Мария 102;2;2;1;2,00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("101;Иванов Иван Иванович;4;4;1;4,00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("102;\"'=1+1 Тест; \"\"Кавычки\"\"\";2;2;1;2,00")))
        << lines.join('\n').toStdString();

    program.start(QStringLiteral(VITAMIN_JOURNAL),
                  {QStringLiteral("--export"), csv, QStringLiteral("--sheet"),
                   QStringLiteral("students"), kViewerData + "Reestr-PC01.dat"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 2);
}

// The question statistics from the command line: hardest first, with the clues of the crossword
// file named, in CSV and in Excel with shares as percentages.
TEST(Export, CommandLineWritesTheQuestionStatistics) {
    TempFolder folder;
    const auto attempt = [](const char* questions) {
        return std::string(" \r\nА Б В 101\r\nкол-во отвеченных 1\r\nОценка 2\r\n"
                           "Дата 14.05.2026\r\nВремя начала 9:00:00\r\nВремя окончания "
                           "9:10:00\r\n") +
               questions + "\r\n";
    };
    QFile journal(InFolder(folder, "small.dat"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    const std::string bytes = text::Utf8ToWindows1251(
        attempt("Вопросов 4: 1 верно; 2 неверно, ошибок 2; 3 верно; 4 без ответа") +
        attempt("Вопросов 4: 1 верно; 2 верно, ошибок 1; 3 без ответа; 4 верно"));
    journal.write(bytes.data(), static_cast<qint64>(bytes.size()));
    journal.close();
    const puzzle::TCrosswordDescription crossword =
        puzzle::ReadCrosswordFile(CROSSWORD_SOURCE_DIR "/tests/puzzle/data/small.ipuz");
    const auto clue = [&](int number) {
        return QString::fromStdString(crossword.Entries[static_cast<std::size_t>(number - 1)].Clue);
    };

    const QString csv = InFolder(folder, "Вопросы.csv");
    const QString xlsx = InFolder(folder, "Вопросы.xlsx");
    for (const QString& output : {csv, xlsx}) {
        QProcess program;
        program.start(QStringLiteral(VITAMIN_JOURNAL),
                      {QStringLiteral("--export"), output, QStringLiteral("--sheet"),
                       QStringLiteral("questions"), QStringLiteral("--crossword-file"),
                       QStringLiteral(CROSSWORD_SOURCE_DIR "/tests/puzzle/data/small.ipuz"),
                       QString::fromStdString(folder.Path())});
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }
    const QStringList lines = QString::fromUtf8(ReadAll(csv)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Кроссворд;№;Вопрос;Попыток;Верно;Доля верных;Ошибок в "
                                       "среднем"));
    // 2: one right in two, three wrong tries; 3 and 4: one right in two; 1: both right.
    EXPECT_EQ(lines[1], QStringLiteral("small;2;%1;2;1;0,5;1,5").arg(clue(2)));
    EXPECT_EQ(lines[2], QStringLiteral("small;3;%1;2;1;0,5;0").arg(clue(3)));
    EXPECT_EQ(lines[3], QStringLiteral("small;4;%1;2;1;0,5;0").arg(clue(4)));
    EXPECT_EQ(lines[4], QStringLiteral("small;1;%1;2;2;1;0").arg(clue(1)));

    const QMap<QString, Cell> cells = ReadSheet(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(cells.value("C2").value, clue(2));
    EXPECT_EQ(cells.value("F2").value, QStringLiteral("0.5"));
    EXPECT_EQ(cells.value("F2").format, QStringLiteral("0%"));
    EXPECT_EQ(cells.value("G2").type, QStringLiteral("n"));
    EXPECT_EQ(cells.value("G2").value, QStringLiteral("1.5"));
}

// What the command line is given, as a teacher's script or a file manager gives it: the status
// and the Russian message name what could not be read, and what could be read is exported.
TEST(Export, CommandLineNamesWhatItCannotReadAndFindsAnyFileName) {
    // Tests run as root, whom permissions do not stop: a folder is closed to the viewer by
    // taking those powers from it.
    const bool root = ::geteuid() == 0;
    if (root && QProcess::execute(QStringLiteral("capsh"),
                                  {QStringLiteral("--drop=cap_dac_override,cap_dac_read_search"),
                                   QStringLiteral("--"), QStringLiteral("-c"),
                                   QStringLiteral("exit 0")}) != 0) {
        GTEST_SKIP() << "capsh (libcap2-bin) is needed to close a folder to the root user";
    }
    const QString asViewer =
        root ? QStringLiteral(
                   "capsh --drop=cap_dac_override,cap_dac_read_search -- -c '\"$@\"' viewer ")
             : QString();
    const struct {
        const char* what;
        const char* prepare; // shell commands in the test's folder, setting $journals
        int status;
        const char* said;  // in the message, or nullptr for no message
        int exportedLines; // of the CSV, its header included
    } cases[] = {
        {"a subfolder that cannot be entered",
         "mkdir -p classes/closed && cp \"$data/Reestr-PC01.dat\" classes/ && "
         "cp \"$data/Reestr-PC02.dat\" classes/closed/ && chmod 000 classes/closed && "
         "journals=classes",
         1, "Не удалось прочитать \"classes/closed\": папку не удалось открыть: Отказано в доступе",
         5},
        // "Журнал.dat" in Windows-1251, as a file copied from a classroom computer is named.
        {"a file name in Windows-1251",
         "journals=$(printf '\\306\\363\\360\\355\\340\\353.dat') && "
         "cp \"$data/Reestr-PC01.dat\" \"$journals\"",
         0, nullptr, 5},
        {"a folder named like a journal", "mkdir X.dat && journals=X.dat", 1,
         "Не удалось прочитать \"X.dat\": в папке нет журналов (файлов .dat)", 1},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
        environment.insert(QStringLiteral("data"), kViewerData);
        environment.remove(QStringLiteral("DISPLAY"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(folder.Path()));
        program.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"),
                       QString::fromUtf8(c.prepare) + QStringLiteral(" && exec ") + asViewer +
                           QStringLiteral("\"$0\" --export out.csv \"$journals\""),
                       QStringLiteral(VITAMIN_JOURNAL)});
        ASSERT_TRUE(program.waitForFinished(30000)) << c.what;
        const QString said = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(program.exitCode(), c.status) << c.what << ": " << said.toStdString();
        if (c.said != nullptr) {
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.said)))
                << c.what << ": " << said.toStdString();
        } else {
            EXPECT_TRUE(said.isEmpty()) << c.what << ": " << said.toStdString();
        }
        EXPECT_EQ(ReadAll(InFolder(folder, "out.csv")).count('\n'), c.exportedLines) << c.what;
    }
}

TEST(Export, PdfOfTheSelectionIsWritten) {
    Fixture fixture;
    TempFolder folder;
    const QString path = InFolder(folder, "Журнал.pdf");
    QImage chart(200, 120, QImage::Format_RGB32);
    chart.fill(Qt::white);
    viewer::WritePdf(path, fixture.model, fixture.selection.SelectedRows(), chart);
    const QByteArray pdf = ReadAll(path);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/Type /Page"));
    // Into a folder that does not exist: a failure, not silence.
    EXPECT_THROW(viewer::WritePdf(InFolder(folder, "no/such.pdf"), fixture.model,
                                  fixture.selection.SelectedRows(), chart),
                 std::runtime_error);
}

// Under a file-size limit every export fails: the earlier file keeps its bytes, the program
// says which file and exits non-zero; the same for a PDF made in the window.
TEST(Export, AFailedExportKeepsTheEarlierFileAndSaysSo) {
    TempFolder folder;
    const QByteArray earlier = "earlier export\r\n";
    for (const char* name : {"out.csv", "out.xlsx"}) {
        const QString path = InFolder(folder, name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();
        QProcess program;
        // 512 bytes at most per file: the export is larger.
        program.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("ulimit -f 1; exec \"$0\" \"$@\""),
                       QStringLiteral(VITAMIN_JOURNAL), QStringLiteral("--export"), path,
                       kViewerData + "Reestr-PC01.dat", kViewerData + "Reestr-PC02.dat"});
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_NE(program.exitCode(), 0) << name;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).contains(name)) << name;
        EXPECT_EQ(ReadAll(path), earlier) << name;
    }

    Fixture fixture;
    const QString pdf = InFolder(folder, "Журнал.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    file.close();
    QImage chart(200, 120, QImage::Format_RGB32);
    chart.fill(Qt::white);
    const int status = InChild([&] {
        const rlimit fileSize{512, 512};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        try {
            viewer::WritePdf(pdf, fixture.model, fixture.selection.SelectedRows(), chart);
        } catch (const std::runtime_error& failure) {
            return QString::fromUtf8(failure.what()).contains("Журнал.pdf") ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(pdf), earlier);
}

} // namespace
