#!/usr/bin/env python3
"""Builds the cast's skeletons and portraits from their SVG parts.

Each character is a rig of parts under content/art/cast/ that share one face kit (eyes, brows, mouths and the
small marks of a mood). This writes, for every character, its skeleton data with one pair of animations per mood
(`<mood>_start` once, then `<mood>_idle` looping) to content/templates/cast/<name>.json, the level character's three
skeletons to content/templates/cast/level_character.json, the clear popup's celebration to
content/templates/level/clear.json, and a flat portrait of each mood to content/art/cast/portrait_<name>_<mood>.svg
for the places that show a picture rather than a skeleton.

Run it from anywhere after changing a part or a mood; it rewrites those files whole.
"""

import json
import math
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ART = ROOT / "content" / "art"
TEMPLATES = ROOT / "content" / "templates"
PALETTES = json.loads((ART / "palettes.json").read_text())

# The face of each mood: eyes, brows, mouth, and the marks that show with it.
MOODS = {
    "normal": ("eyes_open", "brows_neutral", "mouth_smile", []),
    "smile": ("eyes_happy", "brows_raised", "mouth_grin", ["blush"]),
    "sad": ("eyes_sad", "brows_sad", "mouth_frown", ["tear"]),
    "surprised": ("eyes_wide", "brows_raised", "mouth_o", []),
    "angry": ("eyes_angry", "brows_angry", "mouth_angry", ["anger"]),
    "worry": ("eyes_open", "brows_sad", "mouth_wobble", ["sweat"]),
    "wink": ("eyes_wink", "brows_raised", "mouth_grin", []),
    "shock": ("eyes_wide", "brows_sad", "mouth_wobble", ["sweat"]),
    "blushing": ("eyes_happy", "brows_neutral", "mouth_smile", ["blush"]),
    "content": ("eyes_closed", "brows_neutral", "mouth_smile", ["blush"]),
    "absurd": ("eyes_wide", "brows_raised", "mouth_wobble", ["sweat"]),
    "consider": ("eyes_open", "brows_raised", "mouth_frown", []),
    "blank": ("eyes_open", "brows_neutral", "mouth_o", []),
    "facepalm": ("eyes_closed", "brows_sad", "mouth_frown", ["sweat"]),
    "embarassed": ("eyes_closed", "brows_sad", "mouth_wobble", ["blush", "sweat"]),
    "moved": ("eyes_happy", "brows_sad", "mouth_smile", ["tear"]),
    "scared": ("eyes_wide", "brows_sad", "mouth_o", ["sweat"]),
    "sus": ("eyes_angry", "brows_neutral", "mouth_frown", []),
    "walk": ("eyes_open", "brows_neutral", "mouth_smile", []),
    "thinking": ("eyes_closed", "brows_raised", "mouth_frown", []),
    "annoyed": ("eyes_angry", "brows_angry", "mouth_frown", []),
    "confused": ("eyes_open", "brows_raised", "mouth_wobble", []),
    "flustered": ("eyes_wide", "brows_sad", "mouth_wobble", ["blush"]),
    "panic": ("eyes_wide", "brows_sad", "mouth_angry", ["sweat", "tear"]),
}
# The moods that also come as a flat picture.
PORTRAITS = ["normal", "smile", "sad", "worry", "wink"]
MARKS = ["blush", "tear", "sweat", "anger"]


def Bone(name, parent=None, position=(0, 0), sprite=None, size=None, **extra):
    bone = {"name": name}
    if parent:
        bone["parent"] = parent
    if position != (0, 0):
        bone["position"] = list(position)
    if sprite:
        bone["sprite"] = sprite
    if size:
        bone["size"] = list(size)
    bone.update(extra)
    return bone


def Arms(sprite, x, y, size, rotation):
    """A pair of arms on the body, the right one the left one mirrored."""
    return [
        Bone("armL", "body", (-x, y), sprite, size, rotation=-rotation),
        Bone("armR", "body", (x, y), sprite, size, rotation=rotation, scale=[-1, 1]),
    ]


