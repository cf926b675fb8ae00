#pragma once

#include "maker/core/WordList.h"
#include "maker/core/WordListReader.h"

#include <string>

// What the maker tells the teacher about a list, in Russian or, outside Russian settings,
// in English. Texts are UTF-8.
namespace maker {

enum class TLanguage { Russian, English };

// Why the row was refused, without the line number ("в ответе «ВИТАМИН1» есть цифра").
std::string ProblemReason(const TRowProblem& problem, TLanguage language);

// With the line number first, as listed for a file ("строка 4: ...").
std::string ProblemText(const TRowProblem& problem, TLanguage language);

// "кодировка UTF-8, разделитель «;», первая строка — заголовок"
std::string DetectionText(const TListReading& reading, TLanguage language);

} // namespace maker
