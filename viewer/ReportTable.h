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
    bool Centred = false;                                      // on screen and paper
};

// A report for the teacher in rows and columns, shown, saved and printed alike.
struct TReportTable {
    QString Title; // also the Excel sheet's name, unless SheetName gives one
    QString SheetName;
    QString Note; // under the title: what it covers
    QStringList Headers;
    std::vector<std::vector<TReportCell>> Rows;
    int WideColumn = -1; // on screen at most a third of the width; wrapped in a workbook
    std::vector<TXlsxWorkbook::TColumnWidth> Widths; // in a workbook
    int FrozenColumns = 0;                           // in a workbook, beside the header row
};

// Prints it on A4 landscape, the header row on every page.
void PrintReportTable(QPrinter& printer, const TReportTable& table);

} // namespace viewer
