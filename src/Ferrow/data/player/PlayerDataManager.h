#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/net/LoginPackets.h"
#include "Ferrow/data/net/RankingPackets.h"
#include "Ferrow/data/player/HandlerList.h"
#include "Ferrow/data/player/RecordDelta.h"
#include "Ferrow/data/player/UserData.h"
#include "Ferrow/services/analytics/CurrencyReason.h"
#include "Platform/core/DateTime.h"
#include "Platform/core/ProcessState.h"

/// The owner of the player's live save record, `UserData`, for the whole run. Everything else reads and changes the
/// record through it; screens hear of changes on its bus.
///
/// It is a static facade over process state. Its operations are spread over files by concern
/// (`PlayerDataManager_Progress.cpp`, `PlayerDataManager_Lives.cpp`, ...); each concern keeps its declarations in a
/// block of its own below.
class PlayerDataManager {
public:
  PlayerDataManager() = delete;

  /// What changed, for the screens that show it.
  enum class EventType {
    LevelChanged = 0,
    CoinChanged = 1,
    LifeChanged = 2,
    StarChanged = 3,
    ItemChanged = 4,
    PropChanged = 5,
    EpisodeChanged = 6,
    FacebookLoginChanged = 7,
  };
  static constexpr int kEventTypeCount = 8;

  /// The facade's fields. They begin as below at every start of the application.
  struct State {
    // The save record and its round trips to the server.

    /// The live record; absent until the start-up load.
    std::shared_ptr<UserData> userData;
    /// True once the login of this run has finished, online or offline; saves are skipped before.
    bool isLoginSuccess = false;
    /// The record as the server last acknowledged it; uploads send the difference to it.
    std::shared_ptr<UserData> lastServerData;
    /// The server's record from the last login reply; absent after an offline start.
    std::shared_ptr<UserData> loginServerUserData;
    /// The build-info reply; absent, or with id -1, while there is none.
    std::optional<ResponsePacket_GetBuildInfo> buildInfo;
    /// The player deleted the account: nothing is saved any more.
    bool isAccounrDelete = false;
    /// The login platform of this run.
    std::string AuthPlatform = "guest";
    /// The start-up took the life of a level that the program died in, and the device does not know it yet.
    bool isAbandonedLevelUnsaved = false;

    // The change bus and the small accessors.

    std::map<EventType, HandlerList> eventList;
    /// The social display name, once read.
    std::string facebookUserName;
    /// The payer tier from the login reply, a `PurchaseUserTier` by number.
    int user_pu_tier = 0;
    /// The record's skip-level flag, copied when the player takes the offer.
    int is_ftue_skip = 0;
    /// The factor on lobby animation times while fast animation is on.
    float isFastTimer = 0.4f;
    /// The previous login, set by the analytics bookkeeping before it records the current one.
    Platform::DateTime lastLoginDatetime;

    // Lives.

    /// Extra lives while the season pass is owned.
    int seasonPassMoreLife = 3;

    // Guild and rankings, from the login reply.

    int guild_id = 0;
    /// The last replies of the global and the guild ranking.
    std::optional<ResponPacket_GlobalRank> globalRank;
    std::optional<ResponPacket_GuildRank> guildRank;
    int guild_life_expire_timestamp = 0;
    int myRankIdx = 0;
    int myGuildRank = 0;
    /// The login's win-streak state, and the one before the last reset.
    std::optional<ResponsePacket_Login::WinningState> winningEventData;
    std::optional<ResponsePacket_Login::WinningState> preWinningEventData;
    int winningStreakValue = 0;
    /// The last running group rankings of the win streak and the talent show.
    std::vector<RankInfo> winRankingList;
    std::vector<RankInfo> talentRankingList;
    bool IsOpenWinning = false;
    bool IsOpenTalentShow = false;
    bool isCheckWinRewadData = false;
    bool isLeagueEnteredOnLogin = false;

    // The lobby, the story and the shop.

    /// The server notices of the login reply.
    std::vector<RequestPacket_Notice> noticesList;
    /// The comeback reward of the login reply, until the lobby has paid it.
    std::optional<ResponsePacket_Login::ComebackReward> ComebackReward;
    /// The photo albums of the last server login, normal and event ones; absent before it.
    std::optional<std::vector<ResponsePacket_Login::UserCollectAlbumList>> AlbumList;
    std::optional<std::vector<ResponsePacket_Login::UserCollectAlbumList>> EventAlbumList;
    bool isFirstLobby = false;
    int lobbyEnterCount = 0;
    bool isLockInteration = false;
    /// The notification popup was shown since the application started.
    bool isShowNotification = false;
    bool isResetSeasonPass = false;
    int currentSeasonLevel = 0;
    bool isBuySeasonPass = false;
    bool isSeasonResetkey = false;
    bool isDialogSkip = false;
    int dialogAutoStep = 0;
    int episodeClearAutoStep = 0;
    /// The coin shop's list is unfolded.
    bool isClickMore = false;
  };
  static inline Platform::ProcessState<State> state;

