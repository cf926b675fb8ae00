#!/usr/bin/env python3
"""Checks that ipuz files are crosswords the trainer can play.

    check-ipuz.py FILE...                 every file must be a valid crossword
    check-ipuz.py --entries FILE          the entries in the trainer's order, one a line:
                                          ROW COLUMN across|down ANSWER (grid cells from 0)
    check-ipuz.py --rejects DIR           every malformed fixture in DIR and every faulty
                                          layout in the tables below must be refused, for the
                                          reason the tables name

A valid crossword: JSON of kind http://ipuz.org/crossword, dimensions matching both grids,
standard numbering, every clue's word the solution's run from its numbered cell, crossings that
agree, no word touching another side by side, all words connected, every word crossing another,
8 to 15 entries on at most 25 x 25 cells, and one square for every entry's number button (the
square just before the word's first letter, a margin of one cell around the top and left).
"""
import json
import re
import sys
from pathlib import Path

MAX_SIDE = 25
MIN_ENTRIES, MAX_ENTRIES = 8, 15
LETTER = re.compile(r"[А-ЯЁ]")
CONTROL = re.compile(r"[\x00-\x1f\x7f]")

# Malformed fixtures and the problem the checker must find in each.
REJECTS = {
    "not-json.ipuz": "json",
    "wrong-kind.ipuz": "kind",
    "no-clues.ipuz": "clues",
    "too-large.ipuz": "size",
    "grid-size-mismatch.ipuz": "dimensions",
    "clue-number-not-in-grid.ipuz": "number",
    "answer-disagrees.ipuz": "answer",
    "answer-leaves-grid.ipuz": "leaves",
    "clue-without-word.ipuz": "number",
    "letter-missing.ipuz": "letter",
    "empty-solution-cell.ipuz": "letter",
    "crossing-disagrees.ipuz": "crossing",
    "control-characters-in-title.ipuz": "title",
}


class Problem(Exception):
    def __init__(self, code, text):
        super().__init__(f"{text} [{code}]")
        self.code = code


def require(condition, code, text):
    if not condition:
        raise Problem(code, text)


def clue_items(clues, direction):
    """(number, clue text, answer or None) for each clue of one direction."""
    items = []
    for clue in clues.get(direction, []):
        if isinstance(clue, list) and len(clue) == 2:
            number, text, answer = clue[0], clue[1], None
        elif isinstance(clue, dict):
            number, text, answer = clue.get("number"), clue.get("clue"), clue.get("answer")
        else:
            raise Problem("clues", f"{direction}: a clue is neither [number, text] nor an object")
        require(isinstance(number, int) and not isinstance(number, bool), "clues",
                f"{direction}: clue number {number!r} is not an integer")
        require(isinstance(text, str) and text.strip(), "clues",
                f"{direction} {number}: the clue has no text")
        require(not CONTROL.search(text), "clues", f"{direction} {number}: control characters")
        items.append((number, text, answer))
    return items


