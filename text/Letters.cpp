/*
 * Sorts single code points into Latin, Cyrillic or neither and makes capitals point by point, so a
 * text keeps its length.
 */
#include "text/Letters.h"

namespace text {

TAlphabet AlphabetOf(char32_t point) {
    if ((point >= U'A' && point <= U'Z') || (point >= U'a' && point <= U'z')) {
        return TAlphabet::Latin;
    }
    // Ё (U+0401) and ё (U+0451) lie outside the run from А (U+0410) to я (U+044F).
    if ((point >= U'А' && point <= U'я') || point == U'Ё' || point == U'ё') {
        return TAlphabet::Cyrillic;
    }
    return TAlphabet::None;
}

bool IsLetter(char32_t point) {
    return AlphabetOf(point) != TAlphabet::None;
}

char32_t UpperCase(char32_t point) {
    // Both runs keep capitals 0x20 below: а, U+0430, becomes А, U+0410. The pair ё and Ё is 0x50
    // apart and needs its own case.
    if ((point >= U'a' && point <= U'z') || (point >= U'а' && point <= U'я')) {
        return point - 0x20;
    }
    if (point == U'ё') {
        return U'Ё';
    }
    return point;
}

std::u32string UpperCase(std::u32string_view points) {
    std::u32string out(points);
    for (char32_t& point : out) {
        point = UpperCase(point);
    }
    return out;
}

} // namespace text
