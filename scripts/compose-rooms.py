#!/usr/bin/env python3
"""Builds the episodes' rooms: the SVG parts of every prop and the room skeletons that wear them.

Each room is one skeleton (content/templates/rooms/episode<N>.json). Its bones are the room's shell, the mess that
the first job clears, and every prop with its moving parts, its tappable points and its sparkles. Skins dress them:
"BE" the empty room, "LV00_01" the mess, "LV0<prop>_0<variation>" a prop in one of its looks. Every look of a prop
dresses the same bones, so a variation swaps pictures and never leaves a part of the last one behind. Animations:
"LV0<prop>_01" builds a prop (its pieces fly in, land and settle, and sparkles flash), "LV0<prop>_01_0<n>_idle" keeps
a built prop alive, and "_touch", "_click", "_on" and "_off" answer a tap on point n.

Also written: the props' pictures under content/art/rooms/, one icon per prop for the job list, the room
thumbnails, and the build sounds of every prop in content/sound/episodes.json.

Run it from anywhere after changing a room; it rewrites those files whole.
"""

import json
import math
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ART = ROOT / "content" / "art" / "rooms"
TEMPLATES = ROOT / "content" / "templates" / "rooms"
SOUND = ROOT / "content" / "sound" / "episodes.json"

# The room box: the skeleton's origin is its middle, y up.
ROOM_W, ROOM_H = 720, 1280

SHADOW = "#1c0c24"
WOOD = {"rim": "#4a2612", "dark": "#8a4f26", "main": "#b87338", "light": "#e3a664"}
DARKWOOD = {"rim": "#2e160a", "dark": "#5c311a", "main": "#7d4526", "light": "#a86a40"}
METAL = {"rim": "#2c2a3c", "dark": "#6f6c86", "main": "#a9a6c0", "light": "#e8e6f4"}
BRASS = {"rim": "#5c3606", "dark": "#c27a10", "main": "#f2b430", "light": "#fff0a0"}
LEAF = {"rim": "#0a3a1a", "dark": "#1f7a32", "main": "#3fb84a", "light": "#a6ec7a"}
STONE = {"rim": "#3a3448", "dark": "#857d98", "main": "#b5aec6", "light": "#e6e2ee"}
WATER = {"rim": "#0a3a6a", "dark": "#1a7ad0", "main": "#4cc0ff", "light": "#c8f4ff"}


def V(key):
    """A colour that the sprite's palette gives."""
    return f"var(--{key})"


PAL = {"rim": V("rim"), "dark": V("dark"), "main": V("main"), "light": V("light")}


class Svg:
    def __init__(self, w, h, pivot="0.5 0"):
        self.w, self.h, self.pivot = w, h, pivot
        self.defs, self.body = [], []
        self.gid = 0

    def grad(self, top, bottom, horizontal=False):
        self.gid += 1
        name = f"g{self.gid}"
        x2, y2 = ("100%", "0%") if horizontal else ("0%", "100%")
        self.defs.append(f'<linearGradient id="{name}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">'
                         f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
        return f"url(#{name})"

    def add(self, text):
        self.body.append(text)

    def text(self):
        pivot = f' data-pivot="{self.pivot}"' if self.pivot != "0.5 0.5" else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}"{pivot}>\n'
                + (f"  <defs>{''.join(self.defs)}</defs>\n" if self.defs else "")
                + '  <g stroke-linejoin="round" stroke-linecap="round">\n    '
                + "\n    ".join(self.body) + "\n  </g>\n</svg>\n")


def Block(svg, x, y, w, h, r, c, gloss=True, shadow=True):
    """A chunky glossy shape: drop shadow, dark rim, shaded side, lit face and a shine."""
    r = min(r, w / 2, h / 2)
    if shadow:
        svg.add(f'<rect x="{x + 2}" y="{y + 5}" width="{w}" height="{h}" rx="{r}" fill="{SHADOW}" opacity="0.25"/>')
    svg.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{c["rim"]}"/>')
    svg.add(f'<rect x="{x + 3}" y="{y + 3}" width="{w - 6}" height="{h - 6}" rx="{max(r - 3, 0)}" fill="{c["dark"]}"/>')
    face = svg.grad(c["light"], c["main"])
    svg.add(f'<rect x="{x + 4}" y="{y + 4}" width="{w - 8}" height="{max(h - 12, 2)}" rx="{max(r - 4, 0)}" fill="{face}"/>')
    if gloss and w > 24 and h > 16:
        svg.add(f'<rect x="{x + 10}" y="{y + 8}" width="{w * 0.38}" height="{min(8, h * 0.2)}" rx="4" fill="#fff" opacity="0.55"/>')


def Blob(svg, cx, cy, rx, ry, c, gloss=True, shadow=True):
    if shadow:
        svg.add(f'<ellipse cx="{cx + 2}" cy="{cy + 5}" rx="{rx}" ry="{ry}" fill="{SHADOW}" opacity="0.25"/>')
    svg.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{c["rim"]}"/>')
    svg.add(f'<ellipse cx="{cx}" cy="{cy + 1}" rx="{rx - 3}" ry="{ry - 3}" fill="{c["dark"]}"/>')
    face = svg.grad(c["light"], c["main"])
    svg.add(f'<ellipse cx="{cx}" cy="{cy - 1.5}" rx="{rx - 4}" ry="{ry - 5}" fill="{face}"/>')
    if gloss and rx > 10:
        svg.add(f'<ellipse cx="{cx - rx * 0.35}" cy="{cy - ry * 0.45}" rx="{rx * 0.28}" ry="{ry * 0.16}" '
                f'fill="#fff" opacity="0.6" transform="rotate(-25 {cx - rx * 0.35} {cy - ry * 0.45})"/>')


def Poly(svg, points, c, shadow=True):
    d = "M" + " L".join(f"{x} {y}" for x, y in points) + " Z"
    if shadow:
        svg.add(f'<path d="{d}" fill="{SHADOW}" opacity="0.25" transform="translate(2 5)"/>')
    face = svg.grad(c["light"], c["main"])
    svg.add(f'<path d="{d}" fill="{face}" stroke="{c["rim"]}" stroke-width="3.5"/>')


def Path(svg, d, c, width=3.5, shadow=True):
    if shadow:
        svg.add(f'<path d="{d}" fill="{SHADOW}" opacity="0.25" transform="translate(2 5)"/>')
    face = svg.grad(c["light"], c["main"])
    svg.add(f'<path d="{d}" fill="{face}" stroke="{c["rim"]}" stroke-width="{width}"/>')


def Line(svg, d, color, width):
    svg.add(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}"/>')


def Sparkle():
    svg = Svg(64, 64, "0.5 0.5")
    svg.add('<path d="M32 2 Q35 29 62 32 Q35 35 32 62 Q29 35 2 32 Q29 29 32 2 Z" fill="#fff6c0" stroke="#ffb020" stroke-width="2"/>')
    svg.add('<circle cx="32" cy="32" r="6" fill="#fff"/>')
    return svg


def Glow():
    svg = Svg(160, 160, "0.5 0.5")
    svg.defs.append('<radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#fff6b0" '
                    'stop-opacity="0.9"/><stop offset="0.5" stop-color="#ffd860" stop-opacity="0.35"/>'
                    '<stop offset="1" stop-color="#ffb040" stop-opacity="0"/></radialGradient>')
    svg.add('<circle cx="80" cy="80" r="80" fill="url(#glow)"/>')
    return svg


def Dust(w, h):
    svg = Svg(w, h)
    grey = {"rim": "#4a4258", "dark": "#7e7690", "main": "#a29bb2", "light": "#cfc9da"}
    for i, (x, r) in enumerate([(0.3, 0.32), (0.55, 0.38), (0.78, 0.26)]):
        Blob(svg, w * x, h - h * r * 0.8, w * r * 0.5, h * r, grey, gloss=False, shadow=i == 1)
    return svg


def Box(w, h):
    svg = Svg(w, h)
    card = {"rim": "#5a381c", "dark": "#9c744a", "main": "#c9a678", "light": "#ecd6b4"}
    Block(svg, 2, 6, w - 4, h - 8, 6, card, gloss=False)
    Line(svg, f"M{w * 0.5} 10 L{w * 0.5} {h - 8}", "#8a6238", 5)
    Line(svg, f"M8 {h * 0.32} L{w - 8} {h * 0.32}", "#f5e6c6", 4)
    return svg


def Cobweb(w):
    svg = Svg(w, w, "0 1")
    for k in range(5):
        a = math.radians(k * 22.5)
        Line(svg, f"M0 0 L{w * math.cos(a):.1f} {w * math.sin(a):.1f}", "#f4f0fa", 2.5)
    for r in (0.35, 0.62, 0.9):
        pts = [(w * r * math.cos(math.radians(k * 22.5)), w * r * math.sin(math.radians(k * 22.5))) for k in range(5)]
        Line(svg, "M" + " Q".join(f"{x * 0.9:.1f} {y * 0.9:.1f} {x:.1f} {y:.1f}" for x, y in pts), "#f4f0fa", 2.5)
    return svg


# Props. Each maker returns {part: Svg}; part "" is the prop's own bone, others are its moving parts, placed by the
# prop's `parts` table below.


def Sofa(style):
    w, h = 300, 170
    svg = Svg(w, h)
    if style == 0:
        Block(svg, 20, 6, w - 40, 96, 40, PAL)
    elif style == 1:
        for i in range(3):
            Blob(svg, 62 + i * 88, 52, 52, 48, PAL)
    else:
        Path(svg, f"M20 100 L20 40 Q{w / 2} -20 {w - 20} 40 L{w - 20} 100 Z", PAL)
    Block(svg, 30, 80, w - 60, 56, 18, PAL)
    Block(svg, 2, 60, 48, 86, 20, PAL)
    Block(svg, w - 50, 60, 48, 86, 20, PAL)
    Block(svg, 22, 140, 18, 28, 6, DARKWOOD, gloss=False)
    Block(svg, w - 40, 140, 18, 28, 6, DARKWOOD, gloss=False)
    return {"": svg}


