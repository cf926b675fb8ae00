/*
 * Puts row problems and the outcome of reading a list into sentences, in Russian or else in
 * English. ProblemText adds the line number to the reason that ProblemReason builds, while
 * DetectionText describes encoding, separator and header row. No state is kept between calls. The
 * kind of a TRowProblem decides which of its other fields are read, so code that sets a kind must
 * also fill the fields its sentence uses.
 */
#include "maker/core/ProblemText.h"

#include "text/Letters.h"
#include "text/Utf8.h"

namespace maker {

namespace {

std::string Quoted(const std::string& text, TLanguage language) {
    return language == TLanguage::Russian ? "«" + text + "»" : "\"" + text + "\"";
}

// A blank between quotes would be hard to see, so it is named in words. The whole string is
// compared because the no-break space takes two bytes in UTF-8 and would not fit one char.
std::string CharacterName(const std::string& character, TLanguage language) {
    if (character == " " || character == "\t" || character == "\u00A0") {
        return language == TLanguage::Russian ? "пробел" : "a blank";
    }
    return Quoted(character, language);
}

// The decoder's result is ignored: what counts is whether a character came out. U'\0' stands for
// none, which keeps front() from being called on an empty string.
char32_t DecodedFirst(const std::string& character) {
    std::u32string text;
    text::DecodeUtf8(character, text);
    return text.empty() ? U'\0' : text.front();
}

} // namespace

std::string ProblemReason(const TRowProblem& problem, TLanguage language) {
    const bool ru = language == TLanguage::Russian;
    // Built for every kind, though the sentences about the whole list leave it out.
    const std::string answer = Quoted(problem.answer, language);
    switch (problem.kind) {
    case TProblemKind::AnswerEmpty:
        return ru ? "нет ответа" : "no answer";
    case TProblemKind::AnswerHasBlank:
        return ru ? "ответ " + answer + " — не одно слово: в нём пробел"
                  : "answer " + answer + " is not one word: it has a blank";
    case TProblemKind::AnswerHasDigit:
        return ru ? "в ответе " + answer + " есть цифра " + Quoted(problem.character, language)
                  : "answer " + answer + " has the digit " + Quoted(problem.character, language);
    case TProblemKind::AnswerHasOtherCharacter:
        return ru ? "в ответе " + answer + " есть знак " +
                        CharacterName(problem.character, language) + ", а можно только буквы"
                  : "answer " + answer + " has the character " +
                        CharacterName(problem.character, language) + "; only letters are allowed";
    case TProblemKind::AnswerMixesAlphabets: {
        // The problem does not store the alphabet, so it is worked out again from the offending
        // letter; whatever is not Latin is called Russian. For a Latin "A" as the fourth letter of
        // a Cyrillic word, the English text ends: has the Latin "A" at position 4 among Russian
        // letters.
        const bool latin =
            text::AlphabetOf(DecodedFirst(problem.character)) == text::TAlphabet::Latin;
        const std::string letter = Quoted(problem.character, language);
        const std::string at = std::to_string(problem.position);
        return ru ? "в ответе " + answer + (latin ? " латинская " : " русская ") + letter +
                        " в позиции " + at +
                        (latin ? " среди русских букв" : " среди латинских букв")
                  : "answer " + answer + " has the " + (latin ? "Latin " : "Russian ") + letter +
                        " at position " + at +
                        (latin ? " among Russian letters" : " among Latin letters");
    }
    case TProblemKind::AnswerTooShort:
        return ru ? "ответ " + answer + " короче двух букв"
                  : "answer " + answer + " is shorter than two letters";
    case TProblemKind::AnswerTooLong:
        return ru ? "ответ " + answer + " длиннее " + std::to_string(MaxAnswerLength) + " букв"
                  : "answer " + answer + " is longer than " + std::to_string(MaxAnswerLength) +
                        " letters";
    case TProblemKind::DuplicateAnswer:
        // This kind needs otherLine, the line where the same answer was first met; the row's own
        // number is added by ProblemText.
        return ru ? "ответ " + answer + " уже есть в строке " + std::to_string(problem.otherLine)
                  : "answer " + answer + " is already in line " + std::to_string(problem.otherLine);
    case TProblemKind::ClueEmpty:
        return ru ? "нет вопроса к ответу " + answer : "no clue for answer " + answer;
    case TProblemKind::ListEmpty:
        return ru ? "в списке нет ни одного слова" : "the list has no words";
    case TProblemKind::ListTooLarge:
        // The size is written out in both texts, unlike the limits taken from MaxAnswerLength and
        // MaxWordCount, so it must be changed together with MaxListFileSize.
        return ru ? "файл больше 1 МБ: это не список слов"
                  : "the file is larger than 1 MB: not a word list";
    case TProblemKind::TooManyWords:
        return ru ? "в списке больше " + std::to_string(MaxWordCount) + " слов"
                  : "the list has more than " + std::to_string(MaxWordCount) + " words";
    case TProblemKind::WorkbookUnreadable:
        return ru ? "книга Excel повреждена или это не книга Excel (.xlsx)"
                  : "the Excel workbook is damaged, or the file is no workbook (.xlsx)";
    case TProblemKind::OldExcelWorkbook:
        return ru ? "это книга Excel 97–2003 (.xls): сохраните её в Excel как .xlsx или CSV"
                  : "this is an Excel 97-2003 workbook (.xls): save it in Excel as .xlsx or CSV";
    }
    // With no default label above, a compiler that checks enum switches can point out a new kind
    // without a sentence. A value matching no case gives an empty reason.
    return {};
}

std::string ProblemText(const TRowProblem& problem, TLanguage language) {
    const std::string reason = ProblemReason(problem, language);
    if (problem.line == 0) {
        return reason;
    }
    return (language == TLanguage::Russian ? "строка " : "line ") + std::to_string(problem.line) +
           ": " + reason;
}

std::string DetectionText(const TListReading& reading, TLanguage language) {
    const bool ru = language == TLanguage::Russian;
    // A workbook is answered early because its rows are read with the separator '\0', which the
    // switch further down would report as none found.
    if (reading.encoding == TTextEncoding::Spreadsheet) {
        std::string text = ru ? "книга Excel, первый лист" : "Excel workbook, the first sheet";
        if (reading.headerRow) {
            text += ru ? ", первая строка — заголовок" : ", the first row is a header";
        }
        return text;
    }
    std::string text = ru ? "кодировка " : "encoding ";
    switch (reading.encoding) {
    case TTextEncoding::Utf8:
        text += "UTF-8";
        break;
    case TTextEncoding::Utf16LittleEndian:
        text += "UTF-16";
        break;
    case TTextEncoding::Windows1251:
        text += "Windows-1251";
        break;
    case TTextEncoding::Koi8R:
        text += "KOI8-R";
        break;
    case TTextEncoding::Spreadsheet: // answered above
        break;
    }
    text += ru ? ", разделитель " : ", separator ";
    switch (reading.separator) {
    case '\t':
        text += ru ? "табуляция" : "tab";
        break;
    case ';':
        text += ru ? "точка с запятой" : "semicolon";
        break;
    case ',':
        text += ru ? "запятая" : "comma";
        break;
    // Reached with '\0', the value left when no candidate separator splits a row into two cells.
    default:
        text += ru ? "не найден (один столбец)" : "none found (one column)";
        break;
    }
    if (reading.headerRow) {
        text += ru ? ", первая строка — заголовок" : ", the first row is a header";
    }
    return text;
}

} // namespace maker
