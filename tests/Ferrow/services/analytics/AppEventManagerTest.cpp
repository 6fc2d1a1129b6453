/*
 * Checks how game moments become named analytics events with text and number parameters. A sender
 * merges its own pairs with the common player values and hands the result to the bus, while cloud
 * events go to a separate service instead. The fixture subscribes to the bus and keeps what
 * arrives, so a test sends first and then reads names and parameters. Senders also draw on shared
 * state, namely the stored history, the open transaction, the current scene and the popup stack,
 * which has to be set up before the call that reads it.
 */
#include "Ferrow/services/analytics/AppEventManager.h"

#include <gmock/gmock.h>

#include <regex>

#include "Ferrow/services/analytics/AppEventCommonParameters.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/analytics/CloudManager.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/popup/TemplatePopupNotice.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Time.h"
#include "Platform/core/Worker.h"
#include "Platform/services/CloudAnalytics.h"
#include "Platform/ui/kit/Kit.h"
#include "support/platform/Frames.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Lookups return a marker instead of throwing, so a missing key fails one expectation with a
// readable value and the test goes on.
struct Sent {
  std::string name;
  AppEventCustomParams params;

  std::string Text(const std::string& key) const {
    const auto* found = params.Find(key);
    return found && std::holds_alternative<std::string>(*found) ? std::get<std::string>(*found) : "<none>";
  }
  // Gives -999 for a missing key or one that holds text, so an expected 0 still proves that a
  // number was sent.
  float Value(const std::string& key) const {
    const auto* found = params.Find(key);
    return found && std::holds_alternative<float>(*found) ? std::get<float>(*found) : -999.f;
  }
  bool Has(const std::string& key) const { return params.contains(key); }
};

/// Keeps every event that the bus hands to the analytics client.
class AnalyticsBus : public testing::Test {
protected:
  // The subscription captures the fixture and stores copies, so events can be read after the
  // sender's own data is gone.
  AnalyticsBus() {
    AppEventManager::OnReport().Subscribe(
        [this](const std::string& name, const AppEventCustomParams& params) { sent.push_back({name, params}); });
  }

  // The size check does not end the test, so a placeholder is added when nothing was sent and
  // front() stays valid. The returned reference points into the list and must not be used after a
  // clear or a further event.
  const Sent& Only() {
    EXPECT_THAT(sent, SizeIs(1));
    if (sent.empty()) sent.push_back({"<nothing>", {}});
    return sent.front();
  }

  std::vector<Sent> sent;
};

TEST_F(AnalyticsBus, EveryEventStartsWithTheWinningTextAndTheTwentySixCommonValues) {
  AppEventManager::SendAppEventEpisode_Open();
  const Sent& event = Only();
  EXPECT_EQ(event.name, "EPISODE_OPEN");
  std::vector<std::string> keys;
  for (const auto& [key, value] : event.params) keys.push_back(key);
  // The comparison depends on order: the winning text comes first and the 26 values follow.
  // Adding, removing or moving a common value means changing this list.
  EXPECT_THAT(keys, ElementsAre("winning", "user_id", "user_ranking", "user_ranking_world", "pay_count", "pay_amount",
                                "total_play_time", "daily_visit_count", "since_join_date", "total_session_count",
                                "user_level", "state_heart_infinity", "best_episode", "current_hard_currency",
                                "user_star_amount", "user_heart_amount", "user_hammer_amount", "user_dart_amount",
                                "user_roller_amount", "user_shuffle_amount", "user_rocket_amount", "user_tnt_amount",
                                "user_wild_amount", "user_pay_tier", "guild_id", "user_token_amount", "badge_rank"));
  EXPECT_EQ(event.Text("winning"), "0");
}

