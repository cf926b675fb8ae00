#include "puzzle/IpuzFile.h"

#include "journal/JournalCrossword.h"
#include "platform/CodePage.h"
#include "platform/SharedFileRead.h"
#include "puzzle/Crossword.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace puzzle {
namespace {

using nlohmann::json;

// A fault of the file's content; ReadIpuz puts the file's name in front.
class TContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& what) {
    throw TContentError(what);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- UTF-8 letters --------------------------------------------------------------------------

// The code points of a UTF-8 text; a malformed sequence gives U+FFFD.
std::u32string Decode(std::string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80       ? 1
                           : lead >> 5 == 6  ? 2
                           : lead >> 4 == 14 ? 3
                           : lead >> 3 == 30 ? 4
                                             : 0;
        char32_t point = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        points += valid ? point : U'\uFFFD';
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return points;
}

std::string Encode(std::u32string_view points) {
    std::string text;
    for (const char32_t p : points) {
        if (p < 0x80) {
            text += static_cast<char>(p);
        } else if (p < 0x800) {
            text += static_cast<char>(0xC0 | (p >> 6));
            text += static_cast<char>(0x80 | (p & 0x3F));
        } else if (p < 0x10000) {
            text += static_cast<char>(0xE0 | (p >> 12));
            text += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (p & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (p >> 18));
            text += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (p & 0x3F));
        }
    }
    return text;
}

// Upper case as the answer field makes it, for the letters an answer may hold.
char32_t UpperCase(char32_t p) {
    if ((p >= U'a' && p <= U'z') || (p >= U'а' && p <= U'я')) {
        return p - 0x20;
    }
    if (p == U'ё') {
        return U'Ё';
    }
    return p;
}

bool IsLetter(char32_t p) {
    const char32_t upper = UpperCase(p);
    return (upper >= U'A' && upper <= U'Z') || (upper >= U'А' && upper <= U'Я') || upper == U'Ё';
}

// Control characters would reach the window title; they become blanks.
std::string WithoutControls(std::string_view text) {
    std::u32string points = Decode(text);
    for (char32_t& p : points) {
        if (p < 0x20 || (p >= 0x7F && p < 0xA0) || p == 0x2028 || p == 0x2029) {
            p = U' ';
        }
    }
    return Encode(points);
}

// ---- The grid -------------------------------------------------------------------------------

struct TCell {
    bool block = true;
    int number = 0;     // the clue number printed in the cell, 0 for none
    std::string letter; // upper case, empty where the solution gives none
};

struct TGrid {
    int width = 0;
    int height = 0;
    std::vector<TCell> cells; // row by row

    TCell& At(int row, int column) { return cells[static_cast<std::size_t>(row * width + column)]; }
    bool Open(int row, int column) const {
        return row >= 0 && row < height && column >= 0 && column < width &&
               !cells[static_cast<std::size_t>(row * width + column)].block;
    }
};

std::string Place(int row, int column) {
    return "строка " + std::to_string(row + 1) + ", столбец " + std::to_string(column + 1);
}

int Dimension(const json& dimensions, const char* name) {
    const auto found = dimensions.find(name);
    if (found == dimensions.end() || !found->is_number_integer()) {
        Refuse("нет размеров сетки (dimensions)");
    }
    const auto value = found->get<long long>();
    if (value < 1) {
        Refuse("размеры сетки должны быть больше нуля");
    }
    if (value > kLargestGridSide) {
        Refuse("сетка больше " + std::to_string(kLargestGridSide) + "x" +
               std::to_string(kLargestGridSide) + " клеток");
    }
    return static_cast<int>(value);
}

const json& Rows(const json& root, const char* name, const TGrid& grid) {
    const auto found = root.find(name);
    if (found == root.end() || !found->is_array()) {
        Refuse(std::string("нет сетки ") + name);
    }
    if (static_cast<int>(found->size()) != grid.height) {
        Refuse(std::string("в сетке ") + name + " не столько строк, сколько в размерах");
    }
    for (const json& row : *found) {
        if (!row.is_array() || static_cast<int>(row.size()) != grid.width) {
            Refuse(std::string("в сетке ") + name + " не во всех строках по " +
                   std::to_string(grid.width) + " клеток");
        }
    }
    return *found;
}

// The puzzle grid: a block ("#", null, or a cell without a place), or an open cell with its
// number (0 or "" for none).
void ReadPuzzleCell(const json& value, TCell& cell, int row, int column) {
    const json& inner = value.is_object() && value.contains("cell") ? value["cell"] : value;
    if (inner.is_null() || (inner.is_string() && inner.get<std::string>() == "#")) {
        return;
    }
    cell.block = false;
    if (inner.is_number_integer()) {
        cell.number = static_cast<int>(std::clamp<long long>(inner.get<long long>(), 0, 100000));
    } else if (inner.is_string()) {
        const std::string text = inner.get<std::string>();
        if (!text.empty() && text != "0") {
            if (text.size() > 5 || !std::all_of(text.begin(), text.end(),
                                                [](char c) { return c >= '0' && c <= '9'; })) {
                Refuse("в сетке puzzle непонятная клетка (" + Place(row, column) + ")");
            }
            cell.number = std::stoi(text);
        }
    } else {
        Refuse("в сетке puzzle непонятная клетка (" + Place(row, column) + ")");
    }
}

