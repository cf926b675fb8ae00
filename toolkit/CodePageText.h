#pragma once

#include <QString>
#include <string>

// The windows hold Unicode; the crossword and the journal hold Windows-1251.
namespace toolkit {

std::string ToWindows1251(const QString& text);
QString FromWindows1251(const std::string& bytes);

} // namespace toolkit