TEST_F(AnalyticsBus, TheCommonValuesReadTheStoredHistory) {
  AppEventUserData& history = AppEventDataManager::Data();
  history.pay_count = 2;
  history.pay_amount = 4.99f;
  history.total_session_count = 7;
  // The number of days is worked out at sending time from this date, so three days back gives 3.
  history.register_date = Clock::UtcNow() - TimeSpan::FromDays(3);
  AppEventManager::SendAppEventLaunched();
  const Sent& event = Only();
  EXPECT_EQ(event.Value("pay_count"), 2);
  EXPECT_EQ(event.Value("pay_amount"), 4.99f);
  EXPECT_EQ(event.Value("total_session_count"), 7);
  EXPECT_EQ(event.Value("since_join_date"), 3);
}

TEST(AppEventCommonParametersTest, WinningIsTheStreakElseMinusTheFailedTriesElseZero) {
  // One number carries both histories: a streak of 3 hides the 5 failed tries, and without a
  // streak those tries read as -5.
  EXPECT_EQ(AppEventCommonParameters::Winning(3, 5), 3);
  EXPECT_EQ(AppEventCommonParameters::Winning(0, 5), -5);
  EXPECT_EQ(AppEventCommonParameters::Winning(0, 0), 0);
}

TEST_F(AnalyticsBus, ATextParameterWinsOverAValueOfTheSameKeyAndCloudEventsNeverReachTheClient) {
  // Both lists hold "amount". The text "5" stays and the number is dropped, which leaves two
  // entries and no duplicate.
  const AppEventCustomParams merged = AppEventManager::Merge({{"amount", "5"}, {"type", "coin"}}, {{"amount", 5.f}});
  ASSERT_THAT(merged, SizeIs(2));
  EXPECT_EQ(std::get<std::string>(merged.at("amount")), "5");

  // The same call with three destinations: the first never shows up on the bus, the other two do.
  AppEventManager::SendAppEvent("A", {}, {}, AppEventManager::AppEventType::Cloud);
  AppEventManager::SendAppEvent("B", {}, {}, AppEventManager::AppEventType::Tamblin);
  AppEventManager::SendAppEvent("C", {}, {}, AppEventManager::AppEventType::All);
  ASSERT_THAT(sent, SizeIs(2));
  EXPECT_EQ(sent[0].name, "B");
  EXPECT_EQ(sent[1].name, "C");
}

TEST_F(AnalyticsBus, TheGainsAndSpendsOfOneClaimShareItsTransactionId) {
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  const std::string outside = AppEventManager::GetTransactionId();
  EXPECT_TRUE(std::regex_match(outside, guid)) << outside;
  EXPECT_NE(AppEventManager::GetTransactionId(), outside) << "a fresh one for each call outside a transaction";

  // Started without an id, a transaction generates one and keeps it until EndTransaction, so the
  // coin and the hammer below can be matched as one claim.
  AppEventManager::StartTransaction();
  AppEventManager::SendAppEventCoinEarned(100, EarnedBy::League, "league", "rank1");
  AppEventManager::SendAppEventItemEarn(ItemType::BoosterHammer, EarnedBy::League, 1, "league", "rank1");
  AppEventManager::EndTransaction();
  // A given id is used as it stands, without having to look like a generated one.
  AppEventManager::StartTransaction("GPA.1234");
  AppEventManager::SendAppEventInAppPurchase({{"price", "4.99"}});
  AppEventManager::EndTransaction();

  ASSERT_THAT(sent, SizeIs(3));
  EXPECT_TRUE(std::regex_match(sent[0].Text("order_id"), guid));
  EXPECT_EQ(sent[1].Text("order_id"), sent[0].Text("order_id"));
  EXPECT_EQ(sent[2].Text("order_id"), "GPA.1234");
  // Ending the transaction has to drop the given id, or later unrelated events would be booked
  // under this purchase.
  EXPECT_NE(AppEventManager::GetTransactionId(), "GPA.1234");
}

