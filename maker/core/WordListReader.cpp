#include "maker/core/WordListReader.h"

#include "text/Letters.h"
#include "text/Utf8.h"
#include "text/Windows1251.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace maker {

namespace {

// Splits CSV text into records: a field in double quotes may hold the separator, line breaks
// and doubled quotes; a record ends at CR LF, LF or CR outside quotes.
// One character inside quotes, at `i`: a doubled quote is one quote, a lone one ends the quotes;
// line breaks stay in the field and are counted. Returns the index of the last character taken.
std::size_t TakeQuoted(std::string_view text, std::size_t i, std::string& field, int& line,
                       bool& quoted) {
    const char c = text[i];
    const auto followedBy = [&](char next) { return i + 1 < text.size() && text[i + 1] == next; };
    if (c == '"') {
        if (followedBy('"')) {
            field.push_back('"');
            return i + 1;
        }
        quoted = false;
        return i;
    }
    if (c == '\n' || (c == '\r' && !followedBy('\n'))) {
        ++line;
    }
    field.push_back(c);
    return i;
}

std::vector<TCellRow> SplitRecords(std::string_view text, char separator) {
    std::vector<TCellRow> records;
    TCellRow record;
    std::string field;
    int line = 1;
    record.line = 1;
    bool quoted = false;
    bool fieldStarted = false; // something other than blanks is in the field
    auto endField = [&] {
        record.cells.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        records.push_back(record);
        record = TCellRow{};
        record.line = line;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            i = TakeQuoted(text, i, field, line, quoted);
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            field.clear(); // blanks before the opening quote
        } else if (separator != '\0' && c == separator) {
            endField();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            ++line;
            endRecord();
        } else {
            if (c != ' ') {
                fieldStarted = true;
            }
            field.push_back(c);
        }
    }
    if (!field.empty() || !record.cells.empty() || fieldStarted) {
        endRecord();
    }
    return records;
}

bool IsEmptyRecord(const TCellRow& record) {
    for (const std::string& field : record.cells) {
        if (field.find_first_not_of(" \t") != std::string::npos) {
            return false;
        }
    }
    return true;
}

// Tab, then semicolon, then comma wins a tie: clues often hold commas, rarely tabs.
char DetectSeparator(std::string_view text) {
    constexpr std::array<char, 3> candidates = {'\t', ';', ','};
    char best = '\0';
    int bestCount = 0;
    for (char candidate : candidates) {
        int count = 0;
        int looked = 0;
        for (const TCellRow& record : SplitRecords(text, candidate)) {
            if (IsEmptyRecord(record)) {
                continue;
            }
            if (++looked > 50) {
                break;
            }
            if (record.cells.size() >= 2) {
                ++count;
            }
        }
        if (count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}

std::string UpperTrimmed(const std::string& cell) {
    std::u32string text;
    text::DecodeUtf8(cell, text);
    std::u32string out;
    for (char32_t character : text::UpperCase(text)) {
        if (character != U' ' && character != U'\t' && character != U':' && character != U'*') {
            out.push_back(character);
        }
    }
    return text::EncodeUtf8(out);
}

bool IsHeader(const TCellRow& record) {
    static const std::array<std::string_view, 8> answerTitles = {
        "ОТВЕТ", "ОТВЕТЫ", "СЛОВО", "ТЕРМИН", "ANSWER", "WORD", "TERM", "ОТГАДКА"};
    static const std::array<std::string_view, 11> clueTitles = {
        "ВОПРОС",  "ВОПРОСЫ", "ОПРЕДЕЛЕНИЕ", "ПОДСКАЗКА", "ОПИСАНИЕ", "ЗАДАНИЕ",
        "ЗАГАДКА", "CLUE",    "DEFINITION",  "QUESTION",  "HINT"};
    const std::string first = record.cells.empty() ? std::string() : UpperTrimmed(record.cells[0]);
    const std::string second =
        record.cells.size() < 2 ? std::string() : UpperTrimmed(record.cells[1]);
    for (std::string_view title : answerTitles) {
        if (first == title) {
            return true;
        }
    }
    for (std::string_view title : clueTitles) {
        if (second == title) {
            return true;
        }
    }
    return false;
}

std::string Utf16LittleEndianToUtf8(std::string_view bytes) {
    std::u32string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t unit =
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = static_cast<unsigned char>(bytes[i + 2]) |
                                 (static_cast<unsigned char>(bytes[i + 3]) << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                unit = U'\uFFFD';
            }
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            unit = U'\uFFFD';
        }
        text.push_back(unit);
    }
    return text::EncodeUtf8(text);
}

