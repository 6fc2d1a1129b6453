/*
 * Plays the cookie and balloon collection events through a simulated lobby, from filling a run to
 * claiming its goals. A test gives the current run a count, either by writing `mission_value` or
 * by winning levels, then opens the event's popup, taps its nodes and checks box states, coins and
 * the lobby buttons. The run records are shared by pointer, so what a test writes is what the
 * popup and buttons read, but a button shows a written count only after its lobby Init call. Time
 * moves in two ways: the driver runs frames for animations and delays, while `Travel` jumps whole
 * days for the ends of runs.
 */
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/CollectEventCycle.h"
#include "Ferrow/events/CollectingEventButtons.h"
#include "Ferrow/events/CollectionEventPopup.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Ferrow/lobby/widgets/RewardSeason.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Clock.h"
#include "Platform/services/StoreReview.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"

namespace {

using State = PopupCollectionEventItem::State;

/// A quiet lobby of a player at level 30, where the cookie and balloon events run all week. Cookie goals are 10, 30
/// and 60 (150, 200 and 400 coins); balloon set 1 has 8, 20 and 36 (100, 150 and 300 coins), set 2 12, 28 and 48.
class CookieBalloonFixture : public LobbyFixture {
protected:
  // Clearing levels 1 to 29 leaves the player at level 30. The lobby already exists by then, so
  // both buttons are initialised again at the end to take up the new level.
  void SetUp() override {
    LobbyFixture::SetUp();
    WinIntoQuietLobby();
    Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
    for (int level = 1; level < 30; ++level) PlayerDataManager::LevelClear(level);
    // Their introductions have been seen.
    Preferences::SetInt("Popup_PumbleCookie", 1);
    Preferences::SetInt("Popup_BalloonCollect", 1);
    Lobby().PumbleCookieInit();
    Lobby().BalloonCollectInit();
  }

  // Asks for the current run anew on each call, and the answer can be a different record once a
  // run has closed. Tests that follow one run across its end therefore hold on to the pointer.
  std::shared_ptr<UserBalloonCollectData> Balloons() const {
    return PlayerDataManager::GetCurrentUserBalloonCollectData();
  }
  std::shared_ptr<UserPumbleCookieData> Cookies() const { return PlayerDataManager::GetCurrentPumbleCookieData(); }

  // `PopupType` must be the class that belongs to `kind`, since the pointer is dereferenced as it
  // comes. The wait gives the opening time to play before a test taps anything.
  template <class PopupType>
  PopupType& Open(E_Popup kind) {
    auto* popup = PopupManager::Instance().Open<PopupType>(kind);
    driver.Wait(0.8f);
    return *popup;
  }

  // Keeps the order of the boxes, so one comparison covers the whole popup and a state on the
  // wrong box shows up.
  static std::vector<State> States(const std::vector<Ref<PopupCollectionEventItem>>& boxes) {
    std::vector<State> states;
    for (const auto& box : boxes) states.push_back(box->GetState());
    return states;
  }

  // Waits until the manager has no popup open at all, not just the one under test.
  void WaitClosed() {
    driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 10);
  }

  /// Moves the device's clock and the server's with it, as a new login would; what the new days bring on their own
  /// (a season's end at the month's turn) is closed.
  void Travel(TimeSpan by) {
    driver.MoveClock(by);
    // The stamp is taken from the clock just moved, so this has to follow `MoveClock`; the other
    // way round the server would stay in the old day.
    ServerTime::SetServerTime(Modules::GameUtils::ConvertToTimestamp(Platform::Clock::UtcNow()), "UTC");
    driver.Wait(1);
    // Closing one popup can bring up another, so it asks again until none is current. The wait
    // lets each close finish before the next look.
    while (Popup* other = PopupManager::Instance().GetCurrentPopup()) {
      other->OnPopupClose();
      driver.Wait(1.5f);
    }
  }
};

