#!/usr/bin/env python3
"""Prints what a student needs to play a crossword file to the end, read by the formats' rules.

    crossword-entries.py FILE

Line 1: the title as the window shows it (markup dropped); line 2: columns and rows; then the
entries in the trainer's order (by the file's numbers, across before down at one number), one a
line: ROW COLUMN across|down ANSWER, grid squares counted from 0. ipuz (the JSONP wrapper, the
file's own block and empty values, squares as objects) and Across Lite .puz.
"""
import json
import re
import struct
import sys


def plain(text):
    text = re.sub(r"</?[A-Za-z][A-Za-z0-9]*(\s[^<>]*)?/?>", "", text)
    return text.replace("&quot;", '"').replace("&amp;", "&")


def runs(grid, width, height, is_open):
    """Words as (number-square, direction, squares) by the standard rule."""
    words = []
    for r in range(height):
        for c in range(width):
            if not is_open(r, c):
                continue
            for direction, (dr, dc) in (("across", (0, 1)), ("down", (1, 0))):
                if is_open(r - dr, c - dc) or not is_open(r + dr, c + dc):
                    continue
                squares, (rr, cc) = [], (r, c)
                while is_open(rr, cc):
                    squares.append((rr, cc))
                    rr, cc = rr + dr, cc + dc
                words.append(((r, c), direction, squares))
    return words


def ipuz(data):
    text = data.decode("utf-8-sig").strip().rstrip(";")
    if text.startswith("ipuz(") and text.endswith(")"):
        text = text[5:-1]
    doc = json.loads(text)
    width, height = doc["dimensions"]["width"], doc["dimensions"]["height"]
    block = doc.get("block", "#")
    empty = doc.get("empty", 0)

    def label(cell):
        return cell.get("cell", empty) if isinstance(cell, dict) else cell

    def number(r, c):
        value = label(doc["puzzle"][r][c])
        return 0 if value in (empty, 0, "0", "", None, block) else int(value)

    def is_open(r, c):
        if not (0 <= r < height and 0 <= c < width):
            return False
        value = label(doc["puzzle"][r][c])
        return value is not None and value != block

    def letter(r, c):
        value = doc["solution"][r][c]
        return (value["value"] if isinstance(value, dict) else value).upper()

    starts = {number(r, c): (r, c) for r in range(height) for c in range(width) if number(r, c)}
    entries = []
    for key, clues in doc["clues"].items():
        direction = key.split(":")[0].lower()
        for clue in clues:
            n = int(clue["number"] if isinstance(clue, dict) else clue[0])
            r, c = starts[n]
            dr, dc = (0, 1) if direction == "across" else (1, 0)
            answer = ""
            while is_open(r, c):
                answer += letter(r, c)
                r, c = r + dr, c + dc
            entries.append((n, direction, starts[n], answer))
    return plain(doc.get("title", "")), width, height, entries


def puz(data):
    base = data.index(b"ACROSS&DOWN\0") - 2
    data = data[base:]
    width, height = data[0x2C], data[0x2D]
    solution = data[0x34:0x34 + width * height].decode("latin-1")
    title = data[0x34 + 2 * width * height:].split(b"\0")[0].decode("cp1252")

    def is_open(r, c):
        return 0 <= r < height and 0 <= c < width and solution[r * width + c] not in ".:"

    words = runs(solution, width, height, is_open)
    numbers, entries = {}, []
    for square, direction, squares in words:
        numbers.setdefault(square, len(numbers) + 1)
        answer = "".join(solution[r * width + c] for r, c in squares)
        entries.append((numbers[square], direction, square, answer))
    return plain(title), width, height, entries


def main():
    data = open(sys.argv[1], "rb").read()
    title, width, height, entries = (puz if b"ACROSS&DOWN\0" in data[:1100] else ipuz)(data)
    print(title)
    print(width, height)
    for n, direction, (r, c), answer in sorted(entries, key=lambda e: (e[0], e[1] != "across")):
        print(r, c, direction, answer)


if __name__ == "__main__":
    main()
