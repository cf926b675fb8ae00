#pragma once

#include "viewer/XlsxWorkbook.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QPrinter;

namespace viewer {

// A cell of a report: the text shown and printed, and the number a spreadsheet gets instead
// where there is one.
struct TReportCell {
    QString Text;
    std::optional<double> Number = std::nullopt;
    TXlsxWorkbook::TStyle Style = TXlsxWorkbook::TStyle::None; // of the number in a workbook
};

// A report for the teacher in rows and columns, shown, saved and printed alike.
struct TReportTable {
    QString Title; // also the Excel sheet's name
    QString Note;  // under the title: what it covers
    QStringList Headers;
    std::vector<std::vector<TReportCell>> Rows;
    int WideColumn = -1; // the column that takes the room left over, or -1
};

// Prints it on A4 landscape, the header row on every page.
void PrintReportTable(QPrinter& printer, const TReportTable& table);

} // namespace viewer
