/*
 * Drives rewarded ads from start-up through loading, showing and closing, with a simulated ad
 * service in place of a real network. A test starts the manager, steps frames so that answers can
 * arrive, and then reads the service's record of loads and shows, the adapter's flags and the
 * results passed to the handler. Nothing is ready straight after the start call, so the order
 * start, step, show, step matters. The last two tests add the network state, which decides whether
 * an ad may be offered or a toast appears instead.
 */
#include "Ferrow/services/ads/AdNetworkManager.h"

#include <gmock/gmock.h>

#include "Ferrow/common/alert/UIAlert.h"
#include "Ferrow/services/ads/AdNetworkMediation.h"
#include "Ferrow/services/ads/RewardedAdOffer.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Platform/net/Reachability.h"
#include "Platform/scene/Node.h"
#include "Platform/services/AdMediation.h"
#include "Platform/storage/Settings.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Driver.h"
#include "support/platform/Frames.h"
#include "support/platform/LoopbackServer.h"

namespace {

using testing::ElementsAre;

// Serves both as the setting and as the expected entry in the load record, so a load for another
// unit fails the comparison.
constexpr const char* kUnit = "00000000feedbeef";

/// The manager started as the game starts it, against a scripted stand-in, with a handler that counts its calls.
struct AdNetworkManagerTest : testing::Test {
  // The member initialisers below run before this body; the settings only have to be in place
  // before AdNetworkInit.
  AdNetworkManagerTest() {
    Settings::Override("adRewardedUnitId", kUnit);
    Settings::Override("adSdkKey", "test-key");
  }

  // Has to return void, because ASSERT_TRUE returns from the function in which it fails.
  void Start() {
    manager.AdNetworkInit("device-1");
    ASSERT_TRUE(StepUntil([this] { return manager.IsRewardedVideoReady(); }, 1));
  }
  // The result captures the fixture and appends on each call, so a test can check both how often
  // it ran and with what value.
  AdNetworkManager::CloseHandler Handler() {
    return [this](bool rewarded) { handled.push_back(rewarded); };
  }
  // The reference cast throws std::bad_cast if the manager holds another kind of network; call
  // this after AdNetworkInit.
  AdNetworkMediation& Adapter() const { return dynamic_cast<AdNetworkMediation&>(*manager.Network()); }
  /// Steps until the next load is asked for, and gives the seconds that took.
  float SecondsUntilNextLoad() {
    const size_t before = ads.loads.size();
    int frames = 0;
    // The cap of 3600 frames ends the loop when no load comes, and the result is then 60 seconds.
    while (ads.loads.size() == before && frames < 60 * 60) {
      StepFrames();
      ++frames;
    }
    return static_cast<float>(frames) / 60;
  }