void ReadSolutionCell(const json& value, TCell& cell, int row, int column) {
    const json& inner = value.is_object() && value.contains("value") ? value["value"] : value;
    if (!inner.is_string()) {
        return;
    }
    const std::string text = inner.get<std::string>();
    if (text == "#" || text.empty()) {
        return;
    }
    std::u32string points = Decode(text);
    if (points.size() != 1 || !IsLetter(points[0])) {
        Refuse("в решении в клетке (" + Place(row, column) + ") не одна буква: «" +
               WithoutControls(text) + "»");
    }
    points[0] = UpperCase(points[0]);
    cell.letter = Encode(points);
}

TGrid ReadGrid(const json& root) {
    const auto dimensions = root.find("dimensions");
    if (dimensions == root.end() || !dimensions->is_object()) {
        Refuse("нет размеров сетки (dimensions)");
    }
    TGrid grid;
    grid.width = Dimension(*dimensions, "width");
    grid.height = Dimension(*dimensions, "height");
    grid.cells.resize(static_cast<std::size_t>(grid.width * grid.height));
    const json& puzzle = Rows(root, "puzzle", grid);
    const json& solution = Rows(root, "solution", grid);
    for (int row = 0; row < grid.height; ++row) {
        for (int column = 0; column < grid.width; ++column) {
            TCell& cell = grid.At(row, column);
            ReadPuzzleCell(puzzle[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)],
                           cell, row, column);
            if (!cell.block) {
                ReadSolutionCell(
                    solution[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], cell,
                    row, column);
            }
        }
    }
    return grid;
}

// ---- The clues ------------------------------------------------------------------------------

struct TClue {
    TEntryDirection direction;
    int number;
    std::string text;
    std::optional<std::string> answer;
};

const char* DirectionName(TEntryDirection direction) {
    return direction == TEntryDirection::edAcross ? "по горизонтали" : "по вертикали";
}

int ClueNumber(const json& value, const char* listName) {
    if (value.is_number_integer()) {
        return static_cast<int>(std::clamp<long long>(value.get<long long>(), -1, 100000));
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (!text.empty() && text.size() <= 5 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::stoi(text);
        }
    }
    Refuse(std::string("в списке ") + listName + " у вопроса нет номера");
}

std::vector<TClue> ReadClues(const json& root) {
    std::vector<TClue> clues;
    const auto found = root.find("clues");
    if (found == root.end() || !found->is_object()) {
        Refuse("нет вопросов (clues)");
    }
    for (const auto& [listName, direction] : {std::pair{"Across", TEntryDirection::edAcross},
                                              std::pair{"Down", TEntryDirection::edDown}}) {
        const auto list = found->find(listName);
        if (list == found->end()) {
            continue;
        }
        if (!list->is_array()) {
            Refuse(std::string("список вопросов ") + listName + " не список");
        }
        for (const json& item : *list) {
            TClue clue{direction, 0, {}, std::nullopt};
            if (item.is_array() && item.size() >= 2 && item[1].is_string()) {
                clue.number = ClueNumber(item[0], listName);
                clue.text = item[1].get<std::string>();
            } else if (item.is_object() && item.contains("number") && item.contains("clue") &&
                       item["clue"].is_string()) {
                clue.number = ClueNumber(item["number"], listName);
                clue.text = item["clue"].get<std::string>();
                if (item.contains("answer") && item["answer"].is_string()) {
                    clue.answer = item["answer"].get<std::string>();
                }
            } else {
                Refuse(std::string("в списке ") + listName + " непонятный вопрос");
            }
            if (clue.text.find_first_not_of(" \t\r\n") == std::string::npos) {
                Refuse("у вопроса " + std::to_string(clue.number) + " " + DirectionName(direction) +
                       " нет текста");
            }
            clues.push_back(std::move(clue));
        }
    }
    if (clues.empty()) {
        Refuse("нет вопросов (clues)");
    }
    return clues;
}

// The answer's letters with blanks and hyphens left out, upper case.
std::string Normalised(std::string_view answer) {
    std::u32string points;
    for (const char32_t p : Decode(answer)) {
        if (p != U' ' && p != U'-') {
            points += UpperCase(p);
        }
    }
    return Encode(points);
}

