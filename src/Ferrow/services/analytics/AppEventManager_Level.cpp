// What level play and the competitions report.

#include <fmt/format.h>
#include <cmath>

#include <numeric>

#include "Ferrow/common/utils/EnumConverter.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/analytics/AppEventPlayerFacts.h"
#include "Platform/core/Clock.h"

namespace {

/// Minutes to the nearest whole one, an exact half going to the even neighbour.
float RoundMinutes(float minutes) { return std::nearbyint(minutes); }

// The five counts are added as ints and only the total becomes a float, so {1, 0, 2, 0, 3} reports
// 6.
float Sum(const std::array<int, 5>& counts) {
  return static_cast<float>(std::accumulate(counts.begin(), counts.end(), 0));
}

/// The level's own streak replaces the common "winning" when it has one.
void SetWinning(AppEventParams& params, const AppEventLevelFacts& level) {
  // A streak of 3 writes "3"; at 0 the key is not touched, so whatever the map already holds for
  // "winning" goes out. This must therefore run after the map has its common entries.
  if (level.originSuccessCount > 0) params["winning"] = std::to_string(level.originSuccessCount);
}

void SetStartState(AppEventValues& values, const AppEventLevelFacts& level) {
  values["init_move"] = static_cast<float>(level.init_move);
  values["init_ccc"] = static_cast<float>(level.init_ccc);
  values["init_ccw"] = static_cast<float>(level.init_ccw);
}

// Without withMoves the left_move key is absent from the event, which is different from reporting
// 0 moves.
void SetLeft(AppEventValues& values, const AppEventLevelFacts& level, bool withMoves) {
  if (withMoves) values["left_move"] = static_cast<float>(level.moveCount);
  // This is the same total that SetLevelEnd tests for its result, so in a level's end "clear"
  // comes with a left_ccc of 0 or less.
  values["left_ccc"] = static_cast<float>(level.TotalRemainMissionCount());
  values["left_ccw"] = static_cast<float>(level.remainMissionCost);
}

void SetConditions(AppEventValues& values, const AppEventLevelFacts& level) {
  // Goals count from 0 and keys from 1, so goal 0 fills "condition1_count" and goal 3 fills
  // "condition4_count". All four keys are written for every level, whatever goals it has.
  for (int goal = 0; goal < 4; ++goal)
    values[fmt::format("condition{}_count", goal + 1)] = static_cast<float>(level.RemainMissionCount(goal));
}

/// The league's round on a league level, 0 on any other.
void SetRound(AppEventValues& values, const AppEventLevelFacts& level) {
  // The round comes from the player's facts and not from the level, so it is the league level at
  // the moment of sending. Before the save is loaded it is 0 on a league level too.
  values["round"] = level.IsLeagueLevel() ? static_cast<float>(AppEventPlayerFacts::Current().leagueLevel) : 0.f;
}

/// The pre-booster counts run together, so 1, 0 and 2 read "102".
std::string StageBooster(const AppEventLevelFacts& level) {
  // The commas are erased from a copy, so the level's own text keeps its separators for other
  // readers.
  std::string text = level.preboosterText;
  std::erase(text, ',');
  return text;
}

/// The keys of a level's end, shared by the end of a league round.
void SetLevelEnd(AppEventParams& params, AppEventValues& values, const AppEventLevelFacts& level) {
  SetWinning(params, level);
  values["try_count"] = static_cast<float>(AppEventPlayerFacts::Current().levelTryCount);
  // The goals are tested before the moves, so a level finished with its very last move is "clear"
  // and not "fail". With goals left, 3 remaining moves give "exit" and 0 give "fail".
  params["result"] = level.TotalRemainMissionCount() <= 0 ? "clear" : level.moveCount > 0 ? "exit" : "fail";
  // The cast to an integer drops the fraction, so 95.8 seconds report 95. The start time has to be
  // in UTC as well, or the difference would be off by the player's time zone.
  values["play_time"] =
      static_cast<float>(static_cast<std::int64_t>((Clock::UtcNow() - level.gameStartTime).TotalSeconds()));
  values["continue_count"] = static_cast<float>(level.continueCount);
  params["stage_booster"] = StageBooster(level);
  values["state_gift_step"] = static_cast<float>(level.activedPumbleGift);
  SetStartState(values, level);
  SetLeft(values, level, true);
  // Slots 0 to 3 become "ingame1_item_use" to "ingame4_item_use", so boosterUseCounts needs at
  // least four entries. An unused slot still reports its 0.
  for (int booster = 0; booster < 4; ++booster)
    values[fmt::format("ingame{}_item_use", booster + 1)] = static_cast<float>(level.boosterUseCounts[booster]);
  SetConditions(values, level);
  // Each of the three keys carries one total over its five counters; the split by kind is not
  // reported.
  values["user_create_special_block"] = Sum(level.userCreatedSpecials);
  values["auto_create_special_block"] = Sum(level.autoCreatedSpecials);
  values["total_use_special_block"] = Sum(level.usedSpecials);
}

/// "league" and "talentshow"; other kinds report no type.
void SetCompetitionType(AppEventParams& params, PlayerEvent::EventType kind) {
  if (kind == PlayerEvent::EventType::League) params["type"] = "league";
  if (kind == PlayerEvent::EventType::TalentShow) params["type"] = "talentshow";
}

}  // namespace

