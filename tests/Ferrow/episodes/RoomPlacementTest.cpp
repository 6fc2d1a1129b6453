// Where the room stands on the lobby's home page at each shape of screen: every prop clear of the counters above
// and of the build controls and the play button below, and beside the event buttons and panels down either edge.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <regex>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/room/EpisodeSpineManager.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/events/CollectingEventButtons.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/SeasonPassButton.h"
#include "Ferrow/events/TalentShowButton.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/shop/BundleBanner.h"
#include "Larchway.Module.Template/resources/ResourceManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Task.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Content.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/RectTransform.h"
#include "support/platform/Driver.h"

namespace {

using Tamblin::Larchway::ResourceManager;

/// Each room with every prop built, in its `look`th look or, for a prop with fewer, its last.
void DressWholeRoom(EpisodeSpineManager& room, int episode, int look = 1) {
  Skeleton& skeleton = *room.skeletonGraphic;
  skeleton.SetData(SkeletonData::Load(fmt::format("rooms/episode{}", episode)));
  skeleton.skin = "BE";
  skeleton.Reset();
  room.probSkin.Clear();
  const auto& skins = skeleton.Data()->skins;
  room.ChangeProbSkin(&skeleton, "BE", 0, 0, nullptr, nullptr, 0, true);
  for (const auto& [name, skin] : skins) {
    if (!name.ends_with("_01") || name == "LV00_01") continue;
    const std::string prop = name.substr(0, name.size() - 3);
    int shown = look;
    while (shown > 1 && !skins.contains(fmt::format("{}_0{}", prop, shown))) --shown;
    room.ChangeProbSkin(&skeleton, fmt::format("{}_0{}", prop, shown), 0, 0, nullptr, nullptr, 0, true);
  }
}

/// The rectangle on the screen of every part that the room shows, by its bone's name; the shell and the parts that
/// only an animation makes visible are left out.
std::vector<std::pair<std::string, Rect>> PartsOnScreen(EpisodeSpineManager& room) {
  Skeleton& skeleton = *room.skeletonGraphic;
  const SkeletonData& data = *skeleton.Data();
  const Affine toScreen = Canvas::LocalToScreen(skeleton.GetNode());
  std::vector<std::pair<std::string, Rect>> parts;
  for (const auto& [boneName, attachment] : room.probSkin.attachments) {
    const std::optional<size_t> bone = data.FindBone(boneName);
    if (!bone || boneName == "BE" || data.bones[*bone].color.a <= 0) continue;
    parts.emplace_back(boneName, (toScreen * skeleton.BoneTransform(*bone)).Bounds(attachment.Bounds()));
  }
  return parts;
}

/// What `node` shows on the screen: a holder is often larger than what it shows (a stack of two contest buttons, one
/// shown) or has no size of its own (the offers' list), so down to the shown parts.
void AddShownRects(Node& node, std::vector<Rect>& rects) {
  bool hasShownChild = false;
  for (Node* child : node.Children())
    if (child->IsActiveSelf()) {
      hasShownChild = true;
      AddShownRects(*child, rects);
    }
  if (hasShownChild) return;
  if (const RectTransform* rect = node.Get<RectTransform>(); rect && !rect->ScreenRect().IsEmpty())
    rects.push_back(rect->ScreenRect());
}

/// The event buttons down the home page's edges, by name, with what each shows.
std::map<std::string, std::vector<Rect>> SideButtons(const UIManagerLobby& lobby) {
  std::map<std::string, std::vector<Rect>> buttons;
  for (const char* name : {"LeftSide", "RightSide"}) {
    Node* column = lobby.GetNode().FindDescendant(name);
    if (!column) continue;
    for (Node* button : column->Children())
      if (button->IsActiveInHierarchy()) AddShownRects(*button, buttons[button->name]);
  }
  return buttons;
}

/// The area of `part` that the union of `over` covers.
float CoveredArea(const Rect& part, const std::vector<Rect>& over) {
  std::vector<Rect> cuts;
  std::vector<float> xs{part.x, part.x + part.width};
  for (const Rect& rect : over)
    if (const Rect cut = part.Intersection(rect); !cut.IsEmpty()) {
      cuts.push_back(cut);
      xs.insert(xs.end(), {cut.x, cut.x + cut.width});
    }
  std::ranges::sort(xs);
  float area = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    // Down each strip between neighbouring edges, the covered height is the union of the cuts that span it.
    std::vector<std::pair<float, float>> spans;
    for (const Rect& cut : cuts)
      if (cut.x <= xs[i] && cut.x + cut.width >= xs[i + 1]) spans.emplace_back(cut.y, cut.y + cut.height);
    std::ranges::sort(spans);
    float height = 0, reached = -std::numeric_limits<float>::infinity();
    for (const auto& [low, high] : spans) {
      height += std::max(0.f, high - std::max(low, reached));
      reached = std::max(reached, high);
    }
    area += height * (xs[i + 1] - xs[i]);
  }
  return area;
}

