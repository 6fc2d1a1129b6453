/*
 * Two journeys drive the real game through taps, drags and waits, with the backend started by the
 * same startup function as the game. Each first clears level 1, uploads that progress and
 * restarts, so the lobby under test is entered by a new login. The gifts test also changes the
 * server's side between the two runs, through an admin request and a direct database edit, then
 * compares the stored coins with the counter on screen.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Backend/Database.h"
#include "Backend/InProcess.h"
#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Text.h"
#include "Platform/net/Http.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "support/platform/Driver.h"

namespace {

/// No admin key ships, so the backend's admin path is shut until an installation names one.
constexpr std::string_view kTestAdminKey = "lobby-gifts-admin-key";

void StartWithBackend() {
  // The player has seen the story\'s opening, so the first lobby is quiet; a test of the opening starts without it.
  Preferences::SetInt("InitDialog", 1);
  // Set before the backend starts; PostGift sends the same constant, so the two keys match.
  Platform::Settings::Override("backendAdminKey", kTestAdminKey);
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

void WaitForQuietScene(Driver& driver) {
  driver.WaitUntil([] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    // Leaving out FirstLoadScene keeps the wait from ending during startup. Game and Lobby both
    // satisfy it, so a test that needs the lobby must check for it.
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  });
}

/// Posts a notice with a gift to the player through the backend's admin path, as a designer would.
int PostGift(Driver& driver, int uid, const std::string& message, ItemType item, int count) {
  const nlohmann::json body = {{"admin_key", kTestAdminKey},
                               {"uid", uid},
                               {"message", message},
                               {"item_id", static_cast<int>(item)},
                               {"item_count", count}};
  Platform::HttpRequest request{.method = "POST",
                                .url = Platform::Settings::GetString("serverUrl") + "admin/postNotice"};
  request.headers["content-type"] = "application/json";
  request.body = body.dump();
  Platform::HttpResponse reply;
  bool isDone = false;
  // The callback writes into this function's locals, so the wait for isDone has to come before
  // reply is read.
  Platform::Http::Send(std::move(request), Platform::Lifetime(), [&](const Platform::HttpResponse& response) {
    reply = response;
    isDone = true;
  });
  driver.WaitUntil([&isDone] { return isDone; }, 10);
  // With exceptions off, a body that isn't JSON gives a discarded value, and the function returns
  // 0, as it does when "code" is absent. The caller's comparison with 200 then fails plainly.
  const nlohmann::json answer = nlohmann::json::parse(reply.body, nullptr, false);
  return answer.is_object() ? answer.value("code", 0) : 0;
}

// Null both when no popup is open and when the open one is of another class.
PopupItemReward* ShownReward() { return dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup()); }

// Reads the label, which can lag behind PlayerDataManager::Coin() while coins are still flying.
// The lobby must exist.
std::string CoinsShown() { return UIManagerLobby::Find()->coinPanel->textCoin->Text(); }

/// A box that has landed: a tap opens it, its items fan out, and the next tap sends them home.
void OpenAndTake(Driver& driver, E_Popup kind) {
  // Both gifts arrive in this one popup class, so the popup type is what tells them apart.
  driver.WaitUntil([kind] { return ShownReward() && PopupManager::Instance().GetCurrentPopupType() == kind; }, 20);
  PopupItemReward& popup = *ShownReward();
  EXPECT_EQ(popup.itemType, ItemType::RewardBox);
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 5);
  driver.Wait(1);
  driver.Tap("PopupItemReward/Tap");
  // Without the check for more than zero, 0 >= 0 would pass before the box had set its item count.
  driver.WaitUntil([&popup] { return popup.maxCreateitemCnt > 0 && popup.itemCreateCnt >= popup.maxCreateitemCnt; }, 5);
  driver.Wait(0.5f);
  driver.Tap("PopupItemReward/Tap");
  // Waits for the type to change, not for an empty screen, because the next gift may follow
  // directly. The popup reference isn't used after this tap.
  driver.WaitUntil([kind] { return PopupManager::Instance().GetCurrentPopupType() != kind; }, 5);
}

TEST(LobbyGifts, ASupportGiftAndAComebackRewardArriveAsBoxesThatOpenAndFlyHome) {
  Driver driver(StartWithBackend);
  WaitForQuietScene(driver);
  const int uid = PlayerDataManager::UserID();
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  ASSERT_EQ(PostGift(driver, uid, "Sorry for the trouble! Here are some coins.", ItemType::Coin, 500), 200);

  // Taken before the restart that delivers the gifts, so the expected totals are coins + 500 after
  // the first box and coins + 500 + 300 = coins + 800 after the second.
  const int coins = PlayerDataManager::Coin();
  // Eight days away, as the server saw the last visit: the next login offers the comeback reward of a week, 300 coins
  // and 30 minutes of lives.
  Backend::Database(driver.Folder() / "backend.db")
      .Run("UPDATE game_accounts SET last_access_at = last_access_at - ? WHERE uid = ?",
           {std::int64_t{8 * 24 * 60 * 60}, std::int64_t{uid}});
  driver.Restart();
  WaitForQuietScene(driver);
  ASSERT_EQ(SceneControlManager::Instance().currentSceneType, E_SCENE::Lobby);
  int chainEnds = 0;
  driver.WaitUntil([] { return UIManagerLobby::Find() != nullptr; });
  // Subscribed after the restart, on the new lobby, and before any box is answered, so the end of
  // the chain can't be missed.
  UIManagerLobby::Find()->onEntryChainEnd.Subscribe([&chainEnds] { ++chainEnds; });

  OpenAndTake(driver, E_Popup::PopupItemReward);
  // The counter counts up as the coins land.
  driver.WaitUntil([&] { return CoinsShown() == Text::Number(coins + 500, "N0"); }, 5);
  OpenAndTake(driver, E_Popup::PopupComebackReward);
  driver.WaitUntil([&chainEnds] { return chainEnds > 0; }, 10);
  driver.Wait(2);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 800);
  EXPECT_EQ(CoinsShown(), Text::Number(coins + 800, "N0"));
  // Thirty minutes are 1800 seconds; the bound leaves 100 for the time spent since the claim.
  EXPECT_GT(PlayerDataManager::RemainUnlimitedLifeSecond(), 1700);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr);

  // Read and claimed: the next lobby has neither.
  driver.Restart();
  WaitForQuietScene(driver);
  // An absent popup can't be waited for, so this gives one time to appear.
  driver.Wait(4);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 800);
}

TEST(LobbyGifts, SwipingAndTheTabBarMoveWholePagesAndTheTeamPageIsCoveredBelowItsLevel) {
  Driver driver(StartWithBackend);
  WaitForQuietScene(driver);
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  WaitForQuietScene(driver);
  driver.Wait(3);
  ScrollManager& pager = *UIManagerLobby::Find()->mnScroll;
  ASSERT_EQ(pager.CurrentTabIndex(), ScrollManager::kHomeTab);
  const Vec2 middle = driver.PointOf("PageHome/Backdrop");
  // Screen pixels per layout unit: a page 1080 pixels wide and 360 units across would give 3,
  // making the 160-unit drag 480 pixels at any window size.
  const float pixels = pager.rectLobby->ScreenRect().width / pager.rectLobby->Width();
  driver.Drag(middle, middle - Vec2(160 * pixels, 0), 8);
  driver.Wait(1);
  EXPECT_EQ(pager.CurrentTabIndex(), ScrollManager::kTeamTab);
  EXPECT_TRUE(driver.Find("TeamLocked")) << "below the team level the team page is covered";
  driver.Drag(middle, middle + Vec2(160 * pixels, 0), 8);
  driver.Wait(1);
  EXPECT_EQ(pager.CurrentTabIndex(), ScrollManager::kHomeTab);
  driver.Tap("TabRanking");
  driver.Wait(1);
  EXPECT_EQ(pager.CurrentTabIndex(), ScrollManager::kRankingTab);
  driver.Tap("TabShop");
  driver.Wait(1);
  EXPECT_EQ(pager.CurrentTabIndex(), ScrollManager::kShopTab) << "every page is open now";
  driver.Tap("TabHome");
  driver.Wait(1);
  EXPECT_EQ(pager.CurrentTabIndex(), ScrollManager::kHomeTab);
}

}  // namespace
