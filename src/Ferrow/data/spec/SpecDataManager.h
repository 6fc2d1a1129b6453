#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Ferrow/data/spec/InAppID.h"
#include "Ferrow/data/spec/PacketDataSpecDataVersion.h"
#include "Ferrow/data/spec/PurchaseUserTier.h"
#include "Ferrow/data/spec/ResGetSpecAllData.h"
#include "Ferrow/data/spec/SpecSeasonPassRewardConvert.h"
#include "Ferrow/events/RankingEvent.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Pebblegrid_InGame/level/DifficultyType.h"

/// The owner of the design tables for the life of the process, with the indexes built from them and the look-ups
/// over them. Start-up's first frame makes it and loads the tables; until then every table is absent and every option
/// gives its built-in default.
///
/// The class is split by concern: this file's source holds the option table; the load and refresh of the tables and
/// the look-ups over them live beside it.
class SpecDataManager : public MonoSingleton<SpecDataManager> {
public:
  // The option table

  /// The value text of the "option" row whose key is exactly `optionID`. None when no row has that key, when the row
  /// has no value, or before the tables are loaded.
  static std::optional<std::string> GetOptionData(std::string_view optionID);
  /// Rebuilds the option index from the "option" table, walking it in order so that a later row of a key replaces an
  /// earlier one. Each load and refresh of the tables ends with it.
  void RebuildOptionIndex();

  /// The live tables.
  ResGetSpecAllData specData;
  /// The "option" rows by "option_id".
  std::map<std::string, SpecOptionData, std::less<>> dictOption;

  // Loading and refreshing the tables

  /// The app version for which the data folder's tables were downloaded. Another version starts from the shipped ones.
  static constexpr std::string_view kSavedAppVersionKey = "SAVED_APP_VERSION_FOR_SPECDATA";

  /// Reads every table from its file, the downloaded copy before the shipped one, and builds the indexes. The first
  /// start of a new app version deletes the downloaded copies first. A file missing from both folders leaves its table
  /// as it was.
  void LoadLocalSpecData();
  /// The tables and the version list from their files, without the version check or the indexes.
  void LoadLocalSpecDataInternal();
  /// Rebuilds the league's level pools, the dialogue text indexes and the option index from the live tables.
  void onCompleteLoadSpecData();

  /// Asks the game server for the tables that are newer there, and writes, applies and indexes what arrives. Only the
  /// tables whose version went up are downloaded. `completeCallBack`, which may be empty, runs exactly once when the
  /// refresh ends, whatever happened: no network, nothing newer, a failed request, a garbage reply or tables applied.
  void LoadSpecData(bool isLoadLocalData, std::function<void()> completeCallBack);
  /// The server's version list: asks for every table that has no version here or a lower one.
  void OnSpecDataVersionReply(std::vector<PacketDataSpecDataVersion> versions, std::function<void()> completeCallBack);
  /// The tables asked for after `versions`. Each table that came is written to the data folder and replaces the live
  /// one; the version list is written last, and names the old version (0 for none) of a table that did not come or
  /// could not be written, so that the next refresh asks for it again.
  void OnSpecDataReply(const ResGetSpecAllData& reply, std::vector<PacketDataSpecDataVersion> versions,
                       std::function<void()> completeCallBack);
  /// The tables of the version list that are newer than the ones here, joined by "," in list order.
  std::vector<std::string> NewerSpecNames(const std::vector<PacketDataSpecDataVersion>& versions) const;

  /// The local version of a table; 1 for one that the version list does not name.
  int GetSpecVersion(std::string_view versionName) const;
  /// The version of the levels, which the game-start report sends.
  int mapDataVersion() const { return GetSpecVersion("map_data"); }

  /// Local version of each table by its key.
  std::map<std::string, int, std::less<>> dictVersion;
  std::map<int, SpecLocalizingData> dicDialogLocalization;
  std::map<int, SpecLocalizingData> dicDialogLocalization_ja_de;
  /// The league's level pools: the ids of the league's own levels by difficulty, in increasing order. Absent until
  /// the first index build.
  std::optional<std::map<Pebblegrid::DifficultyType, std::vector<int>>> difficultyMapCash;

  // Look-ups. None fails: a missing row gives nothing, an empty list, the empty text or the default that is named.

  /// The "mobile_version" row of the running app version, else the last row; nothing for an empty table.
  std::optional<SpecMobileVersion> GetVersionSpec() const;
  /// Level above the version's "max_level". With no version row no level is above it.
  bool IsOverMaxLevel(int level) const;
  /// Level at or above the version's "max_level".
  bool IsCheckVersionSpecMaxLevel(int level) const;
  /// 0 with no version row.
  int GetLeagueId() const;
  std::optional<SpecLeague> GetCurrentLeagueSpec() const;
  /// The current league's seed; 1000 without one.
  int GetVersionSpecSeed() const;
  /// "a.b.c" as a × 100000 + b × 100 + c; a part that does not read counts as 0.
  static int GetAppIntVersion(std::string_view version);