// The one event in this group sent with AppEventType::All; the level and competition events below
// go out as Tamblin. It takes no level facts, so SetWinning has no part in it.
void AppEventManager::SendAppEventLevelStart(StartLevelRute start_rout) {
  Draft event;
  // The enumerator's name is the reported text, so renaming a member of StartLevelRute changes
  // what the service receives.
  event.params["route"] = std::string(EnumName(start_rout));
  SendAppEvent("LEVEL_START", event.params, event.values, AppEventType::All);
}

// Start state, remaining state and goals are all read from the facts passed in, so the caller
// decides whether they describe the board before or after the move.
void AppEventManager::SendAppEventBlockMoved(const AppEventLevelFacts& level, const std::string& blockType1,
                                             const std::string& blockType2) {
  Draft event;
  SetWinning(event.params, level);
  SetStartState(event.values, level);
  SetLeft(event.values, level, true);
  event.values["special_block_count"] = static_cast<float>(level.specialBlockCount);
  event.params["block_type_1"] = blockType1;
  event.params["block_type_2"] = blockType2;
  SetConditions(event.values, level);
  SetRound(event.values, level);
  SendAppEvent("BLOCK_MOVED", event.params, event.values, AppEventType::Tamblin);
}

void AppEventManager::SendAppEventBlockMixed(const AppEventLevelFacts& level) {
  Draft event;
  SetWinning(event.params, level);
  SetRound(event.values, level);
  SendAppEvent("BLOCK_MIXED", event.params, event.values, AppEventType::Tamblin);
}

// A tap on a booster reports only its type and the round. The state of the level goes with
// SendAppEventIngameItemUse, once the booster is really used.
void AppEventManager::SendAppEventIngameItemClick(const AppEventLevelFacts& level,
                                                  Pebblegrid::BoosterType boosterType) {
  Draft event;
  SetWinning(event.params, level);
  event.params["type"] = std::string(EnumName(boosterType));
  SetRound(event.values, level);
  SendAppEvent("INGAME_ITEM_CLICK", event.params, event.values, AppEventType::Tamblin);
}

void AppEventManager::SendAppEventIngameItemUse(const AppEventLevelFacts& level, Pebblegrid::BoosterType boosterType) {
  Draft event;
  SetWinning(event.params, level);
  event.params["type"] = std::string(EnumName(boosterType));
  event.values["continue_count"] = static_cast<float>(level.continueCount);
  event.params["stage_booster"] = StageBooster(level);
  event.values["state_gift_step"] = static_cast<float>(level.activedPumbleGift);
  SetLeft(event.values, level, true);
  SetConditions(event.values, level);
  SetRound(event.values, level);
  // The booster is translated to its item kind because the player's stock is keyed by ItemType; an
  // item the player has no entry for counts as 0. The stock is read during this call, so it
  // includes the used booster only if the caller has not yet deducted it.
  event.values["property"] =
      static_cast<float>(AppEventPlayerFacts::Current().ItemCount(EnumConverter::ToItemType(boosterType)));
  // One call stands for one booster, so the amount is fixed.
  event.values["amount"] = 1;
  event.params["at"] = "Ingame";
  event.params["at_detail"] = "Ingame";
  SendAppEvent("INGAME_ITEM_USED", event.params, event.values, AppEventType::Tamblin);
}

