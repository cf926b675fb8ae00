#include "viewer/AttemptTableModel.h"

#include "reading/DisplayText.h"
#include "reading/TextOrder.h"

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
QString Screen(std::string_view bytes, int longestText = TAttemptTableModel::kLongestCellText) {
    const auto longest = static_cast<std::size_t>(longestText);
    const bool cut = bytes.size() > longest;
    const std::u16string text = reading::DisplayText(cut ? bytes.substr(0, longest) : bytes);
    QString screen = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    if (cut) {
        screen += QChar(0x2026);
    }
    return screen;
}

QString DateText(const reading::TCalendarDate& date) {
    return QStringLiteral("%1.%2.%3")
        .arg(date.Day, 2, 10, QChar('0'))
        .arg(date.Month, 2, 10, QChar('0'))
        .arg(date.Year, 4, 10, QChar('0'));
}

QString ClockText(int second) {
    return QStringLiteral("%1:%2:%3")
        .arg(second / 3600, 2, 10, QChar('0'))
        .arg(second / 60 % 60, 2, 10, QChar('0'))
        .arg(second % 60, 2, 10, QChar('0'));
}

QString DurationText(int seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'));
}

// Unknown values sort after known ones, whatever the order.
template <typename T> int CompareKnown(T a, T b, bool aKnown, bool bKnown) {
    if (aKnown != bKnown) {
        return aKnown ? -TAttemptTableModel::kKnownFirst : TAttemptTableModel::kKnownFirst;
    }
    return a < b ? -1 : (b < a ? 1 : 0);
}

int Sign(int order) {
    return (order > 0) - (order < 0);
}

int CompareNumber(int a, int b) {
    return CompareKnown(a, b, a >= 0, b >= 0);
}

long long Moment(const reading::TJournalRow& row) {
    return static_cast<long long>(row.Date.DayNumber()) * 86400 + row.SortSecond;
}

} // namespace

TAttemptTableModel::TAttemptTableModel(QObject* parent) : QAbstractTableModel(parent) {}

TAttemptTableModel::~TAttemptTableModel() {
    if (reader_) {
        reader_->wait();
    }
}

void TAttemptTableModel::OpenInBackground(const std::vector<std::string>& paths,
                                          std::function<void(const std::string&)> done) {
    FinishReading();
    beginResetModel();
    collection_.AddPaths(paths);
    readingDone_ = std::move(done);
    readingFailure_.clear();
    reader_.reset(QThread::create([this] {
        try {
            collection_.Refresh();
        } catch (const std::exception& failure) {
            readingFailure_ = failure.what();
        }
    }));
    endResetModel();
    connect(reader_.get(), &QThread::finished, this, &TAttemptTableModel::EndReading);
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
    beginResetModel();
    reader_.reset();
    NameSources();
    endResetModel();
    if (const auto done = std::exchange(readingDone_, {})) {
        done(readingFailure_);
    }
}

void TAttemptTableModel::Open(const std::vector<std::string>& paths) {
    FinishReading();
    collection_.AddPaths(paths);
    beginResetModel();
    collection_.Refresh();
    NameSources();
    endResetModel();
}

void TAttemptTableModel::Close(const std::string& path) {
    FinishReading();
    collection_.RemovePath(path);
    beginResetModel();
    collection_.Refresh();
    NameSources();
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
    NameSources();
    endResetModel();
    return refresh;
}

