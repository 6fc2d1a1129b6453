#include <fmt/format.h>

#include "Ferrow/lobby/LobbyFixture.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Event.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"

namespace {

class PagerFixture : public LobbyFixture {
protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    WinIntoQuietLobby();
  }

  ScrollManager& Pager() const { return *Lobby().mnScroll; }

  /// Waits until the pager rests on a page.
  void Settle() {
    driver.WaitUntil(
        [this] {
          const ScrollManager& pager = Pager();
          return !pager.isDrag && !pager.isClickIcon && std::abs(pager.ScrollValue() - pager.targetPos) < 1e-3f;
        },
        5);
  }

  /// A horizontal swipe through the middle of the screen, by `dx` screen pixels over that many frames.
  void Swipe(float dx, int frames) {
    const Vec2 middle = Middle();
    driver.Drag(middle - Vec2(dx / 2, 0), middle + Vec2(dx / 2, 0), frames);
    Settle();
  }

  Vec2 Middle() const { return Pager().rectLobby->ScreenRect().Center(); }

  /// Screen pixels for canvas units.
  float Pixels(float units) const { return units * Pager().rectLobby->ScreenRect().width / Pager().rectLobby->Width(); }

  int Shown() const { return Pager().CurrentTabIndex(); }
};

TEST_F(PagerFixture, StartsOnTheHomePageWithItsTabChosen) {
  const ScrollManager& pager = Pager();
  EXPECT_EQ(Shown(), ScrollManager::kHomeTab);
  EXPECT_NEAR(pager.ScrollValue(), 0.5f, 1e-3f);
  for (int i = 0; i < ScrollManager::SIZE; ++i) {
    const bool isHome = i == ScrollManager::kHomeTab;
    EXPECT_NEAR(pager.btnRect[i]->Width(), isHome ? ScrollManager::kSelectedTabWidth : ScrollManager::kTabWidth, 0.5f)
        << i;
    EXPECT_EQ(pager.txtName[i]->GetNode().IsActiveSelf(), isHome) << i;
  }
  // The home page holds the lobby's own controls.
  EXPECT_TRUE(driver.Find("PageHome/Home/PlaySlot"));
}

TEST_F(PagerFixture, AFlickTurnsOnePageASlowDragEndsOnTheNearestAndTheTabBarFollows) {
  struct Case {
    const char* what;
    float units;
    int frames;
    int expected;
  };
  // 8 frames are well under 0.3 s, 30 frames well over it.
  const Case cases[] = {
      {"a flick to the left turns to the next page", -160, 8, 3},
      {"a flick to the right turns back", 160, 8, 2},
      {"a flick of too little stays", 80, 8, 2},
      {"a flick to the right turns to the previous page", 160, 8, 1},
      {"a slow drag of most of a page ends on the nearest page", -0.8f * 720, 30, 2},
      {"a slow drag short of halfway returns", 200, 30, 2},
  };
  for (const Case& c : cases) {
    Swipe(Pixels(c.units), c.frames);
    EXPECT_EQ(Shown(), c.expected) << c.what;
    EXPECT_NEAR(Pager().ScrollValue(), 0.25f * static_cast<float>(c.expected), 1e-3f) << c.what;
    driver.Wait(0.2f);
    EXPECT_NEAR(Pager().btnRect[c.expected]->Width(), ScrollManager::kSelectedTabWidth, 0.5f) << c.what;
    EXPECT_TRUE(Pager().txtName[c.expected]->GetNode().IsActiveSelf()) << c.what;
  }
  EXPECT_FALSE(Pager().isDialog) << "cleared soon after the drag";
}

TEST_F(PagerFixture, AFlickAtEitherEndStaysThere) {
  Swipe(Pixels(160), 8);
  Swipe(Pixels(160), 8);
  ASSERT_EQ(Shown(), 0);
  Swipe(Pixels(160), 8);
  EXPECT_EQ(Shown(), 0);
  for (int i = 0; i < 4; ++i) Swipe(Pixels(-160), 8);
  ASSERT_EQ(Shown(), 4);
  Swipe(Pixels(-160), 8);
  EXPECT_EQ(Shown(), 4);
  EXPECT_NEAR(Pager().ScrollValue(), 1, 1e-3f);
}

