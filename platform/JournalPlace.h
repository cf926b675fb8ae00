#pragma once

#include <string>

// Where the register journal lives: "c:\Pelmoras\Reestr.dat" on Windows; on other systems the
// user's home directory stands in for drive C. Native paths.
namespace platform {

std::string JournalPath();

} // namespace platform