TEST_F(AnalyticsBus, ItemGainsAreNamedByKindAndSayWhetherTheyAreUnlimited) {
  struct Case {
    ItemType item;
    std::string event, type, state;
  };
  // The item's kind picks the event: in-game boosters, lives and pre-boosters each have their own.
  // In-game boosters are sent under short names, the others under their enumerator names, and the
  // kinds counted in seconds report "infinity".
  const Case cases[] = {
      {ItemType::BoosterShuffle, "INGAME_ITEM_EARNED", "Shuffler", "default"},
      {ItemType::BoosterHammer, "INGAME_ITEM_EARNED", "Hammer", "default"},
      {ItemType::LifeUnlimitedSec, "PLAYING_TICKET_EARNED", "LifeUnlimitedSec", "infinity"},
      {ItemType::PreBoosterSimpleBombUnlimitedSec, "BOOSTER_ITEM_EARNED", "PreBoosterSimpleBombUnlimitedSec",
       "infinity"},
      {ItemType::PreBoosterRainbow, "BOOSTER_ITEM_EARNED", "PreBoosterRainbow", "default"},
  };
  for (const Case& c : cases) {
    // Only() accepts exactly one event, so the previous case has to be removed first.
    sent.clear();
    AppEventManager::SendAppEventItemEarn(c.item, EarnedBy::Default, 2, "shop", "bundle");
    const Sent& event = Only();
    EXPECT_EQ(event.name, c.event) << c.type;
    EXPECT_EQ(event.Text("type"), c.type);
    EXPECT_EQ(event.Text("state"), c.state) << c.type;
    // Reading it as a number proves that no text "amount" was merged in, since a text would have
    // won and this would give -999.
    EXPECT_EQ(event.Value("amount"), 2) << "a value only";
    EXPECT_EQ(event.Text("at_detail"), "bundle");
  }
}

TEST_F(AnalyticsBus, CurrencyEventsCarryTheirBlockAndOnlySomeTheOrderId) {
  // An amount of 0 is still reported, so a continue that costs no coins leaves a trace.
  AppEventManager::SendAppEventCoinConsumed(0, ConsumeBy::Continue, "Continue", "rv");
  AppEventManager::SendAppEventLifeConsumed(1, ConsumeBy::LevelPlay, "Level", "3");
  AppEventManager::SendAppEventStarEarned(1);
  // Coin is not an album ticket, so this call sends nothing: six calls, five events, and the
  // indexes below skip it.
  AppEventManager::SendAppEventTicketEarned(1, ItemType::Coin);
  AppEventManager::SendAppEventTicketConsumed(1, ItemType::event_ticket_spring_2023);
  AppEventManager::SendAppEventCoinLack(30, ConsumeBy::BuyBooster);
  ASSERT_THAT(sent, SizeIs(5)) << "a ticket event for anything but the two album tickets sends nothing";

  EXPECT_EQ(sent[0].name, "HARD_CURRENCY_SPENT");
  EXPECT_EQ(sent[0].Text("amount"), "0") << "the text wins over the value";
  EXPECT_EQ(sent[0].Text("type"), "coin");
  // Among these five events the coin spend has to carry an order id, while the life and star
  // events must not.
  EXPECT_TRUE(sent[0].Has("order_id"));
  EXPECT_EQ(sent[1].name, "PLAYING_TICKET_SPENT");
  EXPECT_FALSE(sent[1].Has("order_id"));
  EXPECT_EQ(sent[2].name, "SOFT_CURRENCY_EARNED");
  EXPECT_EQ(sent[2].Text("at"), "level_clear");
  EXPECT_FALSE(sent[2].Has("order_id"));
  EXPECT_EQ(sent[3].name, "SOFT_CURRENCY_SPENT");
  EXPECT_EQ(sent[3].Text("type"), "token_2023spring");
  EXPECT_EQ(sent[3].Text("at_detail"), "album");
  EXPECT_EQ(sent[4].name, "CURRENCY_LACK");
  EXPECT_EQ(sent[4].Text("type"), "heart");
  EXPECT_EQ(sent[4].Text("at"), "BuyBooster");
}