def FaceBones(palette, face):
    """The face kit on a head bone: where the eyes, brows, mouth and marks sit."""
    eyes, brows, mouth = face["eyes"], face["brows"], face["mouth"]
    bones = [
        Bone("eyes", "head", eyes[0], "cast/eyes_open", eyes[1]),
        Bone("brows", "head", brows[0], f"cast/brows_neutral@{palette}", brows[1]),
        Bone("mouth", "head", mouth[0], "cast/mouth_smile", mouth[1]),
    ]
    for mark in MARKS:
        place, size = face[mark]
        bones.append(Bone(mark, "head", place, f"cast/{mark}", size, active=False))
    return bones


CHARACTERS = {
    "pumble": {
        "palette": "Pumble",
        "bones": [
            Bone("root"),
            Bone("tail", "root", (34, -44), "cast/pumble_tail", (60, 44)),
            Bone("body", "root", (0, -40), "cast/pumble_body", (100, 76)),
            *Arms("cast/pumble_paw", 34, 16, (28, 40), 14),
            Bone("head", "root", (0, 22), "cast/pumble_head", (128, 104)),
        ],
        "face": {
            "eyes": ((0, -2), (64, 28)),
            "brows": ((0, 17), (60, 15)),
            "mouth": ((0, -30), (26, 16)),
            "blush": ((0, -18), (92, 18)),
            "tear": ((0, -16), (60, 24)),
            "sweat": ((48, 26), (18, 26)),
            "anger": ((38, 40), (24, 24)),
        },
        "extras": [],
    },
    "ravelle": {
        "palette": "Ravelle",
        "bones": [
            Bone("root"),
            Bone("hairBack", "root", (0, 24), "cast/ravelle_hair_back", (150, 150)),
            Bone("body", "root", (0, -66), "cast/ravelle_body", (112, 96)),
            *Arms("cast/ravelle_arm", 40, 36, (30, 56), 12),
            Bone("head", "root", (0, 26), "cast/ravelle_head", (120, 116)),
        ],
        "face": {
            "eyes": ((0, -14), (60, 26)),
            "brows": ((0, 4), (58, 14)),
            "mouth": ((0, -38), (26, 16)),
            "blush": ((0, -28), (84, 16)),
            "tear": ((0, -30), (58, 22)),
            "sweat": ((44, 10), (18, 26)),
            "anger": ((-44, 30), (24, 24)),
        },
        "extras": [],
    },
    "oskel": {
        "palette": "Oskel",
        "bones": [
            Bone("root"),
            Bone("body", "root", (0, -70), "cast/oskel_body", (112, 96)),
            *Arms("cast/oskel_arm", 40, 36, (30, 56), 8),
            Bone("head", "root", (0, 22), "cast/oskel_head", (120, 120)),
        ],
        "face": {
            "eyes": ((0, 6), (52, 23)),
            "brows": ((0, 22), (66, 17)),
            "mouth": ((0, -32), (26, 16)),
            "blush": ((0, -10), (84, 16)),
            "tear": ((0, -8), (50, 20)),
            "sweat": ((44, 24), (18, 26)),
            "anger": ((52, 10), (24, 24)),
        },
        # Drawn over the face: the moustache hides the top of the mouth, the hat sits on the crown.
        "extras": [
            Bone("moustache", "head", (0, -22), "cast/oskel_moustache", (76, 28)),
            Bone("monocle", "head", (13, 2), "cast/monocle", (26, 34)),
            Bone("hat", "head", (0, 44), "cast/oskel_hat", (100, 80), rotation=-6),
        ],
    },
}

