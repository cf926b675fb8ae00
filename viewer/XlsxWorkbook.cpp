/*
 * Writes an Excel workbook as XML parts of a zip archive, sheet by sheet, without holding a whole
 * sheet in memory. A sheet goes from BeginSheet through BeginRow and its cells to EndSheet; its
 * XML gathers in xml_ and leaves for the archive in pieces. Cells hold the numbers of texts in a
 * table shared by all sheets, so that table is written by Finish, after the last sheet. The parts
 * that list the sheets also wait for Finish, as they need the final size of each.
 */
#include "viewer/XlsxWorkbook.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace viewer {
namespace {

constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr std::string_view kMainNamespace =
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
constexpr std::string_view kRelationshipsNamespace =
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// A part goes to the archive in pieces of about this size.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// Excel's limits of a sheet.
constexpr std::uint32_t kMostRows = 1048576;
constexpr int kMostColumns = 16384;

// "A", "B"... "Z", "AA"...
std::string ColumnName(int column) {
    std::string name;
    // Letters have no zero, so one is taken off before each division. Column 27 gives n = 28, the
    // letter "B", then n = 1 and "A": "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

// The longest 64-bit number has 20 digits, so the buffer always suffices and the error code need
// not be read.
void AppendNumber(std::string& out, std::uint64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Text in an XML element or attribute. Characters XML does not allow are written the way
// spreadsheet files escape them, "_x0001_".
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // The cast matters where char is signed: the bytes of Cyrillic letters in UTF-8 would
            // be negative and pass for control characters. Tab and line ends are allowed in XML
            // and stay.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                static constexpr char kHex[] = "0123456789ABCDEF";
                out += "_x00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
                out += '_';
            } else {
                out += c;
            }
        }
    }
}

// A sheet's name between quotes in a formula: a quote is doubled.
constexpr std::string_view kRelationType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The name "It's" becomes 'It''s'. The result is not yet escaped for XML; WorkbookParts does that
// when it writes the formula.
std::string QuotedSheetName(const std::string& name) {
    std::string quoted = "'";
    for (const char c : name) {
        quoted += c;
        if (c == '\'') {
            quoted += '\'';
        }
    }
    return quoted + "'";
}

// The position of an xf in cellXfs is the number CellStart writes in a cell's "s", so TStyle and
// this list must change together, and the counts with them. Own number formats start at 164,
// because lower numbers are kept for built-in ones. The first two fills are the ones Excel expects
// there.
std::string StylesXml() {
    // Cell formats in the order of TStyle; the number formats are given in full, also where
    // Excel has them built in, so that every program reads them alike.
    return std::string(kXmlDeclaration) + "<styleSheet " + std::string(kMainNamespace) +
           "><numFmts count=\"6\">"
           "<numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/>"
           "<numFmt numFmtId=\"165\" formatCode=\"hh:mm:ss\"/>"
           "<numFmt numFmtId=\"166\" formatCode=\"[h]:mm:ss\"/>"
           "<numFmt numFmtId=\"167\" formatCode=\"0.00\"/>"
           "<numFmt numFmtId=\"168\" formatCode=\"0%\"/>"
           "<numFmt numFmtId=\"169\" formatCode=\"0.0\"/></numFmts>"
           "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/>"
           "</font><font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
           "</fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill>"
           "<patternFill patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border>"
           "<left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs><cellXfs count=\"9\">"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
           "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyFont=\"1\"/>"
           "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyNumberFormat=\"1\"/>"
           "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyNumberFormat=\"1\"/>"
           "<xf numFmtId=\"166\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyNumberFormat=\"1\"/>"
           "<xf numFmtId=\"167\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyNumberFormat=\"1\"/>"
           "<xf numFmtId=\"168\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyNumberFormat=\"1\"/>"
           "<xf numFmtId=\"169\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyNumberFormat=\"1\"/>"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyAlignment=\"1\"><alignment wrapText=\"1\" vertical=\"top\"/></xf></cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
           "</cellStyles></styleSheet>";
}

} // namespace