  // The change bus. Handlers take no arguments and read the new values from here. A screen adds its handlers when it
  // is made and removes them when it is destroyed.

  static void AddEvent(EventType type, HandlerList::Function handler);
  static void RemoveEvent(EventType type, HandlerList::Function handler);
  template <class Owner, class Class>
  static void AddEvent(EventType type, Owner* owner, void (Class::*handler)()) {
    state->eventList[type].Add(owner, handler);
  }
  template <class Owner, class Class>
  static void RemoveEvent(EventType type, Owner* owner, void (Class::*handler)()) {
    if (const auto found = state->eventList.find(type); found != state->eventList.end())
      found->second.Remove(owner, handler);
  }
  /// Calls the handlers of that kind in the order they were added.
  static void PlayEvent(EventType type);
  /// Every kind, in increasing order.
  static void PlayAllEvent();

  // Level progress.

  /// The next main level to play.
  static int Level();
  static int LeagueLevel();
  static int LevelTryCount();
  static int LevelSuccessCount();
  static void SetLevel(int level);
  static void SetLeagueLevel(int level);
  /// Whether the player plays the league track now.
  static bool IsLeagueEnter();
  /// Counts a cleared level and moves the track that was played past it; replaying an earlier level lowers nothing.
  /// It does not save: the clear's own save follows.
  static void LevelClear(int currentLevel);
  /// Notes that the player took the skip-level offer; saved with the next save.
  static void SaveFtue_Skip();

  // The account and other small accessors.

  static int puTier();
  /// Whether the rewarded-ad continue may be offered to this payer tier.
  static bool IsAdWatchableInContinue();
  /// Whether the rewarded-ad offer after a failed level may be shown to this payer tier.
  static bool IsAdWatchableInFail();
  /// 0 while there is no live record.
  static int UserID();
  static std::string NickName();
  static bool IsUserNeverChangedNickname();
  /// Renames the live record only, once the server has taken the name; nothing is saved or sent.
  static void UserNicknameChangeTemporary(std::string nickname);
  /// The social display name, or the nickname when none was ever stored.
  static std::string FacebookUserName();
  static bool IsSeasonPass();
  static int SeasonPass();
  static int SeasonPassKey();
  /// The last episode that the design data holds.
  static int maxEpisode();
  /// The episode in progress, at least 1 and at most the last episode there is. A stored value below 1 is raised
  /// to 1 in the record.
  static int CurrentEpisode();
  static std::string PushID() { return {}; }
  static std::int64_t DateTimeToTimeStamp(Platform::DateTime time);
  /// The moment on the device's local clock.
  static Platform::DateTime TimeStampToDateTime(std::int64_t timestamp);
  static float GetCheateSpeed();
  static void SetChangeCheatSpeed(float value);

  // The save: the load at start-up, the merge with the server's copy at login, the write to the device and the upload
  // of what changed since the server last acknowledged the record.

  /// Where a stored record that could not be read is kept, so that the fresh one does not overwrite it.
  static constexpr std::string_view kUnreadableUserDataKey = "UserData.unreadable";

  /// The live record; it must have been loaded.
  static UserData& LiveRecord();
  /// The start-up load: the stored record or a new one with the starting goods, the life of a level that the program
  /// died in, and the hooks that save on going to the background and on quitting. Nothing is written yet.
  static void LoadLocalData();
  /// The stored record, or a new one when there is none. One that cannot be read is set aside first.
  static UserData GetLocalUserData();
  /// Grants the starting goods, once, to a record that has never been played.
  static void SetDefaultValue();
  /// Drops a staging record on a live build for a new one.
  static void ClearStageLocalData();
  /// Merges the login reply's record and takes its ranking states; each may be absent after an offline start. Saves
  /// are written from here on. The caller uploads next.
  static void LoginSuccess(std::optional<UserData> serverUserInfo,
                           std::optional<ResponsePacket_Login::talentShowState> talentInfo,
                           std::optional<ResponsePacket_Login::leagueState> leagueInfo,
                           std::optional<ResponsePacket_Login::WinningState> winningInfo, bool isNew);
  /// A copy that shares no row with the original; a new record for none.
  static UserData CloneUserData(const UserData* data);
  /// The rows of `newList` that are new or changed against `oldList`, in its order.
  template <ListedUserData T>
  static std::vector<std::shared_ptr<T>> GetChangedList(const std::vector<std::shared_ptr<T>>& oldList,
                                                        const std::vector<std::shared_ptr<T>>& newList);
  /// The upload's JSON object against the last acknowledged record, or none when nothing needs sending.
  static std::optional<std::string> GetChangedUserdata();
  /// Sends what changed to the server. Its acknowledgement makes the record as it was sent the new base.
  static void UploadUserData();
  /// Counts a save; once logged in, uploads when asked and writes the record to the device.
  static void SaveUserData(bool uploadServer);
  static int SyncVersion();
  static void SetSocialPlatform(std::string authPlatform);

  // Lives. Only the mark of a running level saves; every change of the count raises LifeChanged.

