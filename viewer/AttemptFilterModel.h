#pragma once

#include <QSortFilterProxyModel>
#include <optional>
#include <string>

namespace viewer {

class TAttemptTableModel;

// The teacher's selection: attempts of one group, within a range of dates, whose surname begins
// as typed; sorted by any column. With no filter set, stray lines are shown too; a filter asks
// about attempts, so it leaves them out.
class TAttemptFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit TAttemptFilterModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model) override;

    // Windows-1251 group text as the journal holds it; nullopt for all groups.
    void SetGroup(std::optional<std::string> group);
    // Day numbers (reading::TCalendarDate::DayNumber), both included; nullopt for all dates.
    void SetDateRange(std::optional<int> firstDay, std::optional<int> lastDay);
    // The beginning of the surname as the teacher types it; empty for all.
    void SetSurname(const QString& surname);

    bool Filtering() const;
    // The source rows of the selection, in the order shown.
    std::vector<int> SelectedRows() const;

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    const TAttemptTableModel* table_ = nullptr;
    std::optional<std::string> group_;
    std::optional<int> firstDay_;
    std::optional<int> lastDay_;
    std::string surname_; // Windows-1251
};

} // namespace viewer