TEST_F(PagerFixture, AReleaseExactlyBetweenTwoPagesTakesTheNearestPage) {
  ScrollManager& pager = Pager();
  // A slow drag that leaves the pager halfway between the ranking and the home page.
  pager.OnBeginDrag({});
  pager.OnDrag({});
  driver.Wait(0.5f);
  pager.SetScrollValue(0.375f);
  pager.OnEndDrag({});
  Settle();
  EXPECT_EQ(Shown(), 2);
  EXPECT_NEAR(pager.ScrollValue(), 0.5f, 1e-3f);
}

TEST_F(PagerFixture, AFlickThatBeginsAndEndsBetweenTwoFramesStillTurnsOnePage) {
  // On a slow frame a quick flick comes whole, its start, its move and its release, before the pager's next update.
  ScrollManager& pager = Pager();
  PointerEvent move;
  move.delta = {-Pixels(160), 0};
  pager.OnBeginDrag({});
  pager.OnDrag(move);
  pager.OnEndDrag({});
  Settle();
  EXPECT_EQ(Shown(), 3);
  EXPECT_NEAR(pager.ScrollValue(), 0.75f, 1e-3f);
}

TEST_F(PagerFixture, ADragDuringATabsSlideIsIgnoredFromItsStartToItsEnd) {
  Swipe(Pixels(-160), 8);
  ASSERT_EQ(Shown(), 3);
  // The home tab's slide takes 0.2 s; a flick that starts inside it neither turns a page nor leaves the pager outside
  // its pages.
  driver.Tap("TabHome");
  ASSERT_TRUE(Pager().isClickIcon);
  const Vec2 middle = Middle();
  driver.Drag(middle, middle + Vec2(Pixels(300), 0), 10);
  Settle();
  EXPECT_EQ(Shown(), 2);
  EXPECT_NEAR(Pager().ScrollValue(), 0.5f, 1e-3f);
  // The next flick is the pager's again.
  Swipe(Pixels(160), 8);
  EXPECT_EQ(Shown(), 1);
}

TEST_F(PagerFixture, ATabTapSoundsOnlyWhenItChangesTheTabAndReportsTheTabLastTappedAndTheTimeSinceThen) {
  struct Report {
    std::string type, route;
    int seconds;
  };
  std::vector<Report> reports;
  const auto text = [](const AppEventCustomParams& params, const std::string& key) {
    const auto* found = params.Find(key);
    return found && std::holds_alternative<std::string>(*found) ? std::get<std::string>(*found) : std::string();
  };
  Subscription reporting =
      AppEventManager::OnReport().Subscribe([&](const std::string& name, const AppEventCustomParams& params) {
        if (name == "TAB_OPEN")
          reports.push_back({text(params, "type"), text(params, "route"), std::stoi("0" + text(params, "time"))});
      });
  int clicks = 0;
  Subscription hearing =
      Audio::OnPlayed().Subscribe([&clicks](std::string_view id) { clicks += id == "button_click"; });

  Pager().OnClickTab(ScrollManager::kShopTab);
  Settle();
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].type, "shop");
  EXPECT_EQ(reports[0].route, "lobby") << "start-up's move home counts as the last tap";

  // A swipe turns the page silently and reports nothing; the next tap names the tab last tapped, not the last shown.
  driver.Wait(2);
  Swipe(Pixels(-160), 8);
  ASSERT_EQ(Shown(), ScrollManager::kRankingTab);
  EXPECT_EQ(reports.size(), 1u);
  Pager().OnClickTab(ScrollManager::kRankingTab);
  EXPECT_EQ(clicks, 1) << "the tab already shown makes no sound";
  ASSERT_EQ(reports.size(), 2u) << "but is reported";
  EXPECT_EQ(reports[1].type, "ranking");
  EXPECT_EQ(reports[1].route, "shop");
  EXPECT_GE(reports[1].seconds, 2);
  EXPECT_LE(reports[1].seconds, 4);
  Pager().OnClickTab(ScrollManager::kHomeTab);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2].seconds, 0) << "each tap starts the tab's clock again";
  reporting.Cancel();
  hearing.Cancel();
}

