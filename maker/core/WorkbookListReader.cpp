/*
 * Turns the bytes of a list file into a TListReading, choosing the reader by the leading bytes.
 * For a workbook it opens the archive over the caller's memory, follows the relationships to the
 * first sheet's part, loads the shared strings and then walks the sheet's XML into rows for
 * ReadSpreadsheetRows. The strings come before the sheet, whose cells name them by index. Each XML
 * pass is a set of lambdas called by expat, which keep their state in the locals of the function
 * that made them. Failures travel up as an empty optional and end as a reading with one problem.
 */
#include "maker/core/WorkbookListReader.h"

#include <expat.h>
#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace maker {

namespace {

// A part larger than this is no word list's: it is refused rather than inflated.
constexpr std::size_t LargestPart = 32 * 1024 * 1024;

// minizip reads the archive from memory through these.
struct TMemoryFile {
    // A view, not a copy: the bytes must outlive the archive that reads them.
    std::string_view bytes;
    ZPOS64_T position = 0;
};

// The stream handle is the TMemoryFile itself, handed over as opaque; nothing is allocated here,
// so CloseMemory has nothing to free.
voidpf ZCALLBACK OpenMemory(voidpf opaque, const void* /*name*/, int /*mode*/) {
    return opaque;
}

uLong ZCALLBACK ReadMemory(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
    auto* file = static_cast<TMemoryFile*>(stream);
    // Clamping the position keeps the unsigned subtraction from wrapping. With 10 bytes and the
    // position at 8, a larger request gets 2 bytes; at the end it gets 0.
    const ZPOS64_T left =
        file->bytes.size() - std::min<ZPOS64_T>(file->position, file->bytes.size());
    const auto count = static_cast<uLong>(std::min<ZPOS64_T>(size, left));
    std::memcpy(buffer, file->bytes.data() + file->position, count);
    file->position += count;
    return count;
}

// Reports no bytes written, since the archive is only read.
uLong ZCALLBACK WriteMemory(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf /*opaque*/, voidpf stream) {
    return static_cast<TMemoryFile*>(stream)->position;
}

long ZCALLBACK SeekMemory(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    auto* file = static_cast<TMemoryFile*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = file->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = file->bytes.size();
        break;
    default:
        return -1;
    }
    // Compared by subtraction, so that base + offset cannot overflow. With 100 bytes, base 90 and
    // offset 20 fail because 90 > 80; landing exactly at the end is allowed. The offset is
    // unsigned, so a seek only goes forward from its base.
    if (offset > file->bytes.size() || base > file->bytes.size() - offset) {
        return -1;
    }
    file->position = base + offset;
    return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) {
    return 0;
}
int ZCALLBACK ErrorMemory(voidpf, voidpf) {
    return 0;
}

// Owns the minizip handle and the memory stream under it. It cannot be copied: minizip keeps a
// pointer to file_ inside this very object, and a second owner would close the handle twice.
class TZipArchive {
  public:
    explicit TZipArchive(std::string_view bytes) : file_{bytes, 0} {
        zlib_filefunc64_def functions{};
        functions.zopen64_file = OpenMemory;
        functions.zread_file = ReadMemory;
        functions.zwrite_file = WriteMemory;
        functions.ztell64_file = TellMemory;
        functions.zseek64_file = SeekMemory;
        functions.zclose_file = CloseMemory;
        functions.zerror_file = ErrorMemory;
        functions.opaque = &file_;
        // The path is only a label, as OpenMemory ignores it.
        zip_ = unzOpen2_64("workbook", &functions);
    }
    ~TZipArchive() {
        if (zip_ != nullptr) {
            unzClose(zip_);
        }
    }
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    bool IsOpen() const { return zip_ != nullptr; }

    // A part's bytes, or nothing when it is missing, damaged (its checksum included) or too large.
    std::optional<std::string> Read(const std::string& name) {
        // Writers differ in the case of part names; Excel itself does not care.
        constexpr int caseInsensitive = 2;
        // Makes the found part the archive's current file, on which the calls below act; so only
        // one part can be read at a time.
        if (unzLocateFile(zip_, name.c_str(), caseInsensitive) != UNZ_OK) {
            return std::nullopt;
        }
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.uncompressed_size > LargestPart || unzOpenCurrentFile(zip_) != UNZ_OK) {
            return std::nullopt;
        }
        std::string part;
        char buffer[16384];
        int count = 0;
        while ((count = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0) {
            // The size recorded in the archive may differ from what is really inflated, so the
            // limit is applied again to the bytes that come out.
            if (part.size() + static_cast<std::size_t>(count) > LargestPart) {
                unzCloseCurrentFile(zip_);
                return std::nullopt;
            }
            part.append(buffer, static_cast<std::size_t>(count));
        }
        // minizip reports a checksum mismatch on closing, once the part has been read to its end.
        // The close stands first in the condition so that it also happens after a read error,
        // which leaves count negative.
        if (unzCloseCurrentFile(zip_) != UNZ_OK || count < 0) {
            return std::nullopt;
        }
        return part;
    }

