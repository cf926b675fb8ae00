#!/usr/bin/env python3
"""Writes the largest crossword the trainer lays out, 25 x 25 cells, for the start-up benchmark.

    make-crossword-25.py OUTPUT.ipuz

Across words lie on the odd rows and down words on the odd columns, so they cross at every cell
whose row and column are both odd, and no two words lie side by side. Blocks on an even column
of an odd row (an even row of an odd column) split a line into two or three words; the row 0 and
the column 0 stay empty for the number buttons. The letters are drawn with a fixed seed, so the
file is the same on every run; each word is read from the solution grid, so every answer fits
and the crossings agree. Before writing, the crossword goes through the example checker
(tests/examples/check-ipuz.py) with only its limit on the number of entries lifted.
"""
import importlib.util
import json
import random
import sys
from pathlib import Path

SIDE = 25
LETTERS = "АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЭЮЯ"


def splits(line):
    """The even positions that split the line number `line` (0 to 11) into words."""
    if line % 3 == 0:
        return [12]
    if line % 3 == 1:
        return [6 + 2 * (line % 4), 16 + 2 * (line % 3)]
    return []


def build():
    rng = random.Random(25)
    solution = [["#"] * SIDE for _ in range(SIDE)]
    for r in range(1, SIDE):
        for c in range(1, SIDE):
            if r % 2 == 1 or c % 2 == 1:
                solution[r][c] = rng.choice(LETTERS)
    for line, odd in enumerate(range(1, SIDE, 2)):
        for split in splits(line):
            solution[odd][split] = "#"  # splits the across words of this row
        for split in splits((line + 5) % 12):
            solution[split][odd] = "#"  # and the down words of this column

    def letter(r, c):
        return 0 <= r < SIDE and 0 <= c < SIDE and solution[r][c] != "#"

    puzzle = [["#" if ch == "#" else 0 for ch in row] for row in solution]
    clues = {"Across": [], "Down": []}
    number = 0
    for r in range(SIDE):
        for c in range(SIDE):
            starts = []
            for direction, (dr, dc) in (("Across", (0, 1)), ("Down", (1, 0))):
                if letter(r, c) and not letter(r - dr, c - dc) and letter(r + dr, c + dc):
                    word, rr, cc = "", r, c
                    while letter(rr, cc):
                        word += solution[rr][cc]
                        rr, cc = rr + dr, cc + dc
                    starts.append((direction, word))
            if starts:
                number += 1
                puzzle[r][c] = number
                for direction, word in starts:
                    where = "по горизонтали" if direction == "Across" else "по вертикали"
                    clues[direction].append({
                        "number": number,
                        "clue": f"Проверочное слово {number} {where}, {len(word)} букв",
                        "answer": word})
    return {
        "version": "http://ipuz.org/v2",
        "kind": ["http://ipuz.org/crossword#1"],
        "title": "Проверочный кроссворд 25 x 25",
        "author": "Замер скорости",
        "dimensions": {"width": SIDE, "height": SIDE},
        "puzzle": puzzle,
        "solution": solution,
        "clues": clues,
    }


def main(argv):
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    checker_path = Path(__file__).resolve().parent.parent / "tests/examples/check-ipuz.py"
    found = importlib.util.spec_from_file_location("check_ipuz", checker_path)
    checker = importlib.util.module_from_spec(found)
    found.loader.exec_module(checker)
    checker.MAX_ENTRIES = 1000
    doc = build()
    entries = checker.check(doc)
    Path(argv[0]).write_text(json.dumps(doc, ensure_ascii=False, indent=1) + "\n",
                             encoding="utf-8")
    print(f"{argv[0]}: {SIDE} x {SIDE} cells, {len(entries)} entries")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
