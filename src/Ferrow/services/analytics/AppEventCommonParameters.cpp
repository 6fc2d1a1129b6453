/*
 * Fills an event's text and number tables from the player's current facts and the stored analytics
 * history. `AddAllCommonParameter` walks every member of both enums and hands each to `SetParam`
 * or `SetValue`, which pick the value and write it under the key from `KeyOf`. The member names
 * thus decide the keys, so renaming a member changes what is reported.
 */
#include "Ferrow/services/analytics/AppEventCommonParameters.h"

#include <cctype>
#include <string>

#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/analytics/AppEventPlayerFacts.h"

namespace {

// Lists the members from the enum's own description, so a new member joins every event without a
// second list to maintain.
template <class Enum>
std::vector<Enum> AllMembers() {
  std::vector<Enum> members;
  for (const auto& member : kEnumMembers<Enum>) members.push_back(member.value);
  return members;
}

}  // namespace

std::string AppEventCommonParameters::KeyOf(std::string_view memberName) {
  // The names are ASCII, so lower-casing them is the same in every culture.
  std::string key(memberName);
  // The cast to unsigned char matters because `tolower` is undefined for negative values other
  // than EOF. `BADGE_RANK` becomes "badge_rank".
  for (char& letter : key) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return key;
}

// The sign tells the two cases apart: 3 clears give 3 whatever the tries, no clears and 2 tries
// give -2, and neither gives 0.
int AppEventCommonParameters::Winning(int levelSuccessCount, int levelTryCount) {
  if (levelSuccessCount > 0) return levelSuccessCount;
  if (levelTryCount > 0) return -levelTryCount;
  return 0;
}

// The member lists are built on the first call and reused for later events.
void AppEventCommonParameters::AddAllCommonParameter(AppEventParams& dicParam, AppEventValues& dicValue) {
  if (!*AllParams) *AllParams = AllMembers<AppEvent_ParamType>();
  if (!*AllValues) *AllValues = AllMembers<AppEvent_ValueType>();
  SetCommonParamList(dicParam, &**AllParams);
  SetCommonValueList(dicValue, &**AllValues);
}

void AppEventCommonParameters::SetCommonParamList(AppEventParams& dicParam,
                                                  const std::vector<AppEvent_ParamType>* paramList) {
  if (!paramList) return;
  for (const AppEvent_ParamType paramType : *paramList) SetParam(dicParam, paramType);
}

void AppEventCommonParameters::SetCommonValueList(AppEventValues& dicValue,
                                                  const std::vector<AppEvent_ValueType>* valueList) {
  if (!valueList) return;
  for (const AppEvent_ValueType valueType : *valueList) SetValue(dicValue, valueType);
}

void AppEventCommonParameters::SetParam(AppEventParams& dicParam, AppEvent_ParamType paramType) {
  if (paramType != AppEvent_ParamType::WINNING) return;
  const AppEventPlayerFacts player = AppEventPlayerFacts::Current();
  dicParam[KeyOf(EnumName(paramType))] = std::to_string(Winning(player.levelSuccessCount, player.levelTryCount));
}

void AppEventCommonParameters::SetValue(AppEventValues& dicValue, AppEvent_ValueType valueType) {
  using enum AppEvent_ValueType;
  // Leaves before anything is written. Otherwise the number table would get a "winning" entry of 0
  // beside the text parameter of that name.
  if (valueType == WINNING) return;
  const AppEventPlayerFacts player = AppEventPlayerFacts::Current();
  const AppEventUserData& history = AppEventDataManager::Data();
  // Works in double so that counts, amounts and ids share one return type; the result is narrowed
  // to float when stored. A member added to the enum needs a case here, or it is reported as 0.
  const auto value = [&]() -> double {
    switch (valueType) {
      case USER_ID: return player.userId;
      case USER_RANKING:
      case USER_RANKING_WORLD: return player.myRankIdx;
      case PAY_COUNT: return history.pay_count;
      case PAY_AMOUNT: return history.pay_amount;
      case TOTAL_PLAY_TIME: return history.total_play_time;
      case DAILY_VISIT_COUNT: return history.daily_visit_count;
      case SINCE_JOIN_DATE: return AppEventDataManager::GetSinceJoinDate();
      case TOTAL_SESSION_COUNT: return history.total_session_count;
      case USER_LEVEL: return player.level;
      // Sent as a flag, not as the time left: 1 while any unlimited seconds remain, else 0.
      case STATE_HEART_INFINITY: return player.remainUnlimitedLifeSecond > 0 ? 1 : 0;
      case BEST_EPISODE: return player.currentEpisode;
      case CURRENT_HARD_CURRENCY: return player.coin;
      case USER_STAR_AMOUNT: return player.star;
      case USER_HEART_AMOUNT: return player.life;
      case USER_HAMMER_AMOUNT: return static_cast<double>(player.ItemCount(ItemType::BoosterHammer));
      case USER_DART_AMOUNT: return static_cast<double>(player.ItemCount(ItemType::BoosterHBomb));
      case USER_ROLLER_AMOUNT: return static_cast<double>(player.ItemCount(ItemType::BoosterVBomb));
      case USER_SHUFFLE_AMOUNT: return static_cast<double>(player.ItemCount(ItemType::BoosterShuffle));
      case USER_ROCKET_AMOUNT: return static_cast<double>(player.ItemCount(ItemType::PreBoosterHBomb));
      case USER_TNT_AMOUNT: return static_cast<double>(player.ItemCount(ItemType::PreBoosterSimpleBomb));
      case USER_WILD_AMOUNT: return static_cast<double>(player.ItemCount(ItemType::PreBoosterRainbow));
      case USER_PAY_TIER: return player.userPuTier;
      case GUILD_ID: return player.guildId;
      case USER_TOKEN_AMOUNT: return static_cast<double>(player.ItemCount(ItemType::photo_album_ticket));
      // A player without a group ranking is reported as 0.
      case BADGE_RANK: return player.winningGroupRanking.value_or(0);
      case WINNING: break;
    }
    return 0;
  }();
  dicValue[KeyOf(EnumName(valueType))] = static_cast<float>(value);
}
