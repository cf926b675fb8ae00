#pragma once

#include <QString>
#include <string>
#include <vector>

namespace viewer {

// The command line for scripts, which needs no display:
//     vitamin-journal --export OUT.xlsx|OUT.csv [FILE_OR_FOLDER...]
// Without files, the journal at its place on this computer. Writes the attempts of all files in
// the order of the table (by date and start time), reports on the error stream and returns
// the exit status: 0 when all was read and written, 1 when a journal could not be read (what
// could be read is still written), 2 when nothing was written. `arguments` follow the program's
// name, as the system gives them (see TJournalWindow).
int RunExportCommand(const std::vector<std::string>& arguments);

// Usage text of the command line.
QString CommandLineUsage();

} // namespace viewer
