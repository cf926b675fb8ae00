#pragma once

#include "reading/JournalLoader.h"
#include "reading/SelectionKeys.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QThread;

namespace viewer {

// The table of the teacher's viewer: one row per attempt or run of stray lines of the merged
// journals. Texts are turned into screen text only when a row is shown, so that a journal of a
// hundred thousand attempts opens at once; a cell shows at most kLongestCellText characters.
class TAttemptTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum TColumn {
        FileColumn,
        LineColumn,
        StudentColumn,
        SurnameColumn,
        NameColumn,
        PatronymicColumn,
        GroupColumn,
        CountColumn,
        GradeColumn,
        DateColumn,
        StartColumn,
        EndColumn,
        DurationColumn,
        CrosswordColumn, // added at the end, so that columns of earlier exports keep their places
        ComputerColumn,
        ColumnCount
    };

    explicit TAttemptTableModel(QObject* parent = nullptr);
    ~TAttemptTableModel() override;

    // Adds journal files and folders (UTF-8 paths) to those shown, and reads them.
    void Open(const std::vector<std::string>& paths);
    // What a reading beside the window tells when it ends: why it failed as a whole (empty when
    // it did not), and what changed.
    using TReadingDone = std::function<void(const std::string& failure,
                                            reading::TJournalCollection::TRefresh refresh)>;
    // Adds paths (none to read again what changed) on a worker thread, so that the window goes
    // on answering through a long reading: meanwhile the table shows what it showed, and `done`
    // is called here once the journals read are shown. The selection keys and the order of
    // PrepareOrder are worked out there too.
    void ReadInBackground(const std::vector<std::string>& paths, TReadingDone done);
    // Stops showing a file or folder that was opened, the rest read again as above.
    void CloseInBackground(const std::string& path, TReadingDone done);
    bool Reading() const { return reader_ != nullptr; }
    // Waits for a reading in the background to end, and shows what it read.
    void FinishReading();
    // Stops showing a file or folder that was opened.
    void Close(const std::string& path);
    // Reads again what changed in the opened journals; the table is reset only if anything did.
    reading::TJournalCollection::TRefresh Refresh();
    // What a refresh would read: a long one goes to ReadInBackground with no new paths.
    std::uint64_t BytesToRead() const { return reader_ ? 0 : collection_.BytesToRead(); }
    const std::vector<std::string>& OpenedPaths() const { return collection_.Paths(); }

    const reading::TJournalSet& Journals() const { return collection_.Set(); }
    const reading::TJournalRow& Row(int row) const {
        return Journals().Row(static_cast<std::size_t>(row));
    }
    reading::TRowTexts Texts(int row) const {
        return Journals().Texts(static_cast<std::size_t>(row));
    }
    // What the filters ask of each row, found with every reading.
    const reading::TSelectionKeys& Keys() const { return keys_; }

    // The order the next reading works out beside the journals it reads, so that a large
    // journal appears sorted as it is asked.
    void PrepareOrder(int column, Qt::SortOrder order);
    // The order worked out by the last reading, once; empty if it was not for the column
    // asked now.
    std::optional<std::vector<int>> TakePreparedOrder(int column, Qt::SortOrder order);

    // The screen text of a cell, as the table, the exports and the print show it.
    // Texts longer than `longest` characters are cut, marked with "…".
    QString CellText(int row, int column, int longest = kLongestCellText) const;
    // The same text as UTF-8, appended to `out`, with the row's texts (Texts) looked up once
    // for all its cells: for exports of many rows.
    void AppendCellText(int row, const reading::TRowTexts& texts, int column, int longest,
                        std::string& out) const;
    // The number of questions of the row's crossword, where known: the vitamin crossword's, or
    // what the record tells; -1 otherwise.
    int QuestionCountOf(const reading::TJournalRow& row) const;
    // The file name of a source, without its folder.
    QString SourceName(std::uint32_t source) const;
    // The crossword whose attempts a source holds.
    QString SourceCrossword(std::uint32_t source) const;
    // The computer a source was collected from (its folder, or the mark of a renamed copy).
    QString SourceComputer(std::uint32_t source) const;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString ColumnTitle(int column);
    static constexpr int kLongestCellText = 400;
    // What a spreadsheet cell holds at most: exports keep texts whole up to it.
    static constexpr int kLongestExportedText = 32767;

  private:
    // The rows in the order of a column (RowOrder).
    struct TOrder {
        int Column = -1;
        Qt::SortOrder Order = Qt::AscendingOrder;
        std::vector<int> Rows;
    };
    struct TReading;
    // The tooltip of a cell: where a row comes from, what a stray line is, why a value is grey.
    QVariant ToolTip(int row, int column) const;
    void StartReading(std::vector<std::string> added, std::string removed, TReadingDone done);
    // The keys and names of journals just read on this thread.
    void IndexJournals();
    void NameSources();
    void EndReading();

    reading::TJournalCollection collection_;
    reading::TSelectionKeys keys_;
    TOrder prepared_; // the order the last reading worked out
    TOrder wanted_;   // the column a reading is to order by (Rows unused)
    // The reading beside the window: it works on a copy of the journals, and reads collection_
    // only, which stays as it is until the reading ends.
    std::unique_ptr<TReading> reading_;
    std::unique_ptr<QThread> reader_;
    QStringList sourceNames_;
    QStringList sourceCrosswords_;
    QStringList sourceComputers_;
    std::vector<std::string> sourceNamesUtf8_;
    std::vector<std::string> sourceCrosswordsUtf8_;
    std::vector<std::string> sourceComputersUtf8_;
};

} // namespace viewer
