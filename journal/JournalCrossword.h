#pragma once

#include <string>
#include <string_view>

namespace journal {

// What the viewer calls the vitamin crossword, whose journal is "Reestr.dat".
inline constexpr std::string_view kVitaminCrosswordName = "Витамины";

// The crossword a journal belongs to, by the journal's file name (UTF-8, without its folder).
// The trainer names each crossword's journal after the crossword's file ("Антибиотики.ipuz"
// writes "Антибиотики.dat"); the vitamin crossword's is "Reestr.dat", and so are its copies
// collected from other computers ("Reestr-PC03.dat", "Reestr (2).dat"). The names Windows gives
// copies are a crossword's journal too: "Антибиотики (2).dat", "Антибиотики - копия.dat",
// "Антибиотики — копия (3).dat", "Антибиотики - Copy.dat".
std::string CrosswordOfJournal(std::string_view fileName);

// The computer a collected journal came from: the mark after "Reestr" in a renamed copy of the
// vitamin journal ("Reestr-PC03.dat" gives "PC03"), otherwise the folder it was collected in
// (its name, UTF-8); empty when there is neither.
std::string ComputerOfJournal(std::string_view fileName, std::string_view folderName);

// Whether a journal of that name would be taken for the vitamin crossword's.
bool IsVitaminJournalName(std::string_view fileName);

} // namespace journal
