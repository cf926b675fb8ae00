#include "platform/JournalPlace.h"

namespace platform {

std::string JournalFolder() {
    return "c:\\Pelmoras";
}

std::string JournalPath() {
    return "c:\\Pelmoras\\Reestr.dat";
}

} // namespace platform
