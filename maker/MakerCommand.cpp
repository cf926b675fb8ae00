/*
 * Makes a crossword from a word list named on the command line. RunMakerCommand parses the
 * arguments, reads and checks the list, lays the answers out, and writes the ipuz file and, if
 * asked, a PDF worksheet; a stage that fails ends the run. Results go to stdout and complaints to
 * stderr, and the system language picks between Russian and English wording. The return value
 * tells full success, unplaced words and failure apart.
 */
#include "maker/MakerCommand.h"

#include "maker/FileErrorText.h"
#include "maker/Worksheet.h"
#include "maker/core/CrosswordDraft.h"
#include "maker/core/IpuzWriter.h"
#include "maker/core/LayoutSearch.h"
#include "maker/core/ProblemText.h"
#include "maker/core/WordListReader.h"
#include "maker/core/WorkbookListReader.h"
#include "text/Utf8.h"
#include "toolkit/ConsoleOutput.h"
#include "toolkit/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <exception>
#include <optional>

namespace maker {

namespace {

// The values RunMakerCommand returns. SomeNotPlaced covers both a refused file and a partial one
// written with --keep-partial, so a caller must not take it as proof that a file was written.
constexpr int AllPlaced = 0;
constexpr int SomeNotPlaced = 1;
constexpr int Failed = 2;

void Print(std::FILE* stream, const QString& text) {
    toolkit::WriteLine(stream, text);
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

struct TArguments {
    QString list;
    QString output;
    QString title;
    QString author;
    QString pdf;
    // The fixed default makes runs without --seed repeatable.
    std::uint64_t seed = 1;
    bool keepPartial = false;
    bool withKey = false;
};

// Options may come in any order, and the last value wins when one is repeated. A false result can
// leave parsed half filled, so the caller must not use it then.
bool ParseArguments(const QStringList& arguments, TArguments& parsed) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        // Flags take no value and are tested first; otherwise they would swallow the next
        // argument.
        if (name == QStringLiteral("--keep-partial") || name == QStringLiteral("--with-key")) {
            (name == QStringLiteral("--with-key") ? parsed.withKey : parsed.keepPartial) = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            return false;
        }
        // Taken as it stands, even if it looks like an option: "--title --seed" sets the title to
        // "--seed".
        const QString value = arguments[++i];
        if (name == QStringLiteral("--layout")) {
            parsed.list = value;
        } else if (name == QStringLiteral("--output")) {
            parsed.output = value;
        } else if (name == QStringLiteral("--title")) {
            parsed.title = value;
        } else if (name == QStringLiteral("--author")) {
            parsed.author = value;
        } else if (name == QStringLiteral("--pdf")) {
            parsed.pdf = value;
        } else if (name == QStringLiteral("--seed")) {
            bool ok = false;
            parsed.seed = value.toULongLong(&ok);
            if (!ok) {
                return false;
            }
        } else {
            return false;
        }
    }
    // Only the list and the output are required; an empty string given for either counts as
    // missing.
    return !parsed.list.isEmpty() && !parsed.output.isEmpty();
}

} // namespace

QString CommandLineUsage() {
    return QStringLiteral(
        "vitamin-crossword-maker [СПИСОК.csv]\n"
        "vitamin-crossword-maker --layout СПИСОК.csv --output КРОССВОРД.ipuz [--title ТЕКСТ] "
        "[--author ТЕКСТ] [--pdf ЛИСТ.pdf] [--with-key] [--seed N] [--keep-partial]");
}

namespace {

// The word list of the command line, read and checked; nullopt, said why, when it cannot be used.
std::optional<TListReading> ReadList(const QString& path, TLanguage language) {
    const bool ru = language == TLanguage::Russian;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The two-string form of arg fills both places in one pass, so a "%2" inside the path is
        // not replaced by the error text.
        Print(stderr, (ru ? QStringLiteral("Не удалось открыть список «%1». %2")
                          : QStringLiteral("Cannot open the list \"%1\". %2"))
                          .arg(QDir::toNativeSeparators(path),
                               ru ? FileErrorText(file, false) : file.errorString()));
        return std::nullopt;
    }
    // One byte more than allowed is enough to refuse a large file.
    const QByteArray bytes = file.read(static_cast<qint64>(MaxListFileSize) + 1);
    TListReading reading =
        ReadListFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const QString listName = QDir::toNativeSeparators(path);
    // Told before the problems are looked at, so that a refused list also shows what was detected
    // in it.
    Print(stdout,
          QStringLiteral("%1: %2").arg(listName, FromUtf8(DetectionText(reading, language))));
    // One problem is enough to refuse the whole list, but each is printed so that they can be
    // mended in one go.
    if (!reading.list.problems.empty()) {
        Print(stderr, (ru ? QStringLiteral("Список «%1» не принят:")
                          : QStringLiteral("The list \"%1\" was not accepted:"))
                          .arg(listName));
        for (const TRowProblem& problem : reading.list.problems) {
            Print(stderr, FromUtf8(ProblemText(problem, language)));
        }
        return std::nullopt;
    }
    return reading;
}

