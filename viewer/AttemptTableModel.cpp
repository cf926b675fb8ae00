#include "viewer/AttemptTableModel.h"

#include <array>
#include <charconv>

#include "journal/JournalCrossword.h"
#include "puzzle/CrosswordDescription.h"
#include "reading/DisplayText.h"
#include "reading/TextOrder.h"
#include "viewer/RowOrder.h"

#include <QBrush>
#include <QFileInfo>
#include <QFont>
#include <QThread>
#include <exception>
#include <limits>
#include <utility>

namespace viewer {

namespace {

// Screen text of journal bytes; a line longer than a cell can show is cut, marked with "…".
// The UTF-8 of each Windows-1251 byte as the screen shows it (reading::DisplayText).
struct TDisplayBytes {
    std::array<std::array<char, 4>, 256> Bytes{};
    std::array<unsigned char, 256> Size{};

    TDisplayBytes() {
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const char16_t unit = reading::DisplayText(std::string_view(&c, 1)).front();
            auto& bytes = Bytes[static_cast<std::size_t>(byte)];
            unsigned char& size = Size[static_cast<std::size_t>(byte)];
            if (unit < 0x80) {
                bytes[0] = static_cast<char>(unit);
                size = 1;
            } else if (unit < 0x800) {
                bytes[0] = static_cast<char>(0xC0 | (unit >> 6));
                bytes[1] = static_cast<char>(0x80 | (unit & 0x3F));
                size = 2;
            } else {
                bytes[0] = static_cast<char>(0xE0 | (unit >> 12));
                bytes[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
                bytes[2] = static_cast<char>(0x80 | (unit & 0x3F));
                size = 3;
            }
        }
    }
};

// A journal text as the screen shows it, in UTF-8: longer than `longestText` bytes, cut and
// marked with "…".
void AppendScreen(std::string_view bytes, int longestText, std::string& out) {
    static const TDisplayBytes display;
    const auto longest = static_cast<std::size_t>(longestText);
    const bool cut = bytes.size() > longest;
    const std::string_view shown = cut ? bytes.substr(0, longest) : bytes;
    // Written in place: at most three bytes of UTF-8 for each byte of the journal.
    const std::size_t start = out.size();
    out.resize(start + 3 * shown.size());
    char* to = out.data() + start;
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        const auto& utf8 = display.Bytes[byte];
        to[0] = utf8[0];
        to[1] = utf8[1];
        to[2] = utf8[2];
        to += display.Size[byte];
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    if (cut) {
        out += "\u2026";
    }
}

QString Screen(std::string_view bytes) {
    std::string text;
    AppendScreen(bytes, TAttemptTableModel::kLongestCellText, text);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void AppendNumber(long value, std::string& out, int width = 0) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (auto length = end - digits; length < width; ++length) {
        out += '0';
    }
    out.append(digits, end);
}

void AppendDate(const reading::TCalendarDate& date, std::string& out) {
    AppendNumber(date.Day, out, 2);
    out += '.';
    AppendNumber(date.Month, out, 2);
    out += '.';
    AppendNumber(date.Year, out, 4);
}

// "h:mm:ss": hours as many as there are; a clock's time has two digits of them.
void AppendClock(int seconds, std::string& out, int hourWidth = 2) {
    AppendNumber(seconds / 3600, out, hourWidth);
    out += ':';
    AppendNumber(seconds / 60 % 60, out, 2);
    out += ':';
    AppendNumber(seconds % 60, out, 2);
}

} // namespace

TAttemptTableModel::TAttemptTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// What a reading beside the window makes; the window's thread takes it when the reading ends.
struct TAttemptTableModel::TReading {
    std::unique_ptr<reading::TJournalCollection> Journals;
    reading::TSelectionKeys Keys;
    TOrder Order;
    reading::TJournalCollection::TRefresh Refresh;
    std::string Failure;
    TReadingDone Done;
    bool Opening = false; // paths were added or removed