# The further cast share one build: a head of the same shape, a body in their own clothes and, for some, hair behind
# the head and something worn over the face.
HUMAN_FACE = {
    "eyes": ((0, -14), (60, 26)),
    "brows": ((0, 4), (58, 14)),
    "mouth": ((0, -38), (26, 16)),
    "blush": ((0, -28), (84, 16)),
    "tear": ((0, -30), (58, 22)),
    "sweat": ((44, 10), (18, 26)),
    "anger": ((-44, 30), (24, 24)),
}
WORN = {
    "glasses": lambda name: Bone("glasses", "head", (0, -14), "cast/glasses", (76, 30)),
    "beard": lambda name: Bone("beard", "head", (0, -60), f"cast/{name}_beard", (96, 44)),
    "cap": lambda name: Bone("hat", "head", (0, 50), f"cast/{name}_cap", (116, 66), rotation=-4),
    "beret": lambda name: Bone("hat", "head", (6, 52), f"cast/{name}_beret", (112, 56), rotation=8),
    "chefhat": lambda name: Bone("hat", "head", (0, 58), f"cast/{name}_chefhat", (114, 74)),
    "headscarf": lambda name: Bone("hat", "head", (0, 18), f"cast/{name}_headscarf", (116, 80)),
    "bow": lambda name: Bone("bow", "head", (38, 44), f"cast/{name}_bow", (60, 40), rotation=-12),
}
# Name: whether hair falls behind the head, and what is worn over the face.
FURTHER_CAST = {
    "maple": (True, ["glasses"]),
    "bramble": (False, ["beard", "cap"]),
    "juniper": (True, []),
    "tansy": (True, ["bow"]),
    "corvin": (False, []),
    "hazel": (True, []),
    "pippin": (False, []),
    "saffron": (False, ["headscarf"]),
    "wren": (False, []),
    "tobin": (False, ["beard"]),
    "clover": (True, ["beret"]),
    "fennel": (False, ["chefhat"]),
    "rowan": (True, ["glasses"]),
}
for _name, (_back, _worn) in FURTHER_CAST.items():
    CHARACTERS[_name] = {
        "palette": _name.capitalize(),
        "bones": [
            Bone("root"),
            *([Bone("hairBack", "root", (0, 24), f"cast/{_name}_hair_back", (150, 150))] if _back else []),
            Bone("body", "root", (0, -66), f"cast/{_name}_body", (112, 96)),
            *Arms(f"cast/{_name}_arm", 40, 36, (30, 56), 12),
            Bone("head", "root", (0, 26), f"cast/{_name}_head", (120, 116)),
        ],
        "face": HUMAN_FACE,
        "extras": [WORN[item](_name) for item in _worn],
    }


def Rig(name):
    character = CHARACTERS[name]
    return character["bones"] + FaceBones(character["palette"], character["face"]) + character["extras"]


def FaceTracks(palette, mood, blink=False, length=3.0):
    eyes, brows, mouth, marks = MOODS[mood]
    tracks = {
        "eyes:sprite": f"cast/{eyes}",
        "brows:sprite": f"cast/{brows}@{palette}",
        "mouth:sprite": f"cast/{mouth}",
    }
    if blink and eyes == "eyes_open":
        close = round(length * 0.8, 2)
        tracks["eyes:sprite"] = [[0, f"cast/{eyes}"], [close, "cast/eyes_closed"], [round(close + 0.12, 2), f"cast/{eyes}"]]
    for mark in MARKS:
        tracks[f"{mark}:active"] = mark in marks
    return tracks


