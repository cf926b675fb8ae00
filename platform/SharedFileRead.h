#pragma once

#include "platform/FileService.h"

#include <cstddef>
#include <string>

namespace platform {

// Reads a whole file with the weakest sharing the system offers: other programs may read,
// write, rename and delete it meanwhile (on Windows FILE_SHARE_READ | FILE_SHARE_WRITE |
// FILE_SHARE_DELETE), so that a reader never hinders the trainer writing its journal.
// A file larger than maxBytes is not read. Error texts as in FileService.h.
TFileReadResult ReadWholeFileSharingAll(const std::string& path, std::size_t maxBytes);

} // namespace platform
