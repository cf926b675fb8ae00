#include "platform/JournalPlace.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

// The home directory stands in for the root of drive C.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : "/";
    }
    std::string folder = home;
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    return folder;
}

} // namespace

std::string JournalFolder() {
    return HomeFolder() + "Pelmoras";
}

std::string JournalPathFor(std::string_view fileName) {
    return JournalFolder() + "/" + std::string(fileName);
}

} // namespace platform
