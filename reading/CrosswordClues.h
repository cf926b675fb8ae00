#pragma once

#include "reading/JournalLoader.h"

#include <map>
#include <string>
#include <vector>

namespace reading {

// The clues of teachers' crosswords, for the question statistics: from crossword files found
// beside their journals, and from files the teacher opens.
class TCrosswordClues {
  public:
    // Looks in each journal's folder for the crossword file its journal is named after
    // ("Антибиотики.ipuz" beside "Антибиотики.dat"); files that are no crossword are passed over.
    void FindBeside(const TJournalSet& set);
    // Reads a crossword file (path UTF-8); raises puzzle::TCrosswordFileError where it is none.
    // Returns the crossword's name, as its journal calls it.
    std::string AddFile(const std::string& path);

    // The clues of the crossword of that name with that many questions; empty where none.
    std::vector<std::string> CluesOf(const std::string& crossword, int count) const;

  private:
    std::map<std::string, std::vector<std::vector<std::string>>> clues_;
};

} // namespace reading
