#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Typed getters over the design option table: rows of an upper-case key and a text value. Each getter names its key
/// and a built-in default, used whenever the key has no row or its text does not read as the wanted type, and so
/// before the design data has loaded. Nothing is cached: a refreshed table counts from the next read.
///
/// The readings are written once here for every reader of the table, the offers, popups and rules elsewhere included.
class OptionDataManager {
public:
  // Readings

  /// An optional sign and decimal digits, blanks around allowed, that fit 32 bits. "", "2.5", "1,000", "7 lives" and
  /// anything out of range do not read.
  static std::optional<int> ParseInt(std::string_view text);
  /// The number, or `defaultData` when there is no row or its text does not read.
  static int GetOptionFromSpec_Int(std::string_view optionName, int defaultData);
  /// The row's text even when it is empty; `defaultData` only when there is no row or its value is absent.
  static std::string GetOptionFromSpec_String(std::string_view optionName, std::string_view defaultData);

  /// How a switch reads its number: most are on when not 0, a few only when 1.
  enum class SwitchRule { NotZero, EqualsOne };
  static bool GetOptionFromSpec_Switch(std::string_view optionName, int defaultData,
                                       SwitchRule rule = SwitchRule::NotZero);

  /// Whether bit `tier` (value 2 to the power tier) of the mask is set, for the buyer tiers 0 to 5.
  static bool IsTierInMask(int mask, int tier);
  /// A bit mask over buyer tiers: whether the option allows that tier.
  static bool GetOptionFromSpec_TierMask(std::string_view optionName, int defaultMask, int tier);

  /// Integers joined by "|", one per buyer tier; an item that does not read is `itemDefault`.
  static std::vector<int> ParseTierList(std::string_view text, int itemDefault);
  /// The item of that tier; a tier past the end takes the last item, a negative one the first. `defaultText` stands in
  /// for a missing row.
  static int GetOptionFromSpec_TierList(std::string_view optionName, std::string_view defaultText, int itemDefault,
                                        int tier);

  /// The key that the player's A/B group reads: the base key, "_" and the group's name ("A" to "E"), or the base key
  /// for a player in no group.
  static std::string ABVariantKey(std::string_view baseKey);
  /// An integer with A/B variants. A grouped key falls back to the default, never to the base key.
  static int GetOptionFromSpec_IntByABGroup(std::string_view baseKey, int defaultData);

  // New player and lives

  static int DefaultCoin() { return GetOptionFromSpec_Int("DEFAULT_COIN", 1000); }
  static int DefaultLife() { return GetOptionFromSpec_Int("DEFAULT_LIFE", 5); }
  static int DefaultPrebooster() { return GetOptionFromSpec_Int("DEFAULT_PREBOOSTER_COUNT", 0); }
  static int DefaultInGamebooster() { return GetOptionFromSpec_Int("DEFAULT_INGAMEBOOSTER_COUNT", 0); }
  static int LifeMaxCount() { return GetOptionFromSpec_Int("LIFE_MAX_COUNT", 5); }
  /// Seconds.
  static int LifeRecoverTime() { return GetOptionFromSpec_Int("LIFE_RECOVER_TIME", 1800); }
  static int DefaultLevelClearCoin() { return GetOptionFromSpec_Int("LEVEL_CLEAR_DEFAULT_COIN", 5); }
  static int ContinueCoinPrice() { return GetOptionFromSpec_Int("CONTINUE_COIN_PRICE", 500); }
  static int CommonPinataStartLevel() { return GetOptionFromSpec_Int("COMMON_PINATA_START_LEVEL", 7); }
  /// The support mail's recipient; its default is the setting "supportMail".
  static std::string CSMail();

  // Feature start levels and switches

