/*
 * Collects clue lists by crossword name and hands them out by name and number of questions.
 * FindBeside works out which names are wanted in which folders and passes each matching file to
 * AddFile, which can also be called directly. Both end in clues_, which CluesOf reads.
 */
#include "reading/CrosswordClues.h"

#include "journal/JournalCrossword.h"
#include "puzzle/CrosswordFile.h"
#include "reading/Utf8Path.h"

#include <filesystem>
#include <set>

namespace reading {
namespace {

namespace fs = std::filesystem;

// The endings crossword files are saved with.
bool IsCrosswordFileName(const fs::path& path) {
    const std::string extension = LowerExtension(path);
    return extension == ".ipuz" || extension == ".puz";
}

} // namespace

void TCrosswordClues::FindBeside(const TJournalSet& set) {
    // Folder and name are kept together, so a file is read only when a journal in its own folder
    // wants it.
    std::set<std::pair<fs::path, std::string>> wanted;
    for (const TJournalSource& source : set.Sources) {
        if (source.Crossword != journal::kVitaminCrosswordName) {
            wanted.insert({PathFromUtf8(source.Path).parent_path(), source.Crossword});
        }
    }
    std::set<fs::path> looked;
    for (const auto& [folder, crossword] : wanted) {
        // Several crosswords may share a folder; one listing serves them all, since each file is
        // checked against `wanted`.
        if (!looked.insert(folder).second) {
            continue;
        }
        std::error_code error;
        // A journal given by its bare file name has an empty folder: the current one is listed,
        // but `wanted` is still searched with the empty path.
        for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
             !error && it != end; it.increment(error)) {
            const fs::path& path = it->path();
            if (!IsCrosswordFileName(path) || !it->is_regular_file(error)) {
                continue;
            }
            const std::string name = journal::CrosswordOfJournal(
                puzzle::JournalFileNameFor(Utf8FromPath(path.filename())));
            if (!wanted.contains({folder, name})) {
                continue;
            }
            try {
                AddFile(Utf8FromPath(path));
            } catch (const puzzle::TCrosswordFileError&) {
                // Not a crossword after all: its questions stay without clues.
            }
        }
    }
}

std::string TCrosswordClues::AddFile(const std::string& path) {
    // A throw here leaves clues_ as it was.
    const puzzle::TCrosswordDescription crossword = puzzle::ReadCrosswordFile(path);
    const std::string name = journal::CrosswordOfJournal(crossword.JournalFileName);
    std::vector<std::string> clues;
    for (const puzzle::TEntryDescription& entry : crossword.Entries) {
        clues.push_back(entry.Clue);
    }
    // Lists under one name differ in length: a file of 12 clues replaces an earlier one of 12,
    // while one of 15 is kept beside it.
    std::vector<std::vector<std::string>>& known = clues_[name];
    for (std::vector<std::string>& other : known) {
        if (other.size() == clues.size()) {
            other = std::move(clues); // the file read last stands
            return name;
        }
    }
    known.push_back(std::move(clues));
    return name;
}

std::vector<std::string> TCrosswordClues::CluesOf(const std::string& crossword, int count) const {
    const auto found = clues_.find(crossword);
    if (found != clues_.end()) {
        for (const std::vector<std::string>& clues : found->second) {
            if (static_cast<int>(clues.size()) == count) {
                return clues;
            }
        }
    }
    return {};
}

} // namespace reading
