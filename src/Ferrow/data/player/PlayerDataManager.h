#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/net/AccountPackets.h"
#include "Ferrow/data/net/GuildPackets.h"
#include "Ferrow/data/net/LoginPackets.h"
#include "Ferrow/data/net/RankingPackets.h"
#include "Ferrow/data/player/HandlerList.h"
#include "Ferrow/data/player/RecordDelta.h"
#include "Ferrow/data/player/UserData.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/events/PlayerEvent.h"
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
    std::shared_ptr<ResponsePacket_Login::WinningState> winningEventData;
    /// The state as it stood at the last result, shared with `winningEventData` while that is held, so that it shows
    /// the state's later changes and stays readable once the state is dropped.
    std::shared_ptr<ResponsePacket_Login::WinningState> preWinningEventData;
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

  // The season pass: a monthly track of steps reached with keys, each with a free and a paid reward row. None of
  // these saves; the change goes with the next save of the record.

  /// Past the last step every this many keys bank so many coins.
  static constexpr int kSeasonBankKeyStep = 10;
  static constexpr int kSeasonBankCoinsPerStep = 100;

  /// A new list of the rows of that step: at most the free and the paid one.
  static std::vector<std::shared_ptr<UserSeasonPassData>> GetSeasonPassData(int idx);
  /// Nothing earned this month: no step and no key.
  static bool GetSeasonStep();
  /// Unclaimed rows of this Pacific month, the paid ones only while the pass is owned.
  static int GetSeasonPassRewardCnt();
  /// Stamps the step's row of that track with this Pacific month, or adds it.
  static void UpdateSeasonPassData(int seasonPassId, int isPass, int isReward);
  /// The lobby asks every frame. True once, when a new month has begun and the old season is reset; a new player's
  /// first season starts here too.
  static bool IsResetSeasonData();
  /// Ends the season: the pass, step and keys go back to none. What the ended season still owes the player is
  /// taken first and kept, on this device, until the lobby's season close has granted it.
  static void MonthResetSeasonPass();
  static void ResetSeasonPass();
  /// What the ended season still owes: the payout kept by the month reset, or else last month's unclaimed rows,
  /// their paid track while the pass is owned. `isPass` marks the paid rewards.
  static std::vector<SpecReward> ResetFindMonthItemData();
  /// Marks every row claimed. The season close calls it once it has granted the payout.
  static void AllSeasonPassRewardReset();
  /// Lets the kept payout go; the season close calls it once the grant is saved.
  static void ForgetSeasonPayout();
  static void SetSeasonPass(int inOn);
  static void NextMonthSeasonPass();
  static void SetResetSessonPass(int count);
  static void SetResetSessonPassKey(int count);
  /// `isReset` has no effect.
  static void GainSeasonPass(int lv, bool isReset);
  /// Writes the current step's two rows, unclaimed.
  static void SetInitSeasonPass();
  static void GainSeasonPassKey(int key);

  // The weekly cookie and balloon events. None of these saves.

  /// The cycle to show and fill: one with a reward to claim, else the running event's cycle of this week, made
  /// when there is none. None while no cookie event runs. Cycles of switched-off events and expired ones go first.
  static std::shared_ptr<UserPumbleCookieData> GetCurrentPumbleCookieData();
  static void UpdatePumbleCookieData(int count, UserPumbleCookieData& data);
  /// As the cookie's, with an expired cycle that the player has not yet seen coming first.
  static std::shared_ptr<UserBalloonCollectData> GetCurrentUserBalloonCollectData();
  static void UpdateBalloonCollectData(int count, UserBalloonCollectData& data);
  static void SetPumbleCookieData(const std::vector<std::shared_ptr<UserPumbleCookieData>>& list);
  static void SetBalloonCollectData(const std::vector<std::shared_ptr<UserBalloonCollectData>>& list);
  static std::vector<std::shared_ptr<UserPumbleCookieData>>& GetAllPumbleCookieData();
  static std::vector<std::shared_ptr<UserBalloonCollectData>>& GetAllUserBalloonCollectData();
  static void ClearPumbleCookieData();
  static void ClearAllUserBalloonCollectData();

  // The ranked events: the talent show, the win streak and the league, as the server last told of them. Nothing
  // here is saved. The win-streak state and the cached rankings are in `State`.

  struct RankedEventState {
    std::shared_ptr<PlayerEvent::TalentShowEventData> talentEventData;
    std::shared_ptr<PlayerEvent::TalentRewardAbleData> RewardAbleTalentEventData;
    std::shared_ptr<PlayerEvent::LeagueEventData> leagueEventData;
    std::shared_ptr<PlayerEvent::LeagueRewardAbleData> RewardAbleLeagueEventData;
    /// The events the login opened for the player, in the order it opened them.
    std::vector<PlayerEvent::EventType> OpenedOutGameEventList;
  };
  static inline Platform::ProcessState<RankedEventState> rankedEvents;

  /// The login merge's share: the talent show, the league results and the win streak of the login reply, each
  /// absent after an offline start.
  static void SetLoginRankingStates(const std::optional<ResponsePacket_Login::talentShowState>& talentInfo,
                                    const std::optional<ResponsePacket_Login::leagueState>& leagueInfo,
                                    const std::optional<ResponsePacket_Login::WinningState>& winningInfo);
  /// The events the login reply opened for the player; a login starts the list afresh.
  static void SetOpenedRankingEvents(bool open_talent_show, bool open_win_streak);

  static PlayerEvent::TalentShowEventData::State GetTalentShowState();
  /// Turns a held show that is over into a result, which asks for its final ranking.
  static void RefreshTalentRewardAble();
  static PlayerEvent::WinningEventData::State GetWinningState();
  /// A held win streak with results to claim, or whose contest has ended.
  static bool GetRewardAble();
  static bool CheckCaulation();
  /// Whether the held win streak's contest has ended; false without one.
  static bool IsCheckAbleTime();
  /// Fetches the results once the server has had time to settle them.
  static void RefreshWinningRewardAble();
  static void TimerResetWinning(bool isCheck);
  static void OnSuccessRewadList(ResponPacket_SetRankRewardList list);
  /// Takes a win-streak result reply; its results list is left as it was.
  static void ResetWinning(const ResponseRacket_Winning& res);
  static void ResetRewardWinning(const ResponseRacket_Winning& res);
  static void SetJoinRank(bool isOn);
  static bool isCheckWinner();
  static bool isCheckBestWin();
  static int CheckWinCnt();
  static bool IsCheckWin();
  static bool IsLeagueEnterable();

  // Progress counters beside the level: tries and clears, the free continue, episodes, dynamic difficulty and the
  // streak gift. None of these saves; the store flags are written at once.

  /// The platform account sign-in, as far as this run has seen it.
  enum class AppleSignInState { Authorized = 1, NotFound = 2 };
  struct PlayProgressState {
    AppleSignInState cachedAppleSignInState = AppleSignInState::NotFound;
  };
  static inline Platform::ProcessState<PlayProgressState> playProgress;

  static void SetTryCount(int count);
  static void IncreaseTryCount();
  static void ClearSuccessCount();
  static void SetSuccessCount(int count);
  static int GetContinueData();
  static void SaveContinueData();
  /// The live list: callers change it in place.
  static std::vector<std::shared_ptr<UserEpisodeData>>& GetEpisodeListData();
  static std::vector<int> GetInstalledPropIndexList(int episode);
  static void EpisodeClear(int episode);
  /// Cheats: forgets every built prop, so the episode-completion cheat can build them all again.
  static void CheateGetEpisodeListData();
  /// Cheats: moves the player to an episode this version offers, and has it completed.
  static void ChagneEpisode(int idx);
  static bool GetDynamicBalanceActive();
  static void SetDynamicBalanceLevel(int level);
  static void CheckDynamicBalanceRevisit();
  /// 0 to 3.
  static int GetPumbleGiftStep();
  static bool IsRankingNameInputTutorial();
  static void SetRankingNameInputTutorial(bool value);
  static bool IsGetChangeName();
  static void IsSetChangeName();
  static std::string GetAppleUserId();
  static void SetAppleUserId(std::string userId);
  /// Signs the platform account out on this device: the cached state is not found and the stored id empty.
  static void ClearAppleUserId();
  /// Whether the first open design event of that type holds the Pacific date; type 1 is the spring event.
  static bool CheckEvent(int eventType);

  // Guild life help: the guild chat messages that the player has already answered, by their key, which
  // GuildManager::heartHelpList holds.

  static void GetHelpHeart();
  /// An empty reply keeps the list, with what was answered since.
  static void SetHeartHelpGuildList(ResponsePacketGetHeartHelpList data);
  /// The sender takes no part, only the key.
  static void ChageHeartData(int send_uid, std::int64_t key);
  static bool FindHeartData(int send_uid, std::int64_t key);
  /// Posts the season-pass gift that a purchase prepared to the guild chat.
  static void OnClickHelp(GetChatList data);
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
