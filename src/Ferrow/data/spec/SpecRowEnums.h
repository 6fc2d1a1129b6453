#pragma once

#include "Platform/core/Describe.h"

// The members that text fields of the dialogue and job rows name, by exact name or by number.

/// The side of the screen on which the speaking character stands.
DESCRIBED_ENUM(DialogCharPos, Left = 0, Right = 1)

/// The look of a speech bubble.
DESCRIBED_ENUM(SpeechType, Basic = 0, Emphasis = 1, Bubble = 2)

/// How a dialogue is framed: spoken, on the phone, as messages or narrated.
DESCRIBED_ENUM(DialogType, Basic = 0, Phone = 1, Message = 2, Narration = 3)

/// A character's expression while a line is shown.
DESCRIBED_ENUM(AnimationType, Basic = 0, Surprised = 1, Sad = 2, Angry = 3, Smile = 4, Absurd = 5, Consider = 6,
               Worry = 7, Wink = 8, Blank = 9, Facepalm = 10, Embarassed = 11, Shock = 12, Content = 13, Moved = 14,
               Scared = 15, Sus = 16, Walk = 17, Thinking = 18, Annoyed = 19, Confused = 20, Flustered = 21,
               Blushing = 22, Panic = 23)

/// Whether a job builds a prop of the room or plays a story step.
DESCRIBED_ENUM(EpisodeJobType, Room = 0, Dialog = 1)
