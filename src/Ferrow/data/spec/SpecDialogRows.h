#pragma once

#include "Ferrow/data/spec/SpecRowEnums.h"
#include "Ferrow/data/spec/SpecRowJson.h"

/// One line of a dialogue: the story ("dialog"), a room interaction ("interaction") or a photo-album scene
/// ("album_story"). A dialogue is the rows of one group and step, played in table order; a question line is followed by
/// its choice rows, and each choice by its reply lines. The texts that name characters, sides, bubbles and expressions
/// hold member names of the dialogue player's enumerations.
struct SpecDialogData {
  int id = 0;
  /// The episode, or the album for "album_story".
  int group_id = 0;
  int step = 0;
  /// When not 0, the id of the text in the dialogue text tables that replaces `text` in the player's language.
  int key = 0;
  /// May hold inline markup.
  SpecText text;
  SpecText talker_name;
  SpecText nickname;
  /// Character names joined by underscores; a name containing "None" leaves its place empty.
  SpecText show_charcter_name;
  SpecText pos;
  /// On a choice row, the id of the question it answers.
  int q_parent_id = 0;
  /// On a reply line, the id of the choice it follows.
  int a_parent_id = 0;
  SpecText sb_type;
  int prob_id = 0;
  SpecText background;
  /// One expression per character shown, joined by underscores.
  SpecText cha_anim;
  /// Not 0 on the lines shown when a phone dialogue closes, grouped by equal values.
  int close_phone_desc = 0;
  SpecText dialog_type;
  /// The prop before whose building the dialogue plays; -100 for the one that follows the building of `prob_id`.
  int pre_prob_id = 0;

  DESCRIBE_SPEC_ROW(SpecDialogData, id, group_id, step, key, text, talker_name, nickname, show_charcter_name, pos,
                    q_parent_id, a_parent_id, sb_type, prob_id, background, cha_anim, close_phone_desc, dialog_type,
                    pre_prob_id)

  // The texts read as members, by exact name or by number, at every call. A text that names no member gives the
  // first member, with a warning.
  DialogCharPos posType() const;
  SpeechType sbType() const;
  DialogType dialogType() const;
  AnimationType chaAnim() const;
};

/// One text in four languages. In "localization" the key is a text key; in the dialogue text tables it is the
/// decimal id of the dialogue text.
struct SpecLocalizingData {
  int id = 0;
  SpecText key;
  SpecText en;
  SpecText kr;
  SpecText ja;
  SpecText de;

  DESCRIBE_SPEC_ROW(SpecLocalizingData, id, key, en, kr, ja, de)
};

/// A reward of a photo-album dialogue. Nothing reads these.
struct SpecAlbumStoryReward {
  int id = 0;
  int album_story_id = 0;
  int reward = 0;
  int count = 0;
  int game = 0;
  SpecText desc;

  DESCRIBE_SPEC_ROW(SpecAlbumStoryReward, id, album_story_id, reward, count, game, desc)
};
