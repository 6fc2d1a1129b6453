#pragma once

#include <optional>
#include <span>
#include <vector>

#include "Ferrow/services/analytics/AppEventRecord.h"
#include "Platform/Prelude.h"
#include "Platform/core/Describe.h"
#include "Platform/core/ProcessState.h"

/// The common text parameters of every event.
DESCRIBED_ENUM(AppEvent_ParamType, WINNING = 0)

/// The common numeric values of every event. `WINNING` is a text parameter and sets no value, so an event carries 26.
DESCRIBED_ENUM(AppEvent_ValueType, USER_ID = 0, USER_RANKING = 1, USER_RANKING_WORLD = 2, PAY_COUNT = 3, PAY_AMOUNT = 4,
               TOTAL_PLAY_TIME = 5, DAILY_VISIT_COUNT = 6, SINCE_JOIN_DATE = 7, TOTAL_SESSION_COUNT = 8, USER_LEVEL = 9,
               STATE_HEART_INFINITY = 10, WINNING = 11, BEST_EPISODE = 12, CURRENT_HARD_CURRENCY = 13,
               USER_STAR_AMOUNT = 14, USER_HEART_AMOUNT = 15, USER_HAMMER_AMOUNT = 16, USER_DART_AMOUNT = 17,
               USER_ROLLER_AMOUNT = 18, USER_SHUFFLE_AMOUNT = 19, USER_ROCKET_AMOUNT = 20, USER_TNT_AMOUNT = 21,
               USER_WILD_AMOUNT = 22, USER_PAY_TIER = 23, GUILD_ID = 24, USER_TOKEN_AMOUNT = 25, BADGE_RANK = 26)

/// What every event says about the player: their clear streak as "winning", and 26 values of progress, holdings and
/// history, keyed by the lower-cased member names.
class AppEventCommonParameters {
public:
  AppEventCommonParameters() = delete;

  static void AddAllCommonParameter(AppEventParams& dicParam, AppEventValues& dicValue);
  /// A missing list sets nothing.
  static void SetCommonParamList(AppEventParams& dicParam, const std::vector<AppEvent_ParamType>* paramList);
  static void SetCommonValueList(AppEventValues& dicValue, const std::vector<AppEvent_ValueType>* valueList);
  static void SetParam(AppEventParams& dicParam, AppEvent_ParamType paramType);
  static void SetValue(AppEventValues& dicValue, AppEvent_ValueType valueType);
  static std::string GetPlatformName() { return "Mobile Android"; }

  /// The streak of clears when there is one, else minus the failed tries of the current level, else 0.
  static int Winning(int levelSuccessCount, int levelTryCount);
  /// The member name in lower case, as the key.
  static std::string KeyOf(std::string_view memberName);

private:
  static inline ProcessState<std::optional<std::vector<AppEvent_ParamType>>> AllParams;
  static inline ProcessState<std::optional<std::vector<AppEvent_ValueType>>> AllValues;
};