def Rug(style):
    w, h = 420, 110
    svg = Svg(w, h, "0.5 0.5")
    if style == 0:
        Blob(svg, w / 2, h / 2, w / 2 - 4, h / 2 - 6, PAL, gloss=False)
        svg.add(f'<ellipse cx="{w / 2}" cy="{h / 2 - 2}" rx="{w / 2 - 44}" ry="{h / 2 - 24}" fill="none" '
                f'stroke="{V("light")}" stroke-width="6" stroke-dasharray="14 10"/>')
    elif style == 1:
        Block(svg, 6, 8, w - 12, h - 14, 14, PAL, gloss=False)
        for k in range(1, 6):
            Line(svg, f"M{k * w / 6} 16 L{k * w / 6} {h - 18}", V("light"), 6)
    else:
        Path(svg, f"M20 {h / 2} L{w / 2} 6 L{w - 20} {h / 2} L{w / 2} {h - 8} Z", PAL)
        Path(svg, f"M110 {h / 2} L{w / 2} 30 L{w - 110} {h / 2} L{w / 2} {h - 30} Z", PAL, shadow=False)
    return {"": svg}


def Lamp(style):
    stand = Svg(90, 300)
    Block(stand, 15, 276, 60, 22, 10, BRASS)
    Block(stand, 39, 70, 12, 212, 5, BRASS, gloss=False)
    shade = Svg(150, 110, "0.5 0")
    if style == 0:
        Poly(shade, [(38, 8), (112, 8), (144, 100), (6, 100)], PAL)
    elif style == 1:
        Blob(shade, 75, 56, 68, 50, PAL)
    else:
        Path(shade, "M10 100 Q4 20 75 8 Q146 20 140 100 Q108 84 75 100 Q42 84 10 100 Z", PAL)
    return {"": stand, "shade": shade, "light": Glow()}


def Table(style):
    w, h = 240, 150
    svg = Svg(w, h)
    Block(svg, 4, 10, w - 8, 30, 12, PAL if style else WOOD)
    for x in (24, w - 48):
        Block(svg, x, 36, 24, h - 38, 8, WOOD, gloss=False)
    cup = Svg(60, 50)
    Block(cup, 8, 12, 38, 34, 12, {"rim": "#6e1248", "dark": "#d63a8c", "main": "#ff77b9", "light": "#ffd0e8"})
    Line(cup, "M46 20 Q58 24 46 36", "#6e1248", 5)
    return {"": svg, "cup": cup}


def Plant(style):
    pot = Svg(110, 90)
    if style == 0:
        Poly(pot, [(8, 6), (102, 6), (88, 86), (22, 86)], PAL)
    else:
        Blob(pot, 55, 46, 50, 40, PAL)
    leaves = Svg(170, 200, "0.5 0")
    for a, s in [(-40, 1), (-14, 1.15), (12, 1.2), (38, 1.05), (0, 0.8)]:
        r = math.radians(a)
        x, y = 85 + math.sin(r) * 70 * s, 196 - math.cos(r) * 150 * s
        leaves.add(f'<path d="M85 196 Q{85 + math.sin(r) * 100:.1f} {196 - math.cos(r) * 60:.1f} {x:.1f} {y:.1f} '
                   f'Q{85 + math.sin(r) * 20:.1f} {196 - math.cos(r) * 110:.1f} 85 196 Z" fill="#3fb84a" '
                   'stroke="#0a3a1a" stroke-width="3.5"/>')
    return {"": pot, "leaves": leaves}


def Bookshelf(style):
    w, h = 200, 330
    svg = Svg(w, h)
    Block(svg, 2, 2, w - 4, h - 4, 14, DARKWOOD if style == 0 else PAL)
    palette = [("#f5283c", "#5c0620"), ("#1fa2ff", "#0a2a72"), ("#ffd91f", "#7a4206"), ("#45c92b", "#0a4420"),
               ("#bb45f5", "#3a0b6b"), ("#ff861a", "#6b2305")]
    for row in range(3):
        top = 22 + row * 100
        svg.add(f'<rect x="14" y="{top}" width="{w - 28}" height="84" rx="6" fill="#2e160a"/>')
        x = 20
        k = row * 2
        while x < w - 40:
            bw = 18 + (k * 7) % 14
            bh = 60 + (k * 13) % 20
            fill, rim = palette[k % len(palette)]
            svg.add(f'<rect x="{x}" y="{top + 84 - bh}" width="{bw}" height="{bh}" rx="4" fill="{fill}" '
                    f'stroke="{rim}" stroke-width="3"/>')
            x += bw + 4
            k += 1
        svg.add(f'<rect x="8" y="{top + 82}" width="{w - 16}" height="12" rx="5" fill="#a86a40" stroke="#2e160a" stroke-width="3"/>')
    return {"": svg}


def Clock(style):
    case = Svg(120, 300)
    Block(case, 6, 90, 108, 206, 24, WOOD if style == 0 else PAL)
    Blob(case, 60, 66, 58, 58, BRASS)
    case.add('<circle cx="60" cy="64" r="42" fill="#fffdf6" stroke="#6e4220" stroke-width="3"/>')
    for k in range(12):
        a = math.radians(k * 30)
        case.add(f'<circle cx="{60 + math.sin(a) * 34:.1f}" cy="{64 - math.cos(a) * 34:.1f}" r="3" fill="#6e4220"/>')
    Line(case, "M60 64 L60 36 M60 64 L80 70", "#2e160a", 5)
    case.add('<rect x="26" y="130" width="68" height="140" rx="30" fill="#2e160a" opacity="0.6"/>')
    pendulum = Svg(40, 130, "0.5 1")
    Line(pendulum, "M20 0 L20 96", "#c27a10", 5)
    Blob(pendulum, 20, 108, 18, 18, BRASS, shadow=False)
    bird = Svg(60, 50, "0 0.5")
    Blob(bird, 26, 26, 20, 18, {"rim": "#6b2305", "dark": "#d24c08", "main": "#ff861a", "light": "#ffc875"}, shadow=False)
    bird.add('<path d="M44 22 L58 26 L44 30 Z" fill="#ffd91f" stroke="#7a4206" stroke-width="2.5"/>')
    bird.add('<circle cx="30" cy="20" r="3.5" fill="#1c0c24"/>')
    return {"": case, "pendulum": pendulum, "bird": bird}


def Curtains(style):
    w, h = 300, 340
    window = Svg(w, h)
    Block(window, 30, 40, w - 60, h - 60, 16, WOOD)
    window.add(f'<rect x="44" y="54" width="{w - 88}" height="{h - 90}" rx="10" fill="{window.grad("#a4e4ff", "#fff2c8")}"/>')
    Line(window, f"M{w / 2} 54 L{w / 2} {h - 36} M44 {h / 2} L{w - 44} {h / 2}", "#8a4f26", 8)
    Block(window, 6, 8, w - 12, 24, 12, BRASS)
    left = Svg(100, 320, "0 1")
    right = Svg(100, 320, "1 1")
    if style == 0:
        Path(left, "M4 4 L96 4 Q60 160 90 316 L4 316 Z", PAL)
        Path(right, "M4 4 L96 4 L96 316 L10 316 Q40 160 4 4 Z", PAL)
    elif style == 1:
        for s, sv in ((0, left), (1, right)):
            for k in range(4):
                x = 6 + k * 22
                Block(sv, x, 4, 26, 312, 12, PAL, gloss=k == 1, shadow=k == 0)
    else:
        Path(left, "M4 4 L96 4 L96 120 Q50 150 4 120 Z", PAL)
        Path(right, "M4 4 L96 4 L96 120 Q50 150 4 120 Z", PAL)
    return {"": window, "left": left, "right": right}


def Fireplace(style):
    w, h = 280, 260
    svg = Svg(w, h)
    Block(svg, 4, 30, w - 8, h - 32, 12, STONE if style == 0 else PAL)
    Block(svg, 0, 6, w, 36, 12, DARKWOOD)
    svg.add(f'<path d="M60 {h - 4} L60 130 Q{w / 2} 70 {w - 60} 130 L{w - 60} {h - 4} Z" fill="#2a1020" stroke="#1c0c24" stroke-width="4"/>')
    Block(svg, 70, h - 30, w - 140, 22, 10, DARKWOOD, gloss=False)
    fire = Svg(120, 110)
    fire.add('<path d="M60 108 Q10 100 22 60 Q30 40 40 62 Q38 20 60 4 Q62 36 80 40 Q84 56 90 46 Q112 96 60 108 Z" '
             'fill="#ff861a" stroke="#d24c08" stroke-width="3"/>')
    fire.add('<path d="M60 104 Q34 98 42 74 Q48 62 54 76 Q56 54 66 44 Q70 66 80 74 Q86 98 60 104 Z" fill="#ffd91f"/>')
    return {"": svg, "fire": fire, "light": Glow()}


def Painting(style):
    w, h = 200, 160
    svg = Svg(w, h, "0.5 0.5")
    Block(svg, 2, 2, w - 4, h - 4, 10, BRASS)
    svg.add(f'<rect x="18" y="18" width="{w - 36}" height="{h - 36}" rx="6" fill="{svg.grad("#8fe8ff", "#ffe9a8")}"/>')
    if style == 0:
        svg.add(f'<path d="M18 {h - 18} L70 70 L110 110 L140 80 L{w - 18} {h - 18} Z" fill="#45c92b" stroke="#0a4420" stroke-width="3"/>')
        svg.add('<circle cx="150" cy="50" r="14" fill="#ffd91f" stroke="#eb9a08" stroke-width="3"/>')
    else:
        Blob(svg, w / 2, h / 2 + 6, 40, 36, {"rim": "#5a321c", "dark": "#b8692e", "main": "#f0ae68", "light": "#ffe0b0"})
        svg.add(f'<circle cx="{w / 2 - 14}" cy="{h / 2}" r="5" fill="#1c0c24"/><circle cx="{w / 2 + 14}" cy="{h / 2}" r="5" fill="#1c0c24"/>')
    return {"": svg}