  // Members initialise in declaration order, so the simulation is installed before the manager is
  // fetched.
  SimulatedAdMediation& ads = AdMediation::Simulate();
  AdNetworkManager& manager = AdNetworkManager::Instance();
  std::vector<bool> handled;
};

TEST_F(AdNetworkManagerTest, StartsTheServiceFromTheSettingsAndAsksForAnAdOnceItHasInitialised) {
  manager.AdNetworkInit("device-1");
  EXPECT_EQ(ads.sdkKey, "test-key");
  EXPECT_EQ(ads.userId, "device-1");
  // Initialising takes frames, and a load asked for before it has finished would already show up
  // here.
  EXPECT_TRUE(ads.loads.empty());
  StepFrames(2);
  EXPECT_TRUE(Adapter().IsSdkInitialized());
  EXPECT_THAT(ads.loads, ElementsAre(kUnit));
  EXPECT_TRUE(manager.IsRewardedVideoReady());
  EXPECT_TRUE(Scenes::IsPersistent(manager.GetNode()));
}

TEST_F(AdNetworkManagerTest,
       TheSimulatedAdGrantsOnceWhenWatchedAndNothingWhenSkippedOrFailingAndAlwaysLiftsTheOverlay) {
  Driver driver([] {});
  Start();
  struct Case {
    const char* action;
    // An empty list means the handler is not called at all, not that it is called with false.
    std::vector<bool> handled;
  };
  for (const Case& expected : {Case{"Watch", {true}}, Case{"Skip", {}}, Case{"Fail", {}}}) {
    handled.clear();
    ASSERT_TRUE(manager.CanViewRewardedAd(true)) << expected.action;
    manager.ShowRewardAVIAd(Handler());
    driver.Step(2);
    EXPECT_TRUE(Loading::Instance().IsLoading()) << expected.action;
    ASSERT_TRUE(driver.Find("SimulatedAd")) << expected.action;
    // Watching is letting the ad's full time pass; the other two cases tap the control of that
    // name.
    if (std::string_view(expected.action) == "Watch")
      driver.Wait(ads.watchSeconds);
    else
      driver.Tap(expected.action);
    driver.Wait(1);
    EXPECT_EQ(handled, expected.handled) << expected.action;
    EXPECT_FALSE(Loading::Instance().IsLoading()) << expected.action;
    EXPECT_FALSE(driver.Find("SimulatedAd")) << expected.action;
    // The next ad is asked for at once and filled.
    EXPECT_TRUE(manager.IsRewardedVideoReady()) << expected.action;
  }
}

TEST_F(AdNetworkManagerTest, ARewardThatArrivesAfterTheCloseIsNotCreditedToTheNextAd) {
  Start();
  ads.answer = ServiceOutcome::Cancelled;
  manager.ShowRewardAVIAd(Handler());
  StepFrames(3);
  ASSERT_FALSE(Adapter().readyRewardedVideoClosed) << "the close was polled";
  // The close has already been handled, so this only sets the adapter's reward flag, which then
  // outlives its ad.
  ads.onRewardedAdReceivedReward.Raise(kUnit);  // Late, from the network.
  ASSERT_TRUE(Adapter().readyRewardedVideoReward);
  ASSERT_TRUE(StepUntil([this] { return manager.IsRewardedVideoReady(); }, 1));
  // This ad is cancelled too. If the show did not drop the old flag, the handler would get true
  // here.
  manager.ShowRewardAVIAd(Handler());
  StepFrames(3);
  EXPECT_TRUE(handled.empty());

  ads.answer = ServiceOutcome::Succeeded;
  ASSERT_TRUE(StepUntil([this] { return manager.IsRewardedVideoReady(); }, 1));
  manager.ShowRewardAVIAd(Handler());
  StepFrames(10);
  EXPECT_THAT(handled, ElementsAre(true)) << "the handler stays, but one ad is one reward";
}

TEST_F(AdNetworkManagerTest, FailedLoadsBackOffByPowersOfTwoUntilAFillResetsTheWait) {
  ads.failLoads = true;
  manager.AdNetworkInit("device-1");
  StepFrames(2);
  ASSERT_EQ(ads.loads.size(), 1u);
  // The waits are 2, 4 and 8 seconds after the first three failures, each allowed two frames of
  // error.
  for (const float wait : {2.f, 4.f, 8.f}) EXPECT_NEAR(SecondsUntilNextLoad(), wait, 2.f / 60) << wait;

  // With no ad ready, a show only asks for one.
  const size_t loads = ads.loads.size();
  manager.ShowRewardAVIAd(Handler());
  EXPECT_EQ(ads.loads.size(), loads + 1);
  EXPECT_EQ(ads.showCount, 0);
  EXPECT_FALSE(Loading::Instance().IsLoading());
  EXPECT_FALSE(manager.CanViewRewardedAd(true));

  ads.failLoads = false;
  // By the same doubling the fourth failure waits 16, which fits within the limit of 20.
  ASSERT_TRUE(StepUntil([this] { return manager.IsRewardedVideoReady(); }, 20));
  EXPECT_EQ(Adapter().rewardedRetryAttempt, 0);
  // A failure raised by hand after the fill has to start again at 2 seconds instead of carrying on
  // from the earlier failures.
  ads.onRewardedAdLoadFailed.Raise(kUnit);
  EXPECT_NEAR(SecondsUntilNextLoad(), 2, 2.f / 60);
}

TEST_F(AdNetworkManagerTest, CountsAnUnverifiedNetworkAsReachableButNotNoNetworkOrNoAdapter) {
  EXPECT_FALSE(manager.CanViewRewardedAd(false)) << "before start-up";
  Start();
  EXPECT_TRUE(manager.CanViewRewardedAd(true));

  // Given no reply to send, so the network check stays open and the status remains
  // PendingVerification.
  LoopbackServer silent;
  Settings::Override("netCheckUrl", silent.url);
  Reachability::Set(false);
  EXPECT_FALSE(manager.CanViewRewardedAd(false));
  Reachability::Set(true);
  ASSERT_EQ(IRVManager::Instance().CurrentNetStatus(), NetStatus::PendingVerification);
  EXPECT_TRUE(manager.CanViewRewardedAd(true));
  Reachability::Set(false);
}

TEST_F(AdNetworkManagerTest, TheAdButtonShowsTheNoInternetToastWhenNoAdCanBeShown) {
  Node& canvas = Kit::MakeCanvas("Panel");
  Node& button = Node::Create("WatchAd", &canvas);
  const auto toasts = [&] { return canvas.GetAllInChildren<UIAlert>(); };

  RewardedAdOffer::OnClickWatch(RewardedAdOffer::kContinuePlacement, button, Handler());
  StepFrames();
  ASSERT_EQ(toasts().size(), 1u) << "before start-up";
  EXPECT_EQ(toasts()[0]->txtDesc->Text(), "No internet connection. Please try again!");

  Start();
  // An ad is loaded by now, so the lost network alone turns the next click into a toast.
  Reachability::Set(false);
  RewardedAdOffer::OnClickWatch(RewardedAdOffer::kLevelStartPlacement, button, Handler());
  StepFrames();
  EXPECT_EQ(toasts().size(), 2u);
  EXPECT_EQ(ads.showCount, 0);

  Reachability::Set(true);
  ads.answer = ServiceOutcome::Succeeded;
  RewardedAdOffer::OnClickWatch(RewardedAdOffer::kLevelStartPlacement, button, Handler());
  StepFrames(10);
  EXPECT_EQ(ads.showCount, 1);
  EXPECT_THAT(handled, ElementsAre(true));
}

}  // namespace