TEST_F(CookieBalloonFixture, AnEndedRunPaysItsReachedBoxesOneByOneAndStaysEnded) {
  // Last week's run, two goals reached and nothing claimed.
  const std::shared_ptr<UserBalloonCollectData> run = Balloons();
  ASSERT_TRUE(run);
  // 25 passes the goals at 8 and 20 but not the one at 36, so two boxes can be paid and the third
  // is lost with the run.
  run->mission_value = 25;
  run->week_number -= 1;
  Preferences::DeleteKey("Balloon_Collect_Event_New");
  const int coins = PlayerDataManager::Coin();

  auto& popup = Open<PopupBalloonCollectingEvent>(E_Popup::PopupBalloonCollect);
  EXPECT_EQ(States(popup.boxes),
            (std::vector{State::ValidExceptBtn, State::ValidExceptBtn, State::NonValidAndEventOver}));
  EXPECT_FALSE(popup.boxes[0]->btnReward->GetNode().IsActiveSelf()) << "only the confirm button claims an ended run";
  EXPECT_FALSE(popup.btnClose->IsActiveSelf());
  // With the close button hidden, the back button still works on an ended run; a running one
  // refuses it.
  EXPECT_TRUE(popup.canBackButtonClose);

  driver.Tap("Panel/Content/Confirm");
  // A single frame, to catch the claim while the first box is still paying and the second has not
  // begun.
  driver.Step();
  EXPECT_TRUE(popup.IsClaiming());
  EXPECT_TRUE(popup.boxes[0]->IsRewarding());
  // Each paid reward rises with its count beside its icon, not left at the foot of the box.
  ASSERT_TRUE(popup.boxes[0]->createdTFReward);
  for (RewardSeason* icon : popup.boxes[0]->createdTFReward->GetAllInChildren<RewardSeason>()) {
    const Rect item = icon->imgItem->GetNode().Get<RectTransform>()->WorldRect();
    const Rect count = icon->txtRewardCnt->GetNode().Get<RectTransform>()->WorldRect();
    EXPECT_LT(std::abs(count.Center().y - item.Center().y), item.height);
  }
  EXPECT_EQ(popup.boxes[1]->GetState(), State::ValidExceptBtn) << "the second box waits for the first";
  driver.WaitUntil([&] { return !popup.IsClaiming(); }, 5);
  EXPECT_EQ(States(popup.boxes), (std::vector{State::Rewarded, State::Rewarded, State::NonValidAndEventOver}));
  EXPECT_TRUE(PopupManager::Instance().IsOpendedPopup()) << "it closes half a second later";
  WaitClosed();
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 100 + 150);

  // Its end was marked seen at the opening and again after the claim: it stays marked, and the run stays ended.
  EXPECT_TRUE(CollectEventCycle::IsExpiredConfirmed(*run));
  EXPECT_EQ(CollectEventCycle::GetState(*run), CollectEventCycle::State::Closed);
  EXPECT_NE(Balloons(), run) << "a new run starts instead";
}

