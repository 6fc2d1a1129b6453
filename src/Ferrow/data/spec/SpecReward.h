#pragma once

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/SpecRowJson.h"

/// One row of the design data's reward table, and of the reward lists inside the login reply. The rows of one group,
/// in table order, make one reward: a single row is that item and count, several are shown as a reward box.
struct SpecReward {
  int id = 0;
  int group_id = 0;
  /// An `ItemType` value.
  int item_id = 0;
  /// Seconds for the unlimited-time items, a count for the others.
  int reward_count = 0;
  /// The look of the box that holds the group in ranking reward lists.
  int grade = 0;
  /// 1 for a reward of the paid season-pass track.
  int isPass = 0;

  ItemType Item() const { return static_cast<ItemType>(item_id); }

  DESCRIBE_SPEC_ROW(SpecReward, id, group_id, item_id, reward_count, grade, isPass)
};