void AppEventManager::SendAppEventAddMove(const AppEventLevelFacts& level) {
  Draft event;
  SetWinning(event.params, level);
  event.values["try_count"] = static_cast<float>(AppEventPlayerFacts::Current().levelTryCount);
  event.values["continue_count"] = static_cast<float>(level.continueCount);
  event.params["stage_booster"] = StageBooster(level);
  event.values["stage_gift_step"] = static_cast<float>(level.activedPumbleGift);
  // Passing false leaves left_move out of this event, while the goal counts still go.
  SetLeft(event.values, level, false);
  SetConditions(event.values, level);
  SetRound(event.values, level);
  SendAppEvent("MOVE_ADD_USED", event.params, event.values, AppEventType::Tamblin);
}

// Carries no round; a league level that needs one is reported through SendLeagueRoundEnd, which
// sends the same keys and more.
void AppEventManager::SendAppEventLevelEnd(const AppEventLevelFacts& level) {
  Draft event;
  SetLevelEnd(event.params, event.values, level);
  SendAppEvent("LEVEL_END", event.params, event.values, AppEventType::Tamblin);
}

void AppEventManager::SendLeagueRoundStart(int group_id, float remainMinute, int score, int rank) {
  Draft event;
  event.values["match_group"] = static_cast<float>(group_id);
  // Halves go to the even side under the default rounding mode: 12.5 minutes report 12 and 13.5
  // report 14.
  event.values["time"] = RoundMinutes(remainMinute);
  event.values["tiara_amount"] = static_cast<float>(score);
  event.values["ranking"] = static_cast<float>(rank);
  // There is no level here to ask whether it is a league level, so the round is set directly and
  // not through SetRound.
  event.values["round"] = static_cast<float>(AppEventPlayerFacts::Current().leagueLevel);
  SendAppEvent("ROUND_START", event.params, event.values, AppEventType::Tamblin);
}

void AppEventManager::SendLeagueRoundEnd(const AppEventLevelFacts& level, int group_id, float remainMinute, int score,
                                         int rank) {
  Draft event;
  // The level's keys and the league keys below do not overlap, so neither set overwrites the
  // other. A key added to SetLevelEnd also appears in this event and must not reuse a name from
  // below.
  SetLevelEnd(event.params, event.values, level);
  event.values["match_group"] = static_cast<float>(group_id);
  event.values["time"] = RoundMinutes(remainMinute);
  event.values["tiara_amount"] = static_cast<float>(score);
  event.values["ranking"] = static_cast<float>(rank);
  event.values["round"] = static_cast<float>(AppEventPlayerFacts::Current().leagueLevel);
  // Floats hold whole numbers exactly up to 16,777,216, which bounds the ids that arrive
  // unchanged.
  event.values["level_id"] = static_cast<float>(level.levelId);
  SendAppEvent("ROUND_END", event.params, event.values, AppEventType::Tamblin);
}

void AppEventManager::SendLeagueMatch(int group_id) {
  Draft event;
  event.values["match_group"] = static_cast<float>(group_id);
  SendAppEvent("LEAGUE_MATCH", event.params, event.values, AppEventType::Tamblin);
}

void AppEventManager::SendTalentShowMatch(int group_id) {
  Draft event;
  event.values["match_group"] = static_cast<float>(group_id);
  SendAppEvent("TALENT_SHOW_MATCH", event.params, event.values, AppEventType::Tamblin);
}

// Reports the same standing as SendLeagueRoundStart, but for either competition: "type" tells them
// apart and the score goes under the neutral key "currency_amount". There is no round.
void AppEventManager::SendCompetitionInfo(PlayerEvent::EventType eventType, int group_id, float remainMinute, int score,
                                          int rank) {
  Draft event;
  SetCompetitionType(event.params, eventType);
  event.values["match_group"] = static_cast<float>(group_id);
  event.values["time"] = RoundMinutes(remainMinute);
  event.values["currency_amount"] = static_cast<float>(score);
  event.values["ranking"] = static_cast<float>(rank);
  SendAppEvent("COMPETITION_INFO", event.params, event.values, AppEventType::Tamblin);
}

// Same keys as SendCompetitionInfo except for "time", since no remaining time is passed once the
// competition is over.
void AppEventManager::SendCompetitionEnd(PlayerEvent::EventType eventType, int group_id, int score, int rank) {
  Draft event;
  SetCompetitionType(event.params, eventType);
  event.values["match_group"] = static_cast<float>(group_id);
  event.values["currency_amount"] = static_cast<float>(score);
  event.values["ranking"] = static_cast<float>(rank);
  SendAppEvent("COMPETITION_END", event.params, event.values, AppEventType::Tamblin);
}