TEST_F(CookieBalloonFixture, AnAllWeekCookieRunEndsByItsOwnAgeAndKeepsAReachedGoalToClaim) {
  // A run made on a Wednesday, with goal 1 reached and not claimed.
  const int weekday = static_cast<int>(MNTimer::CurrentTimePST().Weekday());
  // Days forward to the next Wednesday, from 0 to 6, whatever day the test runs on. From a Friday
  // (5) it is (3 - 5 + 7) % 7 = 5 days; on a Wednesday it is 0.
  Travel(TimeSpan::FromDays((3 - weekday + 7) % 7));
  // A run may already have been made during set-up, on the earlier day. Emptying the list after
  // the journey makes the next call start one whose age counts from this Wednesday.
  PlayerDataManager::LiveRecord().user_pumbles_collect_list.clear();
  const std::shared_ptr<UserPumbleCookieData> run = Cookies();
  ASSERT_TRUE(run);
  run->mission_value = 15;
  // The seven days are added in UTC and only then converted, so they stay 168 hours even if the
  // Pacific clock changes in between.
  const Platform::DateTime end = MNTimer::UTC_To_PST(CollectEventCycle::GetCreateTime(*run) + TimeSpan::FromDays(7));

  // On Monday the countdown reads the run's own end, two days ahead, not the row's Sunday.
  Travel(TimeSpan::FromDays(5));
  Lobby().PumbleCookieInit();
  PumblesCookieButton& button = *Lobby().iconPumblesCookieButton;
  // The row's Sunday would be days away from this end, so a minute's tolerance still tells the two
  // apart.
  EXPECT_LT(std::abs((button.goalTime - end).TotalSeconds()), 60);

  // An hour past its seventh day it is over, yet still the current record, ended with its goal to claim.
  Travel(TimeSpan::FromDays(2) + TimeSpan::FromHours(1));
  ASSERT_EQ(Cookies(), run);
  EXPECT_TRUE(CollectEventCycle::IsOver(*run));
  EXPECT_EQ(CollectEventCycle::GetState(*run), CollectEventCycle::State::RewardAble);
  // The button object is the same as before the journey; initialising again is what refreshes its
  // texts.
  Lobby().PumbleCookieInit();
  EXPECT_EQ(button.txtProgress->Text(), "Ended");
  // One goal is waiting: 15 reaches 10 but not 30.
  EXPECT_EQ(button.txtNotice->Text(), "1");
  const int coins = PlayerDataManager::Coin();
  Open<PopupPumbleCookieEvent>(E_Popup::PopupPumbleCookie);
  driver.Tap("Panel/Content/Confirm");
  WaitClosed();
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 150);
  EXPECT_NE(Cookies(), run) << "once claimed it makes way for a new run";
}

TEST_F(CookieBalloonFixture, TheLastBoxClaimedOnItsOwnClosesThePopupAndAFullRunLeadsToThePlay) {
  const std::shared_ptr<UserPumbleCookieData> run = Cookies();
  run->mission_value = 60;
  // Steps are counted from 0, so these are the goals at 10 and 30. With a count of 60 only the
  // third box is left to claim.
  CollectEventCycle::SetRewarded(*run, 0);
  CollectEventCycle::SetRewarded(*run, 1);
  auto& popup = Open<PopupPumbleCookieEvent>(E_Popup::PopupPumbleCookie);
  ASSERT_EQ(States(popup.boxes), (std::vector{State::Rewarded, State::Rewarded, State::Valid}));
  EXPECT_FALSE(popup.canBackButtonClose) << "a running event closes by its button only";
  const int coins = PlayerDataManager::Coin();
  // The nodes are numbered from 1: `Box3` is `boxes[2]`.
  driver.Tap("Track/Box3/Item/Claim");
  driver.Step();
  // While a box is paying, the confirm button is locked, so it cannot start a second claim beside
  // the first.
  EXPECT_FALSE(popup.btnConfirm->Interactable());
  driver.Wait(1.5f);
  // A box claimed on its own leaves the popup open longer than the half second that follows a
  // claim by the confirm button.
  EXPECT_TRUE(PopupManager::Instance().IsOpendedPopup());
  WaitClosed();
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 400);

  // Every goal claimed: the confirm button leads to the level start.
  auto& again = Open<PopupPumbleCookieEvent>(E_Popup::PopupPumbleCookie);
  EXPECT_TRUE(again.btnConfirm->Interactable());
  *FerrowIngameManager::startRute = StartLevelRute::Main;
  driver.Tap("Panel/Content/Confirm");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupGameStart; }, 5);
  // The route was set to `Main` just before the tap, so `Popup` can only have been written by it.
  EXPECT_EQ(*FerrowIngameManager::startRute, StartLevelRute::Popup);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 400) << "nothing more was paid";
}

