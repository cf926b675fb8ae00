#pragma once

#include <string>
#include <string_view>

// Where the register journals live: the folder "c:\Pelmoras" on Windows; on other systems the
// user's home directory stands in for drive C. Native paths.
namespace platform {

std::string JournalFolder();
// The journal of that file name in the journal folder.
std::string JournalPathFor(std::string_view fileName);

} // namespace platform