def Stove(style):
    w, h = 240, 230
    svg = Svg(w, h)
    Block(svg, 4, 30, w - 8, h - 34, 18, PAL)
    Block(svg, 0, 8, w, 34, 12, METAL)
    svg.add(f'<rect x="36" y="86" width="{w - 72}" height="100" rx="14" fill="#2a1020" stroke="#1c0c24" stroke-width="4"/>')
    Line(svg, "M60 70 L180 70", "#fffdf6", 6)
    for x in (60, 120, 180):
        svg.add(f'<circle cx="{x}" cy="56" r="9" fill="#fff" stroke="#353048" stroke-width="3"/>')
    fire = Svg(120, 70)
    fire.add('<path d="M60 68 Q18 64 28 40 Q34 28 42 42 Q44 14 60 4 Q64 26 78 32 Q80 42 86 34 Q104 64 60 68 Z" '
             'fill="#ff861a" stroke="#d24c08" stroke-width="3"/>')
    return {"": svg, "fire": fire, "light": Glow()}


def Cupboard(style):
    w, h = 220, 300
    svg = Svg(w, h)
    Block(svg, 2, 2, w - 4, h - 4, 14, PAL)
    for x in (14, w / 2 + 4):
        svg.add(f'<rect x="{x}" y="18" width="{w / 2 - 18}" height="{h - 40}" rx="10" fill="{V("light")}" opacity="0.45" '
                f'stroke="{V("rim")}" stroke-width="3"/>')
        if style == 1:
            svg.add(f'<rect x="{x + 14}" y="34" width="{w / 2 - 46}" height="110" rx="8" fill="#a4e4ff" stroke="{V("rim")}" stroke-width="3"/>')
    for x in (w / 2 - 14, w / 2 + 14):
        svg.add(f'<circle cx="{x}" cy="{h / 2}" r="7" fill="#f2b430" stroke="#5c3606" stroke-width="3"/>')
    return {"": svg}


def Fridge(style):
    w, h = 170, 330
    svg = Svg(w, h)
    Block(svg, 2, 2, w - 4, h - 4, 30 if style == 0 else 12, PAL)
    Line(svg, f"M10 120 L{w - 10} 120", V("rim"), 5)
    Block(svg, w - 40, 40, 16, 60, 8, METAL, gloss=False)
    Block(svg, w - 40, 150, 16, 90, 8, METAL, gloss=False)
    door = Svg(60, 60, "0.5 0.5")
    Blob(door, 30, 30, 22, 22, {"rim": "#6e1248", "dark": "#d63a8c", "main": "#ff77b9", "light": "#ffd0e8"})
    return {"": svg, "magnet": door}


def Jars(style):
    w, h = 260, 120
    svg = Svg(w, h)
    Block(svg, 0, h - 26, w, 24, 10, WOOD)
    colours = [PAL, {"rim": "#7a4206", "dark": "#eb9a08", "main": "#ffd91f", "light": "#fffaa0"},
               {"rim": "#0a4420", "dark": "#17862a", "main": "#45c92b", "light": "#b9f868"}]
    for k, x in enumerate((20, 100, 180)):
        Block(svg, x, 20 + (k % 2) * 10, 62, h - 46 - (k % 2) * 10, 18, colours[k])
        Block(svg, x + 8, 10 + (k % 2) * 10, 46, 16, 6, WOOD if style == 0 else METAL, gloss=False)
    return {"": svg}


def Kettle(style):
    w, h = 120, 110
    svg = Svg(w, h)
    Blob(svg, 60, 64, 46, 42, PAL)
    Line(svg, "M24 40 Q60 -6 96 40", V("rim"), 7)
    svg.add('<path d="M100 56 L118 36 L112 64 Z" fill="#b7b2c6" stroke="#353048" stroke-width="3"/>')
    steam = Svg(60, 90, "0.5 0")
    for k in range(3):
        steam.add(f'<circle cx="{30 + (k % 2) * 10 - 5}" cy="{80 - k * 28}" r="{10 + k * 3}" fill="#fff" opacity="0.85" stroke="#b7b2c6" stroke-width="2"/>')
    return {"": svg, "steam": steam}


def Chairs(style):
    w, h = 330, 190
    svg = Svg(w, h)
    for x in (0, w - 90):
        if style == 0:
            Block(svg, x + 6, 10, 78, 110, 20, PAL)
        else:
            Path(svg, f"M{x + 6} 120 L{x + 6} 40 Q{x + 45} -10 {x + 84} 40 L{x + 84} 120 Z", PAL)
        Block(svg, x, 110, 90, 26, 10, PAL)
        Block(svg, x + 8, 134, 14, 54, 6, WOOD, gloss=False)
        Block(svg, x + 68, 134, 14, 54, 6, WOOD, gloss=False)
    Block(svg, 96, 74, w - 192, 24, 10, WOOD)
    Block(svg, w / 2 - 12, 96, 24, 92, 8, WOOD, gloss=False)
    return {"": svg}


def HangingLamp(style):
    w, h = 160, 260
    svg = Svg(w, h, "0.5 1")
    Line(svg, f"M{w / 2} 0 L{w / 2} 140", "#353048", 5)
    if style == 0:
        Path(svg, f"M20 230 Q{w / 2} 100 {w - 20} 230 Z", PAL)
    elif style == 1:
        Blob(svg, w / 2, 190, 60, 56, PAL)
    else:
        Poly(svg, [(w / 2 - 24, 140), (w / 2 + 24, 140), (w - 14, 236), (14, 236)], PAL)
    return {"": svg, "light": Glow()}


def Shelf(style):
    w, h = 240, 120
    svg = Svg(w, h, "0.5 0.5")
    Block(svg, 0, h - 30, w, 22, 10, WOOD)
    plants = [(40, LEAF), (120, {"rim": "#6e1248", "dark": "#d63a8c", "main": "#ff77b9", "light": "#ffd0e8"}), (200, LEAF)]
    for x, c in plants:
        Block(svg, x - 22, h - 62, 44, 36, 10, PAL)
        Blob(svg, x, h - 76, 30, 24, c)
    return {"": svg}


def Fountain(style):
    w, h = 300, 250
    basin = Svg(w, h)
    Blob(basin, w / 2, h - 46, w / 2 - 6, 44, STONE if style == 0 else PAL)
    basin.add(f'<ellipse cx="{w / 2}" cy="{h - 56}" rx="{w / 2 - 30}" ry="22" fill="#4cc0ff" stroke="#0a3a6a" stroke-width="3"/>')
    Block(basin, w / 2 - 20, 60, 40, h - 110, 12, STONE if style == 0 else PAL)
    Blob(basin, w / 2, 64, 70, 22, STONE if style == 0 else PAL)
    water = Svg(160, 120, "0.5 0")
    water.add('<path d="M80 116 Q80 40 80 10 M80 10 Q40 20 20 100 M80 10 Q120 20 140 100" fill="none" '
              'stroke="#8fe8ff" stroke-width="10"/>')
    water.add('<path d="M80 116 Q80 40 80 10 M80 10 Q40 20 20 100 M80 10 Q120 20 140 100" fill="none" '
              'stroke="#fff" stroke-width="4"/>')
    return {"": basin, "water": water}


def Bench(style):
    w, h = 300, 170
    svg = Svg(w, h)
    if style == 0:
        for k in range(3):
            Block(svg, 10, 8 + k * 28, w - 20, 22, 10, PAL)
    elif style == 1:
        Path(svg, f"M10 90 Q{w / 2} -40 {w - 10} 90 Z", PAL)
    else:
        for k in range(6):
            Block(svg, 16 + k * 46, 10, 36, 80, 14, PAL)
    Block(svg, 0, 90, w, 28, 12, PAL)
    for x in (20, w - 50):
        Block(svg, x, 114, 30, 54, 8, METAL, gloss=False)
    return {"": svg}


def FlowerBed(style):
    w, h = 360, 130
    svg = Svg(w, h)
    Block(svg, 4, h - 56, w - 8, 52, 20, WOOD if style != 2 else STONE)
    petals = [PAL, {"rim": "#7a4206", "dark": "#eb9a08", "main": "#ffd91f", "light": "#fffaa0"}]
    for k in range(7):
        x = 30 + k * 50
        Line(svg, f"M{x} {h - 50} L{x} {h - 90 + (k % 2) * 14}", "#17862a", 6)
        c = petals[k % 2] if style != 1 else PAL
        for a in range(5):
            r = math.radians(a * 72)
            Blob(svg, x + math.cos(r) * 13, h - 96 + (k % 2) * 14 + math.sin(r) * 13, 11, 11, c, gloss=False, shadow=False)
        svg.add(f'<circle cx="{x}" cy="{h - 96 + (k % 2) * 14}" r="7" fill="#fffdf6" stroke="#6e4220" stroke-width="2"/>')
    return {"": svg}


def Tree(style):
    w, h = 320, 420
    svg = Svg(w, h)
    Path(svg, f"M{w / 2 - 30} {h - 2} Q{w / 2 - 20} 220 {w / 2 - 50} 150 L{w / 2 + 40} 150 Q{w / 2 + 20} 220 {w / 2 + 30} {h - 2} Z", WOOD)
    crown = LEAF if style == 0 else PAL
    for cx, cy, r in [(90, 150, 80), (230, 150, 80), (160, 90, 96), (160, 170, 80)]:
        Blob(svg, cx, cy, r, r * 0.86, crown)
    swing = Svg(110, 190, "0.5 1")
    Line(swing, "M16 0 L16 170 M94 0 L94 170", "#5a381c", 5)
    Block(swing, 2, 164, 106, 22, 8, WOOD)
    return {"": svg, "swing": swing}


def Lanterns(style):
    w, h = 420, 120
    svg = Svg(w, h, "0.5 1")
    Line(svg, f"M4 10 Q{w / 2} 70 {w - 4} 10", "#5a381c", 5)
    lamps = {}
    for k in range(3):
        lamp = Svg(70, 90, "0.5 1")
        if style == 0:
            Blob(lamp, 35, 50, 30, 34, PAL)
        else:
            Block(lamp, 8, 20, 54, 62, 12, PAL)
        Block(lamp, 24, 4, 22, 16, 6, METAL, gloss=False)
        lamps[f"lamp{k}"] = lamp
    return {"": svg, **lamps, "light": Glow()}


