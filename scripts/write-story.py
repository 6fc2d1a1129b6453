#!/usr/bin/env python3
"""Writes the story's design tables from the script below: content/tables/dialog.json (the story),
content/tables/interaction.json (what the room's props say when tapped) and content/tables/dialog_localization.json
(every line's English text by its key).

A dialogue is the lines of one episode (group) and step. Each line names its speaker, the characters on stage and
their moods; a question line is followed by its options, and an option by the lines it leads to. Commands in braces
drive the stage: {prob_N} builds prop N in the room, {phone} rings, {phoneOk} answers, {phoneEnd} and {phoneExit}
hang up, {message} opens the messenger and {messageEnd} closes it, {image} and {imaEnd} show and hide a picture,
{bg} changes the background and {init} sends everyone off stage.

Run it from anywhere after changing the story; it rewrites the three tables whole.
"""

import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TABLES = ROOT / "content" / "tables"

# Main lines and interaction lines carry -100 here; any other value is the prop that the line comes before.
MAIN = -100


def L(talker, text, show=None, anim="Basic", pos=None, sb="Basic", kind="Basic", nickname="", bg="", close=0,
      pre=MAIN, options=None):
    """A line. Without `show` the dialogue's cast stands on stage, and the speaker's side holds the bubble."""
    return {"talker": talker, "text": text, "show": show, "anim": anim, "pos": pos, "sb": sb, "kind": kind,
            "nickname": nickname, "bg": bg, "close": close, "pre": pre, "options": options or []}


def N(text, **extra):
    """Narration."""
    return L("", text, show="None", anim="", pos="Left", kind="Narration", **extra)


def R(text, anim="Basic", **extra):
    return L("Ravelle", text, anim=anim, **extra)


def P(text, anim="Basic", **extra):
    return L("Pumble", text, anim=anim, **extra)


def O(text, anim="Basic", **extra):
    return L("Oskel", text, anim=anim, **extra)


def Msg(talker, text, pos, nickname="Mr. Oskel", bg=""):
    return L(talker, text, show="None", anim="", pos=pos, kind="Message", nickname=nickname, bg=bg)


def Staged(line, cast):
    """The line's stage: the cast in its slots (the first two on the left, the others on the right), the speaker in
    the mood of the line and the others as they are."""
    line = dict(line)
    if line["show"] is None:
        slots = cast + ["None"] * (4 - len(cast)) if len(cast) > 2 else [cast[0], "None", cast[-1], "None"]
        line["show"] = "_".join(slots)
        line["anim"] = "_".join(line["anim"] if name == line["talker"] else ("Basic" if name != "None" else "Basic")
                                for name in slots)
        if line["pos"] is None:
            side = slots.index(line["talker"]) if line["talker"] in slots else 2
            line["pos"] = "Left" if side <= 1 else "Right"
    if line["pos"] is None:
        line["pos"] = "Left" if line["talker"] == "Ravelle" else "Right"
    return line


DUO = ["Ravelle", "Pumble"]
TRIO = ["Ravelle", "Pumble", "Oskel"]


