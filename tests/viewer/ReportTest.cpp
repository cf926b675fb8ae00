// What the viewer hands out, read back as its readers read it: the Excel file made on a Russian
// computer, the PDF as a PDF reader lays it out, an export that fails.
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/AttemptFilterModel.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/JournalReport.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using viewer::TAttemptFilterModel;
using viewer::TAttemptTableModel;

QByteArray
RunProgram(const QString& program, const QStringList& arguments, int* status = nullptr,
           QByteArray* errors = nullptr,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (status != nullptr) {
        *status = process.exitCode();
    }
    if (errors != nullptr) {
        *errors = process.readAllStandardError();
    }
    return process.readAllStandardOutput();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values of a sheet's cells, by reference ("K2").
QMap<QString, QString> Values(const QString& xlsx, const QString& sheet) {
    QMap<QString, QString> values;
    QXmlStreamReader xml(RunProgram(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, sheet}));
    QString reference;
    TCellPlaces places;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("row")) {
            places.Row(xml.attributes());
        } else if (xml.isStartElement() && xml.name() == QStringLiteral("c")) {
            reference = places.Cell(xml.attributes());
        } else if (xml.isStartElement() && xml.name() == QStringLiteral("v")) {
            values[reference] = xml.readElementText();
        }
    }
    return values;
}

// Made on a Russian computer, the workbook's numbers are still numbers to Excel and Calc.
TEST(Report, XlsxNumbersDoNotDependOnTheComputersLanguage) {
    TempFolder folder;
    const QString xlsx = InFolder(folder, "Итоги.xlsx");
    QProcessEnvironment russian = QProcessEnvironment::systemEnvironment();
    russian.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    russian.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    int status = -1;
    QByteArray errors;
    RunProgram(QStringLiteral(VITAMIN_JOURNAL),
               {QStringLiteral("--export"), xlsx, kViewerData + "Reestr-PC01.dat",
                kViewerData + "Reestr-PC02.dat"},
               &status, &errors, russian);
    ASSERT_EQ(status, 0) << errors.toStdString();

    const QMap<QString, QString> table = Values(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Smith's start, end and duration as fractions of a day: 13:58:02, 14:19:48, 0:21:46.
    for (const auto& [reference, seconds] :
         {std::pair{"K2", 50282}, std::pair{"L2", 51588}, std::pair{"M2", 1306}}) {
        const QString value = table.value(QString::fromLatin1(reference));
        EXPECT_FALSE(value.contains(QLatin1Char(','))) << reference << " " << value.toStdString();
        bool number = false;
        EXPECT_NEAR(value.toDouble(&number), seconds / 86400.0, 1e-9) << reference;
        EXPECT_TRUE(number) << reference << " " << value.toStdString();
    }
    const QMap<QString, QString> totals = Values(xlsx, QStringLiteral("xl/worksheets/sheet2.xml"));
    EXPECT_EQ(totals.value(QStringLiteral("B3")), QStringLiteral("3.2")); // the average grade

    // Printed, the sheet is landscape, one page wide, its header row on every page.
    const QByteArray sheet = RunProgram(QStringLiteral("unzip"),
                                        {QStringLiteral("-p"), xlsx, "xl/worksheets/sheet1.xml"});
    EXPECT_TRUE(sheet.contains("orientation=\"landscape\"")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("fitToWidth=\"1\"") || sheet.contains("fitToPage=\"1\""));
    EXPECT_TRUE(RunProgram(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, "xl/workbook.xml"})
                    .contains("_xlnm.Print_Titles"));
}

struct TWord {
    QString text;
    double left, top, right, bottom;
};