def Gazebo(style):
    w, h = 340, 420
    svg = Svg(w, h)
    Poly(svg, [(w / 2, 6), (w - 6, 130), (6, 130)], PAL)
    for x in (30, w / 2 - 14, w - 58):
        Block(svg, x, 124, 28, h - 150, 10, WOOD if style == 0 else STONE, gloss=False)
    Block(svg, 6, h - 36, w - 12, 32, 12, STONE)
    svg.add(f'<path d="M40 150 Q{w / 2} 200 {w - 40} 150" fill="none" stroke="{V("light")}" stroke-width="8"/>')
    return {"": svg}


def Birdhouse(style):
    w, h = 120, 260
    svg = Svg(w, h)
    Block(svg, w / 2 - 8, 110, 16, h - 112, 6, WOOD, gloss=False)
    Block(svg, 14, 40, w - 28, 80, 12, PAL)
    Poly(svg, [(w / 2, 2), (w - 2, 50), (2, 50)], WOOD)
    svg.add(f'<circle cx="{w / 2}" cy="80" r="16" fill="#2a1020"/>')
    bird = Svg(60, 50, "0.5 0")
    Blob(bird, 28, 26, 22, 20, {"rim": "#0a2a72", "dark": "#0f5ed6", "main": "#1fa2ff", "light": "#8fe8ff"}, shadow=False)
    bird.add('<path d="M48 22 L60 26 L48 30 Z" fill="#ffd91f" stroke="#7a4206" stroke-width="2.5"/><circle cx="34" cy="20" r="3.5" fill="#1c0c24"/>')
    return {"": svg, "bird": bird}


def Pond(style):
    w, h = 380, 130
    svg = Svg(w, h, "0.5 0.5")
    Blob(svg, w / 2, h / 2, w / 2 - 4, h / 2 - 6, STONE, gloss=False)
    svg.add(f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 24}" ry="{h / 2 - 22}" fill="{svg.grad("#8fe8ff", "#1a7ad0")}" stroke="#0a3a6a" stroke-width="3"/>')
    for x, y in ((120, 60), (250, 74)):
        Blob(svg, x, y, 26, 12, LEAF, gloss=False, shadow=False)
    fish = Svg(70, 40, "0.5 0.5")
    Blob(fish, 30, 20, 24, 14, PAL, shadow=False)
    fish.add('<path d="M52 20 L68 8 L68 32 Z" fill="var(--main)" stroke="var(--rim)" stroke-width="3"/>')
    return {"": svg, "fish": fish}


def Fence(style):
    w, h = 680, 140
    svg = Svg(w, h)
    Block(svg, 0, 50, w, 20, 8, WOOD if style == 0 else PAL, gloss=False)
    Block(svg, 0, 100, w, 20, 8, WOOD if style == 0 else PAL, gloss=False)
    for k in range(14):
        x = 8 + k * 48
        Poly(svg, [(x, 30), (x + 16, 6), (x + 32, 30), (x + 32, h - 4), (x, h - 4)], WOOD if style == 0 else PAL,
             shadow=k == 0)
    return {"": svg}


# The shells of the rooms.


# The shells are drawn taller than the room, so that a tall screen still sees wall above and floor below; the floor
# line stays where the props stand. They are drawn wider too, so that a room scaled down to fit a short screen, or
# shown on a wide one, still has wall and floor to both edges; the room's own width stays in the middle. The garden,
# scaled to fit the width and standing on the band's floor, needs about 2000 for its sky to reach the top at 9:20 and
# about 2200 at 9:21.
SHELL_H = 2400
SHELL_W = 2 * ROOM_W
FLOOR = SHELL_H / 2 + 0.12 * ROOM_H


def Parlour(w=ROOM_W):
    svg = Svg(w, SHELL_H, "0.5 0.5")
    svg.add(f'<rect x="0" y="0" width="{w}" height="{SHELL_H}" fill="{svg.grad("#f8cfa8", "#eab490")}"/>')
    for k in range(0, w, 60):
        svg.add(f'<rect x="{k + 20}" y="0" width="20" height="{FLOOR}" fill="#fff" opacity="0.12"/>')
    svg.add(f'<rect x="0" y="{FLOOR - 30}" width="{w}" height="34" fill="#a86a40" stroke="#4a2612" stroke-width="4"/>')
    svg.add(f'<rect x="0" y="{FLOOR}" width="{w}" height="{(SHELL_H - FLOOR)}" fill="{svg.grad("#c98a52", "#8a4f26")}"/>')
    for k in range(int((SHELL_H - FLOOR) / 54)):
        y = FLOOR + 24 + k * 54
        svg.add(f'<path d="M0 {y} L{w} {y}" stroke="#6e3c1c" stroke-width="3" opacity="0.6"/>')
    svg.add(f'<rect x="0" y="0" width="{w}" height="26" fill="#fff3d9" stroke="#a86a40" stroke-width="4"/>')
    return svg


