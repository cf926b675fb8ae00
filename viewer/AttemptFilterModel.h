#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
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
// of the table, so that it stays instant with a hundred thousand attempts.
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

    void setSourceModel(TAttemptTableModel* table);

    // All filters at once: one new selection.
    void SetFilter(TFilter filter);
    void SetCrossword(std::optional<QString> crossword);
    void SetGroup(std::optional<std::string> group);
    void SetDateRange(std::optional<int> firstDay, std::optional<int> lastDay);
    // The beginning of the surname as the teacher types it; empty for all.
    void SetSurname(const QString& surname);

    bool Filtering() const { return filter_.Any(); }
    // The source rows of the selection, in the order shown.
    const std::vector<int>& SelectedRows() const { return shown_; }
    int SourceRow(int row) const { return shown_[static_cast<std::size_t>(row)]; }
    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortOrder() const { return sortOrder_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  private:
    // What the filters ask of one row, made once per reading.
    struct TKey {
        std::uint64_t SurnameStart = 0; // the first bytes of the student line, folded
        std::uint32_t Group = 0;        // 1 + index of the folded group; 0 for none
        std::uint32_t Crossword = 0;    // index in crosswords_
        std::uint32_t Computer = 0;     // index in computers_
        std::int32_t Day = 0;
        bool Attempt = false;
        bool Dated = false;
    };

    void Rebuild();
    void Sort();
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
    std::vector<TKey> keys_;
    std::vector<std::string> groups_; // folded groups, index + 1 in TKey::Group
    QStringList crosswords_;          // the crosswords of the sources, TKey::Crossword
    QStringList computers_;           // the computers of the sources, TKey::Computer
    std::vector<int> sorted_;         // every source row, in the order of the sort column
    std::vector<int> shown_;          // the selection, in that order
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace viewer