TEST_F(AnalyticsBus, CompetitionMinutesRoundHalvesToTheEvenNeighbour) {
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Rounding halves away from
  // zero would give 3 and -3 for the first and third pair.
  for (const auto& [minutes, rounded] : {std::pair{2.5f, 2.f}, {3.5f, 4.f}, {-2.5f, -2.f}, {7.4f, 7.f}}) {
    sent.clear();
    AppEventManager::SendLeagueRoundStart(11, minutes, 40, 3);
    const Sent& event = Only();
    EXPECT_EQ(event.name, "ROUND_START");
    EXPECT_EQ(event.Value("time"), rounded) << minutes;
    EXPECT_EQ(event.Value("match_group"), 11);
    EXPECT_EQ(event.Value("tiara_amount"), 40);
  }
}

TEST_F(AnalyticsBus, PurchaseFailuresKeepOnlyThePlacementOfTheCallersPairs) {
  // Of the three pairs passed in, "at" reaches the event and the other two are filtered out.
  AppEventManager::SendAppEventInAppPurchaseFail("coin_pack_1", "UserCancelled",
                                                 {{"at", "shop"}, {"at_detail", "tab"}, {"route", "lobby_main"}});
  const Sent& event = Only();
  EXPECT_EQ(event.name, "PAY_RECEIPT");
  EXPECT_EQ(event.Text("product_id"), "coin_pack_1");
  EXPECT_EQ(event.Text("type"), "UserCancelled");
  EXPECT_EQ(event.Text("at"), "shop");
  EXPECT_FALSE(event.Has("at_detail"));
  EXPECT_FALSE(event.Has("route"));
  // A real 0 and not a gap, because a missing value would read -999.
  EXPECT_EQ(event.Value("help_count"), 0);
}

TEST_F(AnalyticsBus, TheTestSceneSilencesTheEventsThatSaySoAndTheRouteFollowsTheScene) {
  // Asked before the test fetches the scene manager, because the empty route belongs to the time
  // when there is none.
  EXPECT_EQ(AppEventManager::GetRoute(), "") << "no scene switcher yet";
  SceneControlManager& scenes = SceneControlManager::Instance();
  scenes.currentSceneType = E_SCENE::Game;
  EXPECT_EQ(AppEventManager::GetRoute(), "ingame");
  scenes.currentSceneType = E_SCENE::Lobby;
  EXPECT_EQ(AppEventManager::GetRoute(), "lobby");

  scenes.currentSceneType = E_SCENE::TestScene;
  // Of these three calls the first two check for the test scene and stay silent. The third does
  // not, so one event arrives.
  AppEventManager::SendAppEventDialog_Pass(3, 12, "Mia", 4);
  AppEventManager::SendAppEventTab_Open("shop", 2, "lobby");
  AppEventManager::SendAppEventEpisode_View(2);
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_EQ(sent[0].name, "EPISODE_VIEW");
  EXPECT_EQ(sent[0].Text("episode_id"), "2");

  scenes.currentSceneType = E_SCENE::Lobby;
  // Repeats the silent call from above unchanged; the scene alone makes the difference.
  AppEventManager::SendAppEventDialog_Pass(3, 12, "Mia", 4);
  ASSERT_THAT(sent, SizeIs(2));
  EXPECT_EQ(sent[1].Text("dailog_id"), "12");
  EXPECT_EQ(sent[1].Text("talker"), "Mia");
}

/// A level of 30 moves and two goals, 3 moves and 2 pieces from the end.
AppEventLevelFacts TwoGoalLevel() {
  AppEventLevelFacts level;
  level.levelId = 42;
  level.init_move = 30;
  level.init_ccc = 20;
  level.moveCount = 3;
  // The first goal still needs 2 pieces and the second is met, so the level is not cleared as it
  // stands.
  level.remainMissionCounts = {2, 0};
  level.preboosterText = "1,0,2";
  level.boosterUseCounts = {1, 0, 0, 2};
  level.userCreatedSpecials = {1, 1, 0, 0, 1};
  // The fraction is there to show that play time is cut and not rounded: 95.7 seconds are reported
  // as 95.
  level.gameStartTime = Clock::UtcNow() - TimeSpan::FromSeconds(95.7);
  return level;
}