void TXlsxWorkbook::BeginSheet(const std::string& name, const TSheetLook& look) {
    // Added first, because the size of the list then gives the sheet's number, from 1. The two
    // zeros, for rows and last column, are filled in by EndSheet. A filter needs a header row to
    // hang on, so without one it is dropped.
    sheets_.push_back({name, 0, 0, look.AutoFilter && look.HeaderRow, look.HeaderRow});
    row_ = 0;
    lastColumn_ = 0;
    rowOpen_ = false;
    // WorkbookParts builds the same path from the sheet's position; the two must agree or the
    // sheet is not found.
    zip_.BeginPart("xl/worksheets/sheet" + std::to_string(sheets_.size()) + ".xml");
    xml_ = kXmlDeclaration;
    xml_ += "<worksheet ";
    xml_ += kMainNamespace;
    xml_ += ' ';
    xml_ += kRelationshipsNamespace;
    xml_ += "><sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr><sheetViews><sheetView ";
    // Only the first sheet is marked as selected; several marked sheets would open as a group and
    // be edited together.
    xml_ += sheets_.size() == 1 ? "tabSelected=\"1\" " : "";
    xml_ += "workbookViewId=\"0\">";
    // The first cell that scrolls: with two frozen columns it is "C2", under the header row and
    // right of the frozen part.
    const std::string corner = ColumnName(look.FrozenColumns) + "2";
    if (!look.HeaderRow) {
        // Frozen columns take effect only together with a header row.
        xml_ += "<selection activeCell=\"A1\" sqref=\"A1\"/>";
    } else if (look.FrozenColumns > 0) {
        xml_ += "<pane xSplit=\"" + std::to_string(look.FrozenColumns) +
                "\" ySplit=\"1\" topLeftCell=\"" + corner +
                "\" activePane=\"bottomRight\" state=\"frozen\"/><selection pane=\"topRight\"/>"
                "<selection pane=\"bottomLeft\"/><selection pane=\"bottomRight\" activeCell=\"" +
                corner + "\" sqref=\"" + corner + "\"/>";
    } else {
        // With the header row alone frozen there are two panes, not four, so the active one is the
        // lower left.
        xml_ += "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                "state=\"frozen\"/><selection pane=\"bottomLeft\" activeCell=\"A2\" "
                "sqref=\"A2\"/>";
    }
    xml_ += "</sheetView></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!look.Widths.empty()) {
        xml_ += "<cols>";
        // The columns are counted from 0 in the look and from 1 in the file. This block has to
        // stand before sheetData, so widths must be known before the first row.
        for (const TColumnWidth& width : look.Widths) {
            char text[32];
            // to_chars ignores the locale: a fraction would get a point, as XML numbers need, and
            // not a comma.
            const auto end = std::to_chars(text, text + sizeof text, width.Width).ptr;
            xml_ += "<col min=\"" + std::to_string(width.First + 1) + "\" max=\"" +
                    std::to_string(width.Last + 1) + "\" width=\"" + std::string(text, end) +
                    "\" customWidth=\"1\"/>";
        }
        xml_ += "</cols>";
    }
    xml_ += "<sheetData>";
}

void TXlsxWorkbook::BeginRow() {
    // A row is closed by the next one or by EndSheet; the caller has no call for it.
    if (rowOpen_) {
        xml_ += "</row>";
    }
    // Checked before counting up, so that row 1048576 is still accepted and the one after it is
    // refused.
    if (row_ == kMostRows) {
        throw std::runtime_error("на листе Excel не больше 1 048 576 строк");
    }
    ++row_;
    nextColumn_ = 0;
    rowOpen_ = true;
    xml_ += "<row r=\"";
    AppendNumber(xml_, row_);
    xml_ += "\">";
    // Pieces are cut once per row, not per cell, so the buffer holds little more than one piece
    // and the longest row.
    Flush();
}

void TXlsxWorkbook::CellStart(int column, TStyle style) {
    // Columns may be skipped but not repeated or revisited within a row: nextColumn_ is one past
    // the last cell written.
    if (column < nextColumn_ || column >= kMostColumns) {
        throw std::logic_error("cells of a row go in the order of their columns");
    }
    // A cell right after the one before it needs no reference: readers count it on, and a
    // large sheet is a fifth smaller without.
    if (column == nextColumn_) {
        xml_ += "<c";
    } else {
        // After a gap the place must be named. In row 7, cells in columns 0, 1 and 4 start as
        // "<c", "<c" and "<c r="E7"".
        xml_ += "<c r=\"";
        xml_ += ColumnName(column);
        AppendNumber(xml_, row_);
        xml_ += '"';
    }
    if (style != TStyle::None) {
        xml_ += " s=\"";
        // One digit is written, so the styles must stay within 0 to 9.
        xml_ += static_cast<char>('0' + static_cast<int>(style));
        xml_ += '"';
    }
    // The tag is left open here, as Text has still to add its type; both callers write the ">"
    // themselves.
    nextColumn_ = column + 1;
    // The widest row of the sheet decides, since the filter's range is made from it.
    lastColumn_ = std::max(lastColumn_, column);
}

