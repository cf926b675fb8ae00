/*
 * Builds the text of a word list, passing both fields of a row through one quoting helper, so that
 * a separator inside a clue cannot split it.
 */
#include "maker/core/WordListWriter.h"

namespace maker {
namespace {

std::string Field(const std::string& text) {
    const bool quoted = text.find_first_of(";\"\r\n\t") != std::string::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) {
        return text;
    }
    std::string field = "\"";
    for (const char c : text) {
        // The field a"b is written as "a""b".
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return field + "\"";
}

} // namespace

std::string WriteWordList(const std::vector<TSourceRow>& rows) {
    std::string text = "\xEF\xBB\xBFОтвет;Вопрос\r\n";
    for (const TSourceRow& row : rows) {
        text += Field(row.answer) + ";" + Field(row.clue) + "\r\n";
    }
    return text;
}

} // namespace maker