TEST_F(CookieBalloonFixture, ConfirmOnARunningRunWithEveryGoalReachedPaysEachInTurnAndClosesHalfASecondLater) {
  Cookies()->mission_value = 60;
  auto& popup = Open<PopupPumbleCookieEvent>(E_Popup::PopupPumbleCookie);
  ASSERT_EQ(States(popup.boxes), (std::vector{State::Valid, State::Valid, State::Valid}));
  const int coins = PlayerDataManager::Coin();

  driver.Tap("Panel/Content/Confirm");
  driver.Step();
  EXPECT_TRUE(popup.boxes[0]->IsRewarding());
  EXPECT_EQ(popup.boxes[1]->GetState(), State::Valid) << "the second box waits for the first";
  driver.WaitUntil([&] { return popup.boxes[1]->IsRewarding(); }, 5);
  EXPECT_EQ(popup.boxes[2]->GetState(), State::Valid);
  driver.WaitUntil([&] { return !popup.IsClaiming(); }, 5);
  EXPECT_EQ(States(popup.boxes), (std::vector{State::Rewarded, State::Rewarded, State::Rewarded}));
  int frames = 0;
  // Counts the frames until the close, at 60 a second: half a second is 30, and the bounds below
  // leave room around it. The cap of 300 keeps a popup that never closes from hanging the test.
  for (; PopupManager::Instance().IsOpendedPopup() && frames < 5 * 60; ++frames) driver.Step();
  EXPECT_GE(frames, 25) << "it stays half a second";
  EXPECT_LE(frames, 60) << "the close after the claim comes first, not the one after the last box";
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 150 + 200 + 400) << "each goal once";

  // Opened again at once, the pooled popup is not closed by the earlier claim's late close.
  Open<PopupPumbleCookieEvent>(E_Popup::PopupPumbleCookie);
  // A close left over from the earlier claim would fall within this wait, and the popup would no
  // longer be the current one.
  driver.Wait(2.5f);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupPumbleCookie);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 750);
}

TEST_F(CookieBalloonFixture, APopupKeepsItsRunWhenTheSaveDropsIt) {
  const std::shared_ptr<UserPumbleCookieData> run = Cookies();
  run->mission_value = 12;
  auto& popup = Open<PopupPumbleCookieEvent>(E_Popup::PopupPumbleCookie);
  // The record leaves the save while the popup is open, so the claim below has to work from the
  // pointer the popup took when it opened.
  PlayerDataManager::ClearPumbleCookieData();
  const int coins = PlayerDataManager::Coin();
  driver.Tap("Panel/Content/Confirm");
  driver.WaitUntil([&] { return !popup.IsClaiming(); }, 5);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 150);
  // Read through the popup's own record, because `Cookies()` looks in the save, which no longer
  // holds this run.
  EXPECT_TRUE(CollectEventCycle::IsRewarded(*popup.currentUserData, 0));
}

TEST_F(CookieBalloonFixture, WithoutARunningEventThePopupClosesAndTheButtonHides) {
  SpecDataManager::Instance().specData.collection_misc = std::vector<SpecCollectionMiscEvent>{};
  // The runs go as well as the table's rows, so that no earlier run is left for the button to
  // show.
  PlayerDataManager::ClearAllUserBalloonCollectData();
  Lobby().BalloonCollectInit();
  EXPECT_FALSE(Lobby().iconBalloonCollectButton->GetNode().IsActiveSelf());
  bool closed = false;
  // Opened directly rather than through `Open`, because this popup closes by itself and there is
  // nothing to tap. The wait needs both the callback and an empty manager.
  PopupManager::Instance().Open(E_Popup::PopupBalloonCollect, [&] { closed = true; });
  driver.WaitUntil([&] { return closed && !PopupManager::Instance().IsOpendedPopup(); }, 5);
}

