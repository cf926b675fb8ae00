/*
 * Serves merged journals as a flat Qt table and can replace them from a worker thread while the
 * old rows stay on screen. A background reading copies the collection, refreshes the copy, works
 * out keys and row order from it, and is moved into the model inside one reset once the thread has
 * ended. The worker reads the model's own collection, so code that changes it ends the running
 * reading first. Cell texts are made on demand from a row, its source's names and the column's
 * description, with remarks and tooltips added for the screen.
 */
#include "viewer/AttemptTableModel.h"

#include "journal/JournalCrossword.h"
#include "puzzle/CrosswordDescription.h"
#include "reading/TextOrder.h"
#include "viewer/AttemptColumns.h"
#include "viewer/CellText.h"
#include "viewer/RowOrder.h"

#include <QBrush>
#include <QFileInfo>
#include <QFont>
#include <QThread>
#include <exception>
#include <limits>
#include <utility>

namespace viewer {

TAttemptTableModel::TAttemptTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// What a reading beside the window makes; the window's thread takes it when the reading ends.
struct TAttemptTableModel::TReading {
    std::unique_ptr<reading::TJournalCollection> Journals;
    reading::TSelectionKeys Keys;
    // Column and direction are filled in before the thread starts; the worker adds only the rows.
    TOrder Order;
    reading::TJournalCollection::TRefresh Refresh;
    std::string Failure;
    TReadingDone Done;
    bool Opening = false; // paths were added or removed

