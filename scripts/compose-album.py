#!/usr/bin/env python3
"""Builds the photo albums' pictures: snapshots of the episodes' rooms, each cut into six pieces.

A photo is a scene of one room with some of its props in one of their looks, in a light of the day, on a white
print border. Each piece is a file of its own that shows one cell of a three-by-two grid of the photo (the whole
scene, cropped by its view box), so the pieces laid side by side give the photo back.

Written: content/art/album/photo_<NN>_<piece>.svg for the ordinary albums and event_<NN>_<piece>.svg for the event
album. Run it from anywhere after changing a photo or a room; it rewrites those files whole.
"""

import importlib.util
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ART = ROOT / "content" / "art" / "album"

spec = importlib.util.spec_from_file_location("rooms", ROOT / "scripts" / "compose-rooms.py")
rooms = importlib.util.module_from_spec(spec)
spec.loader.exec_module(rooms)

PIECE = 140
COLUMNS, ROWS = 3, 2
W, H = PIECE * COLUMNS, PIECE * ROWS
BORDER = 10

# Lights of the day: a wash over the scene and its strength.
LIGHTS = {"day": None, "morning": ("#ffe6a0", 0.18), "evening": ("#ff9a5a", 0.22), "night": ("#2a2a6a", 0.32),
          "spring": ("#ffc6e0", 0.2)}

# The photos, in album order: the room, the props that show (by number, with the look to wear), the light, where
# the camera looks (x, y in the room, y up from the floor line) and how close.
PHOTOS = [
    # Album 1: the parlour and the kitchen as they come back to life.
    (1, {2: 0, 1: 0, 3: 0, 4: 0}, "morning", (-60, -120), 0.62),
    (1, {9: 0, 10: 0, 6: 0, 2: 1}, "evening", (-120, 40), 0.6),
    (1, {8: 0, 7: 0, 5: 0, 4: 0, 2: 2}, "day", (120, 40), 0.58),
    (2, {1: 0, 2: 0, 3: 0, 8: 0}, "morning", (-60, -140), 0.6),
    (2, {4: 0, 5: 0, 9: 0, 3: 1}, "day", (120, 0), 0.55),
    (2, {6: 0, 7: 0, 1: 1, 2: 1}, "evening", (-140, 40), 0.6),
    # Album 2: the garden, and the house again by night.
    (3, {2: 0, 3: 0, 4: 0, 1: 0}, "day", (0, -200), 0.55),
    (3, {5: 0, 8: 0, 1: 0}, "morning", (-140, 0), 0.62),
    (3, {6: 0, 7: 0, 9: 0, 1: 1}, "evening", (150, 0), 0.55),
    (1, {1: 2, 3: 2, 9: 1, 2: 0, 8: 2}, "night", (-80, -80), 0.5),
    (2, {1: 2, 9: 1, 3: 2, 8: 1}, "night", (0, -60), 0.5),
    (3, {6: 1, 2: 1, 3: 2, 4: 2, 7: 1}, "night", (40, -80), 0.48),
]
EVENT_PHOTOS = [
    (3, {5: 1, 4: 0, 3: 1, 2: 1, 9: 1}, "spring", (0, -140), 0.5),
]


def Scene(room, shown, light, look, zoom):
    """The room at `zoom`, the point `look` in the middle of the print."""
    svg = rooms.Svg(W, H, "0.5 0.5")
    svg.add(f'<rect x="0" y="0" width="{W}" height="{H}" fill="#fffdf6"/>')
    # The scene, drawn as the room's thumbnail is: the shell behind, the props in their depth order.
    lx, ly = look
    cx = W / 2 - lx * zoom
    cy = H / 2 + ly * zoom
    shell = room["shell"]()
    rooms.Embed(svg, shell, "default", cx, cy + (rooms.FLOOR - rooms.SHELL_H / 2) * zoom - 0.12 * rooms.ROOM_H * zoom
                + 0.12 * rooms.ROOM_H * zoom, zoom)
    floor = cy + 0.12 * rooms.ROOM_H * zoom - 0.12 * rooms.ROOM_H * zoom
    props = [p for p in room["props"] if p["id"] in shown]
    order = sorted(props, key=lambda p: (not p.get("under"), p.get("behind", 9), -p["at"][1]))
    for prop in order:
        looks = prop["looks"]
        style, palette = looks[min(shown[prop["id"]], len(looks) - 1)]
        made = prop["maker"](style)
        px, py = prop["at"]
        rooms.Embed(svg, made[""], palette, cx + px * zoom, floor - py * zoom + 40 * zoom, zoom)
        for part, (ox, oy) in prop.get("parts", {}).items():
            if part == "light" and light != "night":
                continue
            rooms.Embed(svg, made[part], palette, cx + (px + ox) * zoom, floor - (py + oy) * zoom + 40 * zoom, zoom)
    if LIGHTS[light]:
        colour, strength = LIGHTS[light]
        svg.add(f'<rect x="0" y="0" width="{W}" height="{H}" fill="{colour}" opacity="{strength}"/>')
    if light == "spring":
        for k, (x, y) in enumerate(((40, 30), (120, 70), (300, 40), (380, 90), (220, 20), (70, 200), (350, 230))):
            r = 7 + k % 3 * 2
            svg.add(f'<g transform="translate({x} {y}) rotate({k * 40})">'
                    f'<ellipse cx="0" cy="{-r}" rx="{r * 0.6}" ry="{r}" fill="#ff9ec8" stroke="#b3346a" stroke-width="1.5"/>'
                    f'<ellipse cx="{r}" cy="0" rx="{r}" ry="{r * 0.6}" fill="#ffc6e0" stroke="#b3346a" stroke-width="1.5"/></g>')
    # The print's white border and a soft sheen.
    svg.add(f'<path d="M0 0 H{W} V{H} H0 Z M{BORDER} {BORDER} V{H - BORDER} H{W - BORDER} V{BORDER} Z" '
            f'fill="#fffdf6" fill-rule="evenodd"/>')
    svg.add(f'<rect x="{BORDER}" y="{BORDER}" width="{W - 2 * BORDER}" height="{H - 2 * BORDER}" fill="none" '
            f'stroke="#c9a678" stroke-width="2"/>')
    svg.add(f'<path d="M{BORDER} {BORDER} L{W * 0.45} {BORDER} L{BORDER} {H * 0.55} Z" fill="#fff" opacity="0.14"/>')
    return svg


def Pieces(name, svg):
    body = svg.text()
    head, rest = body.split(">", 1)
    for k in range(COLUMNS * ROWS):
        x, y = k % COLUMNS * PIECE, k // COLUMNS * PIECE
        cut = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PIECE}" height="{PIECE}" '
               f'viewBox="{x} {y} {PIECE} {PIECE}">' + rest)
        rooms.Write(ART / f"{name}_{k + 1}.svg", cut)


def main():
    for old in ART.glob("*.svg"):
        old.unlink()
    for number, (room, shown, light, look, zoom) in enumerate(PHOTOS, start=1):
        Pieces(f"photo_{number:02d}", Scene(rooms.ROOMS[room], shown, light, look, zoom))
    for number, (room, shown, light, look, zoom) in enumerate(EVENT_PHOTOS, start=1):
        Pieces(f"event_{number:02d}", Scene(rooms.ROOMS[room], shown, light, look, zoom))


if __name__ == "__main__":
    main()
