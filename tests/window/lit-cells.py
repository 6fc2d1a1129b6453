#!/usr/bin/env python3
"""Finds where the tutorial's lit cells are drawn, against where the same cells were before the dim came.

Given the window before the tutorial shows and while it shows, as raw RGB of the given size, it takes the part of
the board that the dim leaves bright, finds the shift of the earlier picture that matches it best, and prints that
shift in pixels with the share of the bright part that matches where it stands. It exits with 1 unless the lit
cells lie on their own cells."""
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


def main():
    before_path, after_path, width, height, reach = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:6])
    before, after = load(before_path, width, height), load(after_path, width, height)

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
        print(f"hardly anything is lit ({len(lit)} pixels)")
        return 1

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
    print(f"{len(lit)} lit pixels; {here:.0%} match their own cells; the best shift is ({best[1]}, {best[2]}) "
          f"with {best[0]:.0%}")
    return 0 if here >= LEAST_MATCH and abs(best[1]) <= 1 and abs(best[2]) <= 1 else 1


sys.exit(main())