void TAttemptTableModel::NameSources() {
    sourceNames_.clear();
    sourceCrosswords_.clear();
    sourceComputers_.clear();
    for (const reading::TJournalSource& source : Journals().Sources) {
        sourceNames_ << QFileInfo(QString::fromStdString(source.Path)).fileName();
        sourceCrosswords_ << QString::fromStdString(source.Crossword);
        sourceComputers_ << QString::fromStdString(source.Computer);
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

QString TAttemptTableModel::CellText(int rowIndex, int column, int longest) const {
    const reading::TJournalRow& row = Row(rowIndex);
    const bool attempt = row.Kind == reading::TRowKind::Attempt;
    const bool finished = attempt && row.Finished;
    const reading::TRowTexts texts = Texts(rowIndex);
    switch (column) {
    case FileColumn:
        return SourceName(row.Source);
    case LineColumn:
        if (!attempt && row.LineCount > 1) {
            return QStringLiteral("%1–%2")
                .arg(row.LineNumber)
                .arg(row.LineNumber + row.LineCount - 1);
        }
        return QString::number(row.LineNumber);
    case StudentColumn:
        if (!attempt && row.LineCount > 1) {
            return Screen(texts.StudentLine, longest) +
                   QStringLiteral(" (и ещё строк: %1)").arg(row.LineCount - 1);
        }
        return Screen(texts.StudentLine, longest);
    case SurnameColumn:
        return texts.HasNameParts ? Screen(texts.Surname, longest) : QString();
    case NameColumn:
        return texts.HasNameParts ? Screen(texts.Name, longest) : QString();
    case PatronymicColumn:
        return texts.HasNameParts ? Screen(texts.Patronymic, longest) : QString();
    case GroupColumn:
        return texts.HasNameParts ? Screen(texts.Group, longest) : QString();
    case CountColumn:
        if (!finished) {
            return {};
        }
        return row.Count >= 0 ? QString::number(row.Count) : Screen(texts.CountText, longest);
    case GradeColumn:
        if (!attempt) {
            return {};
        }
        if (!row.Finished) {
            return QStringLiteral("не завершена");
        }
        return row.Grade >= 0 ? QString::number(row.Grade) : Screen(texts.GradeText, longest);
    case DateColumn:
        if (!attempt) {
            return {};
        }
        if (!row.Finished) {
            // Not written: the best date the journal allows, marked as such.
            return row.Date.Valid() ? QStringLiteral("≈ ") + DateText(row.Date) : QString();
        }
        return row.Date.Valid() ? DateText(row.Date) : Screen(texts.DateText, longest);
    case StartColumn:
        if (!finished) {
            return {};
        }
        return row.StartSecond >= 0 ? ClockText(row.StartSecond) : Screen(texts.StartText, longest);
    case EndColumn:
        if (!finished) {
            return {};
        }
        return row.EndSecond >= 0 ? ClockText(row.EndSecond) : Screen(texts.EndText, longest);
    case DurationColumn:
        return finished && row.DurationSeconds() >= 0 ? DurationText(row.DurationSeconds())
                                                      : QString();
    case CrosswordColumn:
        return SourceCrossword(row.Source);
    case ComputerColumn:
        return SourceComputer(row.Source);
    default:
        return {};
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
        if (index.column() == FileColumn || index.column() == LineColumn) {
            return QStringLiteral("%1, строка %2")
                .arg(QString::fromStdString(Journals().Sources[row.Source].Path))
                .arg(CellText(index.row(), LineColumn));
        }
        if (stray) {
            return row.LineCount > 1
                       ? QStringLiteral("Строки не относятся ни к одной попытке (%1), первая: %2")
                             .arg(row.LineCount)
                             .arg(Screen(Texts(index.row()).StudentLine))
                       : QStringLiteral("Строка не относится ни к одной попытке: ") +
                             Screen(Texts(index.row()).StudentLine);
        }
        if (index.column() == StudentColumn) {
            return Screen(Texts(index.row()).StudentLine);
        }
        if (index.column() == DateColumn && !row.Finished && row.Date.Valid()) {
            return row.DateOrigin == reading::TDateOrigin::NextAttempt
                       ? QStringLiteral("Попытка не завершена, дата не записана: это дата "
                                        "следующей завершённой попытки в том же журнале")
                       : QStringLiteral("Попытка не завершена, дата не записана: это день, "
                                        "когда журнал изменялся в последний раз");
        }
        return {};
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
            (!row.Finished && (index.column() == GradeColumn || index.column() == DateColumn))) {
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

QVariant TAttemptTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        return ColumnTitle(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

int TAttemptTableModel::Compare(int a, int b, int column) const {
    const reading::TJournalRow& x = Row(a);
    const reading::TJournalRow& y = Row(b);
    const auto text = [](std::string_view s, std::string_view t, bool sKnown, bool tKnown) {
        if (sKnown != tKnown) {
            return sKnown ? -kKnownFirst : kKnownFirst;
        }
        return Sign(reading::CompareText(s, t));
    };
    switch (column) {
    case FileColumn: {
        const int byName = SourceName(x.Source).compare(SourceName(y.Source), Qt::CaseInsensitive);
        return byName != 0 ? Sign(byName) : CompareKnown(x.LineNumber, y.LineNumber, true, true);
    }
    case LineColumn:
        return CompareKnown(x.LineNumber, y.LineNumber, true, true);
    case CrosswordColumn: {
        const int byName =
            SourceCrossword(x.Source).compare(SourceCrossword(y.Source), Qt::CaseInsensitive);
        return byName != 0 ? Sign(byName) : CompareKnown(Moment(x), Moment(y), true, true);
    }
    case ComputerColumn: {
        const int byName =
            SourceComputer(x.Source).compare(SourceComputer(y.Source), Qt::CaseInsensitive);
        return byName != 0 ? Sign(byName) : CompareKnown(Moment(x), Moment(y), true, true);
    }
    case CountColumn:
        return CompareNumber(x.Count, y.Count);
    case GradeColumn:
        return CompareNumber(x.Grade, y.Grade);
    case DateColumn:
        return CompareKnown(Moment(x), Moment(y), x.Date.Valid(), y.Date.Valid());
    case StartColumn:
        return CompareNumber(x.StartSecond, y.StartSecond);
    case EndColumn:
        return CompareNumber(x.EndSecond, y.EndSecond);
    case DurationColumn:
        return CompareNumber(x.DurationSeconds(), y.DurationSeconds());
    default:
        break;
    }
    const reading::TRowTexts s = Texts(a);
    const reading::TRowTexts t = Texts(b);
    switch (column) {
    case StudentColumn:
        return Sign(reading::CompareText(s.StudentLine, t.StudentLine));
    case SurnameColumn:
        return text(s.Surname, t.Surname, s.HasNameParts, t.HasNameParts);
    case NameColumn:
        return text(s.Name, t.Name, s.HasNameParts, t.HasNameParts);
    case PatronymicColumn:
        return text(s.Patronymic, t.Patronymic, s.HasNameParts, t.HasNameParts);
    case GroupColumn:
        return text(s.Group, t.Group, s.HasNameParts, t.HasNameParts);
    default:
        return 0;
    }
}

} // namespace viewer
