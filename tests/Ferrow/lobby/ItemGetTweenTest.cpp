/*
 * Starts reward fly-ins with ItemGetTween, steps frames by hand and checks how many icons fly,
 * where they are, what is heard and when the two callbacks run. A flight moves icons from the
 * ObjectGenerator pool or a node that the test hands in. Landings supplies the callbacks and has
 * to stay alive until its flight has reported the last landing. The tween and the pool are
 * singletons shared between tests, so a flight left unfinished could disturb the icon counts of
 * the next one.
 */
#include <gmock/gmock.h>
#include <limits>

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

/// Counts a fly-in's callbacks.
struct Landings {
  int first = 0;
  int last = 0;

  // Overwrites just the two callbacks in its own copy, so timing and scale settings pass through
  // and one FlyOptions can serve two flights. The lambdas capture this object's address, so it
  // must not be moved or destroyed while a flight is pending.
  FlyOptions Options(FlyOptions options = {}) {
    options.OnActionStart = [this] { ++first; };
    options.onComplete = [this] { ++last; };
    return options;
  }
};

/// The sounds that a fly-in plays, in order, with the frame each started in.
struct Heard {
  Heard() {
    heard = Audio::OnPlayed().Subscribe([this](std::string_view id) { sounds.emplace_back(id); });
  }
  // Stops the lambda before the vector it appends to is destroyed.
  ~Heard() { heard.Cancel(); }
  int Count(std::string_view id) const { return static_cast<int>(std::ranges::count(sounds, id)); }

  std::vector<std::string> sounds;
  Subscription heard;
};

// The filter skips empty references and pooled objects without a RewardItem. Nodes that a test
// creates itself do not come from the pool and are not counted here.
std::vector<Node*> FlyingIconNodes() {
  std::vector<Node*> nodes;
  for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
    if (node && node->Get<RewardItem>()) nodes.push_back(node.Get());
  return nodes;
}

int FlyingIcons() {
  int count = 0;
  for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
    if (node && node->Get<RewardItem>()) ++count;
  return count;
}