def Motion(mood, phase):
    """How the body moves in a mood: `start` once on entering it, `idle` in a loop."""
    if phase == "start":
        jump = {"surprised": 10, "shock": 8, "smile": 8, "angry": 0, "absurd": 8, "scared": 8, "panic": 10,
                "moved": 6, "annoyed": 0}.get(mood, 3)
        tracks = {"head:scale": [[0, 1], [0.12, [1.07, 0.95]], [0.35, 1, "OutBack"]],
                  "root:y": [[0, 0], [0.12, jump, "OutQuad"], [0.35, 0, "InQuad"]]}
        if mood in ("angry", "shock", "panic", "annoyed"):
            tracks["head:x"] = [[0, 0], [0.06, -4], [0.12, 4], [0.18, -3], [0.24, 3], [0.35, 0]]
        return tracks, 0.35
    breathe = {"body:scale": [[0, 1], [0.75, [1.02, 0.98]], [1.5, 1]]}
    if mood == "walk":
        return {**breathe, "root:y": [[0, 0], [0.25, 5, "OutQuad"], [0.5, 0, "InQuad"], [0.75, 5, "OutQuad"], [1.0, 0, "InQuad"]],
                "armL:rotation": [[0, 12], [0.5, -12], [1.0, 12]], "armR:rotation": [[0, 12], [0.5, -12], [1.0, 12]]}, 1.0
    if mood in ("smile", "moved"):
        return {**breathe, "root:y": [[0, 0], [0.2, 6, "OutQuad"], [0.4, 0, "InQuad"], [1.5, 0]],
                "armL:rotation": [[0, 0], [0.2, -40], [0.5, 0]], "armR:rotation": [[0, 0], [0.2, 40], [0.5, 0]]}, 1.5
    if mood in ("sad", "worry", "scared", "embarassed", "facepalm", "flustered", "confused"):
        return {**breathe, "head:rotation": [[0, 0], [0.75, 4], [1.5, 0]], "head:y": [[0, -2], [0.75, -4], [1.5, -2]],
                "sweat:y": [[0, 0], [1.2, -16, "InQuad"], [1.5, -16]], "sweat:alpha": [[0, 1], [1.2, 0.2], [1.5, 0]]}, 1.5
    if mood in ("angry", "shock", "panic", "annoyed"):
        return {**breathe, "head:x": [[0, 0], [0.1, -1.5], [0.2, 1.5], [0.3, 0], [1.5, 0]],
                "anger:scale": [[0, 1], [0.3, 1.25], [0.6, 1], [1.5, 1]],
                "sweat:y": [[0, 0], [1.2, -16, "InQuad"], [1.5, -16]]}, 1.5
    if mood in ("wink", "blushing", "content", "sus", "consider", "thinking"):
        return {**breathe, "head:rotation": [[0, 0], [0.75, 6], [1.5, 0]]}, 1.5
    return {**breathe, "head:y": [[0, 0], [0.75, 2], [1.5, 0]]}, 3.0


def Animations(palette, moods):
    animations = {}
    for mood in moods:
        for phase in ("start", "idle"):
            motion, length = Motion(mood, phase)
            clip = {"tracks": {**FaceTracks(palette, mood, blink=phase == "idle", length=length), **motion}}
            clip["length"] = length
            animations[f"{mood}_{phase}"] = clip
    return animations


def Faced(bones, palette, mood):
    """The rig with one mood's face as its rest pose."""
    eyes, brows, mouth, marks = MOODS[mood]
    faced = []
    for bone in bones:
        bone = dict(bone)
        if bone["name"] == "eyes":
            bone["sprite"] = f"cast/{eyes}"
        elif bone["name"] == "brows":
            bone["sprite"] = f"cast/{brows}@{palette}"
        elif bone["name"] == "mouth":
            bone["sprite"] = f"cast/{mouth}"
        elif bone["name"] in MARKS:
            bone["active"] = bone["name"] in marks
        faced.append(bone)
    return faced


def LevelCharacter():
    """The level's character is Pumble, in the three moods that the moves left call for."""
    palette = CHARACTERS["pumble"]["palette"]
    bones = Rig("pumble")

    def Clip(mood, motion, length, blink=False):
        return {"tracks": {**FaceTracks(palette, mood, blink, length), **motion}, "length": length}

    calm, _ = Motion("normal", "idle")
    worry, _ = Motion("worry", "idle")
    cheer, _ = Motion("smile", "idle")
    return {
        "note": "The level's character: calm while moves last, worried at the last few, cheering at the clear.",
        "idle": {"bones": Faced(bones, palette, "normal"), "animations": {
            "Start": Clip("surprised", {"root:scale": [[0, 0], [0.3, 1.12, "OutBack"], [0.45, 1]],
                                        "head:rotation": [[0, -20], [0.45, 0, "OutBack"]]}, 0.5),
            "Idle": Clip("normal", calm, 3.0, blink=True)}},
        "danger": {"bones": Faced(bones, palette, "worry"), "animations": {
            "Idle_5move_Start": Clip("shock", {"head:rotation": [[0, 0], [0.08, -10], [0.16, 10], [0.24, -7], [0.32, 7], [0.4, 0]],
                                               "root:scale": [[0, 1], [0.1, 1.1], [0.4, 1]]}, 0.4),
            "Idle_5move": Clip("worry", worry, 1.5)}},
        "smile": {"bones": Faced(bones, palette, "smile"), "animations": {"Idle": Clip("smile", cheer, 1.5)}},
    }