TEST_F(AnalyticsBus, ALevelEndSaysHowItEndedAndWhatWasLeft) {
  struct Case {
    int moves;
    std::vector<int> goals;
    std::string result;
  };
  // Goals are looked at before moves. With none left the level is a clear, even with 3 moves over;
  // with goals open, 0 moves mean a fail and any left mean an exit.
  const Case cases[] = {{3, {2, 0}, "exit"}, {0, {2, 0}, "fail"}, {3, {0, 0}, "clear"}};
  for (const Case& c : cases) {
    AppEventLevelFacts level = TwoGoalLevel();
    level.moveCount = c.moves;
    level.remainMissionCounts = c.goals;
    sent.clear();
    AppEventManager::SendAppEventLevelEnd(level);
    const Sent& event = Only();
    EXPECT_EQ(event.name, "LEVEL_END");
    EXPECT_EQ(event.Text("result"), c.result) << c.moves;
  }
  // The list still holds the last case, the clear with 3 moves over and both goals at 0, and the
  // checks below describe that one.
  const Sent& event = sent.front();
  EXPECT_EQ(event.Value("left_move"), 3);
  EXPECT_EQ(event.Value("condition1_count"), 0);
  // The goal slots are filled beyond the two this level has, so the event keeps the same keys
  // whatever the number of goals.
  EXPECT_EQ(event.Value("condition3_count"), 0) << "a goal the level does not have";
  EXPECT_TRUE(event.Has("condition4_count"));
  EXPECT_FALSE(event.Has("round")) << "a level's end carries no round";
  // The commas are taken out, so "1,0,2" becomes "102".
  EXPECT_EQ(event.Text("stage_booster"), "102");
  EXPECT_EQ(event.Value("play_time"), 95);
  // Read from the fourth entry of the use counts, as the key's number says.
  EXPECT_EQ(event.Value("ingame4_item_use"), 2);
  // The sum over the special pieces, 1 + 1 + 0 + 0 + 1, not a count per kind.
  EXPECT_EQ(event.Value("user_create_special_block"), 3);
  EXPECT_EQ(event.Text("winning"), "0") << "no streak of its own leaves the common one";
}

TEST_F(AnalyticsBus, MovesAndBoostersReportTheRoundOnlyOnALeagueLevel) {
  AppEventLevelFacts level = TwoGoalLevel();
  level.originSuccessCount = 4;
  // Sent while the level still has its ordinary difficulty, so it must come before the change on
  // the next line.
  AppEventManager::SendAppEventBlockMoved(level, "N1", "");
  level.difficulty = AppEventLevelFacts::kLeagueDifficulty;
  AppEventManager::SendAppEventIngameItemUse(level, Pebblegrid::BoosterType::Roller);
  AppEventManager::SendAppEventAddMove(level);
  AppEventManager::SendLeagueRoundEnd(level, 7, 2.5f, 40, 3);
  ASSERT_THAT(sent, SizeIs(4));

  EXPECT_EQ(sent[0].name, "BLOCK_MOVED");
  // The key is present with 0 on an ordinary level, unlike the level end, which leaves it out.
  EXPECT_EQ(sent[0].Value("round"), 0);
  EXPECT_EQ(sent[0].Text("winning"), "4") << "the level's own streak replaces the common one";
  EXPECT_EQ(sent[0].Text("block_type_1"), "N1");
  EXPECT_EQ(sent[0].Text("block_type_2"), "");
  EXPECT_EQ(sent[0].Value("left_move"), 3);

  EXPECT_EQ(sent[1].name, "INGAME_ITEM_USED");
  EXPECT_EQ(sent[1].Text("type"), "Roller");
  EXPECT_EQ(sent[1].Text("at"), "Ingame");
  EXPECT_EQ(sent[1].Value("amount"), 1);
  EXPECT_TRUE(sent[1].Has("state_gift_step"));

  EXPECT_EQ(sent[2].name, "MOVE_ADD_USED");
  EXPECT_TRUE(sent[2].Has("stage_gift_step"));
  EXPECT_FALSE(sent[2].Has("left_move")) << "no move counts";

  EXPECT_EQ(sent[3].name, "ROUND_END");
  // Follows the same rule as a level end: 3 moves and 2 pieces left make an exit.
  EXPECT_EQ(sent[3].Text("result"), "exit");
  // The 2.5 minutes passed in round to the even 2, as at the start of a round.
  EXPECT_EQ(sent[3].Value("time"), 2);
  EXPECT_EQ(sent[3].Value("level_id"), 42);
  EXPECT_TRUE(sent[3].Has("round"));
}

