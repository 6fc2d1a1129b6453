#!/usr/bin/env python3
"""Stamps the colour's symbol on each colour of the obstacles that differ by colour alone.

A player who cannot tell the colours apart, or sees the board in grey, still reads which piece clears such an
obstacle: each colour carries the outline of its own piece (heart, leaf, drop, star, gem, square) in white. For every
picture listed below this writes content/art/obstacles/<picture>_<colour>.svg from <picture>.svg; the templates name
those with the colour's palette, as in "obstacles/falling_color_box_R@R". Run it again after changing a picture.
"""

import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ART = ROOT / "content" / "art"

LEAF = "M10 54 C6 30 22 8 56 8 C58 40 40 58 10 54 Z"


def PieceOutline(colour):
    """The first closed outline of the piece, which is its silhouette."""
    text = (ART / "board" / f"piece_{colour}.svg").read_text()
    for path in re.findall(r'<path d="([^"]+)"', text):
        if path.rstrip().endswith("Z"):
            return path
    raise SystemExit(f"piece_{colour} has no closed outline")


SYMBOLS = {colour: PieceOutline(colour) for colour in "RBYPO"}
SYMBOLS["G"] = LEAF

# The picture, the centre of the symbol in its own units, the symbol's side, and the colours it comes in.
ALL = "RGBYPO"
STAMPS = [
    ("falling_color_box", (32, 45), 19, ALL),
    ("color_potion_cup", (32, 44), 20, ALL),
    ("bomb_switch_button", (22, 20), 18, ALL),
    ("bulb_box_bulb", (32, 27), 17, "RYGB"),
    ("water_balloon_1", (32, 40), 20, ALL),
    ("water_balloon_2", (32, 40), 20, ALL),
    ("water_balloon_3", (32, 40), 20, ALL),
    ("toy_block_1", (32, 40), 18, ALL),
    ("toy_block_2", (32, 40), 18, ALL),
    ("toy_block_3", (32, 40), 18, ALL),
    ("lawn_mower", (32, 76), 24, ALL),
    ("curtain_icon", (32, 33), 15, ALL),
]
# Marks that the symbol takes the place of: the star on the curtain's gold stud.
REPLACED = {"curtain_icon": r'\n    <path d="M31.3 27.9[^>]*/>'}


def Symbol(colour, centre, side):
    scale = side / 64
    x, y = centre[0] - side / 2, centre[1] - side / 2
    path = SYMBOLS[colour]
    # A dark halo first, so that the white reads on light colours as on dark ones.
    return (f'    <g transform="translate({x:.4g} {y:.4g}) scale({scale:.4g})">\n'
            f'      <path d="{path}" fill="var(--rim)" stroke="var(--rim)" stroke-width="{3.2 / scale:.3g}" opacity="0.85"/>\n'
            f'      <path d="{path}" fill="#fff"/>\n'
            f'    </g>\n')


def main():
    for picture, centre, side, colours in STAMPS:
        source = (ART / "obstacles" / f"{picture}.svg").read_text()
        if picture in REPLACED:
            source = re.sub(REPLACED[picture], "", source)
        end = source.rindex("  </g>")
        for colour in colours:
            stamped = source[:end] + Symbol(colour, centre, side) + source[end:]
            (ART / "obstacles" / f"{picture}_{colour}.svg").write_text(stamped)


if __name__ == "__main__":
    main()