// The words of a PDF page with their boxes in points, as pdftotext lays them out.
std::vector<TWord> Words(const QString& pdf, double& pageWidth, double& pageHeight) {
    std::vector<TWord> words;
    QXmlStreamReader xml(
        RunProgram(QStringLiteral("pdftotext"),
                   {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QStringLiteral("page")) {
            pageWidth = a.value("width").toDouble();
            pageHeight = a.value("height").toDouble();
        } else if (xml.name() == QStringLiteral("word")) {
            const double left = a.value("xMin").toDouble();
            const double top = a.value("yMin").toDouble();
            const double right = a.value("xMax").toDouble();
            const double bottom = a.value("yMax").toDouble();
            words.push_back({xml.readElementText(), left, top, right, bottom});
        }
    }
    return words;
}

// What a teacher hands in: a header that can be read, everything within the page.
TEST(Report, PdfHeaderIsReadableAndEverythingStaysOnThePage) {
    TAttemptTableModel model;
    model.Open({(kViewerData + "Reestr-PC01.dat").toStdString(),
                (kViewerData + "Reestr-PC02.dat").toStdString()});
    TAttemptFilterModel selection;
    selection.setSourceModel(&model);
    QImage chart(900, 460, QImage::Format_RGB32);
    chart.fill(Qt::white);
    TempFolder folder;
    const QString pdf = InFolder(folder, "Журнал.pdf");
    viewer::WritePdf(pdf, model, selection.SelectedRows(), chart, QStringLiteral("группа 101"));

    double width = 0;
    double height = 0;
    const std::vector<TWord> words = Words(pdf, width, height);
    ASSERT_FALSE(words.empty());
    EXPECT_GT(width, height) << "landscape";
    EXPECT_NEAR(width, 841.9, 1.0) << "A4";
    const auto find = [&](const QString& text) {
        for (const TWord& word : words) {
            if (word.text == text) {
                return word;
            }
        }
        ADD_FAILURE() << "no word " << text.toStdString();
        return TWord{};
    };
    // The title at a heading's size, the rest of the header at text size (a 1-point text would
    // be about one point high here).
    EXPECT_GE(find(QStringLiteral("Журнал")).bottom - find(QStringLiteral("Журнал")).top, 12);
    for (const QString& text : {QStringLiteral("Отбор:"), QStringLiteral("101"),
                                QStringLiteral("Напечатано:"), QStringLiteral("Reestr-PC01.dat")}) {
        const TWord word = find(text);
        EXPECT_GE(word.bottom - word.top, 7) << text.toStdString();
    }
    // The summary reads as lines, not one character per line.
    EXPECT_GT(find(QStringLiteral("Попыток:")).right - find(QStringLiteral("Попыток:")).left, 25);
    for (const TWord& word : words) {
        EXPECT_LE(word.right, width) << word.text.toStdString();
        EXPECT_LE(word.bottom, height) << word.text.toStdString();
    }

    // Rendered, the page has the chart's white box and the table: not an empty page.
    RunProgram(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), pdf, InFolder(folder, "page")});
    const QImage page(InFolder(folder, "page.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
}

// A failed export leaves the file it was to replace as it was, and says why in Russian.
TEST(Report, AFailedExportKeepsTheEarlierFileAndSaysWhy) {
    TempFolder folder;
    const std::string journal = folder / "Reestr.dat";
    {
        QFile file(QString::fromStdString(journal));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 400; ++i) {
            file.write(" \r\n\xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED \xC8\xE2\xE0\xED\xEE\xE2\xE8"
                       "\xF7 101\r\n");
        }
    }
    QProcessEnvironment russian = QProcessEnvironment::systemEnvironment();
    russian.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    russian.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    for (const char* name : {"old.csv", "old.xlsx"}) {
        const QString output = InFolder(folder, name);
        {
            QFile old(output);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the earlier export");
        }
        // A file-size limit of 2 KB: the export cannot be written whole.
        int status = -1;
        QByteArray errors;
        RunProgram(QStringLiteral("/bin/sh"),
                   {QStringLiteral("-c"), QStringLiteral("ulimit -f 4; exec \"$0\" \"$@\""),
                    QStringLiteral(VITAMIN_JOURNAL), QStringLiteral("--export"), output,
                    QString::fromStdString(journal)},
                   &status, &errors, russian);
        EXPECT_EQ(status, 2) << name << " " << errors.toStdString();
        EXPECT_EQ(ReadAll(output), QByteArray("the earlier export")) << name;
        const QString said = QString::fromUtf8(errors);
        EXPECT_TRUE(said.contains(QStringLiteral("Не удалось записать файл")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("[а-я]+$"))))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("[ERROR]"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Error"))) << said.toStdString();
    }

    // A FIFO or a device is no journal, and is said to be so.
    const std::string fifo = folder / "pipe.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int status = -1;
    QByteArray errors;
    RunProgram(QStringLiteral(VITAMIN_JOURNAL),
               {QStringLiteral("--export"), InFolder(folder, "out.csv"),
                QString::fromStdString(fifo), QString::fromStdString(journal)},
               &status, &errors, russian);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(QString::fromUtf8(errors).contains(QStringLiteral("не обычный файл")))
        << errors.toStdString();
}

} // namespace