TEntryDescription EntryFor(const TClue& clue, TGrid& grid,
                           const std::map<int, std::pair<int, int>>& numbered) {
    const std::string name =
        "вопрос " + std::to_string(clue.number) + " " + DirectionName(clue.direction);
    const auto start = numbered.find(clue.number);
    if (start == numbered.end()) {
        Refuse("номера, который указан у вопроса " + std::to_string(clue.number) + " " +
               DirectionName(clue.direction) + ", нет в сетке");
    }
    const bool across = clue.direction == TEntryDirection::edAcross;
    const auto [row, column] = start->second;
    std::string answer;
    int length = 0;
    for (int r = row, c = column; grid.Open(r, c); r += across ? 0 : 1, c += across ? 1 : 0) {
        const TCell& cell = grid.At(r, c);
        if (cell.letter.empty()) {
            Refuse("в решении нет буквы в клетке (" + Place(r, c) + ")");
        }
        answer += cell.letter;
        ++length;
    }
    if (length < 2) {
        Refuse(name + ": в сетке для ответа меньше двух клеток");
    }
    if (clue.answer) {
        const std::string given = Normalised(*clue.answer);
        if (Decode(given).size() != static_cast<std::size_t>(length)) {
            Refuse(name + ": ответ «" + WithoutControls(*clue.answer) + "» не помещается в " +
                   std::to_string(length) + " клеток сетки");
        }
        if (given != answer) {
            Refuse(name + ": ответ «" + WithoutControls(*clue.answer) +
                   "» не совпадает с буквами решения «" + answer + "»");
        }
    }
    return {0, clue.direction, answer, WithoutControls(clue.text), row + 1, column + 1};
}

// Answers given with the clues must agree where their words cross, before either is compared
// with the solution: the fault is then named by its crossing.
void CheckGivenAnswersCross(const std::vector<TClue>& clues, TGrid& grid,
                            const std::map<int, std::pair<int, int>>& numbered) {
    struct TLetterFrom {
        char32_t letter;
        const TClue* clue;
    };
    std::map<std::pair<int, int>, TLetterFrom> letters;
    for (const TClue& clue : clues) {
        const auto start = numbered.find(clue.number);
        if (!clue.answer || start == numbered.end()) {
            continue;
        }
        const bool across = clue.direction == TEntryDirection::edAcross;
        auto [row, column] = start->second;
        for (const char32_t letter : Decode(Normalised(*clue.answer))) {
            if (!grid.Open(row, column)) {
                break;
            }
            const auto [at, added] = letters.try_emplace({row, column}, TLetterFrom{letter, &clue});
            if (!added && at->second.letter != letter) {
                const TClue& other = *at->second.clue;
                Refuse("клетки на пересечении слов " + std::to_string(other.number) + " " +
                       DirectionName(other.direction) + " и " + std::to_string(clue.number) + " " +
                       DirectionName(clue.direction) + " содержат разные буквы: «" +
                       Encode(std::u32string(1, at->second.letter)) + "» и «" +
                       Encode(std::u32string(1, letter)) + "»");
            }
            row += across ? 0 : 1;
            column += across ? 1 : 0;
        }
    }
}

TCrosswordDescription Describe(const json& root, const std::string& fileName) {
    if (!root.is_object()) {
        Refuse("это не кроссворд ipuz");
    }
    const auto kind = root.find("kind");
    const bool crossword =
        kind != root.end() && kind->is_array() &&
        std::any_of(kind->begin(), kind->end(), [](const json& k) {
            return k.is_string() && k.get<std::string>().starts_with("http://ipuz.org/crossword");
        });
    if (!crossword) {
        Refuse("это не кроссворд ipuz (kind)");
    }
    TGrid grid = ReadGrid(root);
    std::map<int, std::pair<int, int>> numbered;
    for (int row = 0; row < grid.height; ++row) {
        for (int column = 0; column < grid.width; ++column) {
            const int number = grid.At(row, column).number;
            if (number > 0 && !numbered.emplace(number, std::pair{row, column}).second) {
                Refuse("номер " + std::to_string(number) + " стоит в сетке дважды");
            }
        }
    }

    const std::vector<TClue> clues = ReadClues(root);
    CheckGivenAnswersCross(clues, grid, numbered);
    TCrosswordDescription description;
    for (const TClue& clue : clues) {
        description.Entries.push_back(EntryFor(clue, grid, numbered));
    }
    // The trainer's own numbers: reading order of the first cells, across first.
    std::stable_sort(description.Entries.begin(), description.Entries.end(),
                     [](const TEntryDescription& a, const TEntryDescription& b) {
                         return std::tuple(a.FirstRow, a.FirstColumn, a.Direction) <
                                std::tuple(b.FirstRow, b.FirstColumn, b.Direction);
                     });
    for (std::size_t i = 0; i < description.Entries.size(); ++i) {
        const TEntryDescription& entry = description.Entries[i];
        if (i > 0 && description.Entries[i - 1].FirstRow == entry.FirstRow &&
            description.Entries[i - 1].FirstColumn == entry.FirstColumn &&
            description.Entries[i - 1].Direction == entry.Direction) {
            Refuse("у слова в клетке (" + Place(entry.FirstRow - 1, entry.FirstColumn - 1) + ") " +
                   DirectionName(entry.Direction) + " два вопроса");
        }
        description.Entries[i].Number = static_cast<int>(i) + 1;
    }
    description.RowCount = grid.height;
    description.ColumnCount = grid.width;
    const auto text = [&](const char* key) {
        const auto found = root.find(key);
        return found != root.end() && found->is_string()
                   ? WithoutControls(found->get<std::string>())
                   : std::string();
    };
    description.Title = text("title");
    if (description.Title.find_first_not_of(' ') == std::string::npos) {
        const std::string base = BaseName(fileName);
        description.Title = base.substr(0, base.rfind('.'));
    }
    description.Author = text("author");
    description.JournalFileName = JournalFileNameFor(BaseName(fileName));
    // Crossings are one cell in the grid, so they agree; the crossword checks it once more.
    try {
        TCrossword check(description);
    } catch (const std::invalid_argument& failure) {
        Refuse(failure.what());
    }
    return description;
}

