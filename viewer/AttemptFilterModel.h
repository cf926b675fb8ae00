#pragma once

#include <QAbstractTableModel>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace viewer {

class TAttemptTableModel;

// The teacher's selection: attempts of one crossword, from one computer, of one group (in any
// case), within a range of dates, whose surname begins as typed (in any case, Ё found as Е); sorted
// by any column. With no filter set, stray lines are shown too; a filter asks about attempts, so it
// leaves them out.
//
// A filter change is one pass over keys made once per reading of the journals, and one reset
// of the table, so that it stays instant with a million attempts.
class TAttemptFilterModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    struct TFilter {
        // The crossword's name as the table shows it; nullopt for all crosswords.
        std::optional<QString> Crossword;
        // The computer's name as the table shows it; nullopt for all computers.
        std::optional<QString> Computer;
        // Windows-1251 group text; nullopt for all groups.
        std::optional<std::string> Group;
        // Day numbers (reading::TCalendarDate::DayNumber), both included; nullopt for all.
        std::optional<int> FirstDay;
        std::optional<int> LastDay;
        // The beginning of the surname, Windows-1251; empty for all.
        std::string Surname;

        bool Any() const {
            return Crossword || Computer || Group || FirstDay || LastDay || !Surname.empty();
        }
    };

    explicit TAttemptFilterModel(QObject* parent = nullptr);
    ~TAttemptFilterModel() override;

    // Tables of more rows than this are sorted beside the window.
    static constexpr std::size_t kRowsSortedAtOnce = 50000;

    void setSourceModel(TAttemptTableModel* table);

    // All filters at once: one new selection.
    void SetFilter(TFilter filter);
    void SetCrossword(std::optional<QString> crossword);
    void SetGroup(std::optional<std::string> group);
    void SetDateRange(std::optional<int> firstDay, std::optional<int> lastDay);
    // The beginning of the surname as the teacher types it; empty for all.
    void SetSurname(const QString& surname);

    // Whether a sort is still being worked out beside the window.
    bool Sorting() const { return sorter_ != nullptr; }
    // The source rows of the selection, in the order shown.
    const std::vector<int>& SelectedRows() const { return shown_; }
    int SourceRow(int row) const { return shown_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The same at once, however many rows: for the command line, which has no window to keep
    // answering and reads the order right after.
    void SortAtOnce(int column, Qt::SortOrder order);

  private:
    void Rebuild();
    // The order of the sort column: taken from the reading, worked out here for a small table,
    // or beside the window for a large one (the rows keep their order meanwhile).
    void Sort(bool atOnce = false);
    void SortBesideTheWindow();
    void StopSorting();
    void EndSorting();
    void Select();
    struct TWanted {
        std::uint64_t SurnameStart = 0;
        std::uint64_t SurnameMask = 0;
        std::uint32_t Group = 0;
        std::uint32_t Crossword = 0;
        std::uint32_t Computer = 0;
    };
    bool Accepts(std::size_t sourceRow, const TWanted& wanted) const;

    TAttemptTableModel* table_ = nullptr;
    TFilter filter_;
    std::vector<int> sorted_; // every source row, in the order of the sort column
    std::vector<int> shown_;  // the selection, in that order
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    // A sort beside the window: it reads the table's journals, which stay as they are until it
    // is stopped (before every reset of the table).
    std::unique_ptr<QThread> sorter_;
    std::atomic<bool> stopSorting_{false};
    std::vector<int> sortedBeside_;
};

} // namespace viewer