    // Whether the table is to show what was read.
    bool Shown() const { return Journals && Failure.empty() && (Opening || Refresh.Changed); }
};

// The worker uses both this object's collection and the reading it owns, so it must end before the
// members go. What it read is dropped: no reset happens and the caller's callback is not called.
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
    // A reading still running is shown and reported first, so the copy made below starts from its
    // result and its paths are kept.
    FinishReading();
    reading_ = std::make_unique<TReading>();
    reading_->Done = std::move(done);
    reading_->Opening = !added.empty() || !removed.empty();
    // The wanted order is copied here, on the calling thread, so a later PrepareOrder cannot
    // change it under the running worker.
    reading_->Order = {wanted_.Column, wanted_.Order, {}};
    // The worker holds a plain pointer to the reading. It stays valid because reading_ is given up
    // only after a wait for the thread, in EndReading and in the destructor.
    reader_.reset(QThread::create(
        [this, added = std::move(added), removed = std::move(removed), reading = reading_.get()] {
            // An exception leaving the thread function would end the program. Caught here, it
            // becomes the failure text, which makes Shown() false, so a failure even as late as
            // the sorting leaves the old table in place.
            try {
                // The shown journals stay as they are until the new ones are whole.
                reading->Journals = std::make_unique<reading::TJournalCollection>(collection_);
                reading->Journals->AddPaths(added);
                if (!removed.empty()) {
                    reading->Journals->RemovePath(removed);
                }
                reading->Refresh = reading->Journals->Refresh();
                // Keys and order cost a pass over all rows and a sort, so they are skipped when
                // the result will not be shown anyway.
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

// Ends the reading without the event loop: the reset and the callback happen inside this call,
// before it returns.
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
    // The finished signal comes slightly before the thread has really ended, and a QThread must
    // not be destroyed while it runs.
    reader_->wait();
    reader_.reset();
    // Taken out of the member first, so that the callback below finds no reading under way and may
    // start another without destroying the one it is called from.
    const std::unique_ptr<TReading> reading = std::move(reading_);
    if (reading->Shown()) {
        beginResetModel();
        collection_ = std::move(*reading->Journals);
        keys_ = std::move(reading->Keys);
        // Keys, order and names are all in place before the reset ends, because those who answer
        // it ask for them at once.
        prepared_ = std::move(reading->Order);
        NameSources();
        endResetModel();
    }
    // Called after a failure or an unchanged reading too, and always after the reset, so the
    // callback sees the table in its final state.
    if (reading->Done) {
        reading->Done(reading->Failure, reading->Refresh);
    }
}

void TAttemptTableModel::Open(const std::vector<std::string>& paths) {
    // Without this the worker would read the collection while it changes, and its copy, made
    // before the new paths, would then replace them.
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
    // An order belongs to the rows it was made from. An old one must go even if the new journals
    // happen to have as many rows, as the count is all that TakePreparedOrder could compare.
    prepared_ = {};
    NameSources();
}

void TAttemptTableModel::PrepareOrder(int column, Qt::SortOrder order) {
    wanted_ = {column, order, {}};
}

std::optional<std::vector<int>> TAttemptTableModel::TakePreparedOrder(int column,
                                                                      Qt::SortOrder order) {
    // Emptied whether it fits or not: an order is offered once, to the first who asks after a
    // reading.
    TOrder prepared = std::exchange(prepared_, {});
    if (prepared.Column != column || prepared.Order != order ||
        prepared.Rows.size() != Journals().RowCount()) {
        return std::nullopt;
    }
    return std::move(prepared.Rows);
}

// Fills six lists in parallel, each indexed by a row's source number: QString for the screen,
// UTF-8 for cells written straight into a string. Must run whenever the set of sources changes, or
// rows would show names of other sources.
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
    // Gives an empty string for a number out of range, as do the two methods below.
    return sourceComputers_.value(static_cast<qsizetype>(source));
}

QString TAttemptTableModel::SourceCrossword(std::uint32_t source) const {
    return sourceCrosswords_.value(static_cast<qsizetype>(source));
}

QString TAttemptTableModel::SourceName(std::uint32_t source) const {
    return sourceNames_.value(static_cast<qsizetype>(source));
}

int TAttemptTableModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent has none; the same holds for columns.
    return parent.isValid() ? 0 : static_cast<int>(Journals().RowCount());
}

int TAttemptTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString TAttemptTableModel::ColumnTitle(int column) {
    if (column < 0 || column >= ColumnCount) {
        return {};
    }
    return QString::fromUtf8(AttemptColumn(column).Title);
}

QString TAttemptTableModel::CellText(int row, int column, int longest) const {
    std::string text;
    AppendCellText(row, Texts(row), column, longest, text);
    QString cell = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // On screen and paper the count says of how many, and a grade the journal does not hold
    // says so; the exports keep the numbers alone.
    const reading::TJournalRow& attempt = Row(row);
    // With 15 right of 20 questions, " из 20 (75 %)" follows the number; 1 of 8 is 12.5 and rounds
    // to 13 %. An unknown question count is -1 and leaves the number alone, which also keeps zero
    // out of the division.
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
    // The count in the record comes first; the built-in description is asked only when the record
    // has none and the source is named as the vitamin crossword.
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
    if (column < 0 || column >= ColumnCount) {
        return;
    }
    const reading::TJournalRow& row = Row(rowIndex);
    // The views point into the name lists, so they hold only until NameSources runs again; here
    // they are used up within the call.
    const auto sourceText = [&](const std::vector<std::string>& names) -> std::string_view {
        return row.Source < names.size() ? std::string_view(names[row.Source]) : std::string_view();
    };
    const TCellSource cell{row,
                           texts,
                           sourceText(sourceNamesUtf8_),
                           sourceText(sourceCrosswordsUtf8_),
                           sourceText(sourceComputersUtf8_),
                           longest};
    AttemptColumn(column).AppendText(cell, out);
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
        // As an int: Qt 5's delegates read no other form (and then align left).
        return static_cast<int>(
            (AttemptColumn(index.column()).RightAligned ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Grey marks what the journal does not state itself: all cells of stray lines, grade and
        // date of an unfinished attempt, count and grade of a derived result. ToolTip explains the
        // derived result and the supplied date, so the two conditions should change together.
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
    // Checked before the row's kind, so stray lines also tell their file and line here.
    if (column == FileColumn || column == LineColumn) {
        return QStringLiteral("%1, строка %2")
            .arg(QString::fromStdString(Journals().Sources[row.Source].Path))
            .arg(CellText(rowIndex, LineColumn));
    }
    // For stray lines StudentLine holds the first line of the run, which is shown in every
    // remaining column.
    if (row.Kind == reading::TRowKind::StrayLines) {
        return row.LineCount > 1
                   ? QStringLiteral("Строки не относятся ни к одной попытке (%1), первая: %2")
                         .arg(row.LineCount)
                         .arg(ScreenText(Texts(rowIndex).StudentLine, kLongestCellText))
                   : QStringLiteral("Строка не относится ни к одной попытке: ") +
                         ScreenText(Texts(rowIndex).StudentLine, kLongestCellText);
    }
    if (column == StudentColumn) {
        return ScreenText(Texts(rowIndex).StudentLine, kLongestCellText);
    }
    if ((column == CountColumn || column == GradeColumn) && row.DerivedResult) {
        return QStringLiteral("Окно кроссворда закрыто до первой проверки ответа: в журнале "
                              "«Кол-во» и «Оценка» без числа. Это 0 правильных и оценка 2, "
                              "так они и учтены в средней оценке и на диаграмме");
    }
    // Only an unfinished attempt that was given a date gets here; with no valid date there is
    // nothing to explain.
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
    // The base class numbers the rows in the vertical header and answers the other roles.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace viewer
