#pragma once

#include "reading/JournalLoader.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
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
    // The same on a worker thread, so that the window goes on painting through a long reading:
    // meanwhile the table is empty, and `done` is called here when the journals are read, with
    // the reason when the reading failed as a whole.
    void OpenInBackground(const std::vector<std::string>& paths,
                          std::function<void(const std::string& failure)> done);
    bool Reading() const { return reader_ != nullptr; }
    // Waits for a reading in the background to end, and shows what it read.
    void FinishReading();
    // Stops showing a file or folder that was opened.
    void Close(const std::string& path);
    // Reads again what changed in the opened journals; the table is reset only if anything did.
    reading::TJournalCollection::TRefresh Refresh();
    // What a refresh would read: a long one goes to OpenInBackground with no new paths.
    std::uint64_t BytesToRead() const { return reader_ ? 0 : collection_.BytesToRead(); }
    const std::vector<std::string>& OpenedPaths() const { return collection_.Paths(); }

    // Empty while the journals are read in the background.
    const reading::TJournalSet& Journals() const { return reader_ ? nothing_ : collection_.Set(); }
    const reading::TJournalRow& Row(int row) const {
        return Journals().Row(static_cast<std::size_t>(row));
    }
    reading::TRowTexts Texts(int row) const {
        return Journals().Texts(static_cast<std::size_t>(row));
    }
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
    // Negative, zero or positive as row a sorts before, with or after row b by a column;
    // -kKnownFirst or kKnownFirst when only one of them has a value there, which sorts first
    // in either order.
    int Compare(int a, int b, int column) const;
    // For a column of the student line's texts: each row's text and whether it has one, found
    // once, so that a sort of a million rows does not split the lines at every comparison.
    // Empty for other columns.
    struct TTextKey {
        std::string_view Text;
        bool Known = false;
    };
    std::vector<TTextKey> TextKeys(int column) const;
    static constexpr int kKnownFirst = 2;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString ColumnTitle(int column);
    static constexpr int kLongestCellText = 400;
    // What a spreadsheet cell holds at most: exports keep texts whole up to it.
    static constexpr int kLongestExportedText = 32767;

  private:
    void NameSources();

    void EndReading();

    reading::TJournalCollection collection_;
    const reading::TJournalSet nothing_;
    std::unique_ptr<QThread> reader_; // while it runs, it alone touches collection_
    std::function<void(const std::string&)> readingDone_;
    std::string readingFailure_;
    QStringList sourceNames_;
    QStringList sourceCrosswords_;
    QStringList sourceComputers_;
    std::vector<std::string> sourceNamesUtf8_;
    std::vector<std::string> sourceCrosswordsUtf8_;
    std::vector<std::string> sourceComputersUtf8_;
};

} // namespace viewer