def Celebration():
    """The clear popup's cheering Pumble, with stars and confetti going off around it."""
    palette = CHARACTERS["pumble"]["palette"]
    stage = Bone("stage", scale=1.45)
    bones = []
    for bone in Faced(Rig("pumble"), palette, "smile"):
        bone = dict(bone)
        if bone["name"] == "root":
            bone["parent"] = "stage"
        bones.append(bone)
    sparks = [Bone("sparkLeft", "stage", (-72, 40), "board/fx_star", (34, 34), color="#ffd23a"),
              Bone("sparkRight", "stage", (76, 52), "board/fx_star", (26, 26), color="#ffd23a"),
              Bone("confettiLeft", "stage", (-64, -10), "board/fx_confetti", (14, 14), color="#ff77b9"),
              Bone("confettiRight", "stage", (66, 0), "board/fx_confetti", (14, 14), color="#4fdcf0"),
              Bone("confettiTop", "stage", (-30, 76), "board/fx_confetti", (12, 12), color="#ffd91f")]
    # The stars behind the character, the confetti in front.
    bones = [stage] + sparks[:2] + bones + sparks[2:]
    face = FaceTracks(palette, "smile")
    cheer, _ = Motion("smile", "idle")
    return {"celebration": {
        "note": "The clear popup's cheering friend: Pumble jumps in and cheers, with stars and confetti about it.",
        "bones": bones,
        "animations": {
            "start": {"tracks": {**face,
                                 "stage:scale": [[0, 0], [0.3, 1.15, "OutBack"], [0.45, 1]],
                                 "stage:y": [[0, -50], [0.3, 10, "OutQuad"], [0.45, 0]],
                                 "head:rotation": [[0, -24], [0.45, 0, "OutBack"]],
                                 "sparkLeft:scale": [[0, 0], [0.45, 0], [0.65, 1.3, "OutBack"], [0.85, 1]],
                                 "sparkRight:scale": [[0, 0], [0.55, 0], [0.75, 1.3, "OutBack"], [0.95, 1]],
                                 "confettiLeft:y": [[0, -40], [0.5, 0, "OutQuad"]],
                                 "confettiRight:y": [[0, -40], [0.6, 0, "OutQuad"]],
                                 "confettiTop:y": [[0, -60], [0.7, 0, "OutQuad"]]}},
            "idle": {"tracks": {**face, **cheer,
                                "sparkLeft:rotation": [[0, 0], [1.5, 90, "Linear"]],
                                "sparkRight:rotation": [[0, 0], [1.5, -90, "Linear"]],
                                "sparkLeft:alpha": [[0, 1], [0.75, 0.4], [1.5, 1]],
                                "confettiLeft:rotation": [[0, 0], [1.5, 360, "Linear"]],
                                "confettiRight:rotation": [[0, 0], [1.5, -360, "Linear"]],
                                "confettiTop:y": [[0, 0], [0.75, -6], [1.5, 0]]},
                     "length": 1.5}}}}


# Portraits: the rig flattened into one SVG, in the pose of its setup.

def Multiply(a, b):
    return [a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3],
            a[1] * b[2] + a[3] * b[3], a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]]


def Local(bone):
    x, y = bone.get("position", (0, 0))
    angle = math.radians(bone.get("rotation", 0))
    scale = bone.get("scale", 1)
    sx, sy = (scale, scale) if isinstance(scale, (int, float)) else scale
    c, s = math.cos(angle), math.sin(angle)
    return [c * sx, s * sx, -s * sy, c * sy, x, y]