TEST_F(AnalyticsBus, CompetitionsNameOnlyTheLeagueAndTheTalentShow) {
  AppEventManager::SendCompetitionInfo(PlayerEvent::EventType::League, 5, 3.5f, 120, 2);
  // A kind without a name of its own still sends its event, only without "type".
  AppEventManager::SendCompetitionInfo(PlayerEvent::EventType::WinStreak, 5, 3.5f, 120, 2);
  AppEventManager::SendCompetitionEnd(PlayerEvent::EventType::TalentShow, 5, 120, 2);
  AppEventManager::SendAppEventLevelStart(AppEventManager::StartLevelRute::Popup);
  ASSERT_THAT(sent, SizeIs(4));
  EXPECT_EQ(sent[0].name, "COMPETITION_INFO");
  EXPECT_EQ(sent[0].Text("type"), "league");
  // Here the half goes up, from 3.5 to 4, because 4 is the even neighbour.
  EXPECT_EQ(sent[0].Value("time"), 4);
  EXPECT_EQ(sent[0].Value("currency_amount"), 120);
  EXPECT_FALSE(sent[1].Has("type"));
  EXPECT_EQ(sent[2].name, "COMPETITION_END");
  EXPECT_EQ(sent[2].Text("type"), "talentshow");
  EXPECT_FALSE(sent[2].Has("time"));
  EXPECT_EQ(sent[3].name, "LEVEL_START");
  // The route is the enumerator's name, so renaming the enumerator changes the data sent.
  EXPECT_EQ(sent[3].Text("route"), "Popup");
}

TEST_F(AnalyticsBus, AGuildReportsItsLeaderCoLeadersAndTheSumsOfItsMembers) {
  AppEventGuildFacts guild{.guild_id = 31, .guild_name = "Fern", .activity = 0, .type = 1, .user_count = 3};
  // The member at user_level 9 is reported as the leader, wherever it stands in the list; the one
  // at level 1 is named nowhere.
  guild.member_list = {{.uid = 5, .user_level = 1, .assist_count = 2, .gid = 40},
                       {.uid = 6, .user_level = 9, .assist_count = 1, .gid = 12}};
  AppEventManager::SendAppEventGuild("join", guild);
  // Two members at user_level 8 become the co-leaders, listed in member order and joined by a
  // comma.
  guild.member_list.push_back({.uid = 7, .user_level = 8});
  guild.member_list.push_back({.uid = 8, .user_level = 8});
  AppEventManager::SendAppEventGuild("leave", guild);
  // Without a guild the event still goes out with its type, but has no guild keys.
  AppEventManager::SendAppEventGuild("ban", std::nullopt);
  ASSERT_THAT(sent, SizeIs(3));
  EXPECT_EQ(sent[0].name, "GUILD_PARTICIPATION");
  EXPECT_EQ(sent[0].Text("master_id"), "6");
  // Having no co-leader gives an empty text, not a missing key.
  EXPECT_EQ(sent[0].Text("sub_master_id"), "");
  EXPECT_EQ(sent[0].Text("guild_activation"), "nomal");
  EXPECT_EQ(sent[0].Text("guild_type"), "close");
  // The help amount adds the members' assist counts, 2 + 1 = 3, and the level amount below adds
  // their gid values, 40 + 12 = 52.
  EXPECT_EQ(sent[0].Text("guild_help_amount"), "3");
  EXPECT_EQ(sent[0].Text("guild_level_amount"), "52");
  EXPECT_EQ(sent[1].Text("sub_master_id"), "7,8");
  EXPECT_EQ(sent[2].Text("type"), "ban");
  EXPECT_FALSE(sent[2].Has("master_id"));
}

