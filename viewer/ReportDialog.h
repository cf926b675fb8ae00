#pragma once

#include "viewer/ReportTable.h"

#include <QDialog>
#include <functional>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QPrinter;
class QTableWidget;

namespace viewer {

// A report on screen, saved to Excel or CSV and printed from here.
class TReportDialog : public QDialog {
    Q_OBJECT
  public:
    // fileName: what the save dialog offers, without its ending. `saved`, where given, is what
    // Save writes instead of the table shown.
    TReportDialog(TReportTable table, const QString& fileName, QWidget* parent = nullptr,
                  std::optional<TReportTable> saved = std::nullopt);
    ~TReportDialog() override;

    // Shows another table in place of the one shown.
    void SetTable(TReportTable table);
    const TReportTable& Table() const { return table_; }
    // A button beside Save and Print.
    void AddButton(const QString& text, const QString& objectName, std::function<void()> handler);

    // Writes the report (".xlsx" or ".csv"); failures raise std::runtime_error.
    void Save(const QString& path) const;
    void Print(QPrinter& printer) const;

  protected:
    QTableWidget* View() const { return view_; }

  private:
    void SaveDialog();
    void PrintDialog();

    TReportTable table_;
    std::optional<TReportTable> saved_;
    QString fileName_;
    QLabel* note_ = nullptr;
    QTableWidget* view_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace viewer