void StartInTheLobby() {
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  GameScenes::Register();
}

/// Moves the clock to where the season's countdown reads its widest, "04:44:44" (on a month's last day it reads hours,
/// minutes and seconds, and a 4 is the widest digit in every place), so that the button's side column is measured at
/// its largest whatever the time of day the test runs at.
void ShowWidestSeasonCountdown(Driver& driver) {
  constexpr double kWidestReading = 4 * 3600 + 44 * 60 + 44;
  // Half a second into the reading's second, which the countdown rounds down to.
  driver.MoveClock(TimeSpan::FromSeconds(MNTimer::GetSeasonPassTime() - kWidestReading - 0.5));
  driver.Step(2);
}

/// The lobby with every room's art at hand.
void OpenTheLobby(Driver& driver) {
  const Task<> fetch = ResourceManager::DownloadAllInBackgroundAsync({"Episode_1", "Episode_2", "Episode_3"});
  driver.WaitUntil([&] { return fetch.IsDone(); }, 10);
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
  driver.WaitUntil([] { return EpisodeSpineManager::Instance() != nullptr && EpisodeJobManager::Find(); }, 10);
  driver.Wait(3);
}

TEST(RoomOnTheHomePage, EveryPropOfEveryRoomStandsClearOfTheControlsAtEveryShape) {
  Driver driver(StartInTheLobby);
  OpenTheLobby(driver);
  EpisodeSpineManager& room = *EpisodeSpineManager::Instance();
  const UIManagerLobby& lobby = *UIManagerLobby::Find();
  for (Node* button : {&lobby.iconPumblesCookieButton->GetNode(), &lobby.iconBalloonCollectButton->GetNode(),
                       &lobby.iconSeasonPass->GetNode(), &lobby.iconTalentShow->GetNode()})
    button->SetActive(true);
  // The collect event's button, shown whenever the event runs.
  MNCollectEvent::Find()->panel->SetActive(true);
  // One offer, the first a new player meets, heads the right column.
  Node& offers = lobby.bundleBannerContainer->GetNode();
  offers.SetActive(true);
  offers.FindDescendant("WelcomeBanner")->SetActive(true);
  for (const Vec2i& size : {Vec2i{540, 960}, Vec2i{720, 1280}, Vec2i{768, 1024}, Vec2i{1080, 2400}})
    for (int episode = 1; episode <= 3; ++episode)
      for (int look = 1; look <= 3; ++look) {
        Screen::SetSize(size);
        DressWholeRoom(room, episode, look);
        // The pager comes back to its home page at the new width.
        driver.WaitUntil(
            [&] {
              const Rect counters = lobby.trCurrencyParents->ScreenRect();
              return std::abs(counters.Center().x - static_cast<float>(size.x) / 2) < 1;
            },
            5);
        ShowWidestSeasonCountdown(driver);
        const std::pair<std::string, Rect> controls[] = {{"the counters", lobby.trCurrencyParents->ScreenRect()},
                                                         {"the build controls", lobby.tweenUIArray[1]->ScreenRect()},
                                                         {"the play button", lobby.btnStart->ScreenRect()}};
        const auto buttons = SideButtons(lobby);
        for (const char* shown :
             {"SeasonPass", "CollectEvent", "WeeklyContests", "BundleBanners", "PumblesCookie", "BalloonCollect"})
          ASSERT_TRUE(buttons.contains(shown) && !buttons.at(shown).empty()) << shown << " is not shown";
        // Nor does an event button stand over what the controls show, or over the tab bar.
        std::vector<Rect> faces{lobby.tweenUITabBar->ScreenRect()};
        AddShownRects(lobby.btnStart->GetNode(), faces);
        AddShownRects(lobby.tweenUIArray[1]->GetNode(), faces);
        for (const auto& [button, rects] : buttons)
          for (const Rect& rect : rects)
            for (const Rect& face : faces)
              EXPECT_FALSE(rect.Overlaps(face))
                  << fmt::format("at {}x{}: {} stands over a control", size.x, size.y, button);
        // A prop's area, its parts' rectangles summed, and how much of it each side button hides.
        std::map<std::string, float> area;
        std::map<std::pair<std::string, std::string>, float> hidden;
        for (const auto& [part, at] : PartsOnScreen(room)) {
          const std::string where = fmt::format("room {} look {} at {}x{}: {}", episode, look, size.x, size.y, part);
          EXPECT_GE(at.x, -1) << where << " runs off the screen's left edge";
          EXPECT_LE(at.x + at.width, size.x + 1) << where << " runs off the screen's right edge";
          for (const auto& [control, over] : controls)
            EXPECT_FALSE(at.Overlaps(over)) << where << " lies under " << control;
          const std::string prop = part.substr(0, part.find('_'));
          area[prop] += at.width * at.height;
          for (const auto& [button, over] : buttons)
            if (const float covered = CoveredArea(at, over); covered > 0) hidden[{prop, button}] += covered;
        }
        for (const auto& [key, under] : hidden)
          EXPECT_LE(under / area[key.first], 0.15f)
              << fmt::format("room {} look {} at {}x{}: {} is {:.0f}% under {}", episode, look, size.x, size.y,
                             key.first, 100 * under / area[key.first], key.second);
      }
}