  /// Taking lives at this moment rather than at a given one.
  static constexpr std::int64_t kNow = -1;

  /// The device's UTC clock in whole Unix seconds.
  static std::int64_t Now();
  static int Life();
  /// Seconds for one life to come back.
  static int LifeRecoverTime();
  /// The most lives that refill: the option's cap, and more while the season pass is owned.
  static int SeasonPassMoreLife();
  /// Lives left, or unlimited lives running.
  static bool CanPlayLevel();
  static std::int64_t WaitRecoverLifeSecond();
  /// Seconds until the next life, at least 0.
  static std::int64_t RemainLifeRecoverSecond();
  static std::int64_t RemainUnlimitedLifeSecond();
  /// Takes lives unless unlimited lives run; a loss from the cap starts the recovery clock at `timestamp`.
  static void ConsumeLife(int count, ConsumeBy consumeBy, std::int64_t timestamp, std::string at, std::string atDetail);
  /// Without `canOver`, never above the cap.
  static void GainLife(int count, bool canOver, EarnedBy earnedBy, std::string atName, std::string atDetailName);
  static void SetLife(int count);
  /// Gives back every life that the wall clock says is due, up to the cap. Runs on the one-second tick.
  static void LifeTimeTick();
  /// Marks a level as running, and writes that to the device at once: a level abandoned by killing the program costs
  /// its life at the next start.
  static void SetNeedLifeReduceOnStart();
  static void ClearNeedLifeReduceOnStart();

  // Coins, stars and items. Balances may go below 0: the screens that spend check first. Coin gains and spends and
  // star spends save at once; the other changes go with the next save.

  static int Coin();
  static int Star();
  static void GainCoin(int coin, EarnedBy earnedBy, std::string atName, std::string atDetailName);
  static void ConsumeCoin(int coin, ConsumeBy consumeBy, std::string atName, std::string atDetailName);
  static void SetCoin(int amount);
  static void GainStar(int star, EarnedBy earnedBy);
  static void ConsumeStar(int count);
  static void SetStar(int count);
  /// A count, or for the unlimited kinds the Unix second their time ends.
  static std::int64_t GetItemCount(ItemType type);
  /// Unlimited kinds gain seconds from now, or from the end of the running period.
  static void GainItem(ItemType type, std::int64_t count, EarnedBy earnedBy, std::string atName,
                       std::string atDetailName);
  /// Takes one, unless the item is locked, free on the level that introduces it, or unlimited now. The caller reports
  /// the spend.
  static void ConsumeItem(ItemType type, ConsumeBy consumeBy);
  static void SetItemCount(ItemType type, std::int64_t value);
  /// Fills the item list with rows of 0 up to `type`, and drops a leading row of no item.
  static void IncreaseItemArray(ItemType type);
  static bool CanUseItem(ItemType type);
  /// The item has a design row and the main level has reached its unlock level.
  static bool IsLevelLimitClearItem(ItemType type);
  /// 0 for an item without a design row.
  static int GetLevelLimitClearItem(ItemType type);
  /// The main level is the one that introduces the item.
  static bool CheckPreBoosterUnlockLevel(ItemType type);
  /// A pre-booster's unlimited kind; `None` for anything else.
  static ItemType GetUnlimitedType(ItemType type);
  /// Seconds left of a pre-booster's unlimited use; 0 for other kinds.
  static std::int64_t GetUnlimitedItemRemainSec(ItemType type);
  static std::int64_t RemainUnlimitedPreboosterHBomb();
  static std::int64_t RemainUnlimitedSimpleBomb();
  static std::int64_t RemainUnlimitedPreboosterRainbow();
  /// The specials that are given on the board only.
  static bool IsOnlyConsumeInBoard(ItemType type);
  /// The door through which rewards are granted: lives up to the cap, coins, boosters, unlimited time and tickets.
  /// Stars and everything else are their callers' to grant.
  static void GetSaveItem(ItemType type, std::int64_t value, EarnedBy earnedBy, std::string atName,
                          std::string atDetailName);
  static std::vector<std::shared_ptr<UserShopGoodsData>> GetShopGoodsData();
  static std::shared_ptr<UserShopGoodsData> GetShopGoodsData(int shopId);
  /// Sets the row's purchase count, adding the row when there is none.
  static void UpdateShopGoodsData(int shopId, int maxCnt);
  static void IncreaseShopGoodsPurchaseCount(int shopId);
  static std::vector<std::shared_ptr<UserCollectMissionData>> GetCollectData();
  /// Writes the one mission row; `isEnd` changes nothing.
  static void UpdateCollectData(int eventId, int groupId, int mission, int value, int status, int clear_level,
                                int episode_id, bool isEnd);
};

template <ListedUserData T>
std::vector<std::shared_ptr<T>> PlayerDataManager::GetChangedList(const std::vector<std::shared_ptr<T>>& oldList,
                                                                  const std::vector<std::shared_ptr<T>>& newList) {
  return RecordDelta::ChangedRows(oldList, newList);
}