TEST_F(CookieBalloonFixture, ThreeFullyClaimedBalloonRunsBringTheHarderSet) {
  for (int week = 0; week < 3; ++week) {
    const std::shared_ptr<UserBalloonCollectData> run = Balloons();
    ASSERT_EQ(run->collect_balloon_id, 1) << "week " << week;
    // The top goal of set 1, so one tap on confirm claims all three boxes and completes the run.
    run->mission_value = 36;
    Open<PopupBalloonCollectingEvent>(E_Popup::PopupBalloonCollect);
    // Turning to a new week can bring popups of its own; one lying on top would take the tap meant
    // for this one.
    ASSERT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupBalloonCollect) << "week " << week;
    driver.Tap("Panel/Content/Confirm");
    WaitClosed();
    // Read from the held pointer before time moves on. It goes 1, 2, 3 over the weeks, and after
    // the third the next run uses set 2.
    EXPECT_EQ(run->complete_count, week + 1);
    Travel(TimeSpan::FromDays(7));
  }
  EXPECT_EQ(Balloons()->collect_balloon_id, 2);
  Lobby().BalloonCollectInit();
  EXPECT_EQ(Lobby().iconBalloonCollectButton->txtProgress->Text(), "Join!") << "a new run shows its new look";
}

/// What the buttons show, by the run's count against goals 10, 30 and 60.
TEST_F(CookieBalloonFixture, TheCookieButtonShowsTheStepBeingFilled) {
  // `ring` is the percentage of the current step, `picture` the index of the one picture shown,
  // and `badge` whether a reached goal is still unclaimed.
  struct Case {
    int cookies;
    int claimed;
    float ring;
    int picture;
    bool badge;
  };
  // The ring measures from the last goal passed to the next: 25 gives (25 - 10) / (30 - 10) = 75%,
  // and 35 gives (35 - 30) / (60 - 30), a sixth. At 25 the only reached goal is claimed, so no
  // badge; at 35 the second one waits. At 60 the ring stays full on the last picture.
  for (const Case c : {Case{0, 0, 0, 0, false}, Case{25, 1, 75, 1, false}, Case{35, 1, 100.f / 6, 2, true},
                       Case{60, 2, 100, 2, true}}) {
    const std::shared_ptr<UserPumbleCookieData> run = Cookies();
    run->mission_value = c.cookies;
    // The cases can share one run, so the claims of the case before are wiped first.
    run->status = 0;
    for (int step = 0; step < c.claimed; ++step) CollectEventCycle::SetRewarded(*run, step);
    Lobby().PumbleCookieInit();
    driver.Step();
    PumblesCookieButton& button = *Lobby().iconPumblesCookieButton;
    EXPECT_NEAR(button.RingValue(), c.ring, 0.01f) << c.cookies;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(button.objPumble[i]->IsActiveSelf(), i == c.picture) << c.cookies;
    EXPECT_EQ(button.objNotice->IsActiveSelf(), c.badge) << c.cookies;
  }
}

using CookieBalloonGainFixture = CookieBalloonFixture;

TEST_F(CookieBalloonGainFixture, AWonLevelFillsBothRunsUpToTheirTopGoal) {
  // Cookies for a normal level: 2; balloons for a first try: 3.
  Cookies()->mission_value = 57;
  // 10 lies past the first goal of 8, so after the win the ring runs between 8 and 20: (13 - 8) /
  // 12, about 41.7%.
  Balloons()->mission_value = 10;
  Lobby().PumbleCookieInit();
  Lobby().BalloonCollectInit();
  WinAndSettle(0, [this](Popup& popup) { TakeOrClose(popup); });
  EXPECT_EQ(Cookies()->mission_value, 59);
  EXPECT_EQ(Balloons()->mission_value, 13);
  driver.Wait(1);
  EXPECT_NEAR(Lobby().iconBalloonCollectButton->RingValue(), 100.f * (13 - 8) / (20 - 8), 0.01f);

  // Two cookies on top of 59 would make 61, one past the last goal.
  Cookies()->mission_value = 59;
  WinAndSettle(0, [this](Popup& popup) { TakeOrClose(popup); });
  EXPECT_EQ(Cookies()->mission_value, 60) << "cut to the top goal";
  WinAndSettle(0, [this](Popup& popup) { TakeOrClose(popup); });
  EXPECT_EQ(Cookies()->mission_value, 60) << "a full run takes nothing more";
}

