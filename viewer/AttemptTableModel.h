#pragma once

#include "reading/JournalLoader.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace viewer {

// The table of the teacher's viewer: one row per attempt or stray line of the merged journals.
// Texts are turned into screen text only when a row is shown, so that a journal of a hundred
// thousand attempts opens at once.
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
        ColumnCount
    };

    explicit TAttemptTableModel(QObject* parent = nullptr);

    // Replaces everything shown by a freshly read set of journals.
    void SetJournals(reading::TJournalSet journals);

    const reading::TJournalSet& Journals() const { return journals_; }
    const reading::TJournalRow& Row(int row) const {
        return journals_.Rows[static_cast<std::size_t>(row)];
    }
    // The screen text of a cell, as the table, the exports and the print show it.
    QString CellText(int row, int column) const;
    // The file name of a source, without its folder.
    QString SourceName(std::uint32_t source) const;
    // Negative, zero or positive as row a sorts before, with or after row b by a column.
    int Compare(int a, int b, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString ColumnTitle(int column);

  private:
    reading::TJournalSet journals_;
    QStringList sourceNames_;
};

} // namespace viewer
