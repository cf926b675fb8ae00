#!/usr/bin/env python3
"""Writes the crossword files the end-to-end tests play, as other programs write them.

    make-fixtures.py

Гормоны-чужой.ipuz: the example crossword Гормоны as other crossword programs write ipuz: the
JSONP wrapper, open squares written ":", squares as objects with circles and shades, lists named
"Across:По горизонтали", clues as objects with markup and entities, the student's saved letters.
ring.puz comes from tests/puzzle/data/puz.
"""
import json
import shutil
from pathlib import Path

here = Path(__file__).parent
source = here.parent.parent.parent / "examples" / "Гормоны.ipuz"
crossword = json.loads(source.read_text(encoding="utf-8"))

puzzle = []
for r, row in enumerate(crossword["puzzle"]):
    out = []
    for c, cell in enumerate(row):
        if cell == "#":
            out.append("#")
        elif (r + c) % 7 == 0:
            out.append({"cell": cell if cell else ":", "style": {"shapebg": "circle"}})
        elif (r + c) % 11 == 0:
            out.append({"cell": cell if cell else ":", "style": "shaded"})
        else:
            out.append(cell if cell else ":")
    puzzle.append(out)

markup = [lambda t: "<i>" + t + "</i>", lambda t: "&quot;" + t + "&quot;",
          lambda t: t.replace("гормон", "<b>гормон</b>", 1), lambda t: t + " (H<sub>2</sub>O &amp; соль)"]
clues = {}
for direction, label in (("Across", "По горизонтали"), ("Down", "По вертикали")):
    clues[direction + ":" + label] = [
        {"number": number, "clue": markup[i % len(markup)](text)}
        for i, (number, text) in enumerate(crossword["clues"][direction])]

other = {
    "version": "http://ipuz.org/v2",
    "kind": ["http://ipuz.org/crossword#1"],
    "title": crossword["title"] + " <i>(из другой программы)</i>",
    "author": crossword["author"],
    "block": "#",
    "empty": ":",
    "styles": {"shaded": {"highlight": True}},
    "dimensions": crossword["dimensions"],
    "puzzle": puzzle,
    "saved": [["" if cell != "#" else "#" for cell in row] for row in crossword["puzzle"]],
    "solution": crossword["solution"],
    "clues": clues,
}
text = "ipuz(" + json.dumps(other, ensure_ascii=False, indent=1) + ")\n"
(here / "Гормоны-чужой.ipuz").write_text(text, encoding="utf-8")
shutil.copyfile(here.parent.parent / "puzzle" / "data" / "puz" / "ring.puz", here / "ring.puz")