std::string FileError(const std::string& fileName, const std::string& what) {
    return "Кроссворд «" + fileName + "» не открыт: " + what + ".";
}

} // namespace

TCrosswordDescription ParseIpuz(std::string_view bytes, const std::string& fileName) {
    if (bytes.size() > kLargestCrosswordFile) {
        throw TCrosswordFileError(FileError(fileName, "файл больше 4 МБ"));
    }
    try {
        const json root = json::parse(bytes.begin(), bytes.end());
        return Describe(root, fileName);
    } catch (const json::parse_error& error) {
        throw TCrosswordFileError(FileError(fileName, "это не файл JSON (ошибка около байта " +
                                                          std::to_string(error.byte) + ")"));
    } catch (const json::exception&) {
        throw TCrosswordFileError(FileError(fileName, "это не кроссворд ipuz"));
    } catch (const TContentError& error) {
        throw TCrosswordFileError(FileError(fileName, error.what()));
    }
}

TCrosswordDescription ReadIpuzFile(const std::string& path) {
    const platform::TFileReadResult read =
        platform::ReadWholeFileSharingAll(path, kLargestCrosswordFile);
    if (!read.errorText.empty()) {
        std::error_code error;
        const auto size = std::filesystem::file_size(
            std::filesystem::path(std::u8string(path.begin(), path.end())), error);
        throw TCrosswordFileError(FileError(
            path, !error && size > kLargestCrosswordFile ? "файл больше 4 МБ" : read.errorText));
    }
    return ParseIpuz(read.bytes, path);
}

std::string JournalFileNameFor(std::string_view crosswordFileName) {
    // A name that is not UTF-8 comes from a system that writes names in the Windows code page.
    const bool utf8 = Encode(Decode(crosswordFileName)) == crosswordFileName;
    std::u32string stem = Decode(utf8 ? std::string(crosswordFileName)
                                      : platform::Windows1251ToUtf8(crosswordFileName));
    if (const std::size_t dot = stem.rfind(U'.'); dot != std::u32string::npos) {
        stem.resize(dot);
    }
    for (char32_t& p : stem) {
        if (p < 0x20 || p == 0x7F ||
            std::u32string_view(U"\\/:*?\"<>|").find(p) != std::u32string_view::npos) {
            p = U'_';
        }
    }
    if (stem.size() > 100) {
        stem.resize(100);
    }
    while (!stem.empty() && (stem.back() == U'.' || stem.back() == U' ')) {
        stem.pop_back();
    }
    if (stem.empty()) {
        stem = U"Кроссворд";
    }
    // Windows reserves device names whatever follows them; the vitamin journal and whatever
    // the viewer takes for its copies keep their names.
    std::string upper;
    for (const char32_t p : stem.substr(0, stem.find(U'.'))) {
        upper += p < 0x80 ? static_cast<char>(UpperCase(p)) : '?';
    }
    static constexpr std::array<std::string_view, 4> kReserved = {"CON", "PRN", "AUX", "NUL"};
    const bool numbered = upper.size() == 4 &&
                          (upper.starts_with("COM") || upper.starts_with("LPT")) &&
                          upper[3] >= '0' && upper[3] <= '9';
    std::string name = Encode(stem) + ".dat";
    if (numbered || std::find(kReserved.begin(), kReserved.end(), upper) != kReserved.end() ||
        journal::IsVitaminJournalName(name)) {
        name.insert(name.begin(), '_');
    }
    return name;
}

} // namespace puzzle
