/*
 * Checks the popup that refills lives for coins and hands out lives sent by team members. The
 * first fixture builds a player record, a price and a fixed clock by hand and calls the popup's
 * handlers directly, so no level has to run. Tests compare the record in memory, the stored copy
 * and the reported events. What a refill short of coins does depends on the current scene, so
 * tests set that first. The second fixture goes through a won level into the real lobby, to check
 * the counters in its top bar.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/hud/HeartPanel.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/shop/PopupShop.h"

#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/lives/GuildFreeHeartSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/popups/PopupNotEnoughStars.h"
#include "Ferrow/lobby/popups/PopupNotifications.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Text.h"
#include "Platform/scene/Node.h"
#include "Platform/services/PushNotifications.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "support/platform/Frames.h"

namespace {

using Platform::PushAuthorization;
using testing::ElementsAre;

// In Unix seconds. The clock is set to this instant, so the countdown texts come out the same on
// every run.
constexpr std::int64_t kNow = 1'715'767'200;
constexpr int kPrice = 900;

/// A player in the lobby with some lives gone, the refill on sale and no notification prompt due.
class LivesPopup : public testing::Test {
protected:
  void SetUp() override {
    Clock::Set(DateTime::FromUnixSeconds(kNow));
    PushNotifications::Simulate().permission = PushAuthorization::Authorized;
    LoadPopupCatalogue();
    SpecDataManager& spec = SpecDataManager::Instance();
    spec.specData.shop_coin = std::vector<SpecShopCoin>{{.id = ShopCoin::Life_Max, .price = kPrice}};
    // Called by hand after the price table is replaced, in place of the load that would otherwise
    // announce it.
    spec.onCompleteLoadSpecData();
    UserData record;
    record.gid = 12;
    record.life = 2;
    record.coin = 1500;
    // One minute of the recovery has gone by, which is why the countdown opens at 29:00: 29
    // minutes left and 1 passed make 30.
    record.life_expire_timestamp = kNow - 60;
    PlayerDataManager::state->userData = std::make_shared<UserData>(std::move(record));
    // Saves reach the device from the login on.
    PlayerDataManager::state->isLoginSuccess = true;
    InScene(E_SCENE::Lobby);
    AppEventManager::OnReport().Subscribe(
        [this](const std::string& name, const AppEventCustomParams&) { events.push_back(name); });
  }

  // Sets the scene type alone and loads nothing, which is enough for code that asks where it is.
  static void InScene(E_SCENE scene) { SceneControlManager::Instance().currentSceneType = scene; }
  static PopupManager& Popups() { return PopupManager::Instance(); }
  // Reads the record back from storage, so a change that was made in memory but not saved is
  // noticed.
  static nlohmann::json Stored() { return nlohmann::json::parse(Preferences::GetString("UserData", "{}")); }

  PopupMoreLives& Open() {
    PopupMoreLives* popup = PopupMoreLives::Open();
    EXPECT_NE(popup, nullptr);
    StepSeconds(0.5f);
    // Opening may report events of its own; dropping them leaves just those caused by what the
    // test does next.
    events.clear();
    return *popup;
  }

  std::vector<std::string> events;
};

TEST_F(LivesPopup, ARefillFillsEveryMissingLifeForTheFullPriceInOneSave) {
  // Three lives missing and then one, both for the same 900, so 600 coins remain each time.
  for (const int lives : {2, 4}) {
    PlayerDataManager::state->userData->life = lives;
    PlayerDataManager::state->userData->coin = 1500;
    const int syncBefore = PlayerDataManager::SyncVersion();
    PopupMoreLives& popup = Open();
    ASSERT_TRUE(popup.btnGetLife->Interactable());
    popup.OnClickGetLife();
    EXPECT_EQ(PlayerDataManager::Life(), 5) << lives;
    EXPECT_EQ(PlayerDataManager::Coin(), 1500 - kPrice) << "the price does not depend on the lives missing";
    // Lives and coins have to go out in the same save. With two, a stop in between could store one
    // change without the other.
    EXPECT_EQ(PlayerDataManager::SyncVersion(), syncBefore + 1) << "one save";
    EXPECT_EQ(Stored()["life"], 5);
    EXPECT_EQ(Stored()["coin"], 1500 - kPrice);
    // The lives are reported before the coins are, and nothing else is reported.
    EXPECT_THAT(events, ElementsAre("PLAYING_TICKET_EARNED", "HARD_CURRENCY_SPENT"));
    StepSeconds(0.5f);
    // The popup has to be gone before the next round opens its own.
    EXPECT_FALSE(Popups().IsOpendedPopup());
  }
}

TEST_F(LivesPopup, LivesThatCameBackWhileItStoodOpenAreNotPaidFor) {
  PopupMoreLives& popup = Open();
  // The last missing lives come back on the clock while the player looks at the popup.
  Clock::Set(DateTime::FromUnixSeconds(kNow + 3 * PlayerDataManager::LifeRecoverTime()));
  PlayerDataManager::LifeTimeTick();
  StepFrames();
  ASSERT_EQ(PlayerDataManager::Life(), 5);
  EXPECT_FALSE(popup.btnGetLife->Interactable());
  events.clear();
  // Called directly although the button is disabled: the handler has to check the lives again
  // itself and just close, without charging.
  popup.OnClickGetLife();
  EXPECT_EQ(PlayerDataManager::Coin(), 1500);
  EXPECT_THAT(events, testing::IsEmpty());
  StepSeconds(0.5f);
  EXPECT_FALSE(Popups().IsOpendedPopup()) << "there is nothing left to buy";
}

TEST_F(LivesPopup, ARefillThePlayerCannotPayForSpendsNothingAndLeadsToTheShop) {
  // One coin short, the closest a refused refill can be.
  PlayerDataManager::state->userData->coin = kPrice - 1;
  InScene(E_SCENE::Lobby);
  PopupMoreLives& popup = Open();
  EXPECT_TRUE(popup.btnGetLife->Interactable()) << "a refill short of coins leads to the shop";
  popup.OnClickGetLife();
  EXPECT_EQ(PlayerDataManager::Life(), 2);
  EXPECT_EQ(PlayerDataManager::Coin(), kPrice - 1);
  EXPECT_FALSE(Popups().IsOpendedPopup()) << "the popups make way for the shop page";
}

TEST_F(LivesPopup, InALevelARefillShortOfCoinsOpensTheShopOverItAndThePressAfterBuyingRefills) {
  PlayerDataManager::state->userData->coin = kPrice - 1;
  // In a level there is no shop page to go to, so the shop opens as a popup above this one, which
  // stays.
  InScene(E_SCENE::Game);
  PopupMoreLives& popup = Open();
  popup.OnClickGetLife();
  StepSeconds(0.5f);
  auto* shop = dynamic_cast<PopupShop*>(Popups().GetCurrentPopup());
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->IsFolded());
  EXPECT_EQ(shop->needCoinCount, 1) << "the coins the refill lacks";
  EXPECT_EQ(PlayerDataManager::Coin(), kPrice - 1);
  EXPECT_EQ(PlayerDataManager::Life(), 2);

  // Coins bought there; the lives popup waited beneath for the next press.
  PlayerDataManager::state->userData->coin += 1000;
  shop->OnPopupClose();
  StepSeconds(0.5f);
  ASSERT_EQ(Popups().GetCurrentPopup(), &popup);
  popup.OnClickGetLife();
  EXPECT_EQ(PlayerDataManager::Life(), 5);
  // 899 + 1000 - 900 = 999: the refill is charged once, at the second press.
  EXPECT_EQ(PlayerDataManager::Coin(), kPrice - 1 + 1000 - kPrice);
}

TEST_F(LivesPopup, ShowsTheLivesTheCountdownAndThePriceAndOpensOnTheRefill) {
  PopupMoreLives& popup = Open();
  EXPECT_EQ(popup.txtLife->Text(), "2");
  EXPECT_EQ(popup.txtTimer->Text(), "29:00");
  EXPECT_EQ(popup.txtPrice->Text(), "900");
  // The two layouts exclude each other, as do the two tab pages checked below them.
  EXPECT_TRUE(popup.pnLayouts[0]->IsActiveSelf());
  EXPECT_FALSE(popup.pnLayouts[1]->IsActiveSelf());
  EXPECT_TRUE(popup.pnTabContents[PopupMoreLives::kTabRefill]->IsActiveSelf());
  EXPECT_FALSE(popup.pnTabContents[PopupMoreLives::kTabGuild]->IsActiveSelf());
  EXPECT_FALSE(popup.objNoti->IsActiveSelf()) << "no free lives wait";
  StepSeconds(1);
  EXPECT_EQ(popup.txtTimer->Text(), "28:59");
}

TEST_F(LivesPopup, TheTeamTabInvitesToATeamOrSaysNothingHasCome) {
  struct Case {
    int guild;
    int panel;
  };
  // Guild id 0 means no team and gets the invitation; any team with nothing waiting gets the empty
  // panel.
  for (const Case& team : {Case{0, PopupMoreLives::kFreeLifeJoin}, Case{7, PopupMoreLives::kFreeLifeEmpty}}) {
    PlayerDataManager::state->guild_id = team.guild;
    PopupMoreLives& popup = Open();
    popup.OnCilckBtnHeart(PopupMoreLives::kTabGuild);
    EXPECT_TRUE(popup.pnTabContents[PopupMoreLives::kTabGuild]->IsActiveSelf());
    EXPECT_FALSE(popup.pnTabContents[PopupMoreLives::kTabRefill]->IsActiveSelf());
    // Exactly one of the three panels may show, so the other two are checked to be hidden.
    for (int panel = 0; panel < 3; ++panel)
      EXPECT_EQ(popup.pnFreeLifes[panel]->IsActiveSelf(), panel == team.panel) << team.guild << " " << panel;
    // Its arrow follows the tab, and the badge rises with it.
    EXPECT_TRUE(popup.objListArrows[1]->IsActiveSelf());
    EXPECT_FALSE(popup.objListArrows[0]->IsActiveSelf());
    EXPECT_EQ(RectTransform::Of(*popup.trBadge).AnchoredPosition(), PopupMoreLives::kBadgePosRaised);
    // The lit face marks the chosen tab; both pale labels are outlined, to read on either face.
    EXPECT_TRUE(popup.objTabMarks[PopupMoreLives::kTabGuild]->IsActiveSelf());
    EXPECT_FALSE(popup.objTabMarks[PopupMoreLives::kTabRefill]->IsActiveSelf());
    EXPECT_GT(popup.txtTabs[PopupMoreLives::kTabGuild]->Style().outlineWidth, 0);
    EXPECT_GT(popup.txtTabs[PopupMoreLives::kTabRefill]->Style().outlineWidth, 0);
    // Nothing leads to the team page before there is one.
    EXPECT_FALSE(popup.btnJoinTeam->IsActiveSelf());
    EXPECT_FALSE(popup.btnJoinGuild->IsActiveSelf());
    // Clears the popup so that the second case opens a new one for its own guild id.
    Popups().DeleteAllPopup();
  }
}

TEST_F(LivesPopup, ATeamLifeIsTakenOnlyWithRoomForItAndTakesItsOwnSendersRow) {
  PlayerDataManager::state->guild_id = 7;
  // A reference to the manager's own list, so the sizes read later show what taking a life
  // removed.
  auto& waiting = GuildManager::Instance().heartList;
  // The two entries differ just in sender and name. A row matched by the request alone would
  // remove Marigold's, which comes first.
  waiting = {GetHelpList(500, 11, "Marigold", 101), GetHelpList(500, 12, "Tobin", 101)};
  PopupMoreLives& popup = Open();
  popup.OnCilckBtnHeart(PopupMoreLives::kTabGuild);
  ASSERT_EQ(popup.slotList.size(), 2u);
  auto* tobin = popup.slotList[1]->Get<GuildFreeHeartSlot>();
  ASSERT_NE(tobin, nullptr);
  EXPECT_EQ(tobin->txtName->Text(), "Tobin");

  // Full lives during a level: refused, and the row can be tapped again.
  InScene(E_SCENE::Game);
  const int full = PlayerDataManager::SeasonPassMoreLife();
  PlayerDataManager::state->userData->life = full;
  tobin->OnClickAddHeart();
  // A refusal has to release the click flag, or the row would stay dead after lives have been used
  // up.
  EXPECT_FALSE(tobin->isClick);
  EXPECT_EQ(PlayerDataManager::Life(), full);

  // With room, the server's yes adds one life and takes Tobin's row, not Marigold's for the same request.
  PlayerDataManager::state->userData->life = 2;
  // Plays the server's answer directly, so no request is needed: 2 + 1 = 3 lives.
  tobin->OnSuccess();
  EXPECT_EQ(PlayerDataManager::Life(), 3);
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].sender_uid, 11);
  EXPECT_EQ(popup.slotList.size(), 1u);
  // A second answer for the same row must add nothing, as its entry has already left the list.
  tobin->OnSuccess();
  EXPECT_EQ(PlayerDataManager::Life(), 3) << "a life is taken once";
  // The manager is shared, so the remaining entry is removed and not left behind in it.
  waiting.clear();
  Popups().DeleteAllPopup();
}

TEST_F(LivesPopup, TheTopBarAsksAboutNotificationsFirstWhenDueAndTheNotEnoughStarsPopupOpensItWithoutLives) {
  Node& canvas = Kit::MakeCanvas("Canvas");
  // The panel is made from its template on a bare canvas, so its tap handler can be tested without
  // a lobby.
  auto& hearts = *Kit::TemplateOf<HeartPanel>("HeartPanel").Instantiate(&canvas).Get<HeartPanel>();
  StepFrames();
  // Overrides the permission from SetUp. An undecided permission is what makes the prompt due.
  PushNotifications::Simulate().permission = PushAuthorization::NotDetermined;
  hearts.OnClickHeart();
  StepSeconds(0.5f);
  auto* prompt = dynamic_cast<PopupNotifications*>(Popups().GetCurrentPopup());
  ASSERT_NE(prompt, nullptr);
  prompt->OnClickClose();
  // A second tap just as the prompt has gone opens nothing more.
  hearts.OnClickHeart();
  StepSeconds(0.5f);
  EXPECT_EQ(Popups().GetCurrentPopupType(), E_Popup::PopupMoreLives) << "once the prompt has closed";
  EXPECT_THAT(Popups().OpenedPopups(), testing::SizeIs(1));
  Popups().DeleteAllPopup();

  // Asked today already: straight to the lives.
  hearts.OnClickHeart();
  StepSeconds(0.5f);
  EXPECT_EQ(Popups().GetCurrentPopupType(), E_Popup::PopupMoreLives);
  Popups().DeleteAllPopup();

  // With no lives left, continuing from the stars popup leads here, and a stack of one shows that
  // the stars popup has made way.
  PlayerDataManager::state->userData->life = 0;
  Popups().Open(E_Popup::PopupNotEnoughStars);
  StepSeconds(0.5f);
  dynamic_cast<PopupNotEnoughStars*>(Popups().GetCurrentPopup())->OnClickContinueBtn();
  StepSeconds(0.5f);
  EXPECT_EQ(Popups().GetCurrentPopupType(), E_Popup::PopupMoreLives);
  EXPECT_THAT(Popups().OpenedPopups(), testing::SizeIs(1));
}

/// The lobby after a won level, its reward chain done and no first-time offer left to make.
class LivesPopupInLobby : public LevelFixture {
protected:
  void EnterLobby() {
    // Marks the first-time flow as skipped, so its steps do not come between the test and the
    // lobby.
    PlayerDataManager::state->is_ftue_skip = 1;
    EndLevel(Pebblegrid::GameState::Success);
    bool chainDone = false;
    UIManagerLobby::Find()->onRewardChainEnd.Subscribe([&chainDone] { chainDone = true; });
    driver.WaitUntil([&chainDone] { return chainDone; }, 20);
    // Leaves time after the reward chain for the top bar to come to rest before its nodes are
    // looked up.
    driver.Wait(2);
  }
};

TEST_F(LivesPopupInLobby, LiftsTheCountersWhileItShowsAndARefillFliesALifeHome) {
  EnterLobby();
  const std::optional<int> price = PopupMoreLives::RefillPrice();
  // The price is optional and is read through the pointer below, so an empty one ends the test
  // here.
  ASSERT_TRUE(price);
  // Gaining the price on top of the present balance makes the refill affordable whatever the
  // player started with.
  PlayerDataManager::GainCoin(*price, EarnedBy::Test, "Test", "Test");
  // Takes all lives but two, whatever the count was, so there is room to refill.
  PlayerDataManager::ConsumeLife(PlayerDataManager::Life() - 2, ConsumeBy::LevelPlay, PlayerDataManager::kNow, "Fail",
                                 "");
  ASSERT_EQ(PlayerDataManager::Life(), 2);
  const int coins = PlayerDataManager::Coin();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  // The popup moves the counters' parent nodes, not the panels, so those are what the test
  // follows. The top bar is noted before the popup opens, to know where they must return.
  Node* const coinCounter = lobby.coinCurrency->GetNode().Parent();
  Node* const lifeCounter = lobby.heartCurrency->GetNode().Parent();
  Node* const topBar = coinCounter->Parent();

  PopupMoreLives::Open();
  driver.Wait(0.5f);
  // While the popup shows, both counters hang under the popup layer's own node, which keeps them
  // visible above it.
  Node* const overPopups = PopupManager::Instance().currencyParents.Get();
  EXPECT_EQ(coinCounter->Parent(), overPopups);
  EXPECT_EQ(lifeCounter->Parent(), overPopups);

  driver.Tap("Refill");
  // Covers the closing popup, the flight of the life and the counters' return.
  driver.Wait(2);
  EXPECT_EQ(PlayerDataManager::Life(), PlayerDataManager::SeasonPassMoreLife());
  EXPECT_EQ(PlayerDataManager::Coin(), coins - *price);
  // The label is compared in grouped digits, as the counter writes them, and must already show the
  // balance after the charge.
  EXPECT_EQ(lobby.coinPanel->textCoin->Text(), Text::Number(coins - *price, "N0"));
  EXPECT_EQ(coinCounter->Parent(), topBar) << "back in the top bar once the popup has gone";
  EXPECT_EQ(lifeCounter->Parent(), topBar);
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
  // Input has to be on again at the end, or the lobby would no longer take taps.
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
}

}  // namespace
