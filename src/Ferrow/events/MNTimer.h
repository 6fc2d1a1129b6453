#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/DateTime.h"
#include "Platform/core/TimeZone.h"

/// The live events' calendar, which runs on Pacific time wherever the player is, and their countdowns.
///
/// Weekdays of the design tables run from Monday 1 to Sunday 7 on the Pacific clock. Every countdown is in seconds,
/// fractions kept: positive while time is left, zero or below once the moment has passed; the caller decides what
/// that means. Countdowns to a moment are taken between Pacific wall-clock readings, so across a change of the clocks
/// they are one hour off the true elapsed time, as the event screens have always shown them.
///
/// The one instance also keeps the refresh clocks of the cached rankings, which it runs every frame.
class MNTimer : public MonoSingleton<MNTimer> {
public:
  // The clock and its conversions.

  /// The device's UTC clock on the Pacific wall, as a plain reading with no zone attached.
  static Platform::DateTime CurrentTimePST();
  /// The Pacific zone of the machine's database, looked up once for the run. None when the machine knows it by no
  /// name; the conversions below then apply the built-in rules.
  static const std::optional<Platform::TimeZone>& GetPSTTimeZone();
  /// A UTC instant as the time on a Pacific wall clock, daylight saving included.
  static Platform::DateTime UTC_To_PST(Platform::DateTime time);
  /// A reading of the device's local wall clock as the time on a Pacific wall clock.
  static Platform::DateTime LOCAL_TO_PST(Platform::DateTime time);
  /// The Pacific rules built in, for a machine whose zone database lacks the zone: UTC-8, and one hour more from the
  /// second Sunday of March at 03:00 to the first Sunday of November at 02:00.
  static Platform::DateTime BuiltInPacificToLocal(Platform::DateTime utc);

  /// The design tables' weekday: Sunday becomes 7, the others keep their number.
  static int DayWeekToSpecWeek(Platform::DayOfWeek day);
  /// Today's design-table weekday on the Pacific clock.
  static int GetCurrentSpecWeekDay();
  /// The next day from `refTime`'s own day on (that day included) whose design-table weekday is `dayOfWeek`: its
  /// 00:00:00 with `isBeginTime`, else its 23:59:59. `refTime` is a Pacific reading and defaults to now; a
  /// `dayOfWeek` of 0 is Sunday, like 7.
  static Platform::DateTime DayOfWeekToDateTime(int dayOfWeek, bool isBeginTime,
                                                std::optional<Platform::DateTime> refTime = std::nullopt);
  /// (year, week) of a Pacific date: the date's own calendar year, and weeks that start on Monday with week 1 the
  /// first that has four days in the year. Days before week 1 take the previous year's last week (52 or 53), while
  /// the last days of December keep counting up (53 rather than the next year's week 1).
  static std::pair<int, int> GetYearWeek(Platform::DateTime time);
  static std::pair<int, int> GetCurrentYearWeek();
  /// The shop's weekly index of a day: (day of year - 1) / 7 rounded up, plus 1 on every day but Sunday.
  static int GetCurrentWeek(Platform::DateTime time);

  // Countdowns that need no event record.

  /// To 00:00 of the first day of the next Pacific month.
  static double GetSeasonPassTime();
  /// From the server clock's now to a Unix second.
  static double GetRemainTimeServer(std::int64_t timestamp);
  /// Seconds since a stamp in Unix milliseconds: positive for a past stamp. The stamp is taken to whole seconds.
  static double GetChatTimer(std::int64_t timer);
  /// Whether a block-collect event that began on `day` (a Pacific reading; now when empty) has run out: its week's
  /// end weekday has passed on the Pacific calendar. `event_id` 1 and 2 name the first two rows of the event table;
  /// any other id, or a missing row, is false.
  static bool RemainTime(std::string_view day, int event_id);

  // Countdowns of the events the player is in; 0 without the event.

  /// To the end of the player's league.
  static double GetLeagueTimer();
  /// To the end of the design data's current league, whose end is a device-local time.
  static double GetVersionLeagueTimer();
  static double GetTalentShowTimer();
  static double GetWinningShowTimer();
  /// To the end of the running block-collect event's week, which a higher-priority event that starts sooner cuts
  /// short. 0 while none runs.
  static double GetCollectTimer();
  /// Whole seconds until the player may ask the guild for lives again.
  static int GetSpendTime();
  /// Moves the guild life request's kept time on by `second`: from the kept time while the request is still cooling
  /// down, else from now on the device's clock.
  static void SaveSecondTime(int second);
  /// The kept time of the guild life request as text; now on the device's clock when none is kept.
  static std::string GetGuildHeartTime();

  // The shop's weekday sale windows, on the device's local clock.

  /// To the end of the product's current window; -1 outside both. A product without two windows counts down its
  /// bundle offer instead.
  static double ShopTimer(int shopId);
  /// The window (1 or 2) that holds `time`; -1 for none.
  static int CheckShopReset(int shopId, Platform::DateTime time);
  /// Whether a purchase limit counted at `saveDataTime` starts again now.
  static bool isResetShop(int shopId, Platform::DateTime saveDataTime);

  // The refresh clocks of the cached rankings, in seconds of frame time.

  /// The players' ranking may be fetched again from now on.
  void ResetRankTimer();
  void ResetGuildRankTimer();
  /// Each raises its flag once its due time has passed. Both run every frame.
  void RankTimer();
  void RankGuildTimer();

  /// After a won level outside the league, between fetches: puts the player's new level into the cached players'
  /// ranking and moves the row up past everyone it now beats. Without a usable cache it fetches instead.
  void LocalRankUp(int myLevel);
  /// The same inside the league, by league score.
  void LocalLeagueRank();

  /// When the players' ranking is next due for a fetch.
  float rankTime = 300;
  /// The players' ranking must be fetched before it is shown or moved locally.
  bool isRankRefresh = false;
  float rankGuildTime = 300;
  /// The guild ranking must be fetched before it is shown; due at once after start-up.
  bool isRankGuildRefresh = true;

protected:
  void Update() override;

private:
  /// Fetches the players' ranking and restarts its clock.
  void RefetchRank();
  /// The player's row in the cached ranking, found by user id; `myRankIdx` follows it. None when absent.
  std::optional<int> FindMyRankIdx();
  template <class Score>
  void MoveUp(Score score);
};
