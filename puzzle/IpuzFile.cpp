#include "puzzle/IpuzFile.h"
#include "text/Letters.h"
#include "text/Utf8.h"

#include "puzzle/CrosswordSource.h"
#include "puzzle/Utf8Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace puzzle {
namespace {

using nlohmann::json;

// What a file declares for its grids: the value of a block and of an open square without a
// number, "#" and 0 unless it says otherwise.
struct TGridValues {
    json block = "#";
    json empty = 0;
    const json* styles = nullptr;
};

bool IsDigits(const std::string& text) {
    return !text.empty() && text.size() <= 5 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Equal as values, a number and its digits alike: files write the empty square as 0 or "0".
bool SameValue(const json& value, const json& declared) {
    if (value == declared) {
        return true;
    }
    const auto text = [](const json& v) {
        return v.is_number_integer() ? std::to_string(v.get<long long>())
               : v.is_string()       ? v.get<std::string>()
                                     : std::string("\x01");
    };
    return text(value) == text(declared);
}

std::string Shown(const json& value) {
    return utf8::WithoutControls(value.is_string() ? value.get<std::string>().substr(0, 20)
                                                   : value.dump().substr(0, 20));
}

// The JSONP form the format allows: ipuz({...}).
std::string_view Unwrapped(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!bytes.empty() && blank(bytes.front())) {
        bytes.remove_prefix(1);
    }
    while (!bytes.empty() && (blank(bytes.back()) || bytes.back() == ';')) {
        bytes.remove_suffix(1);
    }
    if (bytes.starts_with("ipuz(") && bytes.ends_with(")")) {
        bytes = bytes.substr(5, bytes.size() - 6);
    }
    return bytes;
}

int Dimension(const json& dimensions, const char* name) {
    const auto found = dimensions.find(name);
    if (found == dimensions.end() || !found->is_number_integer()) {
        RefuseContent("нет размеров сетки (dimensions)");
    }
    const auto value = found->get<long long>();
    if (value < 1) {
        RefuseContent("размеры сетки должны быть больше нуля");
    }
    if (value > kLargestGridSide) {
        RefuseContent("сетка больше " + std::to_string(kLargestGridSide) + "x" +
                      std::to_string(kLargestGridSide) + " клеток");
    }
    return static_cast<int>(value);
}

const json& Rows(const json& root, const char* name, const TCrosswordSource& source) {
    const auto found = root.find(name);
    if (found == root.end() || !found->is_array()) {
        if (std::string_view(name) == "solution") {
            RefuseContent("в файле нет решения (solution): без ответов кроссворд не проверить");
        }
        RefuseContent(std::string("нет сетки ") + name);
    }
    if (static_cast<int>(found->size()) != source.Height) {
        RefuseContent(std::string("в сетке ") + name + " не столько строк, сколько в размерах");
    }
    for (const json& row : *found) {
        if (!row.is_array() || static_cast<int>(row.size()) != source.Width) {
            RefuseContent(std::string("в сетке ") + name + " не во всех строках по " +
                          std::to_string(source.Width) + " клеток");
        }
    }
    return *found;
}

void ApplyStyle(const json& style, const TGridValues& values, TSourceCell& cell) {
    const json* properties = &style;
    if (style.is_string() && values.styles != nullptr) {
        const auto named = values.styles->find(style.get<std::string>());
        properties = named != values.styles->end() ? &*named : nullptr;
    }
    if (properties == nullptr || !properties->is_object()) {
        return;
    }
    const auto text = [&](const char* key) {
        const auto found = properties->find(key);
        return found != properties->end() && found->is_string() ? found->get<std::string>()
                                                                : std::string();
    };
    cell.Circled = text("shapebg") == "circle";
    if (const auto highlight = properties->find("highlight");
        highlight != properties->end() && highlight->is_boolean() && highlight->get<bool>()) {
        cell.Shade = "#d3d3d3";
    }
    if (const auto colour = properties->find("color"); colour != properties->end()) {
        std::string hex = colour->is_string() ? colour->get<std::string>() : std::string();
        if (hex.starts_with('#')) {
            hex.erase(0, 1);
        }
        const bool rgb = hex.size() == 6 && std::all_of(hex.begin(), hex.end(), [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                         });
        std::transform(hex.begin(), hex.end(), hex.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        cell.Shade = rgb ? "#" + hex : "#d3d3d3";
    }
    for (const char side : text("barred")) {
        switch (std::toupper(static_cast<unsigned char>(side))) {
        case 'T':
            cell.BarTop = true;
            break;
        case 'R':
            cell.BarRight = true;
            break;
        case 'B':
            cell.BarBottom = true;
            break;
        case 'L':
            cell.BarLeft = true;
            break;
        default:
            break;
        }
    }
}

// A square of the puzzle grid: null for no square, the block value, the empty value, a number
// (as a number or digits), or an object with any of these as "cell" and a "style".
void ReadPuzzleCell(const json& value, const TGridValues& values, TSourceCell& cell, int row,
                    int column) {
    const json& inner =
        value.is_object() ? (value.contains("cell") ? value["cell"] : values.empty) : value;
    if (inner.is_null() || SameValue(inner, values.block)) {
        return;
    }
    cell.Open = true;
    if (SameValue(inner, values.empty) || SameValue(inner, 0) || SameValue(inner, "")) {
        cell.Number = 0;
    } else if (inner.is_number_integer() && inner.get<long long>() > 0) {
        cell.Number = static_cast<int>(std::min<long long>(inner.get<long long>(), 100000));
    } else if (inner.is_string() && IsDigits(inner.get<std::string>())) {
        cell.Number = std::stoi(inner.get<std::string>());
    } else {
        RefuseContent("в сетке puzzle непонятная клетка «" + Shown(inner) + "» (" +
                      PlaceText(row, column) + ")");
    }
    if (value.is_object() && value.contains("style")) {
        ApplyStyle(value["style"], values, cell);
    }
}

void ReadSolutionCell(const json& value, const TGridValues& values, TSourceCell& cell, int row,
                      int column) {
    const json& inner = value.is_object() && value.contains("value") ? value["value"] : value;
    if (!inner.is_string()) {
        return;
    }
    const std::string text = inner.get<std::string>();
    if (text.empty() || SameValue(inner, values.block) || SameValue(inner, values.empty)) {
        return;
    }
    std::u32string points = text::DecodeUtf8Leniently(text);
    if (points.size() > 1) {
        RefuseContent("в клетке (" + PlaceText(row, column) + ") ответ из нескольких букв «" +
                      utf8::WithoutControls(text) +
                      "»: кроссворды с такими клетками (ребусы) тренажёр не решает");
    }
    if (!text::IsLetter(points[0])) {
        RefuseContent("в решении в клетке (" + PlaceText(row, column) + ") не буква: «" +
                      utf8::WithoutControls(text) + "»");
    }
    points[0] = text::UpperCase(points[0]);
    cell.Letter = text::EncodeUtf8(points);
}

void ReadGrid(const json& root, const TGridValues& values, TCrosswordSource& source) {
    const auto dimensions = root.find("dimensions");
    if (dimensions == root.end() || !dimensions->is_object()) {
        RefuseContent("нет размеров сетки (dimensions)");
    }
    source.Width = Dimension(*dimensions, "width");
    source.Height = Dimension(*dimensions, "height");
    source.Cells.resize(static_cast<std::size_t>(source.Width * source.Height));
    const json& puzzle = Rows(root, "puzzle", source);
    const json& solution = Rows(root, "solution", source);
    for (int row = 0; row < source.Height; ++row) {
        for (int column = 0; column < source.Width; ++column) {
            const auto r = static_cast<std::size_t>(row);
            const auto c = static_cast<std::size_t>(column);
            TSourceCell& cell = source.At(row, column);
            ReadPuzzleCell(puzzle[r][c], values, cell, row, column);
            if (cell.Open) {
                ReadSolutionCell(solution[r][c], values, cell, row, column);
            }
        }
    }
}

int ClueNumber(const json& value, TEntryDirection direction) {
    if (value.is_number_integer() && value.get<long long>() > 0) {
        return static_cast<int>(std::min<long long>(value.get<long long>(), 100000));
    }
    if (value.is_string() && IsDigits(value.get<std::string>())) {
        return std::stoi(value.get<std::string>());
    }
    RefuseContent("у вопроса " + std::string(DirectionText(direction)) + " непонятный номер «" +
                  Shown(value) + "»");
}

// The cells a clue lists, as [column, row] pairs; their origin is settled once all are read.
std::vector<std::pair<int, int>> ClueCells(const json& cells, TEntryDirection direction) {
    std::vector<std::pair<int, int>> squares;
    if (!cells.is_array()) {
        RefuseContent(std::string("у вопроса ") + DirectionText(direction) +
                      " непонятный список клеток");
    }
    for (const json& cell : cells) {
        if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() ||
            !cell[1].is_number_integer()) {
            RefuseContent(std::string("у вопроса ") + DirectionText(direction) +
                          " непонятный список клеток");
        }
        const auto x = std::clamp<long long>(cell[0].get<long long>(), -1, 100000);
        const auto y = std::clamp<long long>(cell[1].get<long long>(), -1, 100000);
        squares.emplace_back(static_cast<int>(y), static_cast<int>(x));
    }
    return squares;
}

TSourceClue ReadClue(const json& item, TEntryDirection direction) {
    TSourceClue clue;
    clue.Direction = direction;
    if (item.is_string()) {
        clue.Text = item.get<std::string>();
    } else if (item.is_array() && item.size() >= 2 && item[1].is_string()) {
        clue.Number = ClueNumber(item[0], direction);
        clue.Text = item[1].get<std::string>();
    } else if (item.is_object() && item.contains("clue") && item["clue"].is_string()) {
        clue.Text = item["clue"].get<std::string>();
        if (item.contains("number")) {
            clue.Number = ClueNumber(item["number"], direction);
        }
        if (item.contains("answer") && item["answer"].is_string()) {
            clue.Answer = item["answer"].get<std::string>();
        }
        if (item.contains("cells")) {
            clue.Cells = ClueCells(item["cells"], direction);
        }
    } else {
        RefuseContent(std::string("в списке вопросов ") + DirectionText(direction) +
                      " непонятный вопрос");
    }
    return clue;
}

// Files count listed cells from 1 (as the format's own examples do) or from 0. From 0 when a 0
// appears or counting from 1 leaves a cell out of the grid.
void SettleCellOrigin(TCrosswordSource& source) {
    bool fromOne = true;
    for (const TSourceClue& clue : source.Clues) {
        for (const auto& [row, column] : clue.Cells) {
            fromOne = fromOne && source.Open(row - 1, column - 1);
        }
    }
    for (TSourceClue& clue : source.Clues) {
        for (auto& [row, column] : clue.Cells) {
            row -= fromOne ? 1 : 0;
            column -= fromOne ? 1 : 0;
        }
    }
}

void ReadClues(const json& root, TCrosswordSource& source) {
    const auto found = root.find("clues");
    if (found == root.end() || !found->is_object()) {
        RefuseContent("нет вопросов (clues)");
    }
    std::string others;
    for (const auto& [key, list] : found->items()) {
        // "Across" or "Across:label": the direction, then the list's own name.
        std::string direction = key.substr(0, key.find(':'));
        std::transform(direction.begin(), direction.end(), direction.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (direction != "across" && direction != "down") {
            if (!list.is_array() || !list.empty()) {
                others += (others.empty() ? "«" : ", «") + utf8::WithoutControls(key) + "»";
            }
            continue;
        }
        const TEntryDirection entryDirection =
            direction == "across" ? TEntryDirection::edAcross : TEntryDirection::edDown;
        if (!list.is_array()) {
            RefuseContent("список вопросов " + utf8::WithoutControls(key) + " не список");
        }
        for (const json& item : list) {
            source.Clues.push_back(ReadClue(item, entryDirection));
        }
    }
    if (!others.empty()) {
        RefuseContent("в файле есть вопросы " + others +
                      ", а тренажёр решает только кроссворды с вопросами по горизонтали и по "
                      "вертикали");
    }
    if (source.Clues.empty()) {
        RefuseContent("нет вопросов (clues)");
    }
}

TCrosswordSource ReadSource(const json& root) {
    if (!root.is_object()) {
        RefuseContent("это не кроссворд ipuz");
    }
    const auto kind = root.find("kind");
    bool crossword = false;
    bool diagramless = false;
    if (kind != root.end() && kind->is_array()) {
        for (const json& k : *kind) {
            const std::string name = k.is_string() ? k.get<std::string>() : std::string();
            const bool ours = name.starts_with("http://ipuz.org/crossword") ||
                              name.starts_with("https://ipuz.org/crossword");
            crossword = crossword || ours;
            diagramless = diagramless || (ours && name.find("diagramless") != std::string::npos);
        }
    }
    if (!crossword) {
        RefuseContent("это не кроссворд ipuz (kind)");
    }
    if (diagramless) {
        RefuseContent("это кроссворд без сетки (diagramless): тренажёр решает только кроссворды, "
                      "где клетки слов видны");
    }
    TGridValues values;
    if (const auto block = root.find("block"); block != root.end() && !block->is_null()) {
        values.block = *block;
    }
    if (const auto empty = root.find("empty"); empty != root.end() && !empty->is_null()) {
        values.empty = *empty;
    }
    if (const auto styles = root.find("styles"); styles != root.end() && styles->is_object()) {
        values.styles = &*styles;
    }
    TCrosswordSource source;
    ReadGrid(root, values, source);
    ReadClues(root, source);
    SettleCellOrigin(source);
    const auto text = [&](const char* key) {
        const auto found = root.find(key);
        return found != root.end() && found->is_string() ? found->get<std::string>()
                                                         : std::string();
    };
    source.Title = text("title");
    source.Author = text("author");
    return source;
}

} // namespace

TCrosswordDescription ParseIpuz(std::string_view bytes, const std::string& fileName) {
    if (bytes.size() > kLargestCrosswordFile) {
        throw TCrosswordFileError(CrosswordFileMessage(fileName, "файл больше 4 МБ"));
    }
    const std::string_view content = Unwrapped(bytes);
    try {
        const json root = json::parse(content.begin(), content.end());
        return BuildCrossword(ReadSource(root), fileName);
    } catch (const json::parse_error& error) {
        throw TCrosswordFileError(CrosswordFileMessage(
            fileName, "это не файл JSON (ошибка около байта " + std::to_string(error.byte) + ")"));
    } catch (const json::exception&) {
        throw TCrosswordFileError(CrosswordFileMessage(fileName, "это не кроссворд ipuz"));
    } catch (const TCrosswordContentError& error) {
        throw TCrosswordFileError(CrosswordFileMessage(fileName, error.what()));
    }
}

} // namespace puzzle
