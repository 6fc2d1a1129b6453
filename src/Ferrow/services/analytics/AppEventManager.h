#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/events/PlayerEventUsers.h"
#include "Ferrow/level/StartLevelRute.h"
#include "Ferrow/services/analytics/AppEventGuildFacts.h"
#include "Ferrow/services/analytics/AppEventLevelFacts.h"
#include "Ferrow/services/analytics/AppEventRecord.h"
#include "Ferrow/services/analytics/CurrencyReason.h"
#include "Pebblegrid_InGame/specials/BoosterType.h"
#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/core/ProcessState.h"

class Popup;

/// The game's one way into analytics. A screen calls one of the `Send*` operations; each starts its event with the
/// common entries that describe the player (`AppEventCommonParameters`), adds its own keys and hands it to
/// `SendAppEvent`, which forwards it to the analytics client as one custom event. Event names and keys are the
/// contract with the analytics service and stay exactly as they are, misspellings included.
///
/// The bus also keeps the transaction id that ties the gains and spends of one purchase or claim together, names the
/// screen route of popup and purchase events, reports how long offer popups stayed open, sends each launch-funnel step
/// once per install and reports a fresh login when the UTC day changes.
class AppEventManager {
public:
  AppEventManager() = delete;

  /// Where an event goes: `Cloud` events are dropped by `SendAppEvent` (they reach the cloud platform only through
  /// `SendCloudCustomEvent`), the other two reach the analytics client.
  DESCRIBED_NESTED_ENUM(AppEventType, Cloud = 0, Tamblin = 1, All = 2)

  /// The first-time milestones of an install, each reported once.
  DESCRIBED_NESTED_ENUM(FunnelStep, AppLaunched = 0, TitleScreenDisplayed = 1, Level1Entered = 2, Level1Cleared = 3,
                        Ep1Task1Cleared = 4, LevelCleared2 = 5, LevelCleared3 = 6, LevelCleared5 = 7,
                        LevelCleared10 = 8, LevelCleared15 = 9, LevelCleared20 = 10, LevelCleared25 = 11,
                        LevelCleared50 = 12)

  /// What went to the analytics client, for tools and tests that watch the traffic.
  static Event<const std::string&, const AppEventCustomParams&>& OnReport();

  // Dispatch.

  static void SendAppEvent(const std::string& name, const AppEventParams& dicParam, const AppEventValues& dicValue,
                           AppEventType appeventType);
  static void SendTamblinAppEvent(const std::string& name, const AppEventParams& dicParam,
                                  const AppEventValues& dicValue);
  /// The text parameters first, then the values whose key is not taken yet.
  static AppEventCustomParams Merge(const AppEventParams& dicParam, const AppEventValues& dicValue);
  static void SendTamblinPlayCount();
  /// Logs the event on the cloud platform once that is ready, however many frames that takes.
  static void SendCloudCustomEvent(std::string name, AppEventParams dicParam);

  // Transactions and routes.

  /// `forceTransactionId`, or a fresh GUID when it is empty.
  static void StartTransaction(const std::string& forceTransactionId = {});
  static void EndTransaction();
  /// The current transaction's id; outside one, a fresh GUID each call.
  static std::string GetTransactionId();
  /// A fresh GUID in its 36-character lower-case form.
  static std::string NewGuid();
  static std::string GetRoute();
  static std::string GetLobbyTabType();

  // The popup stack.

  /// For a popup's open hook, while that popup is on top.
  static void OnPopupOpenCheck();
  static void OnGlobalPopupCloseEvent(Popup& closedPopup);
  /// Subscribes the popup-close report and names the shop as a popup whose route reaches below it.
  static void RegisterPopupHooks();
  /// "0" or "1" for each of unlimited lives and the three unlimited pre-boosters, such as "1000".
  static std::string StateUnlimitedText();

  // Funnel and day change.

  static void SendAppEventFunnel(FunnelStep step);
  static std::string_view StepDescription(FunnelStep step);
  /// Sends "LOGIN" whenever a two-minute check finds a new UTC day. Runs for the rest of the process.
  static void CheckUTC0Time();

  /// How a level was started.
  using StartLevelRute = ::StartLevelRute;

  // Level play.

  static void SendAppEventLevelStart(StartLevelRute start_rout);
  /// Before the move is deducted. A single piece's activation passes an empty second id.
  static void SendAppEventBlockMoved(const AppEventLevelFacts& level, const std::string& blockType1,
                                     const std::string& blockType2);
  static void SendAppEventBlockMixed(const AppEventLevelFacts& level);
  static void SendAppEventIngameItemClick(const AppEventLevelFacts& level, Pebblegrid::BoosterType boosterType);
  static void SendAppEventIngameItemUse(const AppEventLevelFacts& level, Pebblegrid::BoosterType boosterType);
  static void SendAppEventAddMove(const AppEventLevelFacts& level);
  static void SendAppEventLevelEnd(const AppEventLevelFacts& level);
  static void SendLeagueRoundStart(int group_id, float remainMinute, int score, int rank);
  static void SendLeagueRoundEnd(const AppEventLevelFacts& level, int group_id, float remainMinute, int score,
                                 int rank);
  static void SendCompetitionInfo(PlayerEvent::EventType eventType, int group_id, float remainMinute, int score,
                                  int rank);
  static void SendCompetitionEnd(PlayerEvent::EventType eventType, int group_id, int score, int rank);
  static void SendLeagueMatch(int group_id);
  static void SendTalentShowMatch(int group_id);

