#include "platform/JournalPlace.h"

namespace platform {

std::string JournalPath() {
    return "c:\\Pelmoras\\Reestr.dat";
}

} // namespace platform
