#include "viewer/AttemptTableModel.h"

#include "reading/DisplayText.h"
#include "reading/TextOrder.h"

#include <QBrush>
#include <QFileInfo>
#include <QFont>
#include <limits>

namespace {

QString Screen(std::string_view bytes) {
    const std::u16string text = reading::DisplayText(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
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

// Unknown values sort after known ones.
template <typename T> int CompareKnown(T a, T b, bool aKnown, bool bKnown) {
    if (aKnown != bKnown) {
        return aKnown ? -1 : 1;
    }
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareNumber(int a, int b) {
    return CompareKnown(a, b, a >= 0, b >= 0);
}

long long Moment(const reading::TJournalRow& row) {
    return static_cast<long long>(row.date.DayNumber()) * 86400 + std::max(row.startSecond, 0);
}

} // namespace

TAttemptTableModel::TAttemptTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TAttemptTableModel::SetJournals(reading::TJournalSet journals) {
    beginResetModel();
    journals_ = std::move(journals);
    sourceNames_.clear();
    for (const reading::TJournalSource& source : journals_.sources) {
        sourceNames_ << QFileInfo(QString::fromStdString(source.path)).fileName();
    }
    endResetModel();
}

QString TAttemptTableModel::SourceName(std::uint32_t source) const {
    return sourceNames_.value(static_cast<qsizetype>(source));
}

int TAttemptTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(journals_.rows.size());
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
    default:
        return {};
    }
}

QString TAttemptTableModel::CellText(int rowIndex, int column) const {
    const reading::TJournalRow& row = Row(rowIndex);
    const bool attempt = row.kind == reading::TRowKind::Attempt;
    switch (column) {
    case FileColumn:
        return SourceName(row.source);
    case LineColumn:
        return QString::number(row.lineNumber);
    case StudentColumn:
        return Screen(row.studentLine);
    case SurnameColumn:
        return row.hasNameParts ? Screen(row.surname) : QString();
    case NameColumn:
        return row.hasNameParts ? Screen(row.name) : QString();
    case PatronymicColumn:
        return row.hasNameParts ? Screen(row.patronymic) : QString();
    case GroupColumn:
        return row.hasNameParts ? Screen(row.group) : QString();
    case CountColumn:
        if (!row.finished) {
            return {};
        }
        return row.count >= 0 ? QString::number(row.count) : Screen(row.countText);
    case GradeColumn:
        if (!attempt) {
            return {};
        }
        if (!row.finished) {
            return QStringLiteral("не завершена");
        }
        return row.grade >= 0 ? QString::number(row.grade) : Screen(row.gradeText);
    case DateColumn:
        if (!row.finished) {
            return {};
        }
        return row.date.Valid() ? QStringLiteral("%1.%2.%3")
                                      .arg(row.date.day, 2, 10, QChar('0'))
                                      .arg(row.date.month, 2, 10, QChar('0'))
                                      .arg(row.date.year, 4, 10, QChar('0'))
                                : Screen(row.dateText);
    case StartColumn:
        if (!row.finished) {
            return {};
        }
        return row.startSecond >= 0 ? ClockText(row.startSecond) : Screen(row.startText);
    case EndColumn:
        if (!row.finished) {
            return {};
        }
        return row.endSecond >= 0 ? ClockText(row.endSecond) : Screen(row.endText);
    case DurationColumn:
        return row.durationSeconds >= 0 ? DurationText(row.durationSeconds) : QString();
    default:
        return {};
    }
}

QVariant TAttemptTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const reading::TJournalRow& row = Row(index.row());
    const bool stray = row.kind == reading::TRowKind::StrayLine;
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::ToolTipRole:
        if (index.column() == FileColumn || index.column() == LineColumn) {
            return QStringLiteral("%1, строка %2")
                .arg(QString::fromStdString(journals_.sources[row.source].path))
                .arg(row.lineNumber);
        }
        if (stray) {
            return QStringLiteral("Строка не относится ни к одной попытке: ") +
                   Screen(row.studentLine);
        }
        if (index.column() == StudentColumn) {
            return Screen(row.studentLine);
        }
        return {};
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case LineColumn:
        case CountColumn:
        case GradeColumn:
        case DurationColumn:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    case Qt::ForegroundRole:
        if (stray || (index.column() == GradeColumn && !row.finished)) {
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
            return sKnown ? -1 : 1;
        }
        return reading::CompareText(s, t);
    };
    switch (column) {
    case FileColumn: {
        const int byName = SourceName(x.source).compare(SourceName(y.source), Qt::CaseInsensitive);
        return byName != 0 ? byName : CompareKnown(x.lineNumber, y.lineNumber, true, true);
    }
    case LineColumn:
        return CompareKnown(x.lineNumber, y.lineNumber, true, true);
    case StudentColumn:
        return reading::CompareText(x.studentLine, y.studentLine);
    case SurnameColumn:
        return text(x.surname, y.surname, x.hasNameParts, y.hasNameParts);
    case NameColumn:
        return text(x.name, y.name, x.hasNameParts, y.hasNameParts);
    case PatronymicColumn:
        return text(x.patronymic, y.patronymic, x.hasNameParts, y.hasNameParts);
    case GroupColumn:
        return text(x.group, y.group, x.hasNameParts, y.hasNameParts);
    case CountColumn:
        return CompareNumber(x.count, y.count);
    case GradeColumn:
        return CompareNumber(x.grade, y.grade);
    case DateColumn:
        return CompareKnown(Moment(x), Moment(y), x.date.Valid(), y.date.Valid());
    case StartColumn:
        return CompareNumber(x.startSecond, y.startSecond);
    case EndColumn:
        return CompareNumber(x.endSecond, y.endSecond);
    case DurationColumn:
        return CompareNumber(x.durationSeconds, y.durationSeconds);
    default:
        return 0;
    }
}