  private:
    TMemoryFile file_;
    unzFile zip_ = nullptr;
};

// Element and attribute names without their namespace prefix: writers choose prefixes freely.
std::string_view LocalName(const char* name) {
    // The result points into expat's string, so it must not be kept after the handler returns.
    const std::string_view whole(name);
    const std::size_t colon = whole.rfind(':');
    return colon == std::string_view::npos ? whole : whole.substr(colon + 1);
}

// Expat lists attributes as name, value, name, value, and a null at the end. Prefixes are ignored,
// so "id" finds r:id but not sheetId. A missing attribute and an empty one both give an empty
// string.
std::string Attribute(const char** attributes, std::string_view name) {
    for (; attributes[0] != nullptr; attributes += 2) {
        if (LocalName(attributes[0]) == name) {
            return attributes[1];
        }
    }
    return {};
}

// What one XML pass wants to hear of; a callback left unset is skipped.
struct TXmlHandlers {
    std::function<void(std::string_view name, const char** attributes)> start;
    std::function<void(std::string_view name)> end;
    std::function<void(std::string_view text)> text;
};

// Expat calls plain functions, so the handlers come back through the user data that ParseXml sets.
void XMLCALL StartElement(void* data, const char* name, const char** attributes) {
    auto* handlers = static_cast<TXmlHandlers*>(data);
    if (handlers->start) {
        handlers->start(LocalName(name), attributes);
    }
}

void XMLCALL EndElement(void* data, const char* name) {
    auto* handlers = static_cast<TXmlHandlers*>(data);
    if (handlers->end) {
        handlers->end(LocalName(name));
    }
}

// Expat may deliver one stretch of text in several calls, so text handlers must append, not
// assign.
void XMLCALL CharacterData(void* data, const char* text, int length) {
    auto* handlers = static_cast<TXmlHandlers*>(data);
    if (handlers->text) {
        handlers->text(std::string_view(text, static_cast<std::size_t>(length)));
    }
}

// False when the XML is not well-formed. Expat expands no external entity, and its protection
// against entity amplification is on by default.
bool ParseXml(std::string_view xml, TXmlHandlers& handlers) {
    // The encoding given here overrides the one the document declares.
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate("UTF-8"), &XML_ParserFree);
    if (!parser) {
        return false;
    }
    XML_SetUserData(parser.get(), &handlers);
    XML_SetElementHandler(parser.get(), StartElement, EndElement);
    XML_SetCharacterDataHandler(parser.get(), CharacterData);
    constexpr std::size_t chunk = 1 << 20;
    // XML_Parse takes an int length, so the text goes in pieces of 1 MiB, and only the last one
    // carries the final flag: 2.5 MiB take three calls. The body runs at least once, so an empty
    // part reaches expat too and is reported as not well-formed.
    do {
        const std::size_t size = std::min(chunk, xml.size());
        const bool last = size == xml.size();
        if (XML_Parse(parser.get(), xml.data(), static_cast<int>(size), last ? 1 : 0) !=
            XML_STATUS_OK) {
            return false;
        }
        xml.remove_prefix(size);
    } while (!xml.empty());
    return true;
}

// The part that holds the workbook's first sheet, as its relationships name it.
std::optional<std::string> FirstSheetPart(TZipArchive& archive) {
    const std::optional<std::string> workbook = archive.Read("xl/workbook.xml");
    const std::optional<std::string> relationships = archive.Read("xl/_rels/workbook.xml.rels");
    if (!workbook || !relationships) {
        return std::nullopt;
    }
    std::string firstSheetId;
    TXmlHandlers sheets;
    sheets.start = [&](std::string_view name, const char** attributes) {
        if (name == "sheet" && firstSheetId.empty()) {
            firstSheetId = Attribute(attributes, "id");
        }
    };
    // Relationship id to target; if an id is repeated, the last target stays.
    std::map<std::string, std::string> targets;
    TXmlHandlers links;
    links.start = [&](std::string_view name, const char** attributes) {
        if (name == "Relationship") {
            targets[Attribute(attributes, "Id")] = Attribute(attributes, "Target");
        }
    };
    if (!ParseXml(*workbook, sheets) || !ParseXml(*relationships, links)) {
        return std::nullopt;
    }
    const auto found = targets.find(firstSheetId);
    if (firstSheetId.empty() || found == targets.end() || found->second.empty()) {
        return std::nullopt;
    }
    // Targets are relative to the workbook's folder, or absolute within the archive.
    const std::string& target = found->second;
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", while
    // "/xl/worksheets/sheet1.xml" only loses its slash, as names in the archive have none in
    // front. The check above keeps front() from meeting an empty target.
    return target.front() == '/' ? target.substr(1) : "xl/" + target;
}

