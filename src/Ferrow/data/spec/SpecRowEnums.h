#pragma once

#include "Platform/core/Describe.h"

// The members that text fields of the dialogue and job rows name, by exact name or by number.

/// The side of the screen on which the speaking character stands.
enum class DialogCharPos { Left = 0, Right = 1 };
DESCRIBE_ENUM(DialogCharPos, Left, Right)

/// The look of a speech bubble.
enum class SpeechType { Basic = 0, Emphasis = 1, Bubble = 2 };
DESCRIBE_ENUM(SpeechType, Basic, Emphasis, Bubble)

/// How a dialogue is framed: spoken, on the phone, as messages or narrated.
enum class DialogType { Basic = 0, Phone = 1, Message = 2, Narration = 3 };
DESCRIBE_ENUM(DialogType, Basic, Phone, Message, Narration)

/// A character's expression while a line is shown.
enum class AnimationType {
  Basic = 0,
  Surprised = 1,
  Sad = 2,
  Angry = 3,
  Smile = 4,
  Absurd = 5,
  Consider = 6,
  Worry = 7,
  Wink = 8,
  Blank = 9,
  Facepalm = 10,
  Embarassed = 11,
  Shock = 12,
  Content = 13,
  Moved = 14,
  Scared = 15,
  Sus = 16,
  Walk = 17,
  Thinking = 18,
  Annoyed = 19,
  Confused = 20,
  Flustered = 21,
  Blushing = 22,
  Panic = 23,
};
DESCRIBE_ENUM(AnimationType, Basic, Surprised, Sad, Angry, Smile, Absurd, Consider, Worry, Wink, Blank, Facepalm,
              Embarassed, Shock, Content, Moved, Scared, Sus, Walk, Thinking, Annoyed, Confused, Flustered, Blushing,
              Panic)

/// Whether a job builds a prop of the room or plays a story step.
enum class EpisodeJobType { Room = 0, Dialog = 1 };
DESCRIBE_ENUM(EpisodeJobType, Room, Dialog)