TEST(ItemGetTween, CountedRewardsFlyAsOneIconForEveryFiveAndAtMostEight) {
  struct Case {
    ShowGetItemType type;
    ItemType item;
    int cnt;
    bool hasItem;
    int flies;
  };
  // Coins and lives round up to one icon for five: 6 gives 2, 11 gives 3, and 36 gives 8, which is
  // also the ceiling that 500 meets. Stars and tiaras fly one for one at these small counts, even
  // when an object is given, while coins with a given object fly as that single object. The
  // largest int guards the rounding, since adding 4 before dividing by 5 would overflow.
  const Case cases[] = {
      {ShowGetItemType::Straight, ItemType::Coin, 1, false, 1},
      {ShowGetItemType::Straight, ItemType::Coin, 5, false, 1},
      {ShowGetItemType::Straight, ItemType::Coin, 6, false, 2},
      {ShowGetItemType::Straight, ItemType::Coin, 10, false, 2},
      {ShowGetItemType::Straight, ItemType::Coin, 36, false, 8},
      {ShowGetItemType::Straight, ItemType::Coin, 500, false, 8},
      {ShowGetItemType::Straight, ItemType::Coin, std::numeric_limits<int>::max(), false, 8},
      {ShowGetItemType::Straight, ItemType::Coin, 0, false, 0},
      {ShowGetItemType::Straight, ItemType::Coin, 40, true, 1},
      {ShowGetItemType::Straight, ItemType::BoosterHammer, 40, false, 1},
      {ShowGetItemType::Beizer, ItemType::Star, 3, false, 3},
      {ShowGetItemType::Beizer, ItemType::Star, 3, true, 3},
      {ShowGetItemType::Beizer, ItemType::Star, 0, true, 0},
      {ShowGetItemType::Beizer, ItemType::Tiara, 2, true, 2},
      {ShowGetItemType::Beizer, ItemType::Life, 11, false, 3},
      {ShowGetItemType::Parabola, ItemType::Star, 4, false, 4},
      {ShowGetItemType::Parabola, ItemType::Coin, 12, false, 3},
      {ShowGetItemType::Parabola, ItemType::Coin, 12, true, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ItemGetTween::FlyCount(c.type, c.item, c.cnt, c.hasItem), c.flies)
        << EnumName(c.type) << " " << EnumName(c.item) << " " << c.cnt << (c.hasItem ? " given" : "");
}

TEST(ItemGetTween, ABurstCallsBackOnceAtTheFirstLandingAndOnceAtTheLastAndReturnsItsIcons) {
  ItemGetTween& tween = ItemGetTween::Instance();
  Landings landings;
  // Twelve coins make three icons, launched at 0, 0.1 and 0.2 seconds. One is out after two
  // frames, and the further quarter second covers the other two launches before a first landing.
  tween.ShowGetItemffect(nullptr, ShowGetItemType::Straight, ItemType::Coin, 12, {360, 300, 0}, {600, 1200, 0}, nullptr,
                         landings.Options({.delay = 0.4f}));
  StepFrames(2);
  EXPECT_EQ(FlyingIcons(), 1) << "the icons leave 0.1 s apart";
  StepSeconds(0.25f);
  EXPECT_EQ(FlyingIcons(), 3);
  EXPECT_EQ(landings.first, 0);

  ASSERT_TRUE(StepUntil([&] { return landings.last > 0; }, 3));
  EXPECT_EQ(landings.first, 1);
  EXPECT_EQ(landings.last, 1);
  EXPECT_EQ(FlyingIcons(), 0);
  StepSeconds(1.5f);
  EXPECT_EQ(landings.first, 1);
  EXPECT_EQ(landings.last, 1);
}

TEST(ItemGetTween, ARewardThatCannotFlyStillCompletes) {
  ItemGetTween& tween = ItemGetTween::Instance();
  // Nothing to count; a star burst of none; an item kind without an icon.
  Landings none;
  tween.ShowGetItemffect(nullptr, ShowGetItemType::Straight, ItemType::Coin, 0, {}, {100, 100, 0}, nullptr,
                         none.Options());
  Landings noStars;
  Node& given = Node::Create("Given", tween.trParentPos.Get());
  tween.ShowGetItemffect(&given, ShowGetItemType::Beizer, ItemType::Star, 0, {}, {100, 100, 0}, nullptr,
                         noStars.Options());
  Landings noIcon;
  tween.ShowGetItemffect(nullptr, ShowGetItemType::Beizer, ItemType::Max, 3, {}, {100, 100, 0}, nullptr,
                         noIcon.Options());
  // No frame is stepped before this check, so both callbacks must have run inside the calls
  // themselves. A caller that waits for completion would otherwise hang on a reward with nothing
  // to show.
  for (const Landings* landings : {&none, &noStars, &noIcon}) {
    EXPECT_EQ(landings->first, 1);
    EXPECT_EQ(landings->last, 1);
  }
  EXPECT_EQ(FlyingIcons(), 0);
}

TEST(ItemGetTween, AStarBurstSoundsEachLaunchAndEachLandingOnItsCounter) {
  ItemGetTween& tween = ItemGetTween::Instance();
  Node& counter = Node::Create("StarCounter", tween.trParentPos.Get());
  Heard heard;
  Landings landings;
  tween.ShowGetItemffect(nullptr, ShowGetItemType::Beizer, ItemType::Star, 3, {200, 200, 0}, {500, 1500, 0}, &counter,
                         landings.Options({.delay = 0.4f}));
  EXPECT_EQ(heard.Count("ep_task_star_fly"), 1) << "the first star leaves at once";
  // Launches fall at 0, 0.1 and 0.2 seconds, so two stars are out at 0.15 and the third has
  // followed by 0.25.
  StepSeconds(0.15f);
  EXPECT_EQ(heard.Count("ep_task_star_fly"), 2);
  EXPECT_EQ(FlyingIcons(), 2);
  StepSeconds(0.1f);
  EXPECT_EQ(heard.Count("ep_task_star_fly"), 3);
  EXPECT_EQ(FlyingIcons(), 3);
  EXPECT_EQ(heard.Count("star_collect"), 0);

  ASSERT_TRUE(StepUntil([&] { return landings.last > 0; }, 3));
  EXPECT_EQ(heard.Count("star_collect"), 3) << "one landing sound a star; a second in the same frame is not heard";
  EXPECT_EQ(landings.first, 1);
  EXPECT_EQ(FlyingIcons(), 0);
}

TEST(ItemGetTween, ASingleTrophyOnACurveStartsExactlyWhereItIsHandedOver) {
  ItemGetTween& tween = ItemGetTween::Instance();
  const Vec3 start{150, 320, 0};
  for (const int cnt : {1, 2}) {
    Landings landings;
    tween.ShowGetItemffect(nullptr, ShowGetItemType::Beizer, ItemType::Tiara, cnt, start, {600, 1400, 0}, nullptr,
                           landings.Options({.radius = 100, .spawnDelay = 1}));
    // Long enough for two icons to be out, while the spawn delay of 1 still holds them at their
    // start. That start is in the parent's coordinates, hence LocalPosition below.
    StepSeconds(0.25f);
    const std::vector<Node*> icons = FlyingIconNodes();
    ASSERT_EQ(static_cast<int>(icons.size()), cnt);
    const float offset = glm::length(Vec2(icons[0]->LocalPosition()) - Vec2(start));
    if (cnt == 1)
      EXPECT_FLOAT_EQ(offset, 0) << "one trophy is not scattered";
    else
      EXPECT_LE(offset, 100) << "trophies scatter within the radius";
    ASSERT_TRUE(StepUntil([&] { return landings.last > 0; }, 3));
  }
}

TEST(ItemGetTween, AnIconTakenAwayOnTheWayStillLands) {
  ItemGetTween& tween = ItemGetTween::Instance();
  Landings landings;
  tween.ShowGetItemffect(nullptr, ShowGetItemType::Beizer, ItemType::Life, 1, {}, {300, 900, 0}, nullptr,
                         landings.Options());
  StepFrames(3);
  ASSERT_EQ(FlyingIcons(), 1);
  // Walks a copy of the active list, since returning an icon to the pool may change the list
  // during the loop.
  for (const Ref<Node>& node : std::vector(ObjectGenerator::Instance().ActivatedObjects()))
    if (node && node->Get<RewardItem>()) ObjectGenerator::Instance().UnActiveObject(node.Get());
  ASSERT_TRUE(StepUntil([&] { return landings.last > 0; }, 2));
  EXPECT_EQ(landings.first, 1);
}

TEST(ItemGetTween, AKeptObjectOnACurveEndsExactlyOnTheTarget) {
  ItemGetTween& tween = ItemGetTween::Instance();
  Node& box = Node::Create("Box", tween.trParentPos.Get());
  Landings landings;
  tween.ShowGetItemffect(&box, ShowGetItemType::Beizer, ItemType::RewardBox, 1, {10, 20, 0}, {400, 700, 0}, nullptr,
                         landings.Options({.endScale = 0.1f, .isDestory = false}));
  ASSERT_TRUE(StepUntil([&] { return landings.last > 0; }, 2));
  // With isDestory false the flight leaves the node active, under its parent and at the end scale,
  // instead of taking it away on landing.
  ASSERT_TRUE(box.IsActiveSelf());
  EXPECT_EQ(box.Parent(), tween.trParentPos.Get());
  EXPECT_FLOAT_EQ(box.Position().x, 400);
  EXPECT_FLOAT_EQ(box.Position().y, 700);
  EXPECT_NEAR(box.LocalScale().x, 0.1f, 1e-4f);
}

TEST(ItemGetTween, AStraightShotWaitsLongerForANonCoinThenBacksOffBeforeItFliesHome) {
  ItemGetTween& tween = ItemGetTween::Instance();
  Node& coin = Node::Create("Coin", tween.trParentPos.Get());
  Node& hammer = Node::Create("Hammer", tween.trParentPos.Get());
  const Vec3 start{100, 100, 0};
  const Vec3 end{100, 1100, 0};
  Landings coinLandings, hammerLandings;
  const FlyOptions options{.delay = 0.5f, .spawnDelay = 0.1f, .isDestory = false};
  tween.ShowGetItemffect(&coin, ShowGetItemType::Straight, ItemType::Coin, 1, start, end, nullptr,
                         coinLandings.Options(options));
  tween.ShowGetItemffect(&hammer, ShowGetItemType::Straight, ItemType::BoosterHammer, 1, start, end, nullptr,
                         hammerLandings.Options(options));
  // Both wait twice the spawn delay; the hammer 0.3 s more.
  const float coinStart = coin.Position().y;
  // Read from the nodes after the calls, since start is in the parent's coordinates and Position
  // is in world ones. The coin waits 2 x 0.1 = 0.2 seconds and the hammer 0.5, so at 0.15 both
  // rest, at 0.35 just the coin has moved, and at 0.65 the hammer has too.
  const float hammerStart = hammer.Position().y;
  StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(coin.Position().y, coinStart);
  EXPECT_FLOAT_EQ(hammer.Position().y, hammerStart);
  StepSeconds(0.2f);
  EXPECT_LT(coin.Position().y, coinStart) << "backs off away from the target";
  EXPECT_FLOAT_EQ(hammer.Position().y, hammerStart);
  StepSeconds(0.3f);
  EXPECT_LT(hammer.Position().y, hammerStart);
  ASSERT_TRUE(StepUntil([&] { return hammerLandings.last > 0; }, 3));
  EXPECT_EQ(coinLandings.last, 1);
  EXPECT_NEAR(hammer.Position().y, 1100, 1e-3f);
}

TEST(ItemGetTween, AnArcTooTightForTheWayRunsOnTheCircleOverTheWholeWay) {
  ItemGetTween& tween = ItemGetTween::Instance();
  Node& ticket = Node::Create("Ticket", tween.trParentPos.Get());
  // The flight takes its start in local and its end in world coordinates, so the world start is
  // read back from the placed node and the end is built from that.
  const Vec3 localStart{100, 500, 0};
  ticket.SetLocalPosition(localStart);
  const Vec3 start = ticket.Position();
  const Vec3 end = start + Vec3(200, 0, 0);
  Landings landings;
  tween.ShowGetItemffect(&ticket, ShowGetItemType::Parabola, ItemType::None, 1, localStart, end, nullptr,
                         landings.Options({.delay = 0.6f, .radius = 10, .isDestory = false}));
  // Two points 200 apart cannot lie on a circle of radius 10; the smallest that holds both has
  // radius 100 and its centre midway. The path is then a half turn, from 180 degrees through 270
  // to 360, which dips 100 below the start; the check asks for 50.
  const Vec2 centre = Vec2(start) + Vec2(100, 0);
  bool wentBelow = false;
  for (int frame = 0; frame < 30; ++frame) {
    StepFrames(1);
    EXPECT_NEAR(glm::length(Vec2(ticket.Position()) - centre), 100, 0.05f) << "frame " << frame;
    wentBelow = wentBelow || ticket.Position().y < start.y - 50;
  }
  EXPECT_TRUE(wentBelow) << "a counter-clockwise half turn from the left passes below";
  ASSERT_TRUE(StepUntil([&] { return landings.last > 0; }, 2));
  EXPECT_NEAR(ticket.Position().x, end.x, 0.05f);
}

}  // namespace