/// The colour at the top of a shell's picture: the first stop of its first gradient, which its whole first rectangle
/// is filled with.
Color TopColourOf(const Sprite& shell) {
  const std::string id = shell.Id().substr(0, shell.Id().find('@'));
  const std::string svg = Content::Read(fmt::format("art/{}.svg", id));
  std::smatch stop;
  EXPECT_TRUE(std::regex_search(svg, stop, std::regex(R"re(stop offset="0" stop-color="#([0-9a-fA-F]{6})")re"))) << id;
  return stop.empty() ? Color{} : Color::Hex(static_cast<std::uint32_t>(std::stoul(stop[1].str(), nullptr, 16)));
}

// Above a room that falls short of the screen's top, the lobby's own backdrop would show as a band of another colour
// over the room's wall or sky: the shell reaches the top up to 9:21, and on a taller screen the page behind it is
// in the room's own top colour.
TEST(RoomOnTheHomePage, EveryRoomsPictureFillsTheHomePageFromTheScreensTopToTheTabBarAtEveryShape) {
  Driver driver(StartInTheLobby);
  OpenTheLobby(driver);
  EpisodeSpineManager& room = *EpisodeSpineManager::Instance();
  const UIManagerLobby& lobby = *UIManagerLobby::Find();
  for (const Vec2i& size : {Vec2i{540, 960}, Vec2i{720, 1280}, Vec2i{768, 1024}, Vec2i{1080, 2400}, Vec2i{1080, 2520},
                            Vec2i{720, 1600}, Vec2i{1080, 2640}, Vec2i{1080, 2800}})
    for (int episode = 1; episode <= 3; ++episode) {
      Screen::SetSize(size);
      DressWholeRoom(room, episode);
      driver.WaitUntil(
          [&] {
            const Rect counters = lobby.trCurrencyParents->ScreenRect();
            return std::abs(counters.Center().x - static_cast<float>(size.x) / 2) < 1;
          },
          5);
      driver.Step();
      Skeleton& skeleton = *room.skeletonGraphic;
      const std::optional<size_t> bone = skeleton.Data()->FindBone("BE");
      ASSERT_TRUE(bone && room.probSkin.attachments.contains("BE"));
      const Rect shell = (Canvas::LocalToScreen(skeleton.GetNode()) * skeleton.BoneTransform(*bone))
                             .Bounds(room.probSkin.attachments.at("BE").Bounds());
      const float tabBarTop = lobby.tweenUITabBar->ScreenRect().y + lobby.tweenUITabBar->ScreenRect().height;
      const std::string where = fmt::format("room {} at {}x{}", episode, size.x, size.y);
      // The screen counts up from its foot.
      const float screenTop = static_cast<float>(size.y);
      if (size.y * 9 <= size.x * 21)
        EXPECT_GE(shell.y + shell.height, screenTop)
            << where << ": the picture ends " << screenTop - shell.y - shell.height << " px under the screen's top";
      if (shell.y + shell.height < screenTop) {
        const Image& backdrop = *room.imgBackdrop;
        const Rect behind = backdrop.GetNode().Get<RectTransform>()->ScreenRect();
        EXPECT_TRUE(backdrop.IsActiveAndEnabled()) << where;
        EXPECT_LE(behind.x, 0) << where;
        EXPECT_GE(behind.x + behind.width, static_cast<float>(size.x)) << where;
        EXPECT_LE(behind.y, shell.y + shell.height) << where;
        EXPECT_GE(behind.y + behind.height, screenTop) << where << ": the page behind the room ends under the top";
        EXPECT_EQ(backdrop.color, TopColourOf(room.probSkin.attachments.at("BE").sprite))
            << where << ": above the picture shows another colour";
      }
      EXPECT_LE(shell.y, tabBarTop) << where << ": the picture ends over the tab bar";
      EXPECT_LE(shell.x, 0) << where;
      EXPECT_GE(shell.x + shell.width, static_cast<float>(size.x)) << where;
    }
}

TEST(RoomOnTheHomePage, ARoomThatComesInWhileTheBarsAreOutIsFittedToTheirRestAtOnce) {
  Driver driver(StartInTheLobby);
  Screen::SetSize({720, 1280});
  OpenTheLobby(driver);
  EpisodeSpineManager& room = *EpisodeSpineManager::Instance();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  DressWholeRoom(room, 1);
  driver.Step(2);
  const float parlour = room.roomScale;
  // The kitchen is wider than the parlour: at the parlour's size it would lie under the build controls.
  lobby.isBuilding = true;
  DressWholeRoom(room, 2);
  driver.Step(2);
  EXPECT_LT(room.roomScale, parlour - 0.05f);
  const Rect controls = lobby.tweenUIArray[1]->ScreenRect();
  for (const auto& [part, at] : PartsOnScreen(room)) EXPECT_FALSE(at.Overlaps(controls)) << part;
  // Until the next room comes, the bars' slide leaves it where it is.
  const float kitchen = room.roomScale;
  lobby.tweenUIArray[1]->SetAnchoredPosition(lobby.tweenUIArray[1]->AnchoredPosition() - Vec2{0, 400});
  driver.Step(2);
  EXPECT_EQ(room.roomScale, kitchen);
  lobby.isBuilding = false;
}

}  // namespace