  /// The level that the player plays next: the league's draw in a league, else the player's level.
  std::optional<Pebblegrid::GameJsonData> GetMapData();
  /// The ordinary level that a league level maps to, the same on every device with the same tables. Nothing when its
  /// pool is empty.
  std::optional<Pebblegrid::GameJsonData> GetLeagueMapData(int level);
  /// A level by id, through a cache of the last one read.
  std::optional<Pebblegrid::GameJsonData> GetCommonMapData(int level);
  /// The ids of the levels against the clock, in the order they are played; empty when the tables hold none.
  std::vector<int> GetTimeLimitLevelIds() const;
  /// A level against the clock by its id, which is a number of its own and no common level's.
  std::optional<Pebblegrid::GameJsonData> GetTimeLimitMapData(int level) const;

  const std::vector<SpecEpisodeData>& GetEpisodeSpec() const;
  std::vector<SpecEpisodeData> GetEpisodeListSpec(int episode) const;
  std::optional<SpecEpisodeData> GetEpisodeSpec(int episode) const;
  std::vector<SpecEpisodeJobData> GetEpisodeJobSpecList(int episode) const;
  std::optional<SpecEpisodeJobData> GetEpisodeJobSpec(int episode, int idx) const;

  // Dialogue lines of the story ("dialog"), the room interactions ("interaction") and the album stories
  // ("album_story").
  std::vector<SpecDialogData> GetDialogSpecList(int episode, int step) const;
  std::vector<SpecDialogData> GetDialogSelectSpecList(int episode, int rno) const;
  std::vector<SpecDialogData> GetDialogSelectSpecListAll(int episode, int step) const;
  std::optional<SpecDialogData> GetDialogSpec(int episode, int step) const;
  std::optional<SpecDialogData> GetDialogPreSpec(int episode, int step) const;
  std::optional<SpecDialogData> GetDialogNextSpec(int episode, int step) const;
  std::vector<SpecDialogData> GetDialogSelectSpec(int idx) const;
  std::vector<SpecDialogData> GetInterationSpecList(int episode, int step) const;
  std::vector<SpecDialogData> GetInterationSelectSpecList(int episode, int rno) const;
  std::vector<SpecDialogData> GetInterationSelectSpec(int idx) const;
  /// The episode is not part of the album stories' filter.
  std::vector<SpecDialogData> GetAlbumStorySpecList(int episode, int step) const;
  std::vector<SpecDialogData> GetAlbumStorySelectSpecList(int episode, int rno) const;
  std::vector<SpecDialogData> GetAlbumStorySelectSpec(int idx) const;

  // Texts in the device's language: "kr" for Korean, "ja" Japanese, "de" German, "en" for every other.
  const std::vector<SpecLocalizingData>& GetLocalizeDataList() const;
  std::string GetLocalizeString(std::string_view key) const;
  /// A dialogue text by its id.
  std::string GetLangValue(int key) const;
  /// A dialogue text by the row's key text.
  std::string GetLangInterValue(int key) const;

  // Items, rewards and draws

  std::optional<SpecItem> GetItemData(ItemType item) const;
  /// Copies of the rows of one reward group, in table order.
  std::vector<SpecReward> GetRewardDataList(int idx) const;
  std::vector<SpecReward> GetRewardBox(int idx) const { return GetRewardDataList(idx); }
  SpecSeasonPassRewardConvert GetSeasonDataList(int groupId) const;
  /// A weighted draw of a pinata's count; 0 for a group with no rows.
  int GetPinataRewardCnt(int groupId) const;
  /// A weighted draw of a gacha group's reward; an empty list for a group with no rows.
  std::vector<SpecReward> GetRewardGacha(int groupId) const;

  // Shop