/// An offer popup over the shop, which is over the daily tip.
class OfferPopups : public AnalyticsBus {
protected:
  OfferPopups() {
    // A popup kind needs a template in this list before the stack can open it, so a test that
    // opens another kind has to add it here.
    auto list = std::make_shared<PopupList>();
    for (const E_Popup kind : {E_Popup::PopupAsk, E_Popup::PopupShop, E_Popup::IAP_WarmWelcomeBundle})
      list->dicPopupList[kind] = Kit::TemplateOf<TemplatePopupNotice>(std::string(EnumName(kind)));
    DataAssets::Load(std::move(list));
    SceneControlManager::Instance().currentSceneType = E_SCENE::Lobby;
    AppEventManager::RegisterPopupHooks();
    // The second call must not add a second hook, or closing one offer would send two events and
    // Only() would fail.
    AppEventManager::RegisterPopupHooks();
  }

  // Initialised before the constructor's body, so the manager is fetched before the popup list is
  // loaded.
  PopupManager& stack = PopupManager::Instance();
};

TEST_F(OfferPopups, ClosingAnOfferReportsHowLongItWasOpenAndTheRouteUnderIt) {
  stack.Open(E_Popup::PopupAsk);
  stack.Open(E_Popup::PopupShop);
  Popup& offer = *stack.Open(E_Popup::IAP_WarmWelcomeBundle);
  // These three fields feed the report: the first marks the popup as an offer, the others give the
  // image name and the start of the open time.
  offer.appEventPopupType = PopupTypeForIAPAppEvent::HasInAppPurchase;
  offer.imageNameHash = "bundle_spring";
  offer.openTime = static_cast<float>(Time::RealNow());
  StepSeconds(12.5f);
  std::string route;
  // Read before closing, while the offer is still on top and the shop is the popup under it.
  ASSERT_TRUE(stack.TryGetPreviousRoute(route));

  offer.OnPopupClose();
  const Sent& event = Only();
  EXPECT_EQ(event.name, "IAP_POPUP_OPEN");
  EXPECT_EQ(event.Text("at"), route);
  EXPECT_THAT(route, testing::HasSubstr("PopupShop"));
  EXPECT_EQ(event.Text("type"), "purchase_pop");
  EXPECT_EQ(event.Text("id"), "IAP_WarmWelcomeBundle");
  EXPECT_EQ(event.Text("image_name"), "bundle_spring");
  // The duration is sent as text, hence the conversion. The tolerance is a little more than one
  // frame of a sixtieth of a second.
  EXPECT_NEAR(std::stof(event.Text("time")), 12.5f, 0.02f);

  sent.clear();
  // The offer has left the stack, so this closes the popup below it, which has no purchase mark
  // and has to stay silent.
  stack.GetCurrentPopup()->OnPopupClose();
  EXPECT_THAT(sent, IsEmpty()) << "a popup that is no offer reports nothing";
}

TEST_F(OfferPopups, AnOpenCheckNamesTheTopPopupAndTheUnlimitedStates) {
  stack.Open(E_Popup::PopupShop);
  AppEventManager::OnPopupOpenCheck();
  const Sent& event = Only();
  EXPECT_EQ(event.name, "POPUP_OPEN");
  EXPECT_EQ(event.Text("type"), "PopupShop");
  EXPECT_EQ(event.Text("route"), "lobby");
  // The states travel as one text of digits, so the leading zeros are kept.
  EXPECT_EQ(event.Text("state_unlimited"), "0000");
}