void TXlsxWorkbook::Text(int column, std::string_view text, TStyle style) {
    CellStart(column, style);
    // Columns often repeat the text above (the file, the group): that needs no lookup.
    if (static_cast<std::size_t>(column) >= lastTexts_.size()) {
        // -1 stands for a column that has had no text yet.
        lastTexts_.resize(static_cast<std::size_t>(column) + 1, -1);
    }
    std::int64_t& last = lastTexts_[static_cast<std::size_t>(column)];
    // The remembered number is checked against the text itself, so it may be left over from an
    // earlier row or even an earlier sheet: the numbers hold for the whole workbook.
    if (last < 0 || strings_.Text(static_cast<std::uint32_t>(last)) != text) {
        last = strings_.Index(text);
    }
    // Counts cells, repeats included; the number of distinct texts comes from the table.
    ++stringUses_;
    xml_ += " t=\"s\"><v>";
    AppendNumber(xml_, static_cast<std::uint64_t>(last));
    xml_ += "</v></c>";
}

void TXlsxWorkbook::Number(int column, double value, TStyle style) {
    if (!std::isfinite(value)) {
        // Leaving before CellStart keeps nextColumn_ as it was, so the next cell sees a gap and
        // gets its reference.
        return; // no cell: a spreadsheet number is finite
    }
    CellStart(column, style);
    xml_ += "><v>";
    // Whole numbers (lines, counts, grades, days) the short way.
    if (value >= 0 && value < 1e15 && value == std::floor(value)) {
        // Below 1e15 a double holds whole numbers exactly, so the cast loses nothing. Negative
        // numbers take the other way, as the cast is to an unsigned type.
        AppendNumber(xml_, static_cast<std::uint64_t>(value));
    } else {
        char text[32];
        // Gives the shortest text that reads back as the same double, for instance "0.1", and fits
        // the buffer.
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        xml_.append(text, end);
    }
    xml_ += "</v></c>";
}

void TXlsxWorkbook::Flush() {
    if (xml_.size() >= kPiece) {
        std::string next;
        // The extra eighth leaves room for the row that crosses the limit, which mostly spares
        // growing the buffer.
        next.reserve(kPiece + kPiece / 8);
        // After the swap xml_ has the fresh buffer and the full one is moved to the archive
        // without copying.
        next.swap(xml_);
        zip_.Append(std::move(next));
    }
}

void TXlsxWorkbook::EndSheet() {
    if (rowOpen_) {
        xml_ += "</row>";
    }
    xml_ += "</sheetData>";
    TSheet& sheet = sheets_.back();
    // Kept for WorkbookParts, which names the filter's range after row_ and lastColumn_ have been
    // reset for other sheets.
    sheet.Rows = row_;
    sheet.LastColumn = lastColumn_;
    // At least one row must follow the header. With last column 4 and 120 rows the range is
    // "A1:E120".
    if (sheet.AutoFilter && row_ > 1) {
        xml_ += "<autoFilter ref=\"A1:" + ColumnName(lastColumn_) + std::to_string(row_) + "\"/>";
    } else {
        // Cleared so that WorkbookParts does not name a filter range this sheet does not have.
        sheet.AutoFilter = false;
    }
    // Together with fitToPage in BeginSheet, a fitToHeight of 0 fits the sheet to one page in
    // width and lets it run over as many pages as it needs in height.
    xml_ += "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
            "header=\"0.3\" footer=\"0.3\"/><pageSetup paperSize=\"9\" orientation=\"landscape\" "
            "fitToHeight=\"0\"/></worksheet>";
    zip_.Append(std::move(xml_));
    // A moved-from string has no promised content, so it is replaced by one known to be empty.
    xml_ = std::string();
    zip_.EndPart();
}