  static int PumbleGiftStartLevel() { return GetOptionFromSpec_Int("PUMBLE_GIFT_START_LEVEL", 31); }
  static int CollectionStartLevel() { return GetOptionFromSpec_Int("COLLECTION_START_LEVEL", 9); }
  static int PumbleCookieStartLevel() { return GetOptionFromSpec_Int("PUMBLE_COOKIE_START_LEVEL", 29); }
  static int Default_PumblesCookie_On() { return GetOptionFromSpec_Int("PUMBLESCOOKIE_ON", 0); }
  static int Default_BalloonCollection_On() { return GetOptionFromSpec_Int("BALLOON_COLLECT_ON", 0); }
  static int Default_BalloonCollectStartLevel() { return GetOptionFromSpec_Int("BALLOON_COLLECT_START_LEVEL", 26); }
  static int SeasonPassStartLevel() { return GetOptionFromSpec_Int("SEASONPASS_START_LEVEL", 36); }
  static int TalentShowStartLevel() { return GetOptionFromSpec_Int("TALENTSHOW_START_LEVEL", 36); }
  static int Default_Winning_Start_Level() { return GetOptionFromSpec_Int("WINSTREAK_START_LEVEL", 46); }
  static int Default_Winning_On() { return GetOptionFromSpec_Int("WINNING_ON", 0); }
  static int Default_Guild_Create_Level() { return GetOptionFromSpec_Int("GUILD_CREATE_LEVEL", 21); }
  static int Default_Guild_Create_Price() { return GetOptionFromSpec_Int("GUILD_CREATE_PRICE", 100); }
  static int Default_Max_Guild_User_Count() { return GetOptionFromSpec_Int("DEFAULT_MAX_GUILD_USER_COUNT", 10); }
  static int Default_Skip_Levelt() { return GetOptionFromSpec_Int("SKIP_LEVEL", 21); }
  /// The main level from which the stopwatch on the home page opens the levels against the clock.
  static int TimeLimitStartLevel() { return GetOptionFromSpec_Int("TIMELIMIT_START_LEVEL", 15); }
  static int Ingame_Gameend_Unskippable_Level() {
    return GetOptionFromSpec_Int("INGAME_GAMEEND_UNSKIPPABLE_LEVEL", 10);
  }
  static int ABTestOn() { return GetOptionFromSpec_Int("ABTEST_ON", 0); }
  static std::string ABTestName() { return GetOptionFromSpec_String("ABTEST_NAME", ""); }
  static int ABPoolCount() { return GetOptionFromSpec_Int("ABTEST_POOL_COUNT", 2); }

  // Dynamic balance

  static int DynamicRetryCount() { return GetOptionFromSpec_Int("DYNAMIC_RETRY_COUNT", 5); }
  /// Percent.
  static int DynamicRevisitProb() { return GetOptionFromSpec_Int("DYNAMIC_REVISIT_PROB", 100); }
  /// Percent.
  static int DynamicRetryProb() { return GetOptionFromSpec_Int("DYNAMIC_RETRY_PROB", 20); }
  static int DynamicRevisitDays() { return GetOptionFromSpec_Int("DYNAMIC_REVISIT_DAYS", 3); }
  static int DynamicRevisitApplyLevel() { return GetOptionFromSpec_Int("DYNAMIC_REVISIT_APPLYLEVEL", 3); }
  static int DynamicValue() { return GetOptionFromSpec_Int("DYNAMIC_VALUE", 2); }
  static int DynamicHurdleProb() { return GetOptionFromSpec_Int("DYNAMIC_HURDLE_PROB", 100); }
  static int DynamicDefaultProb() { return GetOptionFromSpec_Int("DYNAMIC_DEFAULT_PROB", 15); }
  static int DynamicEpisodeProb() { return GetOptionFromSpec_Int("DYNAMIC_EPISODE_PROB", 25); }
  static int DynamicEpisodeApplyLevel() { return GetOptionFromSpec_Int("DYNAMIC_EPISODE_APPLYLEVEL", 3); }

  // Events, rankings, albums, story and board

  /// Seconds.
  static int RankTimer() { return GetOptionFromSpec_Int("RANK_TIMER", 300); }
  /// Seconds.
  static int TalentShowRankSetWaitTime() { return GetOptionFromSpec_Int("TALENTSHOW_RANKSET_WAITTIME", 120); }
  static int MaxSeasonKey() { return GetOptionFromSpec_Int("MAX_SEASON_KEY", 10); }
  static int MaxSeasonCoin() { return GetOptionFromSpec_Int("MAX_SEASON_COIN", 5000); }
  /// Percent.
  static int LeagueMoveCountDeclineProb() { return GetOptionFromSpec_Int("LEAGUE_MOVE_COUNT_DECLINE_PROB", 10); }
  /// Percent.
  static int PetalBlockCreateProb() { return GetOptionFromSpec_Int("PETAL_BLOCK_CREATE_PROB", 10); }
  static int Default_Album_Piece_Rewrad_Group_id() {
    return GetOptionFromSpec_Int("COLLECT_ALBUM_PIECE_REWARD_GROUP_ID", 400001);
  }
  static int Default_Album_Max_Piece_Count() { return GetOptionFromSpec_Int("COLLECT_ALBUM_MAX_PIECE_COUNT", 3); }
  /// Seconds.
  static int Default_PhotoAlbum_Heart() { return GetOptionFromSpec_Int("PHOTOALBUM_DUPLICATION_HEART_TIME", 900); }
  static int Default_Speed_Value() { return GetOptionFromSpec_Int("SPEED_VALUE", 5); }
  static int Default_OskelSelect_Gold() { return GetOptionFromSpec_Int("OSKELSELECT_GOLD", 50); }
};
