// Which crossword and which computer a journal's file name stands for.
#include "journal/JournalCrossword.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace {

TEST(JournalCrossword, NamedAfterTheJournalAndReestrIsTheVitaminOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"Reestr.dat", "Витамины"},
        {"REESTR.DAT", "Витамины"},
        {"Reestr-PC03.dat", "Витамины"},
        {"Reestr (2).dat", "Витамины"},
        {"Reestr2.dat", "Витамины"},
        {"Антибиотики.dat", "Антибиотики"},
        {"_CON.dat", "_CON"},
        {"Reestrовый.dat", "Reestrовый"},
        {"ReestrX.dat", "ReestrX"},
        {"notes.txt", "notes.txt"},
        // Windows' names for copies of a crossword's journal.
        {"Антибиотики (2).dat", "Антибиотики"},
        {"Антибиотики - копия.dat", "Антибиотики"},
        {"Антибиотики - Копия.dat", "Антибиотики"},
        {"Антибиотики - копия (3).dat", "Антибиотики"},
        {"Антибиотики — копия.dat", "Антибиотики"},
        {"Антибиотики - Copy (12).dat", "Антибиотики"},
        {"Антибиотики (2) - копия.dat", "Антибиотики"},
        // Brackets that are not a copy's number stay.
        {"Витамины (B1).dat", "Витамины (B1)"},
        {"Тема(2).dat", "Тема(2)"},
        {"(2).dat", "(2)"},
        {"- копия.dat", "- копия"},
    };
    for (const auto& [file, crossword] : cases) {
        EXPECT_EQ(journal::CrosswordOfJournal(file), crossword) << file;
    }
}

// The computer a journal came from: a renamed copy's mark, or the folder it was collected in.
TEST(JournalCrossword, TheComputerIsTheCopysMarkOrTheFolder) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Reestr-PC03.dat", "Журналы", "PC03"},
        {"reestr_ПК5 (2).dat", "Журналы", "ПК5"},
        {"Reestr PC-07 - копия.dat", "", "PC-07"},
        {"Reestr.dat", "Компьютер 1", "Компьютер 1"},
        {"Reestr (2).dat", "Компьютер 2", "Компьютер 2"},
        // A crossword's own name is no mark: its journal tells no computer but by its folder.
        {"Антибиотики-PC03.dat", "Кабинет 5", "Кабинет 5"},
        {"Антибиотики.dat", "", ""},
    };
    for (const auto& [file, folder, computer] : cases) {
        EXPECT_EQ(journal::ComputerOfJournal(file, folder), computer) << file;
    }
}

} // namespace