  // Economy.

  static void SendAppEventItemEarn(ItemType itemType, EarnedBy earnedBy, int amount, const std::string& at,
                                   const std::string& atDetailString);
  static void SendAppEventPreBoosterItemUse(ItemType itemType, ConsumeBy consumeBy, int amount, const std::string& at,
                                            const std::string& atDetailString);
  static void SendAppEventCollectionEarn(int mission_step, int type, int amount, int level);
  static void SendAppEventCollectionCompleted(int mission_step, double time_limit, int type);
  static void SendAppEventStarEarned(int count);
  static void SendAppEventStarConsumed(int count);
  static void SendAppEventTicketEarned(int count, ItemType type);
  static void SendAppEventTicketConsumed(int count, ItemType type);
  static void SendAppEventCoinEarned(int count, EarnedBy earnedBy, const std::string& at,
                                     const std::string& atDetailString);
  static void SendAppEventCoinConsumed(int count, ConsumeBy consumeBy, const std::string& at,
                                       const std::string& atDetailString);
  static void SendAppEventLifeEarned(int count, EarnedBy earnedBy, const std::string& at,
                                     const std::string& atDetailString);
  static void SendAppEventLifeConsumed(int count, ConsumeBy consumeBy, const std::string& at,
                                       const std::string& atDetailString);
  static void SendAppEventCoinLack(int count, ConsumeBy consumeBy);

  using Pairs = std::vector<std::pair<std::string, std::string>>;
  static void SendAppEventBuyButtonClicked(const Pairs& pairs);
  static void SendAppEventInAppPurchase(const Pairs& pairs);
  static void SendAppEventInAppPurchaseFail(const std::string& productID, const std::string& reason,
                                            const Pairs& pairs);
  static void SendAppEventInAppPurchasePopupOpen(const Pairs& pairs);

  // Screens, story and events.

  static void SendAppEventSkipPopup(const std::string& skip);
  static void SendAppEventChapter_Open();
  static void SendAppEventEpisode_Open();
  static void SendAppEventEpisode_Pass(int star, int deco_step, int prob_id);
  static void SendAppEventEpisode_View(int episode_id);
  static void SendAppEventDialog_Pass(int prob_id, int dailog_id, const std::string& talker, int timer);
  static void SendAppEventDialog_Skip(int prob_id, int dailog_id, int timer);
  static void SendAppEventRedeco(int epi, int prob);
  static void SendAppEventSeasonPassOpen(const std::string& type, int time, int state, int pass_level);
  static void SendAppEventSeasonPassLevelUp(const std::string& type, int time, int state, int pass_level);
  static void SendAppEventSeasonPassActive(const std::string& type, int time, const std::string& at, int pass_level);
  static void SendAppEventPieceEared(const std::string& at);
  static void SendAppEventPieceFinish(const std::string& at);
  static void SendAppEventTab_Open(const std::string& type, int time, const std::string& route);
  static void SendAppEventPopupOpen(const std::string& type, const std::string& route);
  static void SendAppEventHistoryLogin();
  static void SendAppEventHistoryStateInfo();
  static void SendAppEventSessionTime();
  static void SendAppEventSessionConnect();
  static void SendAppEventLaunched();
  static void TestAppEvent();
  static void SendAppEventOnApplicationPause();
  static void SendABTestInfo(const std::string& testName, const std::string& testGroup);
  static void SendLaunchWithOpenPush(const std::string& pushType);
  static void SendClosePushPermissionPrePrompt(int status, const std::string& popupType);
  static void SendClosePushPermissionPrompt(const std::string& status);
  /// "create", "join", "leave" with the guild as it was, or "ban" with no guild.
  static void SendAppEventGuild(const std::string& type, const std::optional<AppEventGuildFacts>& data);
  static void SendAppEventADStartButtonClicked(int idx);
  static void SendAppEventADStart(int idx);
  static void SendAppEventCSButtonClicked();

  /// The analytics names of the lobby pages, by page index.
  static constexpr std::array<std::string_view, 5> lobbyTypes = {"lobby_shop", "lobby_leaderboard", "lobby_main",
                                                                 "lobby_team", "lobby_episode"};

private:
  /// An event's dictionaries, started with the common entries when `withCommon`.
  struct Draft {
    explicit Draft(bool withCommon = true);
    AppEventParams params;
    AppEventValues values;
  };
  /// Whether the current scene is the designers' test scene, where some events are not sent.
  static bool IsTestScene();
  /// "status_push", when the push permission can be read.
  static void AddPushStatus(AppEventParams& params);
  static void SendCurrency(const std::string& name, const std::string& type, int count, const std::string& at,
                           const std::string& atDetail, bool withOrderId, float property);
  static void FlushBuffer();

  static inline ProcessState<std::string> transactionId;
};