// The shared strings, in order; rich text's runs joined, phonetic guides left out.
std::optional<std::vector<std::string>> SharedStrings(TZipArchive& archive) {
    std::vector<std::string> strings;
    const std::optional<std::string> part = archive.Read("xl/sharedStrings.xml");
    // A damaged or too large part also ends here with an empty list; a cell in the first two
    // columns that names a shared string then makes SheetRows refuse the workbook.
    if (!part) {
        return strings; // a workbook of numbers only has none
    }
    bool inText = false;
    int phonetic = 0;
    TXmlHandlers handlers;
    handlers.start = [&](std::string_view name, const char**) {
        if (name == "si") {
            // Added even if no text follows, because cells refer to strings by position.
            strings.emplace_back();
        } else if (name == "rPh") {
            ++phonetic;
        } else if (name == "t") {
            inText = true;
        }
    };
    handlers.end = [&](std::string_view name) {
        if (name == "rPh") {
            --phonetic;
        } else if (name == "t") {
            inText = false;
        }
    };
    handlers.text = [&](std::string_view text) {
        // A phonetic guide keeps its text in a t element as well, so inText alone would let it in.
        if (inText && phonetic == 0 && !strings.empty()) {
            strings.back().append(text);
        }
    };
    if (!ParseXml(*part, handlers)) {
        return std::nullopt;
    }
    return strings;
}

// "BC12" -> column 54 (from 0); -1 when the reference has no column letters.
int ColumnOf(std::string_view reference) {
    int column = 0;
    std::size_t i = 0;
    // Letters act as digits 1 to 26: B gives 2, C makes it 2 * 26 + 3 = 55, and less one that is
    // 54. Three letters reach Excel's last column, XFD, and keep the int far from overflow.
    // Lower-case letters end the loop, so "a1" gives -1.
    for (; i < reference.size() && i < 3; ++i) {
        const char c = reference[i];
        if (c < 'A' || c > 'Z') {
            break;
        }
        column = column * 26 + (c - 'A' + 1);
    }
    return i == 0 ? -1 : column - 1;
}

