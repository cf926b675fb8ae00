#!/usr/bin/env python3
"""Writes the Across Lite (.puz) fixtures of this folder from the format's rules.

    make-puz.py [FOLDER]

Each fixture is a 3 x 3 ring (CAT across, CAB and TOW down, BOW across; the centre a block) or a
variation of it that a reader must refuse. Run it again after changing a fixture here.
"""
import struct
import sys
from pathlib import Path


def cksum(data, c=0):
    for b in data:
        c = ((c >> 1) | 0x8000) if c & 1 else (c >> 1)
        c = (c + b) & 0xFFFF
    return c


def section(name, data):
    return name + struct.pack("<HH", len(data), cksum(data)) + data + b"\0"


def puz(solution, clues, width=3, height=3, title="Ring", author="Pharmacology",
        copyright="", notes="", version=b"1.3\0", puzzle_type=1, scrambled=0,
        extras=b"", encoding="cp1252", break_sum=False):
    enc = lambda s: s.encode(encoding)
    sol = solution.encode("ascii")
    grid = bytes(b"." [0] if ch == ord(".") else ord("-") for ch in sol)
    cib_part = struct.pack("<BBHHH", width, height, len(clues), puzzle_type, scrambled)
    cib = cksum(cib_part)

    def texts(c):
        for s in (title, author, copyright):
            if s:
                c = cksum(enc(s) + b"\0", c)
        for clue in clues:
            c = cksum(enc(clue), c)
        if notes and version >= b"1.3":
            c = cksum(enc(notes) + b"\0", c)
        return c

    whole = texts(cksum(grid, cksum(sol, cib)))
    parts = [cib, cksum(sol), cksum(grid), texts(0)]
    low = bytes(ord("ICHE"[i]) ^ (parts[i] & 0xFF) for i in range(4))
    high = bytes(ord("ATED"[i]) ^ (parts[i] >> 8) for i in range(4))
    header = (struct.pack("<H", whole) + b"ACROSS&DOWN\0" + struct.pack("<H", cib) + low + high +
              version + b"\0\0" + b"\0\0" + b"\0" * 12 + cib_part)
    assert len(header) == 0x34
    body = sol + grid
    for s in (title, author, copyright):
        body += enc(s) + b"\0"
    for clue in clues:
        body += enc(clue) + b"\0"
    body += enc(notes) + b"\0"
    data = header + body + extras
    if break_sum:  # one letter of a clue changed after the sums were taken
        at = data.index(enc(clues[0]))
        data = data[:at] + bytes([data[at] ^ 0x20]) + data[at + 1:]
    return data


RING = "CATA.OBOW"
# In the order of the numbered squares, across before down: 1 across, 1 down, 2 down, 3 across.
CLUES = ["<i>Felis catus</i>, a pet", "A taxi", "To pull a car", "A \u201cknot\u201d in a ribbon, caf\u00e9 style"]
CIRCLES = section(b"GEXT", bytes([0x80, 0, 0, 0, 0, 0, 0, 0, 0x80]))

FIXTURES = {
    "ring.puz": dict(solution=RING, clues=CLUES, extras=CIRCLES),
    "ring-utf8.puz": dict(solution=RING, clues=["Кошка", "Такси", "Буксир", "Бант"],
                          title="Кольцо", version=b"2.0\0", encoding="utf-8"),
    "ring-notes.puz": dict(solution=RING, clues=CLUES, notes="Made for the class"),
    "scrambled.puz": dict(solution=RING, clues=CLUES, scrambled=4),
    "diagramless.puz": dict(solution=RING, clues=CLUES, puzzle_type=0x0401),
    "bad-checksum.puz": dict(solution=RING, clues=CLUES, break_sum=True),
    "rebus.puz": dict(solution=RING, clues=CLUES,
                      extras=section(b"GRBS", bytes([0, 0, 2, 0, 0, 0, 0, 0, 0])) +
                      section(b"RTBL", b" 1:CAT;")),
    "too-few-clues.puz": dict(solution=RING, clues=CLUES[:3]),
    "digit-in-solution.puz": dict(solution="C1TA.OBOW", clues=CLUES),
}


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    for name, spec in FIXTURES.items():
        (folder / name).write_bytes(puz(**spec))
    ring = puz(**FIXTURES["ring.puz"])
    (folder / "truncated.puz").write_bytes(ring[:0x34 + 12])
    (folder / "with-preamble.puz").write_bytes(b"\x00\x00PREAMBLE" + ring)


if __name__ == "__main__":
    main()