TEST_F(AnalyticsBus, ACloudEventWaitsForThePlatformAndIsLoggedTheFrameItBecomesReady) {
  SimulatedCloudAnalytics& cloud = CloudAnalytics::Simulate();
  // Set before InitCloud, so that the platform's answer stays open until Answer() is called.
  cloud.holdAnswer = true;
  CloudManager::InitCloud();
  AppEventManager::SendCloudCustomEvent("TraceTalentShow", {{"type", "2"}, {"cup", ""}, {"uid", "77"}});
  // Half a second without an answer shows that the event is held back, neither logged early nor
  // sent another way.
  StepFrames(30);
  EXPECT_THAT(cloud.logged, IsEmpty());

  cloud.Answer();
  // The answer is handled on a worker, so readiness may only be read once that is idle. The
  // waiting event then needs one more frame to be logged.
  Worker::WaitUntilIdle();
  EXPECT_TRUE(CloudManager::isReady());
  StepFrames(1);
  ASSERT_THAT(cloud.logged, SizeIs(1));
  EXPECT_EQ(cloud.logged[0].name, "TraceTalentShow");
  // Keys get the suffix "_string", the order is kept and an empty value is still sent.
  EXPECT_THAT(cloud.logged[0].parameters,
              ElementsAre(CloudParameter{"type_string", "2"}, CloudParameter{"cup_string", ""},
                          CloudParameter{"uid_string", "77"}));
  EXPECT_THAT(sent, IsEmpty()) << "cloud events do not go to the analytics client";
}

TEST_F(AnalyticsBus, AnUnavailableCloudPlatformIsNeverUsed) {
  SimulatedCloudAnalytics& cloud = CloudAnalytics::Simulate();
  // Must be set before InitCloud, which starts the check that reads it.
  cloud.status = CloudDependencyStatus::UnavailableMissing;
  CloudManager::InitCloud();
  AppEventManager::SendCloudCustomEvent("TraceTalentShow", {});
  Worker::WaitUntilIdle();
  // With the worker idle and ten frames gone, an event that was merely waiting for readiness would
  // have been logged by now.
  StepFrames(10);
  EXPECT_FALSE(CloudManager::isReady());
  EXPECT_THAT(cloud.logged, IsEmpty());
}

TEST_F(AnalyticsBus, TheLoginTellsWhetherThePlayerLetsTheGameNotify) {
  AppEventManager::SendAppEventHistoryLogin();
  // The permission state is sent as its name in text, not as a number.
  EXPECT_EQ(Only().Text("status_push"), "NotDetermined");
}

TEST_F(AnalyticsBus, TheDayCheckReportsALoginOnlyAfterTheUtcDayChanged) {
  // Three minutes before midnight, with a check every two minutes: the one at 23:59 finds the same
  // day, the one at 00:01 finds a new one.
  Clock::Set(*DateTime::Parse("2025-03-09 23:57:00"));
  AppEventManager::CheckUTC0Time();
  // A second start must not add a second check, or the change of day would send two logins.
  AppEventManager::CheckUTC0Time();
  // Stops at 23:58:59, a second before the first check is due.
  StepSeconds(119);
  EXPECT_THAT(sent, IsEmpty());
  StepSeconds(2);
  EXPECT_THAT(sent, IsEmpty()) << "two minutes on, still the same day";
  StepSeconds(120);
  ASSERT_THAT(sent, SizeIs(1)) << "the clock passed midnight, and one check runs however often it was started";
  EXPECT_EQ(sent[0].name, "LOGIN");
  // Two more checks pass, up to 00:05:01. The new day has been noted by then, so the login is not
  // repeated.
  StepSeconds(240);
  EXPECT_THAT(sent, SizeIs(1));
}

}  // namespace
