/*
 * Turns a clue's small HTML subset into styled text runs. TMarkupReader walks the clue once:
 * ReadTag changes the open style depths, ReadEntity decodes a character, and whatever neither
 * accepts is taken as text. Text from all three ways goes through Add, which gives it the current
 * style and joins it to the last run if that has the same style. PlainText and HasStyle work on
 * the finished runs.
 */
#include "puzzle/ClueMarkup.h"
#include "text/Utf8.h"

#include "puzzle/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace puzzle {
namespace {

// Both limits are distances to the closing ">" or ";". Beyond them the "<" or "&" counts as
// ordinary text.
constexpr std::size_t kLongestTag = 200;
constexpr std::size_t kLongestEntity = 10;

// The entities crossword files use beyond the numeric ones.
constexpr std::array<std::pair<std::string_view, char32_t>, 31> kEntities = {{
    {"amp", U'&'},         {"lt", U'<'},          {"gt", U'>'},          {"quot", U'"'},
    {"apos", U'\''},       {"nbsp", U'\u00A0'},   {"ndash", U'\u2013'},  {"mdash", U'\u2014'},
    {"hellip", U'\u2026'}, {"lsquo", U'\u2018'},  {"rsquo", U'\u2019'},  {"ldquo", U'\u201C'},
    {"rdquo", U'\u201D'},  {"laquo", U'\u00AB'},  {"raquo", U'\u00BB'},  {"deg", U'\u00B0'},
    {"times", U'\u00D7'},  {"minus", U'\u2212'},  {"middot", U'\u00B7'}, {"eacute", U'\u00E9'},
    {"egrave", U'\u00E8'}, {"aacute", U'\u00E1'}, {"agrave", U'\u00E0'}, {"iacute", U'\u00ED'},
    {"oacute", U'\u00F3'}, {"uacute", U'\u00FA'}, {"ntilde", U'\u00F1'}, {"ouml", U'\u00F6'},
    {"uuml", U'\u00FC'},   {"auml", U'\u00E4'},   {"ccedil", U'\u00E7'},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The character of an entity's name (between "&" and ";"), or 0 for none known.
char32_t EntityCharacter(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        // Seven digits at most keep the sum within 32 bits: the largest, hex FFFFFFF, is
        // 268435455.
        if (digits.empty() || digits.size() > 7) {
            return 0;
        }
        unsigned long value = 0;
        for (const char c : digits) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                  : -1;
            if (digit < 0) {
                return 0;
            }
            // Hex "e9" gives 14, then 14 * 16 + 9 = 233.
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        // Zero, surrogates and values beyond Unicode become U+FFFD. Unlike a returned 0, this
        // still consumes the entity, so "&#0;" does not stay in the text.
        const bool valid = value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        return valid ? static_cast<char32_t>(value) : U'\uFFFD';
    }
    for (const auto& [known, character] : kEntities) {
        // Names must match in letter case too.
        if (name == known) {
            return character;
        }
    }
    return 0;
}

// Holds only a view, so the clue must outlive the reader. Read moves the runs out and is meant for
// one call per reader.
class TMarkupReader {
  public:
    explicit TMarkupReader(std::string_view clue) : clue_(clue) {}

    std::vector<TTextRun> Read() {
        std::size_t at = 0;
        while (at < clue_.size()) {
            // ReadTag and ReadEntity move `at` only when they succeed; after a refusal the same
            // character falls through to Add.
            if (clue_[at] == '<' && ReadTag(at)) {
                continue;
            }
            if (clue_[at] == '&' && ReadEntity(at)) {
                continue;
            }
            // Goes byte by byte. The bytes of a multi-byte character still end up together,
            // because the style changes only at a "<" and Add appends to the last run.
            Add(std::string(1, clue_[at]));
            ++at;
        }
        // Done on complete runs, so that whole characters are seen and those written as numeric
        // entities are covered too.
        for (TTextRun& run : runs_) {
            run.Text = utf8::WithoutControls(run.Text);
        }
        return std::move(runs_);
    }

  private:
    // A tag from `at`: "<" or "</", a name of letters and digits, attributes, ">".
    bool ReadTag(std::size_t& at) {
        std::size_t k = at + 1;
        const bool closing = k < clue_.size() && clue_[k] == '/';
        k += closing ? 1 : 0;
        const std::size_t nameStart = k;
        while (k < clue_.size() && std::isalnum(static_cast<unsigned char>(clue_[k]))) {
            ++k;
        }
        // The name must begin with a letter, so "a < b" and "<3" stay text.
        if (k == nameStart || !std::isalpha(static_cast<unsigned char>(clue_[nameStart]))) {
            return false;
        }
        const std::size_t end = clue_.find('>', k);
        // Another "<" before the ">" means this one opened no tag: in "<b <i>" the first stays
        // text and the second is read as a tag. The name must also end at a blank, "/" or ">", so
        // "<b-2>" is text.
        const std::size_t nextOpen = clue_.find('<', k);
        if (end == std::string_view::npos || end - at > kLongestTag ||
            (nextOpen != std::string_view::npos && nextOpen < end) ||
            (k < end && !std::isspace(static_cast<unsigned char>(clue_[k])) && clue_[k] != '/')) {
            return false;
        }
        const std::string name = Lower(clue_.substr(nameStart, k - nameStart));
        const int step = closing ? -1 : 1;
        const bool selfClosing = clue_[end - 1] == '/';
        if (name == "i" || name == "em" || name == "cite") {
            // Stops at 0, so that a stray closing tag cannot cancel a later opening one:
            // "</i><i>x" still makes x italic.
            italic_ = std::max(0, italic_ + step);
        } else if (name == "b" || name == "strong") {
            bold_ = std::max(0, bold_ + step);
        } else if (name == "sub" && !selfClosing) {
            sub_ = std::max(0, sub_ + step);
        } else if (name == "sup" && !selfClosing) {
            super_ = std::max(0, super_ + step);
        } else if (name == "br" || name == "p" || name == "div") {
            // Opening and closing tags alike give a blank, which keeps the words on both sides
            // apart.
            Add(" ");
        }
        at = end + 1;
        return true;
    }

    bool ReadEntity(std::size_t& at) {
        const std::size_t end = clue_.find(';', at + 1);
        // In "A & B; C" the distance is short enough, but " B" is no known name, so the "&" stays
        // text.
        if (end == std::string_view::npos || end - at - 1 > kLongestEntity) {
            return false;
        }
        const char32_t character = EntityCharacter(clue_.substr(at + 1, end - at - 1));
        if (character == 0) {
            return false;
        }
        Add(text::EncodeUtf8(std::u32string(1, character)));
        // Continues behind the ";", so a decoded "<" is never read as the start of a tag.
        at = end + 1;
        return true;
    }

    void Add(const std::string& text) {
        TTextRun style;
        style.Italic = italic_ > 0;
        style.Bold = bold_ > 0;
        // Subscript wins while both are open.
        style.Shift = sub_ > 0     ? TTextRun::TShift::Sub
                      : super_ > 0 ? TTextRun::TShift::Super
                                   : TTextRun::TShift::None;
        if (!runs_.empty() && runs_.back().Italic == style.Italic &&
            runs_.back().Bold == style.Bold && runs_.back().Shift == style.Shift) {
            runs_.back().Text += text;
            return;
        }
        style.Text = text;
        runs_.push_back(std::move(style));
    }

    std::string_view clue_;
    std::vector<TTextRun> runs_;
    // Depths rather than flags: in "<i><em>x</em>y</i>" y is still italic after the inner tag
    // closes.
    int italic_ = 0;
    int bold_ = 0;
    int sub_ = 0;
    int super_ = 0;
};

} // namespace

std::vector<TTextRun> ReadClueMarkup(std::string_view clue) {
    return TMarkupReader(clue).Read();
}

std::string PlainText(const std::vector<TTextRun>& runs) {
    std::string text;
    for (const TTextRun& run : runs) {
        text += run.Text;
    }
    return text;
}

bool HasStyle(const std::vector<TTextRun>& runs) {
    return std::any_of(runs.begin(), runs.end(), [](const TTextRun& run) {
        return run.Italic || run.Bold || run.Shift != TTextRun::TShift::None;
    });
}

} // namespace puzzle