def check(doc):
    """Returns the entries as (row, column, direction, word), in the trainer's order."""
    require(isinstance(doc, dict), "json", "not a JSON object")
    kinds = doc.get("kind")
    require(isinstance(kinds, list) and any(
        isinstance(k, str) and k.rstrip("#0123456789") == "http://ipuz.org/crossword"
        for k in kinds), "kind", f"kind {kinds!r} is not a crossword")
    for field in ("title", "author"):
        value = doc.get(field)
        require(isinstance(value, str) and value.strip(), field, f"no {field}")
        require(not CONTROL.search(value), field, f"control characters in the {field}")

    dims = doc.get("dimensions", {})
    width, height = dims.get("width"), dims.get("height")
    require(isinstance(width, int) and isinstance(height, int) and width > 0 and height > 0,
            "dimensions", f"dimensions {dims!r}")
    require(width <= MAX_SIDE and height <= MAX_SIDE, "size",
            f"{width} x {height} cells, more than {MAX_SIDE} x {MAX_SIDE}")
    puzzle, solution = doc.get("puzzle"), doc.get("solution")
    for name, grid in (("puzzle", puzzle), ("solution", solution)):
        require(isinstance(grid, list) and len(grid) == height and all(
            isinstance(row, list) and len(row) == width for row in grid), "dimensions",
            f"the {name} grid is not {width} x {height}")

    def block(r, c):
        return not (0 <= r < height and 0 <= c < width) or puzzle[r][c] == "#"

    for r in range(height):
        for c in range(width):
            cell, letter = puzzle[r][c], solution[r][c]
            if cell == "#":
                require(letter == "#", "letter", f"solution has {letter!r} in the block at {r},{c}")
            else:
                require(isinstance(cell, int) and not isinstance(cell, bool) and cell >= 0,
                        "dimensions", f"puzzle cell {r},{c} is {cell!r}")
                require(isinstance(letter, str) and LETTER.fullmatch(letter), "letter",
                        f"solution cell {r},{c} is {letter!r}, not an upper-case Russian letter")

    # Words are the runs of two or more letters; numbering is the standard one.
    runs = {}  # (row, column, direction) -> word
    number_at, expected = {}, 0
    for r in range(height):
        for c in range(width):
            if block(r, c):
                continue
            starts = False
            for direction, (dr, dc) in (("Across", (0, 1)), ("Down", (1, 0))):
                if block(r - dr, c - dc) and not block(r + dr, c + dc):
                    word, rr, cc = "", r, c
                    while not block(rr, cc):
                        word += solution[rr][cc]
                        rr, cc = rr + dr, cc + dc
                    runs[(r, c, direction)] = word
                    starts = True
            if starts:
                expected += 1
                number_at[expected] = (r, c)
            require(puzzle[r][c] == (expected if starts else 0), "numbering",
                    f"cell {r},{c} is numbered {puzzle[r][c]}, standard numbering gives "
                    f"{expected if starts else 0}")

    clues = doc.get("clues")
    require(isinstance(clues, dict) and any(clues.get(d) for d in ("Across", "Down")), "clues",
            "no clues")
    clued, answers = set(), {}
    for direction in ("Across", "Down"):
        for number, _, answer in clue_items(clues, direction):
            require(number in number_at, "number", f"{direction} {number}: no such number in the grid")
            r, c = number_at[number]
            key = (r, c, direction)
            require(key in runs, "number", f"{direction} {number}: no {direction.lower()} word "
                    f"starts at {r},{c}")
            require(key not in clued, "clues", f"{direction} {number}: clued twice")
            clued.add(key)
            if answer is not None:
                require(isinstance(answer, str), "answer", f"{direction} {number}: answer {answer!r}")
                answers[(direction, number)] = (key, answer)

    # Answers given with the clues must fit the grid, agree where they cross, and spell the
    # solution.
    given_letters = {}
    for (direction, number), ((r, c, _), answer) in answers.items():
        dr, dc = (0, 1) if direction == "Across" else (1, 0)
        end_r, end_c = r + dr * (len(answer) - 1), c + dc * (len(answer) - 1)
        require(end_r < height and end_c < width, "leaves",
                f"{direction} {number}: answer {answer!r} leaves the grid")
        for i, letter in enumerate(answer):
            cell = (r + dr * i, c + dc * i)
            other = given_letters.setdefault(cell, (letter, direction, number))
            require(other[0] == letter, "crossing",
                    f"{other[1]} {other[2]} and {direction} {number} cross at {cell[0]},{cell[1]} "
                    f"with {other[0]!r} and {letter!r}")
    for (direction, number), (key, answer) in answers.items():
        require(answer == runs[key], "answer",
                f"{direction} {number}: answer {answer!r}, the grid spells {runs[key]!r}")
    unclued = sorted(set(runs) - clued)
    require(not unclued, "unclued", "letters side by side form words without clues at "
            + ", ".join(f"{r},{c} {d}" for r, c, d in unclued))

    # Words lying side by side make squares of four letters, however their runs are clued.
    for r in range(height - 1):
        for c in range(width - 1):
            require(any(block(r + i, c + j) for i in (0, 1) for j in (0, 1)), "touching",
                    f"words lie side by side at {r},{c}")

    # Each letter cell lies in one word or at the crossing of two.
    cells = {}
    for (r, c, direction), word in runs.items():
        dr, dc = (0, 1) if direction == "Across" else (1, 0)
        for i in range(len(word)):
            cells.setdefault((r + dr * i, c + dc * i), []).append((r, c, direction))
    for r in range(height):
        for c in range(width):
            require(block(r, c) or (r, c) in cells, "unclued", f"letter {r},{c} is in no word")

    # Connected, and every word crossing another.
    entries = sorted(runs, key=lambda k: (k[0], k[1], k[2] != "Across"))
    neighbours = {k: set() for k in entries}
    for owners in cells.values():
        if len(owners) == 2:
            a, b = owners
            neighbours[a].add(b)
            neighbours[b].add(a)
    for k in entries:
        require(neighbours[k], "alone", f"the word {runs[k]} at {k[0]},{k[1]} crosses no other")
    seen, todo = set(), [entries[0]]
    while todo:
        k = todo.pop()
        if k not in seen:
            seen.add(k)
            todo.extend(neighbours[k] - seen)
    require(len(seen) == len(entries), "connected", "the words fall apart into separate groups")

    buttons = {}
    for r, c, direction in entries:
        square = (r, c - 1) if direction == "Across" else (r - 1, c)
        require(square not in buttons, "buttons",
                f"the number buttons of the words at {buttons.get(square)} and {r},{c} share a square")
        buttons[square] = (r, c)
    require(MIN_ENTRIES <= len(entries) <= MAX_ENTRIES, "entries",
            f"{len(entries)} entries, not {MIN_ENTRIES} to {MAX_ENTRIES}")
    return [(r, c, d, runs[(r, c, d)]) for r, c, d in entries]


