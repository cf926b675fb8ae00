#pragma once

#include <QStringList>

namespace maker {

// The command line for scripts, which needs no display:
//     vitamin-crossword-maker --layout LIST.csv --output CROSSWORD.ipuz [--title TEXT]
//                             [--author TEXT] [--pdf SHEET.pdf] [--with-key] [--seed N]
//                             [--keep-partial]
// The worksheet's answer key is added only with --with-key.
// Returns 0 when every word was placed, 1 when some were not (listed on the error stream; no
// file is written unless --keep-partial asks for one with the others), 2 when nothing was written:
// an unreadable list (its rows and reasons on the error stream), wrong arguments or a file that
// could not be written. Texts are Russian under Russian settings, English otherwise.
int RunMakerCommand(const QStringList& arguments);

QString CommandLineUsage();

} // namespace maker
