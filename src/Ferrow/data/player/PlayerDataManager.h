#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/net/LoginPackets.h"
#include "Ferrow/data/net/RankingPackets.h"
#include "Ferrow/data/player/HandlerList.h"
#include "Ferrow/data/player/UserData.h"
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
};