def crossword_from(rows):
    """A crossword of the given solution rows ("." for blocks), numbered and clued in full."""
    solution = [["#" if ch == "." else ch for ch in row] for row in rows]
    height, width = len(solution), len(solution[0])

    def letter(r, c):
        return 0 <= r < height and 0 <= c < width and solution[r][c] != "#"

    puzzle = [["#" if ch == "#" else 0 for ch in row] for row in solution]
    clues, number = {"Across": [], "Down": []}, 0
    for r in range(height):
        for c in range(width):
            starts = [d for d, (dr, dc) in (("Across", (0, 1)), ("Down", (1, 0)))
                      if letter(r, c) and not letter(r - dr, c - dc) and letter(r + dr, c + dc)]
            if starts:
                number += 1
                puzzle[r][c] = number
                for d in starts:
                    clues[d].append([number, "Вопрос"])
    return {"kind": ["http://ipuz.org/crossword#1"], "title": "Проба", "author": "Проба",
            "dimensions": {"width": width, "height": height}, "puzzle": puzzle,
            "solution": solution, "clues": clues}


def renumbered_cell(doc):
    doc["puzzle"][0][0] = 2
    return doc


def clue_dropped(doc):
    doc["clues"]["Down"].pop()
    return doc


# Faults of layout the checker finds beyond the reader's fixtures.
LAYOUT_REJECTS = [
    ("a number out of order", renumbered_cell(crossword_from(["КОТ", "О.О", "ТОК"])), "numbering"),
    ("a run of letters without a clue", clue_dropped(crossword_from(["КОТ", "О.О", "ТОК"])),
     "unclued"),
    ("words side by side", crossword_from(["КОТ", "ОКО", "ТОК"]), "touching"),
    ("a word crossing none", crossword_from(["КОТ", "О.О", "ТОК", "...", "ДОМ"]), "alone"),
    ("two separate groups", crossword_from(["КОТ.КОТ", "О.О.О.О", "ТОК.ТОК"]), "connected"),
    ("two number buttons in one square", crossword_from([".КОТ", "Т..О", "О..К", "КОТА"]),
     "buttons"),
    ("too few entries", crossword_from(["КОТ", "О.О", "ТОК"]), "entries"),
]


def load(path):
    try:
        return json.loads(Path(path).read_text(encoding="utf-8"))
    except (UnicodeDecodeError, json.JSONDecodeError) as error:
        raise Problem("json", f"not UTF-8 JSON: {error}") from None


def main(argv):
    if len(argv) == 2 and argv[0] == "--rejects":
        folder, failures = Path(argv[1]), 0
        for name, code in REJECTS.items():
            try:
                check(load(folder / name))
                print(f"{name}: accepted, expected a {code} problem")
                failures += 1
            except Problem as problem:
                ok = problem.code == code
                failures += not ok
                print(f"{name}: {'refused' if ok else 'WRONG REASON, expected ' + code}: {problem}")
        for name, doc, code in LAYOUT_REJECTS:
            try:
                check(doc)
                print(f"{name}: accepted, expected a {code} problem")
                failures += 1
            except Problem as problem:
                ok = problem.code == code
                failures += not ok
                print(f"{name}: {'refused' if ok else 'WRONG REASON, expected ' + code}: {problem}")
        return 1 if failures else 0
    if len(argv) == 2 and argv[0] == "--entries":
        try:
            entries = check(load(argv[1]))
        except Problem as problem:
            print(f"{argv[1]}: {problem}", file=sys.stderr)
            return 1
        for r, c, direction, word in entries:
            print(r, c, direction.lower(), word)
        return 0
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    failures = 0
    for path in argv:
        try:
            entries = check(load(path))
            print(f"{path}: {len(entries)} entries")
            for number, (r, c, direction, word) in enumerate(entries, 1):
                print(f"  {number:2} {direction:6} row {r + 1:2} column {c + 1:2} {word}")
        except Problem as problem:
            print(f"{path}: {problem}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