// A row's or a shared string's number as the sheet writes it: digits, fewer than nine.
bool IsSmallNumber(const std::string& text) {
    // The largest number let through is 99999999, so the std::stoi and std::stoul calls behind
    // this check cannot throw.
    return !text.empty() && text.size() < 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A cell's text by its type; none when it names a shared string that does not exist.
std::optional<std::string> CellText(const std::string& type, const std::string& value,
                                    const std::vector<std::string>& shared) {
    if (type == "s") {
        // A value that is no small number gets the index just past the end, so that the one check
        // below refuses it as well.
        const std::size_t index = IsSmallNumber(value) ? std::stoul(value) : shared.size();
        if (index >= shared.size()) {
            return std::nullopt;
        }
        return shared[index];
    }
    if (type == "b") {
        // Booleans are stored as 1 or 0; these are the words that Excel shows for them in Russian.
        return value == "1" ? "ИСТИНА" : "ЛОЖЬ";
    }
    // Other types pass as stored: a number comes without its cell format.
    return value;
}

// The sheet's rows with the text of their first two columns; rows by their own numbers.
std::optional<std::vector<TCellRow>> SheetRows(const std::string& sheet,
                                               const std::vector<std::string>& shared) {
    constexpr int kept = 2;
    std::vector<TCellRow> rows;
    // The cell being read: set when c opens, filled by the text handler, used when c closes.
    int column = -1;
    std::string type;
    std::string value;
    bool inValue = false;  // <v> or an inline string's <t>
    bool badIndex = false; // a shared string that does not exist: a damaged workbook
    int phonetic = 0;
    TXmlHandlers handlers;
    handlers.start = [&](std::string_view name, const char** attributes) {
        if (name == "row") {
            const std::string number = Attribute(attributes, "r");
            const int previous = rows.empty() ? 0 : rows.back().line;
            // Line numbers strictly rise, whatever the sheet says. After row 5, a row marked 9 is
            // 9, leaving a gap, but one marked 3 or not marked at all is 6.
            const int line =
                IsSmallNumber(number) ? std::max(previous + 1, std::stoi(number)) : previous + 1;
            rows.push_back(TCellRow{line, {}});
        } else if (name == "c" && !rows.empty()) {
            const std::string reference = Attribute(attributes, "r");
            const int previous = static_cast<int>(rows.back().cells.size()) - 1;
            // A cell without a reference follows the cells kept so far: after A it is B, and after
            // A and B it gets column 2 and is dropped. A reference without letters gives -1, which
            // is dropped too.
            column = reference.empty() ? previous + 1 : ColumnOf(reference);
            type = Attribute(attributes, "t");
            // Without this, an empty cell would take over the text of the one before it.
            value.clear();
        } else if (name == "rPh") {
            ++phonetic;
        } else if (name == "v" || (name == "t" && type == "inlineStr")) {
            // A formula's own text, in f, is not collected, so the cell gives its stored result.
            inValue = phonetic == 0;
        }
    };
    handlers.end = [&](std::string_view name) {
        if (name == "v" || name == "t") {
            inValue = false;
        } else if (name == "rPh") {
            --phonetic;
        } else if (name == "c" && !rows.empty() && column >= 0 && column < kept) {
            std::optional<std::string> text = CellText(type, value, shared);
            // A handler cannot stop the parse with a result, so the failure is remembered until
            // ParseXml returns. Cells beyond the second column are not checked.
            badIndex = badIndex || !text;
            std::vector<std::string>& cells = rows.back().cells;
            // Fills the gap before a cell: a row with only B gets two cells, the first one empty.
            if (static_cast<int>(cells.size()) <= column) {
                cells.resize(static_cast<std::size_t>(column) + 1);
            }
            cells[static_cast<std::size_t>(column)] = text.value_or(std::string());
        }
    };
    handlers.text = [&](std::string_view text) {
        if (inValue) {
            value.append(text);
        }
    };
    if (!ParseXml(sheet, handlers) || badIndex) {
        return std::nullopt;
    }
    return rows;
}

// The form in which this reader refuses a file: the reading is marked as a spreadsheet, and its
// one problem carries only the kind, since no single row is to blame.
TListReading Refused(TProblemKind kind) {
    TListReading reading;
    reading.encoding = TTextEncoding::Spreadsheet;
    reading.list.problems.push_back(TRowProblem{0, kind, {}, {}, 0, 0});
    return reading;
}

} // namespace

// Input shorter than the signature, empty input included, gives false. A zip without entries
// starts with other bytes and is not recognised.
bool LooksLikeZip(std::string_view bytes) {
    return bytes.starts_with("PK\x03\x04");
}

// None of the eight bytes is zero, so the literal is compared in full.
bool LooksLikeOldExcel(std::string_view bytes) {
    return bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

TListReading ReadWorkbookList(std::string_view bytes) {
    // Checked before the archive is opened; a file of exactly MaxListFileSize bytes is still
    // accepted.
    if (bytes.size() > MaxListFileSize) {
        return Refused(TProblemKind::ListTooLarge);
    }
    TZipArchive archive(bytes);
    if (!archive.IsOpen()) {
        return Refused(TProblemKind::WorkbookUnreadable);
    }
    // These run one after the other on the same archive, as each Read moves its current file.
    const std::optional<std::string> sheetPart = FirstSheetPart(archive);
    const std::optional<std::vector<std::string>> shared = SharedStrings(archive);
    if (!sheetPart || !shared) {
        return Refused(TProblemKind::WorkbookUnreadable);
    }
    const std::optional<std::string> sheet = archive.Read(*sheetPart);
    if (!sheet) {
        return Refused(TProblemKind::WorkbookUnreadable);
    }
    const std::optional<std::vector<TCellRow>> rows = SheetRows(*sheet, *shared);
    if (!rows) {
        return Refused(TProblemKind::WorkbookUnreadable);
    }
    return ReadSpreadsheetRows(*rows);
}

// Bytes with neither signature, empty input included, go to the text reader.
TListReading ReadListFile(std::string_view bytes) {
    if (LooksLikeZip(bytes)) {
        return ReadWorkbookList(bytes);
    }
    if (LooksLikeOldExcel(bytes)) {
        return Refused(TProblemKind::OldExcelWorkbook);
    }
    return ReadWordListFile(bytes);
}

} // namespace maker
