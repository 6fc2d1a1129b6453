#pragma once

#include <optional>

#include "Ferrow/common/utils/Period.h"
#include "Ferrow/common/utils/Version.h"
#include "Ferrow/data/spec/SpecRowJson.h"

/// One step of a collecting event: the block-collect event, the cookie event (group 3) or, as built at run time, the
/// balloon event.
struct SpecCollection {
  int id = 0;
  int group_id = 0;
  /// The count for the step: its own count in the block-collect event, a running total in the cookie event.
  int goal_value = 0;
  /// The item that the block-collect event collects; it picks the item's picture.
  SpecText mission_item;
  int reward_group_id = 0;

  DESCRIBE_SPEC_ROW(SpecCollection, id, group_id, goal_value, mission_item, reward_group_id)
};

/// One block-collect event of the calendar. Rows are tried by ascending priority; the first running one is current.
struct SpecCollectionEvent {
  /// The event's kind, which is also its step group in "collection". Group 3 is the cookie event's and no kind.
  DESCRIBED_NESTED_ENUM(Type, Tulip = 1, Boomerang = 2, PetalWhite = 4, PetalRed = 5)

  int id = 0;
  int collection_group_id = 0;
  int priority = 0;
  int start_weekday = 0;
  int end_weekday = 0;
  /// Month-day texts such as "04-01"; a row with neither usable runs on every date.
  SpecText start_day;
  SpecText end_day;
  /// The lowest app version that runs the row, such as "1.2.3".
  SpecText version;
  /// Not 0 for the running-event search; exactly 1 for the lobby's event timer.
  int is_on = 0;

  DESCRIBE_SPEC_ROW(SpecCollectionEvent, id, collection_group_id, priority, start_weekday, end_weekday, start_day,
                    end_day, version, is_on)

  /// "version", read once. A row without one is version 0.0.0.
  const Modules::Version& Version() const;
  /// Whether the running app is at or above the row's version.
  bool IsValidVersion() const;
  /// Whether today on Pacific time lies in the row's date window. A row with neither date usable runs on every date;
  /// one with only one of them usable never runs.
  bool IsValidPeriod() const;

  // Worked out on first use; a refreshed table brings new rows.
  mutable std::optional<Modules::Version> versionTmp;
  mutable std::optional<Modules::Period> period;
};

/// One cookie (group 3) or balloon (group 6) event of the calendar.
struct SpecCollectionMiscEvent {
  int id = 0;
  int collection_group_id = 0;
  int priority = 0;
  /// Gains inside one pair of brackets, such as "[1,2,3]": by level difficulty for the cookie event, by the number of
  /// tries for the balloon event.
  SpecText reward_value_info;
  int start_weekday = 0;
  int end_weekday = 0;
  /// 1: the event may run; progress saved for a row that is off is discarded.
  int is_active = 0;

  DESCRIBE_SPEC_ROW(SpecCollectionMiscEvent, id, collection_group_id, priority, reward_value_info, start_weekday,
                    end_weekday, is_active)
};

/// The three steps of one balloon event, as running totals with their rewards.
struct SpecCollectionBalloonEventSet {
  int id = 0;
  SpecText set;
  int goal_count_1 = 0;
  int reward_group_id_1 = 0;
  int goal_count_2 = 0;
  int reward_group_id_2 = 0;
  int goal_count_3 = 0;
  int reward_group_id_3 = 0;

  DESCRIBE_SPEC_ROW(SpecCollectionBalloonEventSet, id, set, goal_count_1, reward_group_id_1, goal_count_2,
                    reward_group_id_2, goal_count_3, reward_group_id_3)
};

/// One step of the running block-collect event as the screens show it. The "collect_reward" table has the same form.
struct SpecCollectData {
  /// From 1.
  int id = 0;
  int max_value = 0;
  int mission_item = 0;
  /// An `ItemType`, or `RewardBox` when the step's reward group has several rows.
  int reward_item = 0;
  /// The amount, or the reward group for a reward box.
  int reward_count = 0;

  DESCRIBE_SPEC_ROW(SpecCollectData, id, max_value, mission_item, reward_item, reward_count)
};

/// A collect-event calendar row that no table holds: the look-up that would give one always gives nothing.
struct SpecCollectInfo {
  int id = 0;
  int start_weekday = 0;
  int end_weekday = 0;
  int collect_reward_id = 0;
  SpecText desc;

  DESCRIBE_SPEC_ROW(SpecCollectInfo, id, start_weekday, end_weekday, collect_reward_id, desc)
};

/// One photo of a photo album, made of pieces that the player draws with tickets.
struct SpecCollectAlbum {
  /// Photos are unlocked in this order.
  int id = 0;
  /// A row that leaves it out belongs to the first album.
  int album = 1;
  int max_piece_count = 0;
  /// Term of the photo's title.
  SpecText title_name;
  int reward_group_id = 0;
  /// An `ItemType` of a ticket that is spent first for this photo; 0 for the ordinary album ticket only.
  int exclusive_ticket_id = 0;
  /// Comma-separated integer weights, one per piece.
  SpecText probability;

  DESCRIBE_SPEC_ROW(SpecCollectAlbum, id, album, max_piece_count, title_name, reward_group_id, exclusive_ticket_id,
                    probability)
};