def Kitchen(w=ROOM_W):
    svg = Svg(w, SHELL_H, "0.5 0.5")
    svg.add(f'<rect x="0" y="0" width="{w}" height="{SHELL_H}" fill="{svg.grad("#c8f0e4", "#9ad8c8")}"/>')
    for y in range(40, int((FLOOR - 8)), 60):
        for x in range((y // 60 % 2) * 30, w, 60):
            svg.add(f'<rect x="{x + 4}" y="{y}" width="52" height="52" rx="8" fill="#fff" opacity="0.25"/>')
    floor = FLOOR
    for y in range(int(floor), SHELL_H, 60):
        for x in range(0, w, 60):
            dark = ((x // 60) + (y // 60)) % 2
            svg.add(f'<rect x="{x}" y="{y}" width="60" height="60" fill="{"#e8dcc8" if dark else "#fff6e6"}"/>')
    svg.add(f'<rect x="0" y="{floor - 20}" width="{w}" height="24" fill="#5ab0a0" stroke="#0c5f58" stroke-width="4"/>')
    return svg


def Garden(w=ROOM_W, h=SHELL_H):
    """The garden's shell; a dialogue's backdrop keeps the height that its table was placed on."""
    floor = h / 2 + 0.12 * ROOM_H
    svg = Svg(w, h, "0.5 0.5")
    dx = (w - ROOM_W) // 2
    svg.add(f'<rect x="0" y="0" width="{w}" height="{h}" fill="{svg.grad("#8fdcff", "#e8f8ff")}"/>')
    top = h / 2 - ROOM_H / 2
    for cx, cy, r in ((120, 120, 50), (170, 110, 60), (560, 180, 46), (610, 170, 56)):
        svg.add(f'<circle cx="{dx + cx}" cy="{top + cy}" r="{r}" fill="#fff" opacity="0.85"/>')
    hill, hillTop, grass = floor - 0.12 * ROOM_H, floor - 0.22 * ROOM_H, floor - 0.04 * ROOM_H
    right = floor - 0.16 * ROOM_H
    start = f'M0 {hill} L{dx} {hill}' if dx else f'M0 {hill}'
    end = f' L{w} {right}' if dx else ''
    svg.add(f'<path d="{start} Q{dx + ROOM_W * 0.3} {hillTop} {dx + ROOM_W * 0.6} {hill} T{dx + ROOM_W} {right}{end} '
            f'L{w} {h} L0 {h} Z" fill="#86c24a"/>')
    svg.add(f'<rect x="0" y="{grass}" width="{w}" height="{h - grass}" fill="{svg.grad("#7ccc4a", "#4a9c30")}"/>')
    bend = floor + 0.08 * ROOM_H
    middle = w / 2
    # The path runs up from the screen's foot to the fountain.
    svg.add(f'<path d="M{middle - 50} {h} Q{middle + 40} {bend} {middle + 120} {grass} '
            f'L{middle + 170} {grass} Q{middle + 110} {bend} {middle + 110} {h} Z" fill="#e8d4a8" stroke="#b89a68" stroke-width="4"/>')
    return svg


# The rooms. A prop: its number, its maker, its variation looks (style, palette), where it stands, its parts
# (name: offset from the prop and z order after the prop), its idle entries, touch and click points, on/off points,
# the point boxes, and how its pieces fly in.

ROOMS = {
    1: {
        "name": "parlour", "shell": Parlour, "top": "#f8cfa8",
        "mess": [("dust", Dust(200, 110), (-180, -300)), ("dust2", Dust(160, 90), (190, -240)),
                 ("box", Box(120, 100), (60, -330)), ("box2", Box(90, 80), (-40, -200)),
                 ("web", Cobweb(150), (-360, 560)), ("web2", Cobweb(120), (360, 560))],
        "props": [
            {"id": 1, "maker": Sofa, "looks": [(0, "Pink"), (1, "Teal"), (2, "Gold")], "at": (-200, -355)},
            {"id": 2, "maker": Rug, "looks": [(0, "R"), (1, "B"), (2, "P")], "at": (-175, -300), "under": True},
            {"id": 3, "maker": Lamp, "looks": [(0, "Y"), (1, "Pink"), (2, "Teal")], "at": (165, -355),
             "parts": {"shade": (0, 210), "light": (0, 260)}, "onoff": {1: ("light", (0, 230), (150, 150))}},
            {"id": 4, "maker": Table, "looks": [(0, "Cream")], "at": (-150, -250),
             "parts": {"cup": (30, 132)}, "touch": {1: ("cup", (30, 142), (80, 70))}},
            {"id": 5, "maker": Plant, "looks": [(0, "O"), (1, "B")], "at": (25, -355),
             "parts": {"leaves": (0, 80)}, "idle": [1], "touch": {2: ("leaves", (0, 170), (150, 180))}},
            {"id": 6, "maker": Bookshelf, "looks": [(0, "Navy"), (1, "Pink")], "at": (141, -75)},
            {"id": 7, "maker": Clock, "looks": [(0, "Sand"), (1, "Teal")], "at": (-285, -72),
             "parts": {"pendulum": (0, 240), "bird": (10, 236)}, "idle": [1],
             "click": {2: ("bird", (0, 80), (110, 200))}},
            {"id": 8, "maker": Curtains, "looks": [(0, "R"), (1, "G"), (2, "P")], "at": (-91, 60),
             "parts": {"left": (-146, 360), "right": (146, 360)}},
            {"id": 9, "maker": Fireplace, "looks": [(0, "Grey"), (1, "Sand")], "at": (-91, -50), "behind": 1,
             "parts": {"fire": (0, 20), "light": (0, 70)}, "onoff": {1: ("fire", (0, 70), (160, 120))}},
            {"id": 10, "maker": Painting, "looks": [(0, "Gold"), (1, "Gold")], "at": (141, 337),
             "dialog": {1: ((0, 0), (190, 150))}},
        ],
    },
    2: {
        "name": "kitchen", "shell": Kitchen, "top": "#c8f0e4",
        "mess": [("dust", Dust(200, 110), (-150, -320)), ("box", Box(130, 110), (170, -300)),
                 ("box2", Box(100, 80), (-20, -250)), ("web", Cobweb(140), (-360, 560))],
        "props": [
            {"id": 1, "maker": Stove, "looks": [(0, "R"), (1, "Navy"), (2, "Cream")], "at": (-190, -180),
             "parts": {"fire": (0, 50), "light": (0, 100)}, "onoff": {1: ("fire", (0, 140), (170, 110))}},
            {"id": 2, "maker": Cupboard, "looks": [(0, "Teal"), (1, "Y")], "at": (20, -160)},
            {"id": 3, "maker": Chairs, "looks": [(0, "O"), (1, "B"), (2, "Pink")], "at": (90, -330)},
            {"id": 4, "maker": Fridge, "looks": [(0, "Cream"), (1, "B")], "at": (185, -180),
             "parts": {"magnet": (30, 240)}, "touch": {1: ("magnet", (30, 240), (70, 70))}},
            {"id": 5, "maker": Jars, "looks": [(0, "R"), (1, "P")], "at": (-10, 140)},
            {"id": 6, "maker": Shelf, "looks": [(0, "Pink"), (1, "Sand")], "at": (-220, 305)},
            {"id": 7, "maker": Kettle, "looks": [(0, "Teal"), (1, "R")], "at": (-160, 50),
             "parts": {"steam": (40, 100)}, "click": {1: ("steam", (0, 60), (130, 120))}},
            {"id": 8, "maker": Rug, "looks": [(1, "Y"), (0, "G")], "at": (60, -330), "under": True},
            {"id": 9, "maker": HangingLamp, "looks": [(0, "Y"), (1, "R"), (2, "Teal")], "at": (120, 500),
             "parts": {"light": (0, -200)}, "onoff": {1: ("light", (0, -190), (150, 120))}, "idle": [2]},
        ],
    },
    3: {
        "name": "garden", "shell": Garden, "top": "#8fdcff",
        "mess": [("dust", Dust(220, 120), (-170, -260)), ("dust2", Dust(180, 100), (180, -330)),
                 ("box", Box(120, 100), (20, -180))],
        "props": [
            {"id": 1, "maker": Fence, "looks": [(0, "Cream"), (1, "Cream")], "at": (0, 80), "behind": 0},
            {"id": 2, "maker": Fountain, "looks": [(0, "Grey"), (1, "Pink")], "at": (145, -230),
             "parts": {"water": (0, 190)}, "idle": [1]},
            {"id": 3, "maker": Bench, "looks": [(0, "O"), (1, "Teal"), (2, "P")], "at": (-155, -290)},
            {"id": 4, "maker": FlowerBed, "looks": [(0, "Pink"), (1, "B"), (2, "R")], "at": (-160, -420)},
            {"id": 5, "maker": Tree, "looks": [(0, "G"), (1, "Pink")], "at": (-210, -20),
             "parts": {"swing": (50, 150)}, "touch": {1: ("swing", (0, 60), (110, 120))}},
            {"id": 6, "maker": Lanterns, "looks": [(0, "O"), (1, "Y")], "at": (60, 430), "behind": 10,
             "parts": {"lamp0": (-140, -30), "lamp1": (0, -60), "lamp2": (140, -30), "light": (0, -100)},
             "onoff": {1: ("light", (0, -60), (360, 110))}},
            {"id": 7, "maker": Gazebo, "looks": [(0, "Navy"), (1, "R")], "at": (150, 30)},
            {"id": 8, "maker": Birdhouse, "looks": [(0, "Y"), (1, "G")], "at": (-30, 60),
             "parts": {"bird": (0, 150)}, "touch": {1: ("bird", (0, 20), (100, 100))}},
            {"id": 9, "maker": Pond, "looks": [(0, "O"), (1, "R")], "at": (250, -345), "under": True,
             "parts": {"fish": (-40, 0)}, "idle": [1]},
        ],
    },
}


def Write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def Bone(name, parent=None, position=(0, 0), **extra):
    bone = {"name": name}
    if parent:
        bone["parent"] = parent
    if position != (0, 0):
        bone["position"] = [round(position[0], 1), round(position[1], 1)]
    bone.update(extra)
    return bone


def BuildClip(prop, parts, sparkles):
    """The prop's pieces fly in from above and the sides, land with a squash, settle, and sparkles flash."""
    p = f"LV0{prop}"
    tracks = {
        f"{p}:y": [[0, 420], [0.45, 0, "InQuad"], [0.6, 14, "OutQuad"], [0.75, 0, "InQuad"]],
        f"{p}:scale": [[0, [0.4, 0.4]], [0.45, [1, 1], "OutQuad"], [0.52, [1.18, 0.8]], [0.72, [0.95, 1.06], "OutQuad"],
                       [0.9, 1, "OutBack"]],
        f"{p}:rotation": [[0, -25], [0.45, 0, "OutQuad"]],
        f"{p}:alpha": [[0, 0], [0.2, 1]],
    }
    for k, part in enumerate(parts):
        side = -1 if k % 2 == 0 else 1
        tracks[f"{p}_{part}:x"] = [[0, side * 260], [0.55, 0, "OutQuad"], [0.7, 0]]
        tracks[f"{p}_{part}:y"] = [[0, 300], [0.55, 0, "InQuad"], [0.66, 10, "OutQuad"], [0.8, 0, "InQuad"]]
        tracks[f"{p}_{part}:rotation"] = [[0, side * 90], [0.55, 0, "OutQuad"]]
        tracks[f"{p}_{part}:alpha"] = [[0, 0], [0.3, 0], [0.45, 1]]
    for k in range(sparkles):
        s = f"{p}_fx{k}"
        start = 0.7 + k * 0.08
        tracks[f"{s}:alpha"] = [[0, 0], [start, 0], [start + 0.1, 1], [start + 0.45, 0]]
        tracks[f"{s}:scale"] = [[0, 0.2], [start, 0.2], [start + 0.2, 1.3, "OutBack"], [start + 0.45, 0.3]]
        tracks[f"{s}:rotation"] = [[0, 0], [start + 0.45, 180]]
    return {"tracks": tracks, "length": 1.5}


def Clips(prop, spec):
    """The prop's idle loops and the answers of its points."""
    p = f"LV0{prop}"
    clips = {}
    parts = list(spec.get("parts", {}))
    for entry in spec.get("idle", []):
        stem = f"{p}_01_0{entry}_idle"
        if "pendulum" in parts:
            clips[stem] = {"tracks": {f"{p}_pendulum:rotation": [[0, -12], [0.8, 12], [1.6, -12]]}, "length": 1.6}
        elif "leaves" in parts:
            clips[stem] = {"tracks": {f"{p}_leaves:rotation": [[0, -3], [1.5, 3], [3, -3]]}, "length": 3}
        elif "water" in parts:
            clips[stem] = {"tracks": {f"{p}_water:scale": [[0, [1, 1]], [0.4, [1.06, 0.92]], [0.8, [1, 1]]]}, "length": 0.8}
        elif "fish" in parts:
            clips[stem] = {"tracks": {f"{p}_fish:x": [[0, -40], [2, 90], [4, -40]],
                                      f"{p}_fish:scale": [[0, [1, 1]], [1.9, [1, 1]], [2, [-1, 1]], [3.9, [-1, 1]], [4, [1, 1]]]},
                           "length": 4}
        else:
            clips[stem] = {"tracks": {f"{p}_light:scale": [[0, 1], [1, 1.1], [2, 1]]}, "length": 2}
    for bone, (part, _, _) in spec.get("touch", {}).items():
        stem = f"{p}_01_0{bone}"
        clips[f"{stem}_touch"] = {"tracks": {f"{p}_{part}:rotation": [[0, 0], [0.15, 14], [0.35, -10], [0.55, 6], [0.8, 0]],
                                             f"{p}_{part}:scale": [[0, 1], [0.15, [1.12, 0.9]], [0.5, 1, "OutBack"]]},
                                  "length": 0.8}
        if bone in spec.get("idle", []):
            clips[f"{stem}_idle"] = clips[f"{p}_01_0{bone}_idle"]
    for bone, (part, _, _) in spec.get("click", {}).items():
        stem = f"{p}_01_0{bone}"
        if part == "bird":
            clips[f"{stem}_click"] = {"tracks": {f"{p}_bird:x": [[0, 0], [0.25, 40, "OutBack"], [0.9, 40], [1.2, 0]],
                                                 f"{p}_bird:active": [[0, True]]},
                                      "events": [[0.25, "sound", "room_cuckoo"]], "length": 1.2}
        else:
            clips[f"{stem}_click"] = {"tracks": {f"{p}_{part}:alpha": [[0, 0], [0.2, 1], [1.2, 1], [1.6, 0]],
                                                 f"{p}_{part}:y": [[0, 0], [1.6, 60]]},
                                      "events": [[0, "sound", "room_whistle"]], "length": 1.6}
    for bone, (part, _, _) in spec.get("onoff", {}).items():
        stem = f"{p}_01_0{bone}"
        lit = [f"{p}_{part}"] + ([f"{p}_light"] if part != "light" and "light" in parts else [])
        on = {f"{b}:alpha": [[0, 0.2], [0.3, 1]] for b in lit}
        on.update({f"{b}:scale": [[0, 0.9], [0.3, 1.05], [0.6, 0.95], [0.9, 1.05]] for b in lit})
        clips[f"{stem}_on"] = {"tracks": on, "events": [[0, "sound", "room_switch"]], "length": 0.9}
        clips[f"{stem}_off"] = {"tracks": {f"{b}:alpha": [[0, 1], [0.3, 0]] for b in lit},
                                "events": [[0, "sound", "room_switch"]], "length": 0.3}
    for bone in spec.get("dialog", {}):
        stem = f"{p}_01_0{bone}"
        clips[f"{stem}_dialog"] = {"tracks": {f"{p}:scale": [[0, 1], [0.2, 1.08], [0.4, 1]]}, "length": 0.4}
    return clips


def PartSprites(room, prop, look, made):
    """The sprite ids of a prop in one look, writing the pictures on the way."""
    style, palette = look
    ids = {}
    for part, svg in made.items():
        name = f"p{prop}" + (f"_{part}" if part else "") + f"_{style}"
        if part in ("light",):
            name = "glow"
        Write(ART / room / f"{name}.svg", svg.text())
        ids[part] = f"rooms/{room}/{name}@{palette}"
    return ids


def Room(number, room):
    name = room["name"]
    Write(ART / name / "shell.svg", room["shell"](SHELL_W).text())
    Write(ART / "sparkle.svg", Sparkle().text())
    # The props stand a little above the middle, clear of the play button and the tab bar.
    # "backdrop" shows nothing: its colour, the shell's top one, fills the page above a shell that a very tall
    # screen sees end.
    bones = [Bone("room", None, (0, 40)), Bone("BE", "room", (0, -40)),
             Bone("backdrop", "room", color=room["top"].upper() + "FF")]
    skins = {"BE": {"BE": {"sprite": f"rooms/{name}/shell", "size": [SHELL_W, SHELL_H]}}}
    animations = {}
    mess = {}
    order = sorted(room["props"], key=lambda p: (not p.get("under"), p.get("behind", 9), -p["at"][1]))
    for spec in order:
        prop = spec["id"]
        p = f"LV0{prop}"
        x, y = spec["at"]
        bones.append(Bone(p, "room", (x, y)))
        parts = spec.get("parts", {})
        for part, (px, py) in parts.items():
            extra = {"color": "#FFFFFF00"} if part == "light" or (part in dict((v[0], 0) for v in spec.get("onoff", {}).values())) else {}
            if part in ("steam",):
                extra = {"color": "#FFFFFF00"}
            bones.append(Bone(f"{p}_{part}", p, (px, py), **extra))
        points = {**spec.get("touch", {}), **spec.get("click", {}), **spec.get("onoff", {})}
        for bone, (part, (bx, by), size) in points.items():
            bones.append(Bone(f"{p}_01_0{bone}", p, (bx, by)))
        for bone, ((bx, by), size) in spec.get("dialog", {}).items():
            bones.append(Bone(f"{p}_01_0{bone}", p, (bx, by)))
        for k in range(3):
            bones.append(Bone(f"{p}_fx{k}", p, (-80 + k * 80, 60 + (k % 2) * 70), color="#FFFFFF00"))
        for v, look in enumerate(spec["looks"], start=1):
            made = spec["maker"](look[0])
            ids = PartSprites(name, prop, look, made)
            skin = {p: ids[""]}
            for part in parts:
                skin[f"{p}_{part}"] = ids[part]
            for bone, (part, _, size) in points.items():
                skin[f"{p}_01_0{bone}"] = {"box": [-size[0] / 2, -size[1] / 2, size[0], size[1]]}
            for bone, (_, size) in spec.get("dialog", {}).items():
                skin[f"{p}_01_0{bone}"] = {"box": [-size[0] / 2, -size[1] / 2, size[0], size[1]]}
            for k in range(3):
                skin[f"{p}_fx{k}"] = {"sprite": "rooms/sparkle", "size": [56, 56]}
            skins[f"{p}_0{v}"] = skin
        animations[f"{p}_01"] = BuildClip(prop, list(parts), 3)
        animations.update(Clips(prop, spec))
    # The mess goes on top of everything, and the first job clears it.
    for part, svg, (x, y) in room["mess"]:
        Write(ART / name / f"mess_{part}.svg", svg.text())
        mirrored = {"scale": [-1, 1]} if part.startswith("web") and x > 0 else {}
        bones.append(Bone(f"LV00_{part}", "room", (x, y), **mirrored))
        mess[f"LV00_{part}"] = f"rooms/{name}/mess_{part}"
    for k in range(5):
        bones.append(Bone(f"LV00_fx{k}", "room", (-260 + k * 130, -260 + (k % 2) * 90), color="#FFFFFF00"))
        mess[f"LV00_fx{k}"] = {"sprite": "rooms/sparkle", "size": [64, 64]}
    skins["LV00_01"] = mess
    clean = {}
    for k, (part, _, _) in enumerate(room["mess"]):
        t = 0.2 + k * 0.18
        clean[f"LV00_{part}:scale"] = [[0, 1], [t, [1.12, 0.9]], [t + 0.35, 0, "InBack"]]
        clean[f"LV00_{part}:rotation"] = [[0, 0], [t + 0.35, 40 if k % 2 else -40]]
        clean[f"LV00_{part}:y"] = [[0, 0], [t, 12, "OutQuad"], [t + 0.35, 80, "InQuad"]]
    for k in range(5):
        s = 0.5 + k * 0.15
        clean[f"LV00_fx{k}:alpha"] = [[0, 0], [s, 0], [s + 0.12, 1], [s + 0.5, 0]]
        clean[f"LV00_fx{k}:scale"] = [[0, 0.2], [s, 0.2], [s + 0.25, 1.4, "OutBack"], [s + 0.5, 0.2]]
    animations["LV00_01"] = {"tracks": clean, "length": 1.6}
    data = {"note": f"Episode {number}'s room, the {name}: its shell, its mess and its props with their looks.",
            "bones": bones, "skins": skins, "animations": animations}
    Write(TEMPLATES / f"episode{number}.json", json.dumps(data, indent=1) + "\n")
    Icons(number, room)


PALETTES = json.loads((ROOT / "content" / "art" / "palettes.json").read_text())
EMBEDDED = [0]


def Embed(target, svg, palette, x, y, scale=1.0):
    """Draws another picture into this one, its palette's colours written out and its gradients renamed, with its
    pivot at (x, y) of the target."""
    EMBEDDED[0] += 1
    prefix = f"e{EMBEDDED[0]}"
    colours = {**PALETTES["default"], **PALETTES.get(palette, {})}

    def Fix(text):
        for key, value in colours.items():
            text = text.replace(f"var(--{key})", value)
        return text.replace('id="g', f'id="{prefix}g').replace("url(#g", f"url(#{prefix}g")

    px, py = (float(v) for v in svg.pivot.split())
    left = x - svg.w * px * scale
    top = y - svg.h * (1 - py) * scale
    target.defs.extend(Fix(d) for d in svg.defs)
    target.add(f'<g transform="translate({left:.1f} {top:.1f}) scale({scale})">' + Fix("".join(svg.body)) + "</g>")


def Icons(number, room):
    """A square picture of every prop for the job list, and the room's two thumbnails: as it is found and as it ends."""
    name = room["name"]
    for spec in room["props"]:
        style, palette = spec["looks"][0]
        made = spec["maker"](style)
        # The prop with its parts, in the prop's own space (y up from its pivot).
        pieces = [("", (0, 0))] + [(part, at) for part, at in spec.get("parts", {}).items() if part != "light"]
        boxes = []
        for part, (ox, oy) in pieces:
            svg = made[part]
            px, py = (float(v) for v in svg.pivot.split())
            boxes.append((ox - svg.w * px, ox + svg.w * (1 - px), oy - svg.h * py, oy + svg.h * (1 - py)))
        left, right = min(b[0] for b in boxes), max(b[1] for b in boxes)
        bottom, top = min(b[2] for b in boxes), max(b[3] for b in boxes)
        side = max(right - left, top - bottom) + 24
        icon = Svg(side, side, "0.5 0.5")
        cx, cy = side / 2 - (left + right) / 2, side / 2 + (bottom + top) / 2
        for part, (ox, oy) in pieces:
            Embed(icon, made[part], palette, cx + ox, cy - oy)
        Write(ART / name / f"icon_{spec['id']}.svg", icon.text())
    Write(ART / name / "icon_0.svg", Dust(120, 80).text())
    scale = 0.5
    for k, built in enumerate((False, True)):
        thumb = Svg(ROOM_W * scale, ROOM_H * 0.6 * scale, "0.5 0.5")
        shell = room["shell"]()
        # The room's middle band, where its props stand.
        Embed(thumb, shell, "default", ROOM_W * scale / 2, ROOM_H * 0.6 * scale / 2 + ROOM_H * 0.1 * scale, scale)
        cx, cy = ROOM_W * scale / 2, ROOM_H * 0.6 * scale / 2 + (40 + ROOM_H * 0.1) * scale
        if built:
            order = sorted(room["props"], key=lambda p: (not p.get("under"), p.get("behind", 9), -p["at"][1]))
            for spec in order:
                style, palette = spec["looks"][0]
                made = spec["maker"](style)
                px, py = spec["at"]
                Embed(thumb, made[""], palette, cx + px * scale, cy - py * scale, scale)
                for part, (ox, oy) in spec.get("parts", {}).items():
                    if part == "light":
                        continue
                    Embed(thumb, made[part], palette, cx + (px + ox) * scale, cy - (py + oy) * scale, scale)
        else:
            for part, svg, (mx, my) in room["mess"]:
                Embed(thumb, svg, "default", cx + mx * scale, cy - my * scale, scale)
        Write(ART / name / f"thumb_{k}.svg", thumb.text())


# The story jobs' icons for the job list: a picture of what the job's dialogue is about, one for each story job.
PAPER = {"rim": "#5a381c", "dark": "#c9a678", "main": "#fff3d9", "light": "#fffdf6"}
RED = {"rim": "#5c0620", "dark": "#a8102c", "main": "#e02a40", "light": "#ff8a90"}
SKY = {"rim": "#0a3a6a", "dark": "#4a9ad8", "main": "#8ad0ff", "light": "#d8f2ff"}
SUN = {"rim": "#8a4a06", "dark": "#e89a10", "main": "#ffc830", "light": "#fff2a0"}
SIDE = 200


def Telephone():
    """The old telephone of the parlour's hall: a red body, a rotary dial and its handset on top."""
    svg = Svg(SIDE, SIDE, "0.5 0.5")
    Poly(svg, [(40, 178), (160, 178), (146, 92), (54, 92)], RED)
    Blob(svg, 100, 134, 38, 34, PAPER, gloss=False, shadow=False)
    for k in range(8):
        a = math.radians(-200 + k * 32)
        svg.add(f'<circle cx="{100 + math.cos(a) * 24:.1f}" cy="{134 + math.sin(a) * 21:.1f}" r="5.5" fill="#8a6238"/>')
    Blob(svg, 100, 134, 10, 9, BRASS, gloss=False, shadow=False)
    Path(svg, "M22 74 Q26 40 100 40 Q174 40 178 74 L152 88 Q146 66 100 66 Q54 66 48 88 Z", RED)
    Blob(svg, 36, 78, 20, 16, RED, shadow=False)
    Blob(svg, 164, 78, 20, 16, RED, shadow=False)
    return svg


def Palette():
    """What the painting should show: a painter's palette with its dabs of paint and a brush across it."""
    svg = Svg(SIDE, SIDE, "0.5 0.5")
    Path(svg, "M100 30 Q176 30 182 98 Q186 150 132 168 Q104 176 100 150 Q96 128 74 138 Q40 154 24 120 Q10 80 44 50 "
              "Q66 30 100 30 Z", WOOD)
    Blob(svg, 70, 118, 13, 11, {"rim": "#6e4220", "dark": "#c27a3a", "main": "#f0c89a", "light": "#fff0dc"},
         gloss=False, shadow=False)
    for (x, y), c in zip(((62, 72), (100, 56), (140, 66), (158, 108)), (RED, SKY, SUN, LEAF)):
        Blob(svg, x, y, 15, 13, c, shadow=False)
    Line(svg, "M46 182 L150 96", "#2e160a", 12)
    Line(svg, "M46 182 L150 96", "#e3a664", 6)
    Poly(svg, [(146, 92), (160, 82), (176, 66), (164, 94), (154, 102)], METAL, shadow=False)
    Path(svg, "M172 70 Q190 48 186 40 Q176 40 164 64 Z", SKY, width=3, shadow=False)
    return svg


def Letter():
    """A message from Oskel: a sealed letter with a little heart of wax."""
    svg = Svg(SIDE, SIDE, "0.5 0.5")
    Block(svg, 18, 48, 164, 116, 14, PAPER, gloss=False)
    Line(svg, "M24 56 L100 118 L176 56", PAPER["rim"], 4)
    Line(svg, "M24 158 L78 104 M176 158 L122 104", "#c9a678", 3.5)
    Path(svg, "M100 150 Q72 128 74 114 Q76 100 90 102 Q98 104 100 112 Q102 104 110 102 Q124 100 126 114 Q128 128 100 150 Z", RED)
    svg.add('<ellipse cx="88" cy="112" rx="6" ry="4" fill="#fff" opacity="0.6"/>')
    return svg


def Newspaper():
    """The news of the fountain: a folded paper with its headline and a picture of the fountain."""
    svg = Svg(SIDE, SIDE, "0.5 0.5")
    Poly(svg, [(30, 40), (164, 28), (178, 166), (40, 178)], PAPER)
    Line(svg, "M46 58 L154 48", "#3a3448", 10)
    for k in range(4):
        y = 82 + k * 20
        Line(svg, f"M{50 + k * 1.2:.1f} {y + 8 - k * 0.6:.1f} L{94 + k * 1.2:.1f} {y + 4:.1f}", "#857d98", 5)
    Block(svg, 104, 70, 60, 80, 6, SKY, gloss=False, shadow=False)
    svg.add('<path d="M114 136 L154 136 L148 126 L120 126 Z" fill="#b5aec6" stroke="#3a3448" stroke-width="2.5"/>')
    svg.add('<path d="M134 126 L134 96 M134 98 Q122 92 118 110 M134 98 Q146 92 150 110" fill="none" stroke="#fff" stroke-width="3.5"/>')
    Line(svg, "M52 160 L170 150", "#857d98", 5)
    return svg


def Basket():
    """Sundays in the garden: a picnic basket under a warm sun, a checked cloth peeping out."""
    svg = Svg(SIDE, SIDE, "0.5 0.5")
    Blob(svg, 150, 48, 28, 28, SUN, shadow=False)
    for k in range(8):
        a = math.radians(k * 45)
        svg.add(f'<path d="M{150 + math.cos(a) * 34:.1f} {48 + math.sin(a) * 34:.1f} L{150 + math.cos(a) * 44:.1f} '
                f'{48 + math.sin(a) * 44:.1f}" stroke="#e89a10" stroke-width="5"/>')
    Line(svg, "M50 104 Q96 20 142 104", WOOD["rim"], 12)
    Line(svg, "M50 104 Q96 20 142 104", WOOD["light"], 6)
    Poly(svg, [(40, 104), (110, 92), (156, 110), (96, 124)], {"rim": "#5c0620", "dark": "#a8102c", "main": "#ff8a90",
                                                              "light": "#fff0f0"}, shadow=False)
    for x, y in ((64, 104), (96, 100), (120, 108)):
        svg.add(f'<rect x="{x}" y="{y}" width="14" height="10" fill="#e02a40" opacity="0.8"/>')
    Poly(svg, [(28, 112), (172, 112), (156, 182), (44, 182)], WOOD)
    for k in range(1, 4):
        Line(svg, f"M{32 + k * 3} {112 + k * 17} L{168 - k * 3} {112 + k * 17}", WOOD["dark"], 4)
    return svg


STORY_ICONS = {1: {50: Telephone, 51: Palette}, 2: {50: Letter}, 3: {50: Newspaper, 51: Basket}}


def StoryIcons():
    for number, icons in STORY_ICONS.items():
        for prop, maker in icons.items():
            Write(ART / ROOMS[number]["name"] / f"icon_{prop}.svg", maker().text())


def Backgrounds():
    """The pictures that dialogues show: backdrops by {bg} and pictures by {image}."""
    out = ART / "backgrounds"
    street = Svg(ROOM_W, ROOM_H, "0.5 0.5")
    street.add(f'<rect x="0" y="0" width="{ROOM_W}" height="{ROOM_H}" fill="{street.grad("#5a6a9a", "#c8b4d8")}"/>')
    for k in range(40):
        x, y = (k * 97) % ROOM_W, (k * 53) % int(ROOM_H * 0.6)
        street.add(f'<path d="M{x} {y} L{x - 8} {y + 26}" stroke="#e8f0ff" stroke-width="3" opacity="0.5"/>')
    house = {"rim": "#3a1c10", "dark": "#8a4f26", "main": "#c97a46", "light": "#eab490"}
    Block(street, 160, 420, 400, 420, 18, house)
    Poly(street, [(360, 230), (600, 440), (120, 440)], {"rim": "#2a1020", "dark": "#5c2a3a", "main": "#8a3a4a", "light": "#c86a7a"})
    for wx in (210, 420):
        Block(street, wx, 500, 90, 110, 10, {"rim": "#3a3448", "dark": "#6a7aa8", "main": "#a4c4ff", "light": "#e6f0ff"})
    Block(street, 315, 660, 90, 180, 14, DARKWOOD)
    street.add(f'<rect x="0" y="830" width="{ROOM_W}" height="{ROOM_H - 830}" fill="{street.grad("#6a8a4a", "#3a5a2a")}"/>')
    street.add(f'<path d="M330 {ROOM_H} L350 840 L370 840 L420 {ROOM_H} Z" fill="#b8a88a"/>')
    Write(out / "Street.svg", street.text())
    photo = Svg(420, 320, "0.5 0.5")
    Block(photo, 0, 0, 420, 320, 10, {"rim": "#5a381c", "dark": "#c9a678", "main": "#fff3d9", "light": "#fffdf6"}, gloss=False)
    photo.add('<rect x="24" y="24" width="372" height="252" rx="4" fill="#d8c0a0"/>')
    for shape in ('<rect x="60" y="120" width="110" height="120" rx="8" fill="#a07850"/>',
                  '<rect x="200" y="60" width="130" height="110" rx="6" fill="#b89870"/>',
                  '<rect x="190" y="190" width="170" height="60" rx="20" fill="#8a6040"/>',
                  '<circle cx="330" cy="100" r="28" fill="#8a6040"/>'):
        photo.add(shape)
    photo.add('<rect x="24" y="24" width="372" height="252" rx="4" fill="#ffe6b0" opacity="0.25"/>')
    Write(out / "OldPhoto.svg", photo.text())
    cake = Svg(300, 220, "0.5 0.5")
    Blob(cake, 150, 170, 130, 36, {"rim": "#353048", "dark": "#b7b2c6", "main": "#ece9f0", "light": "#ffffff"}, gloss=False)
    Block(cake, 40, 70, 220, 100, 30, {"rim": "#5a1a3a", "dark": "#a8386a", "main": "#d8589a", "light": "#ffa8d0"})
    Blob(cake, 150, 74, 110, 24, {"rim": "#5a1a3a", "dark": "#e8d0e0", "main": "#fff6fa", "light": "#ffffff"}, shadow=False)
    for x in (90, 150, 210):
        Blob(cake, x, 56, 16, 14, {"rim": "#2a0a3a", "dark": "#5a1a7a", "main": "#8a3ab0", "light": "#c88ae8"}, shadow=False)
    Write(out / "PlumCake.svg", cake.text())
    garden = Garden(h=1800)
    garden.add(f'<rect x="60" y="520" width="600" height="160" rx="40" fill="#fff3d9" stroke="#6e4220" stroke-width="6"/>')
    for k in range(5):
        Blob(garden, 140 + k * 110, 600, 30, 30, {"rim": "#6e1248", "dark": "#d63a8c", "main": "#ff77b9", "light": "#ffd0e8"})
    Write(out / "Garden.svg", garden.text())


def Sounds():
    recipes = {}
    for number, room in ROOMS.items():
        for prop in [0] + [p["id"] for p in room["props"]]:
            notes = ["C5 E5 G5", "D5 F#5 A5", "E5 G#5 B5"][number - 1]
            recipes[f"ep{number}_task_{prop}_complete"] = {
                "volume": 0.45, "echo": {"delay": 0.12, "feedback": 0.3},
                "layers": [{"wave": "Noise", "volume": 0.25, "decay": 0.3, "lowPass": 1400, "sweep": -2},
                           {"wave": "Marimba", "start": 0.45, "notes": notes, "step": 0.07, "decay": 0.2},
                           {"wave": "Bell", "volume": 0.4, "start": 0.75, "notes": "C7 G7", "step": 0.08, "decay": 0.4}]}
    recipes["room_switch"] = {"volume": 0.35, "layers": [{"wave": "Square", "pitch": 880, "decay": 0.04, "lowPass": 2000}]}
    recipes["room_cuckoo"] = {"volume": 0.4, "layers": [{"wave": "Sine", "notes": "E6 C6", "step": 0.22, "decay": 0.2}]}
    recipes["room_whistle"] = {"volume": 0.3, "layers": [{"wave": "Sine", "pitch": 1200, "slide": 3, "decay": 0.9,
                                                          "attack": 0.2}]}
    # The dialogue's own sounds.
    recipes["dl_normal_popup"] = {"volume": 0.3, "layers": [{"wave": "Marimba", "notes": "A5", "decay": 0.1}]}
    recipes["dl_shout_popup"] = {"volume": 0.4, "layers": [{"wave": "Square", "notes": "E5 A5", "step": 0.05,
                                                             "decay": 0.1, "lowPass": 2400}]}
    recipes["dl_thought_popup"] = {"volume": 0.3, "layers": [{"wave": "Sine", "notes": "C6 E6 G6", "step": 0.06,
                                                               "decay": 0.18}]}
    recipes["dl_question_popup"] = {"volume": 0.35, "layers": [{"wave": "Bell", "notes": "G5 D6", "step": 0.1,
                                                                "decay": 0.3}]}
    recipes["dl_phone_ring"] = {"volume": 0.35, "layers": [{"wave": "Square", "notes": "E6 C6 E6 C6 E6 C6", "step": 0.06,
                                                            "decay": 0.05, "lowPass": 3000}]}
    recipes["dl_recieve_massage"] = {"volume": 0.35, "layers": [{"wave": "Bell", "notes": "C6 G6", "step": 0.08,
                                                                 "decay": 0.25}]}
    recipes["room_touch"] = {"volume": 0.35, "layers": [{"wave": "Marimba", "notes": "G5", "decay": 0.15}]}
    # The episode page: an episode's area finished, and the next one opening.
    recipes["ep_area_complete_popup_bgm"] = {"volume": 0.5, "echo": {"delay": 0.14, "feedback": 0.3}, "layers": [
        {"wave": "Bell", "notes": "C5 E5 G5 C6 E6 G6+C7", "step": 0.12, "decay": 0.6},
        {"wave": "Marimba", "volume": 0.5, "notes": "C4 G4 C5", "step": 0.24, "decay": 0.3}]}
    recipes["ep_new_area_unlock"] = {"volume": 0.5, "echo": {"delay": 0.1, "feedback": 0.25}, "layers": [
        {"wave": "Sine", "pitch": 330, "slide": 14, "decay": 0.25},
        {"wave": "Bell", "volume": 0.6, "start": 0.15, "notes": "G5 D6 G6", "step": 0.08, "decay": 0.45}]}
    Write(SOUND, json.dumps(recipes, indent=1) + "\n")


def Chrome():
    """The dialogue's own pictures: the phone and the messenger, their buttons, and the shapes of speech."""
    out = ROOT / "content" / "art" / "episodes"

    def Save(name, svg):
        Write(out / f"{name}.svg", svg)

    def Handset(fill, rim, turn):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
                f'  <g stroke-linejoin="round" stroke-linecap="round" transform="rotate({turn} 32 32)">\n'
                f'    <path d="M14 22 Q32 10 50 22 L46 32 Q40 30 38 26 Q32 24 26 26 Q24 30 18 32 Z" fill="{SHADOW}" opacity="0.3" transform="translate(0 3)"/>\n'
                f'    <path d="M14 22 Q32 10 50 22 L46 32 Q40 30 38 26 Q32 24 26 26 Q24 30 18 32 Z" fill="#fff" stroke="{rim}" stroke-width="3.5"/>\n'
                f'    <path d="M18 22 Q32 14 46 22" fill="none" stroke="{fill}" stroke-width="3"/>\n  </g>\n</svg>\n')

    Save("phone_answer", Handset("#45c92b", "#0a4420", 0))
    Save("phone_decline", Handset("#f5283c", "#5c0620", 135))
    Save("phone_wave", '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48" viewBox="0 0 96 48">\n'
         '  <g stroke-linecap="round" fill="none" stroke="#45c92b" stroke-width="6">\n'
         + "".join(f'    <path d="M{12 + k * 18} {24 - h} L{12 + k * 18} {24 + h}"/>\n'
                   for k, h in enumerate((6, 14, 20, 12, 6)))
         + '  </g>\n</svg>\n')
    frame = ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200" data-slice="70 90 70 90">\n'
             '  <defs><linearGradient id="screen" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{top}"/>'
             '<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>\n'
             '  <g stroke-linejoin="round">\n'
             '    <rect x="4" y="12" width="192" height="186" rx="46" fill="#1c0c24" opacity="0.3"/>\n'
             '    <rect x="2" y="2" width="196" height="190" rx="46" fill="#2a2440"/>\n'
             '    <rect x="8" y="8" width="184" height="178" rx="40" fill="#4a4468"/>\n'
             '    <rect x="16" y="30" width="168" height="140" rx="26" fill="url(#screen)"/>\n'
             '    <rect x="76" y="14" width="48" height="8" rx="4" fill="#1c0c24"/>\n'
             '    <path d="M28 44 Q34 34 48 34" fill="none" stroke="#fff" stroke-width="4" opacity="0.5"/>\n'
             '  </g>\n</svg>\n')
    Save("phone_frame", frame.replace("{top}", "#8a7cff").replace("{bottom}", "#3a2c8a"))
    Save("messenger_frame", frame.replace("{top}", "#fff6e6").replace("{bottom}", "#ffe6c8"))
    Save("send", '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
         '  <g stroke-linejoin="round">\n'
         '    <path d="M8 30 L56 10 L42 56 L32 38 Z" fill="#1c0c24" opacity="0.3" transform="translate(0 3)"/>\n'
         '    <path d="M8 30 L56 10 L42 56 L32 38 Z" fill="#fff" stroke="#0a2a72" stroke-width="3.5"/>\n'
         '    <path d="M32 38 L56 10" fill="none" stroke="#1fa2ff" stroke-width="3"/>\n  </g>\n</svg>\n')
    glow = Glow()
    Save("send_glow", glow.text())
    Save("bubble_sent", '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-slice="32 32 32 38">\n'
         '  <g stroke-linejoin="round">\n'
         '    <rect x="1" y="6" width="94" height="90" rx="28" fill="#1c0c24" opacity="0.22"/>\n'
         '    <rect x="1" y="1" width="94" height="89" rx="27" fill="#0a2a72"/>\n'
         '    <rect x="4" y="4" width="88" height="83" rx="24" fill="#5cc0ff"/>\n'
         '    <rect x="4" y="4" width="88" height="78" rx="24" fill="#c8eeff"/>\n  </g>\n</svg>\n')
    spikes = []
    for k in range(16):
        a = math.radians(k * 22.5)
        r = 47 if k % 2 == 0 else 38
        spikes.append(f"{48 + math.cos(a) * r:.1f} {48 + math.sin(a) * r * 0.92:.1f}")
    Save("bubble_shout", '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-slice="34 34 34 34">\n'
         '  <g stroke-linejoin="round">\n'
         f'    <path d="M{" L".join(spikes)} Z" fill="#1c0c24" opacity="0.22" transform="translate(0 4)"/>\n'
         f'    <path d="M{" L".join(spikes)} Z" fill="#fff6c0" stroke="#b3163a" stroke-width="3.5"/>\n  </g>\n</svg>\n')
    Save("bubble_shout_tail", '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="32" viewBox="0 0 48 32">\n'
         '  <path d="M6 0 L30 30 L42 0 Z" fill="#fff6c0" stroke="#b3163a" stroke-width="3" stroke-linejoin="round"/>\n</svg>\n')
    Save("bubble_thought", '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-slice="34 34 34 34">\n'
         '  <g>\n'
         + "".join(f'    <circle cx="{48 + math.cos(math.radians(k * 45)) * 30:.1f}" cy="{48 + math.sin(math.radians(k * 45)) * 30:.1f}" r="20" '
                   'fill="#fffdf6" stroke="#7d7796" stroke-width="3"/>\n' for k in range(8))
         + '    <circle cx="48" cy="48" r="36" fill="#fffdf6"/>\n  </g>\n</svg>\n')
    Save("bubble_thought_tail", '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="32" viewBox="0 0 48 32">\n'
         '  <circle cx="24" cy="8" r="7" fill="#fffdf6" stroke="#7d7796" stroke-width="3"/>\n'
         '  <circle cx="30" cy="24" r="4" fill="#fffdf6" stroke="#7d7796" stroke-width="2.5"/>\n</svg>\n')


def main():
    Chrome()
    Backgrounds()
    for number, room in ROOMS.items():
        Room(number, room)
    StoryIcons()
    Sounds()


if __name__ == "__main__":
    main()
