#include "puzzle/PuzFile.h"
#include "text/Letters.h"
#include "text/Utf8.h"

#include "puzzle/CrosswordSource.h"
#include "puzzle/Utf8Text.h"

#include <array>
#include <cstdint>

namespace puzzle {
namespace {

constexpr std::string_view kMagic{"ACROSS&DOWN\0", 12};
// A few files carry bytes before the header; the magic is looked for this far.
constexpr std::size_t kLongestPreamble = 1024;
constexpr std::size_t kHeaderSize = 0x34;
constexpr std::uint16_t kDiagramless = 0x0401;

// Windows-1252 at 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kWindows1252High = {
    u'\u20AC', u'\uFFFD', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\uFFFD', u'\u017D', u'\uFFFD',
    u'\uFFFD', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\uFFFD', u'\u017E', u'\u0178'};

std::string FromWindows1252(std::string_view bytes) {
    std::u32string points;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        points += byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char32_t{byte};
    }
    return text::EncodeUtf8(points);
}

// The format's running checksum: rotate right by one bit, add the byte.
std::uint16_t Checksum(std::string_view bytes, std::uint16_t sum) {
    for (const char c : bytes) {
        sum = static_cast<std::uint16_t>((sum & 1) != 0 ? (sum >> 1) | 0x8000 : sum >> 1);
        sum = static_cast<std::uint16_t>(sum + static_cast<unsigned char>(c));
    }
    return sum;
}

class TPuzReader {
  public:
    explicit TPuzReader(std::string_view bytes) : bytes_(bytes) {}

    TCrosswordSource Read() {
        const std::size_t magic = bytes_.substr(0, kLongestPreamble + kMagic.size()).find(kMagic);
        if (magic == std::string_view::npos || magic < 2) {
            RefuseContent("это не файл Across Lite (.puz)");
        }
        bytes_.remove_prefix(magic - 2);
        Need(kHeaderSize, "заголовок");
        const int width = Byte(0x2C);
        const int height = Byte(0x2D);
        const int clueCount = Word(0x2E);
        if (width < 1 || height < 1) {
            RefuseContent("размеры сетки должны быть больше нуля");
        }
        if (width > kLargestGridSide || height > kLargestGridSide) {
            RefuseContent("сетка больше " + std::to_string(kLargestGridSide) + "x" +
                          std::to_string(kLargestGridSide) + " клеток");
        }
        if (Word(0x30) == kDiagramless) {
            RefuseContent("это кроссворд без сетки (diagramless): тренажёр решает только "
                          "кроссворды, где клетки слов видны");
        }
        if (Word(0x32) != 0) {
            RefuseContent("решение в файле зашифровано (scrambled): откройте его в программе, "
                          "где он сделан, снимите шифр и сохраните");
        }
        utf8_ = bytes_[0x18] >= '2' && bytes_[0x18] <= '9';
        const bool notesCounted = !(bytes_[0x18] == '1' && bytes_[0x1A] < '3');
        const auto area = static_cast<std::size_t>(width * height);
        at_ = kHeaderSize;
        const std::string_view solution = Take(area, "решение");
        const std::string_view grid = Take(area, "сетка");
        const std::string_view title = TakeText();
        const std::string_view author = TakeText();
        const std::string_view copyright = TakeText();
        std::vector<std::string_view> clues;
        for (int i = 0; i < clueCount; ++i) {
            clues.push_back(TakeText());
        }
        const std::string_view notes = at_ < bytes_.size() ? TakeText() : std::string_view();
        CheckSums(solution, grid, {title, author, copyright}, clues, notes, notesCounted);

        TCrosswordSource source;
        source.Width = width;
        source.Height = height;
        source.Cells.resize(area);
        for (std::size_t i = 0; i < area; ++i) {
            ReadSquare(solution[i], source.Cells[i], static_cast<int>(i) / width,
                       static_cast<int>(i) % width);
        }
        ReadSections(source);
        NumberStandardly(source);
        PlaceClues(source, clues);
        source.Title = Text(title);
        source.Author = Text(author);
        return source;
    }

  private:
    void Need(std::size_t size, const char* what) const {
        if (bytes_.size() < size) {
            RefuseContent(std::string("файл обрывается (") + what + ")");
        }
    }
    int Byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    int Word(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }

    std::string_view Take(std::size_t size, const char* what) {
        Need(at_ + size, what);
        const std::string_view part = bytes_.substr(at_, size);
        at_ += size;
        return part;
    }

    std::string_view TakeText() {
        const std::size_t end = bytes_.find('\0', at_);
        if (end == std::string_view::npos) {
            RefuseContent("файл обрывается (тексты)");
        }
        const std::string_view text = bytes_.substr(at_, end - at_);
        at_ = end + 1;
        return text;
    }

    std::string Text(std::string_view bytes) const {
        return utf8_ ? std::string(bytes) : FromWindows1252(bytes);
    }