// The Russian alphabet's lower-case letters in KOI8-R's order, from 0xC0 (upper case from 0xE0).
constexpr std::u32string_view kKoi8RLetters = U"юабцдефгхийклмнопярстужвьызшэщчъ";
constexpr std::u32string_view kAlphabet = U"абвгдежзийклмнопрстуфхцчшщъыьэюя";

// How often each letter of kAlphabet stands in Russian text, in tenths of a percent.
constexpr std::array<int, 32> kLetterFrequency = {80, 16, 45, 17,  30, 85, 9,  17, 74, 12, 35,
                                                  44, 32, 67, 110, 28, 47, 55, 63, 26, 3,  10,
                                                  5,  14, 7,  4,   0,  19, 17, 3,  6,  20};

// How much the bytes from 0xC0 up read like Russian text: in Windows-1251 and in KOI8-R.
std::pair<long, long> RussianLikeness(std::string_view bytes) {
    long windows = 0;
    long koi8 = 0;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0xC0) {
            continue;
        }
        windows += kLetterFrequency[(byte - 0xC0) % 32];
        const char32_t letter = kKoi8RLetters[byte & 0x1F];
        koi8 += kLetterFrequency[kAlphabet.find(letter)];
    }
    return {windows, koi8};
}

std::string Koi8RToUtf8(std::string_view bytes) {
    std::u32string text;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(byte);
        } else if (byte >= 0xC0) {
            const char32_t letter = kKoi8RLetters[byte & 0x1F];
            text.push_back(byte >= 0xE0 ? letter - 0x20 : letter);
        } else if (byte == 0xA3 || byte == 0xB3) {
            text.push_back(byte == 0xA3 ? U'ё' : U'Ё');
        } else {
            text.push_back(U'\uFFFD'); // box drawing and the like: no letter of a list
        }
    }
    return text::EncodeUtf8(text);
}

TListReading ReadRecords(const std::vector<TCellRow>& records, char separator,
                         TTextEncoding encoding) {
    TListReading reading;
    reading.encoding = encoding;
    reading.separator = separator;
    std::vector<TSourceRow> rows;
    bool first = true;
    for (const TCellRow& record : records) {
        if (IsEmptyRecord(record)) {
            continue;
        }
        if (first) {
            first = false;
            if (IsHeader(record)) {
                reading.headerRow = true;
                continue;
            }
        }
        TSourceRow row;
        row.line = record.line;
        row.answer = record.cells.empty() ? std::string() : record.cells[0];
        if (record.cells.size() >= 2) {
            row.clue = record.cells[1];
        }
        // An unquoted clue holding the separator ("Анальгин; опасное осложнение — ...") arrives
        // in pieces: they are joined back, without the empty columns a spreadsheet adds at the
        // end of a row. A spreadsheet's own columns have no separator: past the second they are
        // notes of the teacher's, not the clue.
        std::size_t last = separator == '\0' ? 0 : record.cells.size();
        while (last > 2 && record.cells[last - 1].find_first_not_of(" \t") == std::string::npos) {
            --last;
        }
        for (std::size_t i = 2; i < last; ++i) {
            row.clue += separator + record.cells[i];
        }
        rows.push_back(std::move(row));
    }
    reading.list = ValidateRows(rows);
    reading.rows = std::move(rows);
    return reading;
}

} // namespace

TListReading ReadWordListFile(std::string_view bytes) {
    if (bytes.size() > MaxListFileSize) {
        TListReading reading;
        reading.list.problems.push_back(TRowProblem{0, TProblemKind::ListTooLarge, {}, {}, 0});
        return reading;
    }
    std::string text;
    TTextEncoding encoding = TTextEncoding::Utf8;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        text = bytes.substr(3);
    } else if (bytes.starts_with("\xFF\xFE")) {
        encoding = TTextEncoding::Utf16LittleEndian;
        text = Utf16LittleEndianToUtf8(bytes.substr(2));
    } else if (text::IsValidUtf8(bytes)) {
        text = bytes;
    } else if (const auto [windows, koi8] = RussianLikeness(bytes); koi8 > windows + windows / 4) {
        encoding = TTextEncoding::Koi8R;
        text = Koi8RToUtf8(bytes);
    } else {
        encoding = TTextEncoding::Windows1251;
        text = text::Windows1251ToUtf8(bytes);
    }
    const char separator = DetectSeparator(text);
    return ReadRecords(SplitRecords(text, separator), separator, encoding);
}

TListReading ReadPastedCells(std::string_view utf8) {
    const char separator = DetectSeparator(utf8);
    return ReadRecords(SplitRecords(utf8, separator), separator, TTextEncoding::Utf8);
}

TListReading ReadSpreadsheetRows(const std::vector<TCellRow>& rows) {
    return ReadRecords(rows, '\0', TTextEncoding::Spreadsheet);
}

} // namespace maker
