#include "puzzle/Crossword.h"

#include <stdexcept>
#include <string_view>

namespace puzzle {

namespace {

struct EntryData {
    int number;
    TEntryDirection direction;
    const char* answer;
    int firstRow;
    int firstColumn;
    const char* clue;
};

using enum TEntryDirection;

// The letters of a UTF-8 word, one string each.
std::vector<std::string> LettersOf(std::string_view word) {
    std::vector<std::string> letters;
    for (std::size_t k = 0; k < word.size();) {
        std::size_t length = 1;
        while (k + length < word.size() &&
               (static_cast<unsigned char>(word[k + length]) & 0xC0) == 0x80) {
            ++length;
        }
        letters.emplace_back(word.substr(k, length));
        k += length;
    }
    return letters;
}

// Latin letters appear only in "vita", D, E, K of clue 1 and in D of clue 10; every other
// letter, the vitamin letters А, В, С, К included, is Cyrillic.
const EntryData kEntries[] = {
    {1, edDown, "ВИТАМИНЫ", 9, 4,
     "От лат. \"vita\" -жизнь,  группа биологически активных соединений с низким молекулярным "
     "весом, участвующие в обеспечении процессов жизнедеятельности организма (для удобства их "
     "обозначают буквами латинского алфавита- А, В, С, D, E, K и др.). Примечание - определение "
     "во множественном числе. "},
    {2, edAcross, "ЦИАНОКОБАЛАМИН", 10, 3,
     "Это водорастворимый витамин из группы В. Вещество ярко-красного цвета, в центре молекулы "
     "которого находится атом кобальта. Необходим для нормального кроветворения, белкового "
     "обмена, роста и образования миелиновой оболочки нервов. Применяется при анемиях "
     "(пернициозной, постгеморрагической, железодефицитной, апластической), полиневритах, "
     "радикулитах, невралгии тройничного нерва."},
    {3, edDown, "РУТИН", 6, 6,
     "Водорастворимый витамин.  Применяется при заболеваниях с повышенной проницаемостью и "
     "ломкостью капилляров для профилактики кровоизлияний: при тромбоцитопенической пурпуре, "
     "гипертонической болезни, кровоизлияниях в сетчатку глаза, для уменьшения токсического "
     "действия антикоагулянтов на капилляры, при цинге вместе с витамином С, при "
     "геморрагических диатезах."},
    {4, edAcross, "ТИАМИН", 12, 2,
     "Водорастворимый витамин из группы В. Аневрин. Отсутствие этого витамина в организме "
     "приводит к заболеванию Бери-бери."},
    {5, edDown, "ВИКАСОЛ", 5, 9,
     "Синтетический водорастворимый аналог витамина К, применятся при кровотечениях"},
    {6, edAcross, "РЕТИНОЛ", 14, 1,
     "Жирорастворимый витамин, антиоксидант. При его нехватке в организме развивается "
     "\"куриная слепота\" - гемералопия."},
    {7, edDown, "ГИПОВИТАМИНОЗ", 3, 11,
     "Это недостаточное поступление в организм одного или нескольких витаминов."},
    {8, edAcross, "ЦИНГА", 13, 9,
     "Заболевание, связанное с недостатком витамина С. Возникает обычно при отсутствии в "
     "рационе свежих овощей и фруктов. Характеризуется кровоточивостью десен, выпадением зубов "
     "и т.п."},
    {9, edDown, "ЭРГОКАЛЬЦИФЕРОЛ", 1, 15,
     "Вещество, регулирующее обмен кальция и фосфора. Образуется в коже человека под  влиянием "
     "УФ-лучей. При его недостаточности у детей развивается рахит."},
    {10, edAcross, "РАХИТ", 2, 15,
     "Заболевание детей, связанное с недостатком витамина D. Характеризуется размягчением и "
     "деформацией костей"},
};

} // namespace

TCrossword::TCrossword() {
    entries_.reserve(EntryCount);
    for (const EntryData& data : kEntries) {
        TPuzzleEntry entry;
        entry.Number = data.number;
        entry.Direction = data.direction;
        entry.Answer = data.answer;
        entry.Clue = data.clue;
        entry.FirstRow = data.firstRow;
        entry.FirstColumn = data.firstColumn;
        const bool down = data.direction == edDown;
        entry.MarkerRow = data.firstRow - (down ? 1 : 0);
        entry.MarkerColumn = data.firstColumn - (down ? 0 : 1);

        const std::vector<std::string> letters = LettersOf(entry.Answer);
        for (size_t k = 0; k < letters.size(); ++k) {
            const int offset = static_cast<int>(k);
            const int row = data.firstRow + (down ? offset : 0);
            const int column = data.firstColumn + (down ? 0 : offset);
            TLetterCell* cell = FindCell(row, column);
            if (cell == nullptr) {
                cells_.push_back(std::make_unique<TLetterCell>());
                cell = cells_.back().get();
                cell->Row = row;
                cell->Column = column;
                cell->Letter = letters[k];
            } else if (cell->Letter != letters[k]) {
                throw std::logic_error("crossing letters disagree");
            }
            cell->Owners.push_back({entry.Number, offset + 1});
            entry.Cells.push_back(cell);
        }
        entries_.push_back(std::move(entry));
    }
}

const TPuzzleEntry& TCrossword::Entry(int number) const {
    return entries_.at(static_cast<size_t>(number - 1));
}

void TCrossword::RevealEntry(const TPuzzleEntry& entry) {
    for (TLetterCell* cell : entry.Cells) {
        cell->Revealed = true;
    }
}

const TLetterCell* TCrossword::CellAt(int row, int column) const {
    return FindCell(row, column);
}

TLetterCell* TCrossword::FindCell(int row, int column) const {
    for (const auto& cell : cells_) {
        if (cell->Row == row && cell->Column == column) {
            return cell.get();
        }
    }
    return nullptr;
}

} // namespace puzzle