def SpriteFile(sprite):
    key, _, palette = sprite.partition("@")
    return ART / f"{key}.svg", palette or "default"


def Part(sprite, index):
    path, palette = SpriteFile(sprite)
    text = path.read_text()
    colours = dict(PALETTES["default"])
    colours.update(PALETTES.get(palette, {}))
    text = re.sub(r"var\(--(\w+)\)", lambda m: colours[m.group(1)], text)
    text = re.sub(r'id="([^"]+)"', lambda m: f'id="p{index}-{m.group(1)}"', text)
    text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#p{index}-{m.group(1)})", text)
    head = re.search(r"<svg([^>]*)>", text).group(1)

    def Attr(name, default=None):
        found = re.search(rf'{name}="([^"]+)"', head)
        return found.group(1) if found else default

    width, height = float(Attr("width")), float(Attr("height"))
    box = [float(v) for v in Attr("viewBox", f"0 0 {width} {height}").split()]
    pivot = [float(v) for v in Attr("data-pivot", "0.5 0.5").split()]
    body = text[text.index(">", text.index("<svg")) + 1: text.rindex("</svg>")]
    return width, height, box, pivot, body


def Portrait(name, mood):
    palette = CHARACTERS[name]["palette"]
    bones = Faced(Rig(name), palette, mood)
    world, shown, pieces = {}, {}, []
    for bone in bones:
        parent = bone.get("parent")
        world[bone["name"]] = Multiply(world[parent], Local(bone)) if parent else Local(bone)
        shown[bone["name"]] = bone.get("active", True) and (shown[parent] if parent else True)
        if not bone.get("sprite") or not shown[bone["name"]]:
            continue
        width, height, box, pivot, body = Part(bone["sprite"], len(pieces))
        w, h = bone.get("size", (width, height))
        # From the picture's own units, y down, to the bone's, y up, with the pivot on the bone.
        attach = [w / box[2], 0, 0, -h / box[3], -pivot[0] * w - box[0] * w / box[2], (1 - pivot[1]) * h + box[1] * h / box[3]]
        pieces.append((Multiply(world[bone["name"]], attach), body, w, h, pivot, world[bone["name"]]))
    xs, ys = [], []
    for _, _, w, h, pivot, matrix in pieces:
        for u, v in ((0, 0), (1, 0), (0, 1), (1, 1)):
            x, y = (u - pivot[0]) * w, (v - pivot[1]) * h
            xs.append(matrix[0] * x + matrix[2] * y + matrix[4])
            ys.append(matrix[1] * x + matrix[3] * y + matrix[5])
    left, right = math.floor(min(xs)) - 4, math.ceil(max(xs)) + 4
    bottom, top = math.floor(min(ys)) - 4, math.ceil(max(ys)) + 4
    flip = [1, 0, 0, -1, -left, top]
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{right - left}" height="{top - bottom}" '
           f'viewBox="0 0 {right - left} {top - bottom}">']
    for matrix, body, *_ in pieces:
        m = Multiply(flip, matrix)
        out.append(f'<g transform="matrix({" ".join(f"{v:.4g}" for v in m)})">{body}</g>')
    out.append("</svg>\n")
    return "\n".join(out)


def Write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def main():
    for name, character in CHARACTERS.items():
        palette = character["palette"]
        Write(TEMPLATES / "cast" / f"{name}.json", {
            "note": f"{name.capitalize()} on the dialogue stage: a pair of animations for every mood.",
            "bones": Faced(Rig(name), palette, "normal"),
            "animations": Animations(palette, MOODS)})
        for mood in PORTRAITS:
            (ART / "cast" / f"portrait_{name}_{mood}.svg").write_text(Portrait(name, mood))
    Write(TEMPLATES / "cast" / "level_character.json", LevelCharacter())
    Write(TEMPLATES / "level" / "clear.json", Celebration())


if __name__ == "__main__":
    main()