    // The file's own sums: of the header's description, of the whole, and the four masked ones.
    // Programs disagree on whether empty notes count; either way is taken.
    void CheckSums(std::string_view solution, std::string_view grid,
                   const std::array<std::string_view, 3>& heading,
                   const std::vector<std::string_view>& clues, std::string_view notes,
                   bool notesCounted) const {
        const std::uint16_t description = Checksum(bytes_.substr(0x2C, 8), 0);
        const auto texts = [&](std::uint16_t sum, bool withNotes) {
            for (const std::string_view text : heading) {
                sum = text.empty() ? sum
                                   : Checksum(std::string_view(text.data(), text.size() + 1), sum);
            }
            for (const std::string_view clue : clues) {
                sum = Checksum(clue, sum);
            }
            return withNotes && !notes.empty()
                       ? Checksum(std::string_view(notes.data(), notes.size() + 1), sum)
                       : sum;
        };
        const std::uint16_t solutionSum = Checksum(solution, 0);
        const std::uint16_t gridSum = Checksum(grid, 0);
        bool agree = false;
        for (const bool withNotes : {notesCounted, !notesCounted}) {
            const std::uint16_t whole =
                texts(Checksum(grid, Checksum(solution, description)), withNotes);
            const std::uint16_t textSum = texts(0, withNotes);
            const std::array<std::uint16_t, 4> sums = {description, solutionSum, gridSum, textSum};
            bool masked = true;
            for (std::size_t i = 0; i < 4; ++i) {
                masked = masked && Byte(0x10 + i) == (("ICHE"[i] ^ (sums[i] & 0xFF)) & 0xFF) &&
                         Byte(0x14 + i) == (("ATED"[i] ^ (sums[i] >> 8)) & 0xFF);
            }
            agree = agree || (Word(0) == whole && masked);
        }
        if (Word(0x0E) != description || !agree) {
            RefuseContent("файл повреждён: его контрольные суммы не сходятся");
        }
    }

    void ReadSquare(char square, TSourceCell& cell, int row, int column) const {
        if (square == '.' || square == ':') {
            return;
        }
        cell.Open = true;
        const std::u32string points =
            text::DecodeUtf8Leniently(FromWindows1252(std::string_view(&square, 1)));
        if (!text::IsLetter(points[0])) {
            RefuseContent("в решении в клетке (" + PlaceText(row, column) + ") не буква: «" +
                          utf8::WithoutControls(text::EncodeUtf8(points)) + "»");
        }
        cell.Letter = text::EncodeUtf8(std::u32string(1, text::UpperCase(points[0])));
    }

    // Sections after the texts: a name of four letters, a length, a sum, the data and a zero.
    void ReadSections(TCrosswordSource& source) {
        const std::size_t area = source.Cells.size();
        while (at_ + 8 <= bytes_.size()) {
            const std::string_view name = bytes_.substr(at_, 4);
            const auto length = static_cast<std::size_t>(Word(at_ + 4));
            const auto sum = static_cast<std::uint16_t>(Word(at_ + 6));
            if (at_ + 8 + length > bytes_.size()) {
                RefuseContent("файл обрывается (раздел " + utf8::WithoutControls(name) + ")");
            }
            const std::string_view data = bytes_.substr(at_ + 8, length);
            at_ += 8 + length + 1;
            if (Checksum(data, 0) != sum) {
                RefuseContent("файл повреждён: не сходится контрольная сумма раздела " +
                              utf8::WithoutControls(name));
            }
            if (name == "GRBS" && data.size() == area &&
                data.find_first_not_of('\0') != std::string_view::npos) {
                const std::size_t square = data.find_first_not_of('\0');
                RefuseContent("в клетке (" +
                              PlaceText(static_cast<int>(square) / source.Width,
                                        static_cast<int>(square) % source.Width) +
                              ") ответ из нескольких букв: кроссворды с такими клетками (ребусы) "
                              "тренажёр не решает");
            }
            if (name == "GEXT" && data.size() == area) {
                for (std::size_t i = 0; i < area; ++i) {
                    source.Cells[i].Circled = (static_cast<unsigned char>(data[i]) & 0x80) != 0;
                }
            }
        }
    }

    // The clues come in the order of the numbered squares, across before down in each.
    void PlaceClues(TCrosswordSource& source, const std::vector<std::string_view>& clues) const {
        std::size_t next = 0;
        for (int row = 0; row < source.Height; ++row) {
            for (int column = 0; column < source.Width; ++column) {
                const int number = source.At(row, column).Number;
                if (number == 0) {
                    continue;
                }
                for (const TEntryDirection direction :
                     {TEntryDirection::edAcross, TEntryDirection::edDown}) {
                    if (!StartsWord(source, row, column, direction)) {
                        continue;
                    }
                    if (next == clues.size()) {
                        RefuseContent("вопросов в файле меньше, чем слов в сетке");
                    }
                    source.Clues.push_back({direction, number, Text(clues[next++]), {}, {}});
                }
            }
        }
        if (next != clues.size()) {
            RefuseContent("вопросов в файле больше, чем слов в сетке");
        }
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool utf8_ = false;
};

} // namespace

bool LooksLikePuz(std::string_view bytes) {
    return bytes.substr(0, kLongestPreamble + kMagic.size()).find(kMagic) != std::string_view::npos;
}

TCrosswordDescription ParsePuz(std::string_view bytes, const std::string& fileName) {
    if (bytes.size() > kLargestCrosswordFile) {
        throw TCrosswordFileError(CrosswordFileMessage(fileName, "файл больше 4 МБ"));
    }
    try {
        return BuildCrossword(TPuzReader(bytes).Read(), fileName);
    } catch (const TCrosswordContentError& error) {
        throw TCrosswordFileError(CrosswordFileMessage(fileName, error.what()));
    }
}

} // namespace puzzle