// Builds the content types, the sheet list and the relationships in one pass, so that a sheet has
// the same number in all three. It must run after the last EndSheet, which settles rows, columns
// and filters.
TXlsxWorkbook::TParts TXlsxWorkbook::WorkbookParts() const {
    TParts parts;
    parts.Types = std::string(kXmlDeclaration) +
                  "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                  "content-types\"><Default Extension=\"rels\" ContentType=\"application/"
                  "vnd.openxmlformats-package.relationships+xml\"/><Default "
                  "Extension=\"xml\" ContentType=\"application/xml\"/><Override "
                  "PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                  "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                  "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    parts.Workbook = std::string(kXmlDeclaration) + "<workbook " + std::string(kMainNamespace) +
                     " " + std::string(kRelationshipsNamespace) + "><sheets>";
    parts.Relationships =
        std::string(kXmlDeclaration) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    std::string names;
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        parts.Types += "<Override PartName=\"/xl/worksheets/sheet" + number +
                       ".xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        parts.Workbook += "<sheet name=\"";
        AppendEscaped(parts.Workbook, sheets_[i].Name);
        parts.Workbook += "\" sheetId=\"" + number + "\" r:id=\"rId" + number + "\"/>";
        parts.Relationships += "<Relationship Id=\"rId" + number + "\" Type=\"" +
                               std::string(kRelationType) +
                               "worksheet\" Target=\"worksheets/sheet" + number + ".xml\"/>";
        const std::string sheet = QuotedSheetName(sheets_[i].Name);
        // Begins with the quote that closes the name attribute. localSheetId counts sheets from 0,
        // unlike sheetId and rId, which count from 1.
        const std::string local = "\" localSheetId=\"" + std::to_string(i) + "\"";
        if (sheets_[i].AutoFilter) {
            // Excel keeps a hidden name for the range of a filter. For a sheet "Report" with five
            // columns and 120 rows it is 'Report'!$A$1:$E$120.
            names += "<definedName name=\"_xlnm._FilterDatabase" + local + " hidden=\"1\">";
            AppendEscaped(names, sheet + "!$A$1:$" + ColumnName(sheets_[i].LastColumn) + "$" +
                                     std::to_string(sheets_[i].Rows));
            names += "</definedName>";
        }
        if (sheets_[i].HeaderRow) {
            // The header row on every printed page.
            names += "<definedName name=\"_xlnm.Print_Titles" + local + ">";
            AppendEscaped(names, sheet + "!$1:$1");
            names += "</definedName>";
        }
    }
    parts.Types += "</Types>";
    parts.Workbook += "</sheets>";
    // The element is left out when it would be empty, as it would be for sheets without a header
    // row.
    if (!names.empty()) {
        parts.Workbook += "<definedNames>" + names + "</definedNames>";
    }
    parts.Workbook += "</workbook>";
    // These two take the numbers after the sheets: with three sheets they are rId4 and rId5, so
    // they cannot clash with a sheet's own.
    parts.Relationships +=
        "<Relationship Id=\"rId" + std::to_string(sheets_.size() + 1) + "\" Type=\"" +
        std::string(kRelationType) + "styles\" Target=\"styles.xml\"/><Relationship Id=\"rId" +
        std::to_string(sheets_.size() + 2) + "\" Type=\"" + std::string(kRelationType) +
        "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    return parts;
}

void TXlsxWorkbook::WriteSharedStrings() {
    // In pieces, compressed beside the writing as the sheets are.
    zip_.BeginPart("xl/sharedStrings.xml");
    // Both totals stand at the head of the part, so it can be begun only when no more cells will
    // come.
    std::string strings = std::string(kXmlDeclaration) + "<sst " + std::string(kMainNamespace) +
                          " count=\"" + std::to_string(stringUses_) + "\" uniqueCount=\"" +
                          std::to_string(strings_.Count()) + "\">";
    // Written in the order of their numbers, because a cell refers to a text by its position in
    // this list.
    for (std::uint32_t i = 0; i < strings_.Count(); ++i) {
        const std::string_view text = strings_.Text(i);
        // Without the attribute a reader may drop spaces at the ends of a text. The check for an
        // empty text comes first, as it has no front or back.
        const bool keepBlanks = !text.empty() && (text.front() == ' ' || text.back() == ' ');
        strings += keepBlanks ? "<si><t xml:space=\"preserve\">" : "<si><t>";
        AppendEscaped(strings, text);
        strings += "</t></si>";
        if (strings.size() >= kPiece) {
            // Hands over the full piece and leaves an empty string to go on with.
            zip_.Append(std::exchange(strings, std::string()));
        }
    }
    strings += "</sst>";
    zip_.Append(std::move(strings));
    zip_.EndPart();
}

// To be called once, after the EndSheet of the last sheet: the shared strings and the sheet list
// are complete only then.
std::string TXlsxWorkbook::Finish() {
    const TParts parts = WorkbookParts();
    WriteSharedStrings();
    zip_.Add("[Content_Types].xml", parts.Types);
    zip_.Add("_rels/.rels",
             std::string(kXmlDeclaration) +
                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                 "relationships\"><Relationship Id=\"rId1\" Type=\"" +
                 std::string(kRelationType) +
                 "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    zip_.Add("xl/workbook.xml", parts.Workbook);
    zip_.Add("xl/_rels/workbook.xml.rels", parts.Relationships);
    zip_.Add("xl/styles.xml", StylesXml());
    // The content types first, where programs that tell a file by its first bytes look.
    return zip_.Finish({"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml"});
}

} // namespace viewer