TEST_F(PagerFixture, WhileALobbyTutorialStepShowsThePagerStaysWhereTheFingerLeftIt) {
  Lobby().isStartTutorial = true;
  const Vec2 middle = Middle();
  driver.Drag(middle, middle - Vec2(Pixels(200), 0), 30);
  driver.Wait(0.5f);
  const float left = Pager().ScrollValue();
  EXPECT_GT(left, 0.5f + 0.05f) << "the finger moved the pages";
  EXPECT_LT(left, 0.75f - 0.05f);
  driver.Wait(0.5f);
  EXPECT_NEAR(Pager().ScrollValue(), left, 1e-4f) << "no snap while the step shows";
  Lobby().isStartTutorial = false;
  Settle();
  EXPECT_NEAR(Pager().ScrollValue(), 0.25f * static_cast<float>(Shown()), 1e-3f);
}

// On a phone the five tabs fill the bar; on a squat screen the canvas is wider than they are, and the bar still runs
// from edge to edge along the screen's foot, its tabs side by side in its middle.
TEST_F(PagerFixture, TheTabBarRunsFromEdgeToEdgeAtEveryShapeWithItsTabsCentredOnIt) {
  for (const Vec2i& size :
       {Vec2i{540, 960}, Vec2i{1080, 2400}, Vec2i{768, 1024}, Vec2i{1024, 1366}, Vec2i{1536, 2048}}) {
    Screen::SetSize(size);
    Screen::SetSafeArea({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
    const std::string where = fmt::format("at {}x{}", size.x, size.y);
    // The pages take the new width once the lobby has been laid out again.
    driver.WaitUntil([&] { return std::abs(Pager().rectLobby->ScreenRect().width - static_cast<float>(size.x)) < 1; },
                     5);
    driver.Step();
    Node* bar = Pager().trTabBar->FindDescendant("TabBar");
    ASSERT_TRUE(bar) << where;
    const Rect onScreen = bar->Get<RectTransform>()->ScreenRect();
    EXPECT_LE(onScreen.x, 0.5f) << where << ": the floor shows left of the tab bar";
    EXPECT_GE(onScreen.x + onScreen.width, static_cast<float>(size.x) - 0.5f)
        << where << ": the floor shows right of the tab bar";
    EXPECT_NEAR(onScreen.y, 0, 0.5f) << where << ": the bar stands off the screen's foot";
    const Rect first = Pager().btnRect.front()->ScreenRect();
    const Rect last = Pager().btnRect.back()->ScreenRect();
    const float left = first.x - onScreen.x;
    const float right = onScreen.x + onScreen.width - (last.x + last.width);
    EXPECT_GE(left, -0.5f) << where;
    EXPECT_NEAR(left, right, 1) << where << ": the tabs are not centred on the bar";
    for (const Ref<RectTransform>& tab : Pager().btnRect)
      EXPECT_TRUE(onScreen.Contains(tab->ScreenRect().Center())) << where;
  }
}

// A window made a little wider, a tablet turned, and back: whichever page shows stays in place, also while a tutorial
// holds the pager still (it does not snap back). Read at the new width, the old place put the home page 28 pixels off
// for a window 14 pixels wider.
TEST_F(PagerFixture, AChangeOfTheWindowsWidthLeavesTheShownPageInPlaceEvenWhileThePagerIsHeld) {
  for (int page = 0; page < ScrollManager::SIZE; ++page) {
    Pager().OnClickTab(page);
    Settle();
    Lobby().isStartTutorial = true;
    for (const Vec2i& size : {Vec2i{734, 1280}, Vec2i{768, 1024}, Vec2i{720, 1280}}) {
      Screen::SetSize(size);
      Screen::SetSafeArea({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
      driver.Wait(0.5f);
      const float off = Pager().Page(page).Get<RectTransform>()->ScreenRect().x - Pager().rectLobby->ScreenRect().x;
      EXPECT_NEAR(off, 0, 0.5f) << "page " << page << " at " << size.x << "x" << size.y;
    }
    Lobby().isStartTutorial = false;
  }
}

}  // namespace
