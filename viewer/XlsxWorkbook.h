#pragma once

#include "viewer/StringTable.h"
#include "viewer/ZipArchive.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

// An Excel workbook (.xlsx) written row by row: texts in the shared string table, numbers as
// numbers with the formats below, a frozen header row, column widths, and on paper A4 landscape,
// one page wide, the header row on every page. Texts are UTF-8. Failures raise
// std::runtime_error.
class TXlsxWorkbook {
  public:
    enum class TStyle : std::uint8_t {
        None,
        Bold,
        Date,        // dd.mm.yyyy
        Time,        // hh:mm:ss
        Duration,    // [h]:mm:ss
        TwoDecimals, // 0.00
        Percent,     // 0%
        OneDecimal,  // 0.0
        Wrapped,     // a text wrapped in its cell
    };
    struct TColumnWidth {
        int First = 0; // 0-based, both included
        int Last = 0;
        double Width = 0; // in characters, as Excel counts them
    };
    struct TSheetLook {
        std::vector<TColumnWidth> Widths;
        bool HeaderRow = true;   // frozen, and printed on every page
        int FrozenColumns = 0;   // beside the header row
        bool AutoFilter = false; // a filter over the header row and the rows below it
    };

    // The first sheet begins with the first call.
    void BeginSheet(const std::string& name, const TSheetLook& look);
    // Cells of a row go in the order of their columns (0-based); a column may be skipped.
    void BeginRow();
    void Text(int column, std::string_view text, TStyle style = TStyle::None);
    void Number(int column, double value, TStyle style = TStyle::None);
    void EndSheet();

    // Rows written to the sheet so far, the header included.
    std::uint32_t Rows() const { return row_; }

    // The workbook's bytes.
    std::string Finish();

  private:
    struct TSheet {
        std::string Name;
        std::uint32_t Rows = 0;
        int LastColumn = 0;
        bool AutoFilter = false;
        bool HeaderRow = true;
    };
    // The content types, the workbook and its relationships, which name every sheet.
    struct TParts {
        std::string Types;
        std::string Workbook;
        std::string Relationships;
    };
    TParts WorkbookParts() const;
    void WriteSharedStrings();
    void CellStart(int column, TStyle style);
    void Flush();

    TZipArchive zip_;
    std::vector<TSheet> sheets_;
    TStringTable strings_;
    // Per column, the index of the text last written there.
    std::vector<std::int64_t> lastTexts_;
    std::uint64_t stringUses_ = 0;
    std::string xml_;       // of the sheet being written, not yet handed to the archive
    std::uint32_t row_ = 0; // rows written to the sheet
    int nextColumn_ = 0;    // in the row being written
    int lastColumn_ = 0;    // of the sheet
    bool rowOpen_ = false;
};

} // namespace viewer