  std::optional<SpecShopCoin> GetCoinShopData(ShopCoin idx) const;
  std::optional<SpecShop> GetShopData(int idx) const;
  /// The row of the store catalogue's product for the id.
  std::optional<SpecShop> GetShopData(InAppID inAppID) const;
  std::vector<SpecShopPeriod> GetShopPeriod(int shopIdx) const;
  /// The order of the shop's rows for a buyer tier, worked out once per run. An empty list for a tier outside 0 to 5.
  const std::vector<int>& GetShopPriorities(bool isFold, PurchaseUserTier puTier);
  const std::vector<int>& GetRollingPromotionList(PurchaseUserTier puTier);
  /// 1 when the tier has no popular row.
  int GetPopularBadgeTarget(PurchaseUserTier puTier);
  /// (shop id, order) of the offers under the level popups, worked out once per run.
  using CandidateList = std::vector<std::pair<int, int>>;
  const CandidateList& GetReadyPopupCandidateBundleList(PurchaseUserTier puTier);
  const CandidateList& GetContinuePopupCandidateBundleList(PurchaseUserTier puTier);
  const CandidateList& GetFailPopupCandidateBundleList(PurchaseUserTier puTier);
  const CandidateList& GetMoreLivesPopupCandidateBundleList(PurchaseUserTier puTier);

  // Live events

  std::vector<SpecRankingEventReward> GetRankingEventRewardList(RankingEvent type) const;
  /// Copies whose reward group is the one of that year and week.
  std::vector<SpecRankingEventReward> GetRankingEventRewardList(RankingEvent type, int year, int week) const;
  std::vector<SpecReward> GetRankingEventReward(RankingEvent type, int rank) const;
  std::vector<SpecReward> GetRankingEventReward(RankingEvent type, int rank, int year, int week) const;
  /// The running block-collect event: the first by priority that is on, runs on this app version and date, and
  /// whose weekdays hold today.
  std::optional<SpecCollectionEvent> GetCurrentCollectEvent() const;
  /// The steps of the running collect event: every "collection" row of its piece. Empty with no event.
  std::vector<SpecCollection> GetCollection() const;
  std::vector<SpecCollectData> GetCollectDataList() const;
  /// The piece that the running collect event collects; the empty text with no event.
  std::string GetCollectMission() const;
  /// No table holds these rows.
  std::optional<SpecCollectInfo> GetCurrentCollectInfo() const { return std::nullopt; }
  std::optional<SpecCollectionMiscEvent> GetCurrentRunningPumbleCookieEventSpec() const;
  std::vector<SpecCollection> GetPumbleCookieCollectionSpecs() const;
  std::optional<SpecCollection> GetPumbleCookieCurrentHurdle() const;
  /// Cookies for a clear of that difficulty; 0 with no event or no entry for it.
  int GetPumbleCookieDifficultGainCount(int difficulty) const;
  std::optional<SpecCollectionMiscEvent> GetCurrentRunningBalloonEventSpec() const;
  /// The three steps of a balloon set; empty for a set that no row has.
  std::vector<SpecCollection> GetBalloonCollectionSpecs(int currentBalloonId) const;
  std::optional<SpecCollection> GetBalloonCollectionCurrentHurdle() const;
  int GetBalloonCollectionCurrentGainCount() const;
  std::optional<SpecAttendanceReward> GetCurrentAttendanceData() const;
  std::optional<SpecAttendanceReward> GetAttendanceData(int id) const;
  std::optional<SpecCollectAlbum> GetCollectAlbum(int idx) const;
  const std::vector<SpecCollectAlbum>& GetAllCollectAlbums() const;
  std::vector<SpecCollectAlbum> GetCollectAlbumListSpec(int episode) const;
  std::optional<SpecCollectAlbum> GetEventAlbum(int idx) const;
  const std::vector<SpecCollectAlbum>& GetAllEventAlbums() const;

  // The look-ups' caches, one slot per buyer tier. Nothing clears them: a refreshed table counts from the next run.

  std::optional<Pebblegrid::GameJsonData> cachedMapData;
  std::array<std::optional<std::vector<int>>, kPurchaseUserTierCount> cachedPriorities;
  std::array<std::optional<std::vector<int>>, kPurchaseUserTierCount> cachedFoldPriorities;
  std::array<std::optional<std::vector<int>>, kPurchaseUserTierCount> cachedRollingPromotionList;
  std::array<int, kPurchaseUserTierCount> cachedPopularBadgeTargets{};
  std::array<std::optional<CandidateList>, kPurchaseUserTierCount> cachedReadyPopupCandidateBundleList;
  std::array<std::optional<CandidateList>, kPurchaseUserTierCount> cachedContinuePopupCandidateBundleList;
  std::array<std::optional<CandidateList>, kPurchaseUserTierCount> cachedFailPopupCandidateBundleList;
  std::array<std::optional<CandidateList>, kPurchaseUserTierCount> cachedMoreLivesPopupCandidateBundleList;

private:
  /// Ends a refresh: sends nothing more and calls back once.
  static void EndRefresh(const std::function<void()>& completeCallBack);
  /// Fills `dictVersion` from "version.bin".
  void LoadVersionFile();
};