    // Whether the table is to show what was read.
    bool Shown() const { return Journals && Failure.empty() && (Opening || Refresh.Changed); }
};

TAttemptTableModel::~TAttemptTableModel() {
    if (reader_) {
        reader_->wait();
    }
}

void TAttemptTableModel::ReadInBackground(const std::vector<std::string>& paths,
                                          TReadingDone done) {
    StartReading(paths, {}, std::move(done));
}

void TAttemptTableModel::CloseInBackground(const std::string& path, TReadingDone done) {
    StartReading({}, path, std::move(done));
}

void TAttemptTableModel::StartReading(std::vector<std::string> added, std::string removed,
                                      TReadingDone done) {
    FinishReading();
    reading_ = std::make_unique<TReading>();
    reading_->Done = std::move(done);
    reading_->Opening = !added.empty() || !removed.empty();
    reading_->Order = {wanted_.Column, wanted_.Order, {}};
    reader_.reset(QThread::create(
        [this, added = std::move(added), removed = std::move(removed), reading = reading_.get()] {
            try {
                // The shown journals stay as they are until the new ones are whole.
                reading->Journals = std::make_unique<reading::TJournalCollection>(collection_);
                reading->Journals->AddPaths(added);
                if (!removed.empty()) {
                    reading->Journals->RemovePath(removed);
                }
                reading->Refresh = reading->Journals->Refresh();
                if (reading->Shown()) {
                    const reading::TJournalSet& journals = reading->Journals->Set();
                    reading->Keys = reading::TSelectionKeys::Of(journals);
                    reading->Order.Rows =
                        RowOrder(journals, reading->Order.Column, reading->Order.Order);
                }
            } catch (const std::exception& failure) {
                reading->Failure = failure.what();
            }
        }));
    // A reading ended by FinishReading may still send its signal: only the running one's counts.
    connect(reader_.get(), &QThread::finished, this, [this, reader = reader_.get()] {
        if (reader_.get() == reader) {
            EndReading();
        }
    });
    reader_->start();
}

void TAttemptTableModel::FinishReading() {
    if (reader_) {
        reader_->wait();
        EndReading();
    }
}

void TAttemptTableModel::EndReading() {
    if (!reader_) {
        return; // already ended by FinishReading
    }
    reader_->wait();
    reader_.reset();
    const std::unique_ptr<TReading> reading = std::move(reading_);
    if (reading->Shown()) {
        beginResetModel();
        collection_ = std::move(*reading->Journals);
        keys_ = std::move(reading->Keys);
        prepared_ = std::move(reading->Order);
        NameSources();
        endResetModel();
    }
    if (reading->Done) {
        reading->Done(reading->Failure, reading->Refresh);
    }
}

void TAttemptTableModel::Open(const std::vector<std::string>& paths) {
    FinishReading();
    collection_.AddPaths(paths);
    beginResetModel();
    collection_.Refresh();
    IndexJournals();
    endResetModel();
}

void TAttemptTableModel::Close(const std::string& path) {
    FinishReading();
    collection_.RemovePath(path);
    beginResetModel();
    collection_.Refresh();
    IndexJournals();
    endResetModel();
}

reading::TJournalCollection::TRefresh TAttemptTableModel::Refresh() {
    if (reader_) {
        // A reading is under way; it sees the files as they are now.
        return {};
    }
    // The rows view the journals' bytes, which a refresh may move: the views let go first.
    beginResetModel();
    const reading::TJournalCollection::TRefresh refresh = collection_.Refresh();
    IndexJournals();
    endResetModel();
    return refresh;
}

void TAttemptTableModel::IndexJournals() {
    keys_ = reading::TSelectionKeys::Of(collection_.Set());
    prepared_ = {};
    NameSources();
}

void TAttemptTableModel::PrepareOrder(int column, Qt::SortOrder order) {
    wanted_ = {column, order, {}};
}

std::optional<std::vector<int>> TAttemptTableModel::TakePreparedOrder(int column,
                                                                      Qt::SortOrder order) {
    TOrder prepared = std::exchange(prepared_, {});
    if (prepared.Column != column || prepared.Order != order ||
        prepared.Rows.size() != Journals().RowCount()) {
        return std::nullopt;
    }
    return std::move(prepared.Rows);
}

void TAttemptTableModel::NameSources() {
    sourceNames_.clear();
    sourceCrosswords_.clear();
    sourceComputers_.clear();
    sourceNamesUtf8_.clear();
    sourceCrosswordsUtf8_.clear();
    sourceComputersUtf8_.clear();
    for (const reading::TJournalSource& source : Journals().Sources) {
        sourceNames_ << QFileInfo(QString::fromStdString(source.Path)).fileName();
        sourceCrosswords_ << QString::fromStdString(source.Crossword);
        sourceComputers_ << QString::fromStdString(source.Computer);
        sourceNamesUtf8_.push_back(sourceNames_.back().toStdString());
        sourceCrosswordsUtf8_.push_back(source.Crossword);
        sourceComputersUtf8_.push_back(source.Computer);
    }
}

QString TAttemptTableModel::SourceComputer(std::uint32_t source) const {
    return sourceComputers_.value(static_cast<qsizetype>(source));
}

QString TAttemptTableModel::SourceCrossword(std::uint32_t source) const {
    return sourceCrosswords_.value(static_cast<qsizetype>(source));
}

QString TAttemptTableModel::SourceName(std::uint32_t source) const {
    return sourceNames_.value(static_cast<qsizetype>(source));
}

int TAttemptTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Journals().RowCount());
}

int TAttemptTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString TAttemptTableModel::ColumnTitle(int column) {
    switch (column) {
    case FileColumn:
        return QStringLiteral("Файл");
    case LineColumn:
        return QStringLiteral("Строка");
    case StudentColumn:
        return QStringLiteral("Запись ученика");
    case SurnameColumn:
        return QStringLiteral("Фамилия");
    case NameColumn:
        return QStringLiteral("Имя");
    case PatronymicColumn:
        return QStringLiteral("Отчество");
    case GroupColumn:
        return QStringLiteral("Группа");
    case CountColumn:
        return QStringLiteral("Правильных");
    case GradeColumn:
        return QStringLiteral("Оценка");
    case DateColumn:
        return QStringLiteral("Дата");
    case StartColumn:
        return QStringLiteral("Начало");
    case EndColumn:
        return QStringLiteral("Окончание");
    case DurationColumn:
        return QStringLiteral("Длительность");
    case CrosswordColumn:
        return QStringLiteral("Кроссворд");
    case ComputerColumn:
        return QStringLiteral("Компьютер");
    default:
        return {};
    }
}

QString TAttemptTableModel::CellText(int row, int column, int longest) const {
    std::string text;
    AppendCellText(row, Texts(row), column, longest, text);
    QString cell = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // On screen and paper the count says of how many, and a grade the journal does not hold
    // says so; the exports keep the numbers alone.
    const reading::TJournalRow& attempt = Row(row);
    if (column == CountColumn && attempt.Finished && attempt.Count >= 0) {
        const int questions = QuestionCountOf(attempt);
        if (questions > 0) {
            cell += QStringLiteral(" из %1 (%2 %)")
                        .arg(questions)
                        .arg(qRound(100.0 * attempt.Count / questions));
        }
    } else if (column == GradeColumn && attempt.DerivedResult) {
        cell += QStringLiteral(" (выведена)");
    }
    return cell;
}

int TAttemptTableModel::QuestionCountOf(const reading::TJournalRow& row) const {
    if (row.QuestionCount > 0) {
        return row.QuestionCount;
    }
    return row.Source < sourceCrosswordsUtf8_.size() &&
                   sourceCrosswordsUtf8_[row.Source] == journal::kVitaminCrosswordName
               ? static_cast<int>(puzzle::VitaminCrossword().Entries.size())
               : -1;
}