TEST_F(CookieBalloonGainFixture, TheIntroductionsShowOnceFromTheirLevels) {
  // Takes back the marks made in `SetUp`, so both introductions are due again.
  Preferences::DeleteKey("Popup_PumbleCookie");
  Preferences::DeleteKey("Popup_BalloonCollect");
  std::vector<E_Popup> shown;
  const auto note = [&](Popup& popup) {
    // The type is noted before the popup is handled, since handling it may close it.
    shown.push_back(popup.type);
    TakeOrClose(popup);
  };
  WinAndSettle(0, note);
  // Counted rather than merely looked for, so an introduction shown twice in the same lobby fails
  // too.
  EXPECT_EQ(std::ranges::count(shown, E_Popup::PopupPumbleCookie), 1);
  EXPECT_EQ(std::ranges::count(shown, E_Popup::PopupBalloonCollect), 1);
  shown.clear();
  WinAndSettle(0, note);
  EXPECT_EQ(std::ranges::count(shown, E_Popup::PopupPumbleCookie), 0);
  EXPECT_EQ(std::ranges::count(shown, E_Popup::PopupBalloonCollect), 0);
}

/// A quiet lobby of a player below both events' levels, whose introductions have not shown yet.
class CollectingGateFixture : public LobbyFixture {
protected:
  // Clears no levels and initialises no buttons, so whatever appears later is the lobby's own
  // doing as levels are won.
  void SetUp() override {
    LobbyFixture::SetUp();
    WinIntoQuietLobby();
    Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
  }
};

TEST_F(CollectingGateFixture, BalloonsShowFromLevel26AndCookiesFrom29AndEachCountsOnlyAboveItsLevel) {
  // Each case wins one normal level on the first try (2 cookies, 3 balloons) as the player at `level`.
  struct Case {
    // The level about to be played; the win then raises the player to `level + 1`, which is what
    // the `Shown` flags go by.
    int level;
    bool isBalloonShown, isBalloonCounted, isCookieShown, isCookieCounted;
  };
  const Case cases[] = {
      {25, true, false, false, false},  // the win reaches 26: the balloons show, the level itself counts for neither
      {26, true, true, false, false},
      {28, true, true, true, false},  // the win reaches 29: the cookies show and this level brings none
      {29, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Goes on from where the last case ended, so the rows must be in rising order. After the win
    // at 26 the player stands at 27, and only level 27 is cleared here to reach 28; the other
    // steps need none.
    for (int level = PlayerDataManager::Level(); level < c.level; ++level) PlayerDataManager::LevelClear(level);
    // Both counts are taken after the levels are made up and just before the win, so the
    // differences below belong to that one win.
    const int balloons = PlayerDataManager::GetCurrentUserBalloonCollectData()->mission_value;
    const int cookies = PlayerDataManager::GetCurrentPumbleCookieData()->mission_value;
    std::vector<E_Popup> shown;
    WinAndSettle(0, [&](Popup& popup) {
      shown.push_back(popup.type);
      TakeOrClose(popup);
    });
    ASSERT_EQ(PlayerDataManager::Level(), c.level + 1);
    EXPECT_EQ(Lobby().iconBalloonCollectButton->GetNode().IsActiveSelf(), c.isBalloonShown);
    EXPECT_EQ(Lobby().iconPumblesCookieButton->GetNode().IsActiveSelf(), c.isCookieShown);
    EXPECT_EQ(PlayerDataManager::GetCurrentUserBalloonCollectData()->mission_value - balloons,
              c.isBalloonCounted ? 3 : 0);
    EXPECT_EQ(PlayerDataManager::GetCurrentPumbleCookieData()->mission_value - cookies, c.isCookieCounted ? 2 : 0);
    // Each introduction shows once, on the first lobby of its level.
    EXPECT_EQ(std::ranges::count(shown, E_Popup::PopupBalloonCollect), c.level == 25 ? 1 : 0);
    // The win at 28 brings the player to 29, the first lobby with cookies; the later case must not
    // show the introduction again.
    EXPECT_EQ(std::ranges::count(shown, E_Popup::PopupPumbleCookie), c.level == 28 ? 1 : 0);
  }
}

}  // namespace