// The ipuz file, and the worksheet when asked for; false, said why, when one is not written.
bool WriteFiles(const TArguments& parsed, const TCrosswordDraft& draft, TLanguage language) {
    const bool ru = language == TLanguage::Russian;
    // completeBaseName cuts only the last suffix: "words.v2.csv" gives "words.v2".
    const QString title =
        parsed.title.isEmpty() ? QFileInfo(parsed.list).completeBaseName() : parsed.title;
    const std::string ipuz =
        WriteIpuz(draft, TIpuzDetails{title.toStdString(), parsed.author.toStdString()});
    // An empty string means success.
    const QString failure = toolkit::ReplaceFileWhole(
        parsed.output, QByteArray(ipuz.data(), static_cast<qsizetype>(ipuz.size())));
    if (!failure.isEmpty()) {
        Print(stderr, (ru ? QStringLiteral("Не удалось записать файл «%1»: %2.")
                          : QStringLiteral("Cannot write the file \"%1\": %2."))
                          .arg(QDir::toNativeSeparators(parsed.output), failure));
        return false;
    }
    // The ipuz file is already written here, so a failed worksheet gives false but leaves that
    // file behind.
    if (!parsed.pdf.isEmpty()) {
        try {
            WriteWorksheetPdf(parsed.pdf, draft, title, parsed.withKey);
        } catch (const std::exception& failure) {
            Print(stderr, QString::fromUtf8(failure.what()));
            return false;
        }
    }
    return true;
}

void TellUnplaced(const TCrosswordDraft& draft, TLanguage language) {
    const bool ru = language == TLanguage::Russian;
    Print(stderr,
          ru ? QStringLiteral("Не удалось разместить:") : QStringLiteral("Could not be placed:"));
    for (const TWordEntry& word : draft.Unplaced()) {
        Print(stderr, (ru ? QStringLiteral("строка %1: %2") : QStringLiteral("line %1: %2"))
                          .arg(word.line)
                          .arg(FromUtf8(text::EncodeUtf8(word.answer))));
    }
}

} // namespace

int RunMakerCommand(const QStringList& arguments) {
    const TLanguage language =
        QLocale::system().language() == QLocale::Russian ? TLanguage::Russian : TLanguage::English;
    const bool ru = language == TLanguage::Russian;
    TArguments parsed;
    if (!ParseArguments(arguments, parsed)) {
        Print(stderr, CommandLineUsage());
        return Failed;
    }
    const std::optional<TListReading> reading = ReadList(parsed.list, language);
    if (!reading) {
        return Failed;
    }
    // Keeps the order of the word list, so the word indexes in the layout point to the same
    // entries in reading->list.words when the draft joins the two.
    std::vector<std::u32string> answers;
    for (const TWordEntry& word : reading->list.words) {
        answers.push_back(word.answer);
    }
    TLayoutOptions options;
    // No wall-clock cap: for scripts the same seed gives the same file on any machine.
    options.seed = parsed.seed;
    const TCrosswordDraft draft(reading->list.words, LayOut(answers, options));
    // A crossword without some of the list's words is written only when asked for.
    if (!draft.Unplaced().empty() && !parsed.keepPartial) {
        // Returning here, ahead of WriteFiles, leaves a file already at the output path as it was.
        TellUnplaced(draft, language);
        Print(stderr,
              ru ? QStringLiteral("Файл не записан: в нём не было бы этих слов (--keep-partial "
                                  "запишет кроссворд без них).")
                 : QStringLiteral("Nothing was written: the file would lack these words "
                                  "(--keep-partial writes the crossword without them)."));
        return SomeNotPlaced;
    }
    if (!WriteFiles(parsed, draft, language)) {
        return Failed;
    }
    const TLayoutScore& score = draft.Layout().score;
    Print(stdout, (ru ? QStringLiteral("Размещено слов: %1 из %2, пересечений: %3, сетка %4×%5")
                      : QStringLiteral("Words placed: %1 of %2, crossings: %3, grid %4×%5"))
                      .arg(score.placed)
                      .arg(answers.size())
                      .arg(score.crossings)
                      .arg(score.width)
                      .arg(score.height));
    if (draft.Unplaced().empty()) {
        return AllPlaced;
    }
    // Reached only with --keep-partial: the crossword is written, yet the result still tells a
    // script that words are missing.
    TellUnplaced(draft, language);
    return SomeNotPlaced;
}

} // namespace maker