void TAttemptTableModel::AppendCellText(int rowIndex, const reading::TRowTexts& texts, int column,
                                        int longest, std::string& out) const {
    const reading::TJournalRow& row = Row(rowIndex);
    const bool attempt = row.Kind == reading::TRowKind::Attempt;
    const bool finished = attempt && row.Finished;
    const auto sourceText = [&](const std::vector<std::string>& names) {
        if (row.Source < names.size()) {
            out += names[row.Source];
        }
    };
    switch (column) {
    case FileColumn:
        sourceText(sourceNamesUtf8_);
        break;
    case LineColumn:
        AppendNumber(row.LineNumber, out);
        if (!attempt && row.LineCount > 1) {
            out += "\u2013";
            AppendNumber(row.LineNumber + row.LineCount - 1, out);
        }
        break;
    case StudentColumn:
        AppendScreen(texts.StudentLine, longest, out);
        if (!attempt && row.LineCount > 1) {
            out += " (и ещё строк: ";
            AppendNumber(row.LineCount - 1, out);
            out += ')';
        }
        break;
    case SurnameColumn:
    case NameColumn:
    case PatronymicColumn:
    case GroupColumn:
        if (texts.HasNameParts) {
            AppendScreen(column == SurnameColumn      ? texts.Surname
                         : column == NameColumn       ? texts.Name
                         : column == PatronymicColumn ? texts.Patronymic
                                                      : texts.Group,
                         longest, out);
        }
        break;
    case CountColumn:
        if (finished) {
            row.Count >= 0 ? AppendNumber(row.Count, out)
                           : AppendScreen(texts.CountText, longest, out);
        }
        break;
    case GradeColumn:
        if (attempt && !row.Finished) {
            out += "не завершена";
        } else if (attempt) {
            row.Grade >= 0 ? AppendNumber(row.Grade, out)
                           : AppendScreen(texts.GradeText, longest, out);
        }
        break;
    case DateColumn:
        if (attempt && !row.Finished && row.Date.Valid()) {
            // Not written: the best date the journal allows, marked as such.
            out += "≈ ";
            AppendDate(row.Date, out);
        } else if (finished) {
            row.Date.Valid() ? AppendDate(row.Date, out)
                             : AppendScreen(texts.DateText, longest, out);
        }
        break;
    case StartColumn:
        if (finished) {
            row.StartSecond >= 0 ? AppendClock(row.StartSecond, out)
                                 : AppendScreen(texts.StartText, longest, out);
        }
        break;
    case EndColumn:
        if (finished) {
            row.EndSecond >= 0 ? AppendClock(row.EndSecond, out)
                               : AppendScreen(texts.EndText, longest, out);
        }
        break;
    case DurationColumn:
        if (finished && row.DurationSeconds() >= 0) {
            AppendClock(row.DurationSeconds(), out, 1);
        }
        break;
    case CrosswordColumn:
        sourceText(sourceCrosswordsUtf8_);
        break;
    case ComputerColumn:
        sourceText(sourceComputersUtf8_);
        break;
    default:
        break;
    }
}

QVariant TAttemptTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const reading::TJournalRow& row = Row(index.row());
    const bool stray = row.Kind == reading::TRowKind::StrayLines;
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::ToolTipRole:
        return ToolTip(index.row(), index.column());
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case LineColumn:
        case CountColumn:
        case GradeColumn:
        case DurationColumn:
            // As an int: Qt 5's delegates read no other form (and then align left).
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        }
    case Qt::ForegroundRole:
        if (stray ||
            (!row.Finished && (index.column() == GradeColumn || index.column() == DateColumn)) ||
            (row.DerivedResult &&
             (index.column() == CountColumn || index.column() == GradeColumn))) {
            return QBrush(Qt::darkGray);
        }
        return {};
    case Qt::FontRole:
        if (stray) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant TAttemptTableModel::ToolTip(int rowIndex, int column) const {
    const reading::TJournalRow& row = Row(rowIndex);
    if (column == FileColumn || column == LineColumn) {
        return QStringLiteral("%1, строка %2")
            .arg(QString::fromStdString(Journals().Sources[row.Source].Path))
            .arg(CellText(rowIndex, LineColumn));
    }
    if (row.Kind == reading::TRowKind::StrayLines) {
        return row.LineCount > 1
                   ? QStringLiteral("Строки не относятся ни к одной попытке (%1), первая: %2")
                         .arg(row.LineCount)
                         .arg(Screen(Texts(rowIndex).StudentLine))
                   : QStringLiteral("Строка не относится ни к одной попытке: ") +
                         Screen(Texts(rowIndex).StudentLine);
    }
    if (column == StudentColumn) {
        return Screen(Texts(rowIndex).StudentLine);
    }
    if ((column == CountColumn || column == GradeColumn) && row.DerivedResult) {
        return QStringLiteral("Окно кроссворда закрыто до первой проверки ответа: в журнале "
                              "«Кол-во» и «Оценка» без числа. Это 0 правильных и оценка 2, "
                              "так они и учтены в средней оценке и на диаграмме");
    }
    if (column == DateColumn && !row.Finished && row.Date.Valid()) {
        return row.DateOrigin == reading::TDateOrigin::NextAttempt
                   ? QStringLiteral("Попытка не завершена, дата не записана: это дата "
                                    "следующей завершённой попытки в том же журнале")
                   : QStringLiteral("Попытка не завершена, дата не записана: это день, "
                                    "когда журнал изменялся в последний раз");
    }
    return {};
}

QVariant TAttemptTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        return ColumnTitle(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace viewer
