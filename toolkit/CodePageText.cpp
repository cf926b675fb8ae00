/*
 * Both conversions pass through UTF-8, the form that QString's std::string functions and the
 * platform's code page functions share.
 */
#include "toolkit/CodePageText.h"

#include "platform/CodePage.h"

namespace toolkit {

std::string ToWindows1251(const QString& text) {
    return platform::Utf8ToWindows1251(text.toStdString());
}

QString FromWindows1251(const std::string& bytes) {
    return QString::fromStdString(platform::Windows1251ToUtf8(bytes));
}

} // namespace toolkit