# The story: for each episode, its dialogues as (step, prop, lines). Prop -1 is the episode's opening, -2 the story
# of Oskel, 100 its end; a prop of the room is the dialogue after that prop is built; props from 50 are story jobs.
STORY = {
    1: [
        (1, -1, DUO, [
            N("{bg}Nobody had opened the house on Larkspur Lane for twenty years.", bg="Street"),
            N("Until one rainy morning, when a young woman came up the path with a key and a very curious pet."),
            R("{bg}Here we are, Pumble. Great-aunt Wilhelmina's house!", anim="Smile", bg="Episode1"),
            P("Pff... pff... Dust! So much dust!", anim="Shock"),
            R("It needs some love, that's all. A sweep, some paint, a sofa or two...", anim="Worry"),
            P("A sofa? For me?", anim="Surprised"),
            R("For us. But first things first.", anim="Wink"),
            R("Shall we clear this mess out of the way?", anim="Basic", options=[
                ("Roll up our sleeves!", [
                    R("That's the spirit! Pumble, grab the broom.", anim="Smile"),
                    P("{prob_0}Sweep, sweep, SWEEP!", anim="Smile")]),
                ("Only if there is tea after.", [
                    P("Tea AND biscuits.", anim="Content"),
                    R("{prob_0}Deal. Tea and biscuits when the floor shines.", anim="Wink")]),
            ]),
            R("Look at that floor! There really is a room under all that dust.", anim="Surprised"),
            P("A room with nothing in it.", anim="Sad"),
            R("Not for long. Every star we earn buys something for the house.", anim="Smile"),
            N("{init}And so the work on the old parlour began."),
        ]),
        (2, -2, TRIO, [
            O("Ahem! Excuse me, young lady. Is this Wilhelmina's house?", anim="Surprised", pos="Right"),
            R("It is! I'm Ravelle, her great-niece. And you are...?", anim="Surprised"),
            O("Oskel. I live across the lane. I was her friend for fifty years.", anim="Content"),
            O("She asked me to give you this, if you ever came.", anim="Basic"),
            R("{image}A photograph... it's this very room! Look at the fireplace, Pumble.", anim="Surprised", bg="OldPhoto"),
            P("And the clock! And a big pink sofa!", anim="Smile"),
            O("{imaEnd}Make it a home again, Ravelle. That is all she wanted.", anim="Smile"),
            O("And if you ever need a hand, an old man has plenty of time.", anim="Wink", sb="Bubble"),
        ]),
        (3, 1, DUO, [
            P("Bounce! Bounce! It's the softest thing in the whole world!", anim="Smile", sb="Emphasis"),
            R("Careful, you'll fall off!", anim="Worry"),
            P("Worth it.", anim="Content"),
        ]),
        (4, 50, DUO, [
            L("Oskel", "{phone}The old telephone in the hall starts to ring.", show="None", anim="", pos="Left", kind="Narration", nickname="Mr. Oskel"),
            O("Ravelle? It's Oskel. Are you there?", nickname="Mr. Oskel", anim="Basic", show="None"),
            R("Mr. Oskel! How did you get this number?", anim="Surprised"),
            O("It has been the same number for sixty years, my dear.", anim="Content", show="None"),
            O("I found Wilhelmina's old clock in my shed. Shall I bring it round?", anim="Basic", show="None"),
            R("Yes, please! It belongs by the window.", anim="Smile"),
            O("{phoneEnd}Splendid. I'll be there before tea.", anim="Smile", show="None"),
            P("He always comes before tea. I like him.", anim="Content"),
            L("Ravelle", "Not now, I'm covered in paint!", close=1, anim="Worry"),
            L("Pumble", "It stopped. It's ringing again!", close=1, anim="Surprised", pos="Right"),
            L("Ravelle", "Still painting... Pumble, you could answer it.", close=2, anim="Wink"),
            L("Pumble", "I don't have thumbs!", close=2, anim="Shock", pos="Right", sb="Emphasis"),
        ]),
        (5, 7, TRIO, [
            O("There. Tick, tock. Just as it was.", anim="Content"),
            R("It's perfect. Thank you, Mr. Oskel.", anim="Smile"),
            P("Does the bird come out?", anim="Surprised"),
            O("Every hour. Or whenever someone taps it.", anim="Wink"),
        ]),
        (6, 9, DUO, [
            R("The chimney must be blocked. Let me have a look...", anim="Worry", pre=9),
            P("It's dark in there. I'm not going in.", anim="Worry", pre=9),
            R("Ta-da! A fire of our own. The whole room feels warmer.", anim="Smile"),
            P("I'm going to sleep right here. For ever.", anim="Content"),
        ]),
        (7, 51, DUO, [
            R("Pumble, what do you think the painting should show?", anim="Basic", options=[
                ("The hills behind the house.", [
                    P("With a big sun. And me on top.", anim="Smile")]),
                ("A portrait of Pumble.", [
                    P("Finally, some respect.", anim="Blushing"),
                    R("I was joking!", anim="Wink")]),
                ("Nothing at all.", []),
            ]),
            R("Either way, the wall above the shelf needs something.", anim="Basic"),
        ]),
        (8, 100, TRIO, [
            N("{bg}By the end of the week the parlour was full of light again.", bg="Episode1"),
            O("Wilhelmina would have loved this, you know.", anim="Content"),
            R("Do you think so? It was all her things, really. We only dusted them off.", anim="Blushing"),
            O("Then you'll want to see the kitchen. I warn you: it is worse.", anim="Wink"),
            P("Worse than dust?", anim="Shock", sb="Emphasis"),
            O("Much worse. Jam.", anim="Basic"),
        ]),
    ],
    2: [
        (1, -1, DUO, [
            N("{bg}Behind the parlour, a door that would not open. Behind the door, the kitchen.", bg="Episode1"),
            P("It smells of very old jam.", anim="Worry"),
            R("Then let's open the windows, and everything else.", anim="Smile"),
            R("{prob_0}Out with the boxes, in with the sunshine!", anim="Wink"),
            N("{init}Ravelle and Pumble set to work on the kitchen."),
        ]),
        (2, -2, TRIO, [
            O("You found her cookbook! She never let anyone read it.", anim="Surprised"),
            R("There are notes in every margin. 'Too much sugar. Never too much sugar.'", anim="Smile"),
            O("That was her, all right.", anim="Content"),
        ]),
        (3, 50, DUO, [
            Msg("Oskel", "{message}Good morning! Is the stove working yet?", "Left"),
            Msg("Ravelle", "Almost. Pumble is supervising.", "Right"),
            Msg("Oskel", "{image}Then you'll need this. Her famous plum cake.", "Left", bg="PlumCake"),
            Msg("Ravelle", "You had the recipe all along?!", "Right"),
            Msg("Oskel", "She made me promise to give it to whoever fixed the stove.", "Left"),
            L("Ravelle", "Shall I bake it today?", show="None", anim="", kind="Message", nickname="Mr. Oskel",
              options=[
                  ("Yes, right now!", [Msg("Ravelle", "Coming right up. Bring your appetite!", "Right")]),
                  ("Let me fix the oven first.", [Msg("Ravelle", "Tomorrow, once the oven stops smoking.", "Right")]),
              ]),
            Msg("Oskel", "{messageEnd}Splendid. I'll bring the cream.", "Left"),
            P("Did somebody say cream?", anim="Surprised", sb="Emphasis"),
        ]),
        (4, 1, DUO, [
            R("Listen to it purr. She's a fine old stove.", anim="Smile"),
            P("I smell cake already. I don't, but I will.", anim="Content"),
        ]),
        (5, 100, TRIO, [
            N("The kitchen smelled of plum cake for three days."),
            O("You know, Wilhelmina's garden was the talk of the lane.", anim="Basic"),
            R("The garden? I thought that was just a jungle.", anim="Surprised"),
            O("It is. That is what makes it fun.", anim="Wink"),
        ]),
    ],
    3: [
        (1, -1, DUO, [
            N("{bg}Chapter two: the garden.", bg="Garden"),
            R("{bg}Brambles. Brambles everywhere.", anim="Worry", bg="Episode1"),
            P("I'll find the way in. I'm small.", anim="Smile"),
            R("{prob_0}All right, little explorer. Let's clear a path.", anim="Smile"),
            N("{init}Under the brambles, old stones waited in the sun."),
        ]),
        (2, -2, TRIO, [
            O("I planted that tree with Wilhelmina the year we met.", anim="Content"),
            R("It's the tallest in the lane now.", anim="Smile"),
            O("And still crooked. She said it had character.", anim="Content"),
        ]),
        (3, 50, DUO, [
            L("Oskel", "{phone}The phone rings in Ravelle's pocket.", show="None", anim="", pos="Left", kind="Narration", nickname="Mr. Oskel"),
            O("{phoneOk}It's me again. I have news about the fountain.", anim="Basic", show="None"),
            R("Good news, I hope?", anim="Worry"),
            O("The old pipes are in my shed. Every last one. I kept them.", anim="Smile", show="None"),
            O("{phoneExit}I'll bring them round after lunch. Goodbye!", anim="Smile", show="None"),
        ]),
        (4, 2, DUO, [
            P("It works! It sprays! It sprayed me!", anim="Shock", sb="Emphasis"),
            R("That's how you know a fountain works.", anim="Wink"),
        ]),
        (5, 51, TRIO, [
            O("Ravelle, may I ask you something?", anim="Basic"),
            O("Would you keep the garden open on Sundays, as she did? The whole lane came.", anim="Basic", options=[
                ("Of course. Everyone is welcome.", [
                    O("Then Sundays will be full of children again.", anim="Content")]),
                ("Only if you bring the cream.", [
                    O("Every Sunday. You have my word.", anim="Smile")]),
            ]),
            P("I'll be in charge of the pond.", anim="Smile"),
        ]),
        (6, 100, TRIO, [
            N("{bg}On the first Sunday, the whole lane came.", bg="Episode1"),
            O("She would be very proud of you.", anim="Content"),
            R("Of us. You, me and Pumble.", anim="Smile"),
            P("Mostly me.", anim="Wink"),
            N("{init}And the house on Larkspur Lane was a home again."),
        ]),
    ],
}

