#!/usr/bin/env python3
"""Finds where the tutorial's lit cells are drawn, against where the same cells were before the dim came.

Given the window before the tutorial shows and while it shows, as raw RGB of the given size, it takes the part of
the board that the dim leaves bright, finds the shift of the earlier picture that matches it best, and prints that
shift in pixels with the share of the bright part that matches where it stands. It exits with 1 unless the lit
cells lie on their own cells.

With --self-check it draws a board of its own, lights three of its cells once where they are and once half a cell
above them, as the fault that this check is for drew them, and exits with 1 unless it passes the first and fails the
second."""
import random
import sys

# A lit pixel keeps at least this share of its light; a dimmed one loses more.
LIT_SHARE = 0.85
# Too dark a pixel cannot show whether it was dimmed.
LEAST_LIGHT = 60
# Pixels of one picture match the other within this on every channel.
SAME = 40
# The hand stands on the start cell and matches nothing; the rest must match.
LEAST_MATCH = 0.55


def load(path, width, height):
    data = open(path, "rb").read()
    assert len(data) == width * height * 3, path
    return data


def verdict(before, after, width, height, reach):
    """The check's finding as a line of text, and whether the lit cells lie on their own cells."""

    def pixel(data, x, y):
        i = (y * width + x) * 3
        return data[i], data[i + 1], data[i + 2]

    def light(p):
        return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]

    # The board's rows, below the goals and the character and above the hint.
    top, bottom = int(height * 0.28), int(height * 0.74)
    lit = []
    for y in range(top, bottom):
        for x in range(width):
            was, now = pixel(before, x, y), pixel(after, x, y)
            if light(was) > LEAST_LIGHT and light(now) >= LIT_SHARE * light(was):
                lit.append((x, y, now))
    if len(lit) < 50:
        return f"hardly anything is lit ({len(lit)} pixels)", False

    def share(dx, dy):
        matched = 0
        for x, y, now in lit:
            sx, sy = x + dx, y + dy
            if 0 <= sx < width and 0 <= sy < height:
                was = pixel(before, sx, sy)
                if all(abs(a - b) <= SAME for a, b in zip(now, was)):
                    matched += 1
        return matched / len(lit)

    best = max(((share(dx, dy), dx, dy) for dy in range(-reach, reach + 1) for dx in range(-reach, reach + 1)))
    here = share(0, 0)
    text = (f"{len(lit)} lit pixels; {here:.0%} match their own cells; the best shift is ({best[1]}, {best[2]}) "
            f"with {best[0]:.0%}")
    return text, here >= LEAST_MATCH and abs(best[1]) <= 1 and abs(best[2]) <= 1


def drawn_board(width, height, cell, lit_cells, shift):
    """A board of coloured cells, each with a lighter dot, as a window shows it before and while the tutorial's dim
    lies over it with `lit_cells` drawn bright again, `shift` pixels down from where they are (negative: up)."""
    rng = random.Random(7)
    before = bytearray(width * height * 3)
    top = int(height * 0.28)
    colours = {}
    for y in range(height):
        for x in range(width):
            col, row = x // cell, (y - top) // cell
            if y < top or row >= 9:
                rgb = (20, 24, 60)
            else:
                colour = colours.setdefault((col, row), tuple(rng.randrange(90, 256) for _ in range(3)))
                inside = abs(x % cell - cell // 2) <= 2 and abs((y - top) % cell - cell // 2) <= 2
                rgb = tuple(min(255, c + 60) for c in colour) if inside else colour
            before[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(rgb)
    after = bytearray(int(c * 0.35) for c in before)
    for col, row in lit_cells:
        for y in range(top + row * cell, top + (row + 1) * cell):
            for x in range(col * cell, (col + 1) * cell):
                to = y + shift
                if 0 <= to < height:
                    after[(to * width + x) * 3:(to * width + x) * 3 + 3] = before[(y * width + x) * 3:(y * width + x) * 3 + 3]
    return bytes(before), bytes(after)


def self_check():
    width, height, cell = 135, 240, 15
    lit_cells = [(3, 4), (4, 4), (5, 4)]
    failures = []
    for shift, should_pass in ((0, True), (-cell // 2, False)):
        before, after = drawn_board(width, height, cell, lit_cells, shift)
        text, passed = verdict(before, after, width, height, 8)
        print(f"Lit cells drawn {-shift} px above their cells: {text}")
        if passed != should_pass:
            failures.append(f"a copy {-shift} px off its cells {'failed' if should_pass else 'passed'}")
    if failures:
        print("The lit-cell check is blind: " + "; ".join(failures))
        return 1
    print("The lit-cell check passes cells that are lit where they are and fails a copy half a cell above them.")
    return 0


def main():
    if sys.argv[1:] == ["--self-check"]:
        return self_check()
    before_path, after_path, width, height, reach = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:6])
    text, passed = verdict(load(before_path, width, height), load(after_path, width, height), width, height, reach)
    print(text)
    return 0 if passed else 1


sys.exit(main())
