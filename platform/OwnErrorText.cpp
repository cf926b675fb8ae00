/*
 * Turns the program's own error codes into message text, in Russian or English as
 * SystemSpeaksRussian() answers at each call.
 */
#include "platform/FileService.h"

namespace platform {

std::string OwnErrorText(TOwnError error) {
    const bool russian = SystemSpeaksRussian();
    switch (error) {
    case TOwnError::JournalInUse:
        return russian ? "Журнал занят другой копией программы"
                       : "The journal is in use by another copy of the program";
    case TOwnError::JournalKeepsChanging:
        return russian ? "Журнал всё время изменяется другой программой"
                       : "The journal keeps being changed by another program";
    case TOwnError::NotARegularFile:
        return russian ? "Это не обычный файл" : "Not a regular file";
    }
    // Reached by a value that no case names; the caller then gets an empty text.
    return {};
}

} // namespace platform
