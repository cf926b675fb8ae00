#include "platform/JournalPlace.h"

namespace platform {

std::string JournalFolder() {
    return "c:\\Pelmoras";
}

std::string JournalPathFor(std::string_view fileName) {
    return JournalFolder() + "\\" + std::string(fileName);
}

} // namespace platform