# What the props say when their part is tapped: (episode, prop, lines). The step is the prop's number.
INTERACTIONS = [
    (1, 10, DUO, [
        R("Great-aunt Wilhelmina painted this, the summer she moved in.", anim="Smile"),
        P("The sun looks like a biscuit.", anim="Content"),
    ]),
]


class Writer:
    def __init__(self, first_id):
        self.rows = []
        self.texts = []
        self.next_id = first_id

    def Key(self, text):
        key = len(self.texts) + 1 + KEY_BASE[0]
        self.texts.append({"id": key, "key": str(key), "en": text, "kr": "", "ja": "", "de": ""})
        return key

    def Row(self, group, step, prop, line, q_parent=0, a_parent=0):
        row_id = self.next_id
        self.next_id += 1
        row = {"id": row_id, "group_id": group, "step": step, "key": self.Key(line["text"]), "text": "",
               "talker_name": line["talker"], "nickname": line["nickname"], "show_charcter_name": line["show"],
               "pos": line["pos"], "q_parent_id": q_parent, "a_parent_id": a_parent, "sb_type": line["sb"],
               "prob_id": prop, "background": line["bg"], "cha_anim": line["anim"],
               "close_phone_desc": line["close"], "dialog_type": line["kind"], "pre_prob_id": line["pre"]}
        self.rows.append(row)
        return row

    def Dialogue(self, group, step, prop, lines, cast):
        for line in lines:
            question = self.Row(group, step, prop, Staged(line, cast))
            for text, answers in line["options"]:
                option = self.Row(group, step, prop, {**Staged(line, cast), "text": text, "options": []},
                                  q_parent=question["id"])
                for answer in answers:
                    self.Row(group, step, prop, Staged(answer, cast), a_parent=option["id"])


KEY_BASE = [0]


def Write(name, rows):
    text = "[\n" + ",\n".join("  " + json.dumps(row, ensure_ascii=False) for row in rows) + "\n]\n"
    (TABLES / f"{name}.json").write_text(text)


def main():
    story = Writer(1001)
    for group, dialogues in STORY.items():
        story.next_id = group * 1000 + 1
        for step, prop, cast, lines in dialogues:
            story.Dialogue(group, step, prop, lines, cast)
    KEY_BASE[0] = 5000
    props = Writer(50001)
    for group, prop, cast, lines in INTERACTIONS:
        props.Dialogue(group, prop, prop, lines, cast)
    Write("dialog", story.rows)
    Write("interaction", props.rows)
    Write("dialog_localization", story.texts + props.texts)


if __name__ == "__main__":
    main()
