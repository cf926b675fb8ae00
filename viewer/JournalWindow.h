#pragma once

#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFileSystemWatcher;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSplitter;
class QTableView;

namespace viewer {

class TAttemptFilterModel;
class TAttemptTableModel;
class TGradeChart;

// The teacher's viewer: every attempt of the opened journals in one table, with filters, a
// summary and a chart of the grades; it follows the journals while they are open.
class TJournalWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Opens the given journal files and folders (native or Qt paths).
    explicit TJournalWindow(const QStringList& paths, QWidget* parent = nullptr);
    // The same with paths as the system gives them (UTF-8 on Windows, the bytes of the command
    // line elsewhere, whatever their encoding).
    explicit TJournalWindow(const std::vector<std::string>& paths, QWidget* parent = nullptr);
    ~TJournalWindow() override;

    // Adds files and folders to those shown, and reads them all again.
    void OpenPaths(const QStringList& paths);
    // Reads again what changed in the opened journals.
    void Reload();
    // Journals being opened are read in the background; this waits for them.
    void FinishReading();
    // Whether a sort of many rows is still being worked out beside the window.
    bool Sorting() const;

    TAttemptTableModel& Table() const { return *table_; }
    // The source rows of the selection in the order shown.
    std::vector<int> SelectedRows() const;
    QString SummaryText() const;

    void ExportTo(const QString& path);
    // The grade sheet of the selection, in a dialog of its own.
    void ShowGradeSheet();
    // The question statistics of the selection, in a dialog of its own. A crossword file opened
    // there gives its clues until the window closes.
    void ShowQuestionStatistics();
    void SavePdf(const QString& path);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static std::vector<std::string> ReadingPaths(const QStringList& paths);
    void Refresh();
    void AfterReading(bool changed);
    // Reads newly opened journals while the window goes on painting, a busy bar shown if it
    // takes long.
    void ReadInBackground(const std::vector<std::string>& paths);
    // Stops showing an opened file or folder.
    void CloseJournal(const std::string& path);
    void ShowReadingFailure(const std::string& failure);
    void SizeColumns();
    // Ctrl+C in the table: the selected rows for a spreadsheet.
    void CopySelection() const;
    void BuildMenus();
    void BuildFileMenu();
    void BuildSortMenu();
    QWidget* BuildFilterBar();
    void BuildTable();
    QWidget* BuildSummaryPane();
    void BuildStatusBar();
    // The check box and the two dates of the range, and what is wrong with the range.
    void AddDateFilter(QHBoxLayout* row);
    void ApplyFilters();
    void UpdateCrosswords();
    void UpdateComputers();
    void UpdateGroups();
    void UpdateSummary();
    void UpdateStatus();
    void WatchJournals();
    QImage ChartImage() const;
    // The filters in force, in words; empty when none is.
    QString FilterText() const;

    void OpenFilesDialog();
    void OpenFolderDialog();
    void ExportDialog(const QString& filter, const QString& suffix);
    void PrintDialog();
    void PdfDialog();

    TAttemptTableModel* table_;
    TAttemptFilterModel* selection_;
    QTableView* view_;
    QSplitter* splitter_;
    QComboBox* crosswordFilter_;
    QComboBox* computerFilter_;
    QComboBox* groupFilter_;
    QCheckBox* dateFilter_;
    QDateEdit* dateFrom_;
    QDateEdit* dateTo_;
    QLineEdit* surnameFilter_;
    QLabel* dateProblem_;
    QLabel* summary_;
    QLabel* files_;
    TGradeChart* chart_;
    QLabel* status_;
    QProgressBar* busy_;
    QTimer busyDelay_;
    QFileSystemWatcher* watcher_;
    // Collects the bursts of change signals that one write of a journal gives.
    QTimer reloadTimer_;
    int scrolledBeforeReading_ = 0; // where the table stood when a reading replaced its rows
    std::vector<std::string> crosswordFiles_; // UTF-8, opened for their clues
};

} // namespace viewer
