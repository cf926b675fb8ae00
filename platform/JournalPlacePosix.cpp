#include "platform/JournalPlace.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string JournalFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : "/";
    }
    std::string folder = home;
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    return folder + "Pelmoras";
}

std::string JournalPath() {
    return JournalFolder() + "/Reestr.dat";
}

} // namespace platform
