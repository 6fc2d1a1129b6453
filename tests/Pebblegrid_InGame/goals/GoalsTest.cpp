#include <gmock/gmock.h>

#include <map>

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/goals/CollectAnimation.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/goals/IngameMissionInfo.h"
#include "Pebblegrid_InGame/goals/IngameMissionPanel.h"
#include "Pebblegrid_InGame/goals/IngameModePanel.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Platform/device/Screen.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

class GoalsTest : public BoardFixture {
protected:
  CollectAssistant& Assistant() const { return *Game().collectAssistant; }
  void CollectRed(const std::optional<CrushInfo>& crush = {}) const {
    Game().Collect("NR", CollectInfo(BlockKey("N:R").GetNewBlock(), {}), crush);
  }
  /// The number on the red goal's widget, or "done" for its check mark.
  std::string Shown() const {
    const IngameMissionInfo& widget = *Game().GetMissionInfoUI("NR");
    return widget.imageComplete->GetNode().IsActiveSelf() ? "done" : widget.textCount->Text();
  }
};

TEST_F(GoalsTest, AGoalCountsAtOnceButItsWidgetTicksDownAsPiecesLand) {
  Start({.rows = {"B R B", "R G R"}, .goals = "N:G:0,N:R:2"});
  Swap({1, 1}, {1, 0});
  std::vector<std::string> shown{Shown()};
  int mostInFlight = 0;
  for (int frame = 0; frame < 600 && Game().state != GameState::Stop; ++frame) {
    StepFrames(1);
    mostInFlight = std::max(mostInFlight, Game().GetCollectAnimationCount("NR"));
    if (Shown() == shown.back()) continue;
    EXPECT_EQ(Game().state, GameState::Success);
    shown.push_back(Shown());
  }
  EXPECT_THAT(shown, ElementsAre("2", "1", "done"));
  EXPECT_EQ(mostInFlight, 2) << "the third piece is one too many";
  EXPECT_EQ(Goal("NR"), 0);
  EXPECT_EQ(Game().state, GameState::Stop);
}

TEST_F(GoalsTest, AFlightEndsOnItsWidgetAlsoAfterTheWindowChanged) {
  Start({.rows = {"B"}, .goals = "N:G:5,N:R:5"});
  for (const Vec2i& window : {Vec2i(720, 1280), Vec2i(540, 1200), Vec2i(1600, 900)}) {
    Screen::SetSize(window);
    StepFrames(2);
    CollectRed();
    const Vec3 end = Assistant().collectParent->GetInChildren<CollectAnimation>()->Bezier(1);
    const Vec2 onScreen = Game().cameraAssistant->MainCam()->WorldToScreenPoint(end);
    EXPECT_LT(
        glm::distance(onScreen, RectTransform::Of(Game().GetMissionInfoUI("NR")->GetNode()).ScreenRect().Center()), 1);
    Settle();
  }
}

TEST_F(GoalsTest, OneMatchFliesInFileAndOneBlastTogether) {
  Start({.rows = {"B"}});
  std::vector<float> delays;
  Assistant().AddEvent("NR", [&](const CollectInfo& info) { delays.push_back(info.delay); });

  for (const bool isSpecial : {false, true, true}) CollectRed(CrushInfo{.specialCrush = isSpecial});
  CollectRed();
  EXPECT_THAT(delays, ElementsAre(0)) << "only the report without a crush is delivered at once";
  StepFrames(1);
  for (const bool isSpecial : {true, false}) CollectRed(CrushInfo{.specialCrush = isSpecial});
  StepFrames(1);
  EXPECT_THAT(delays, ElementsAre(0, 0, FloatEq(0.07f), FloatEq(0.14f), 0, 0));
}

// The reports of one blast are delivered one after another in one go: a listener or collector that joins or leaves
// while they are delivered hears from the next report on, also where its key had nobody before or everybody is let go.
TEST_F(GoalsTest, WhoJoinsOrLeavesAmidABlastsReportsHearsFromTheNextOn) {
  enum class Amid { AddsTheFirstListener, DropsAllListeners, DropsAllCollectors };
  for (const Amid amid : {Amid::AddsTheFirstListener, Amid::DropsAllListeners, Amid::DropsAllCollectors}) {
    SCOPED_TRACE(static_cast<int>(amid));
    Start({.rows = {"B"}});
    int heard = 0;
    int served = 0;
    const auto listen = [&] { Assistant().AddEvent("NG", [&](const CollectInfo&) { ++heard; }); };
    Node& owner = Node::Create("Collector");
    Assistant().AddCollector("NG", 0, &owner, [&](const CollectInfo&) {
      if (++served == 1 && amid == Amid::AddsTheFirstListener) listen();
    });
    if (amid != Amid::AddsTheFirstListener)
      Assistant().AddEvent("NG", [&](const CollectInfo&) {
        if (++heard > 1) return;
        if (amid == Amid::DropsAllListeners) Assistant().RemoveAllEvent();
        if (amid == Amid::DropsAllCollectors) Assistant().RemoveAllCollectors();
      });
    for (int i = 0; i < 4; ++i)
      Game().Collect("NG", CollectInfo(BlockKey("N:G").GetNewBlock(), {}), CrushInfo{.specialCrush = true});
    StepFrames(1);
    const std::pair<int, int> expected = amid == Amid::AddsTheFirstListener ? std::pair(3, 4)
                                         : amid == Amid::DropsAllListeners  ? std::pair(1, 4)
                                                                            : std::pair(4, 0);
    EXPECT_EQ(std::pair(heard, served), expected);
    owner.Destroy();
  }
}

// A piece that leaves reports itself at once, made into a report only while its key has listeners or collectors:
// whoever joins or leaves between two reports hears from the next on, and each report is a round of its own.
TEST_F(GoalsTest, ALeavingPieceReachesWhoeverHearsItsKeyAtTheTime) {
  Start({.rows = {"B"}});
  const BlockPtr piece = BlockKey("N:R").GetNewBlock();
  Node& view = Node::Create("View");
  view.SetPosition({7, 0, 0});
  Node& owner = Node::Create("Collector");
  std::vector<std::string> heard;
  const auto report = [&] {
    const std::uint64_t round = Assistant().DeliveryRound();
    Assistant().CollectNow("NR", piece, view);
    EXPECT_EQ(Assistant().DeliveryRound(), round + 1);
  };
  report();
  Assistant().AddEvent("NR", [&](const CollectInfo& info) { heard.push_back(fmt::format("at {}", info.startPos.x)); });
  report();
  Assistant().AddCollector("NR", 0, &owner, [&](const CollectInfo&) { heard.emplace_back("collected"); });
  report();
  Assistant().RemoveAllEvent();
  report();
  Assistant().RemoveAllCollectors();
  report();
  EXPECT_THAT(heard, ElementsAre("at 7", "at 7", "collected", "collected"));
  owner.Destroy();
  view.Destroy();
}

// A blast that sends many pieces to one goal flies a few of their icons, but every piece lands, and ticks its widget
// down, in the frame that its own flight would have; the frames count from the one that delivers the reports.
TEST_F(GoalsTest, ABlastFliesAFewIconsButEveryPieceLandsInItsOwnFrame) {
  // The goal is met amid the blast: the pieces after it do not fly.
  constexpr int kPieces = 60;
  constexpr int kGoal = 50;
  struct Flown {
    std::vector<int> inFlight;
    std::vector<std::string> shown;
    int mostIcons = 0;
  };
  const auto fly = [&](bool asBlast) {
    Start({.rows = {"B"}, .goals = fmt::format("N:R:{}", kGoal)});
    // The goal panel is laid out in the first frame.
    StepFrames(1);
    for (int i = 0; i < kPieces; ++i) {
      const Vec3 from(static_cast<float>(i * 37 % 500), static_cast<float>(i * 53 % 700), 0);
      const std::optional<CrushInfo> crush = asBlast ? std::optional(CrushInfo{.specialCrush = true}) : std::nullopt;
      Game().Collect("NR", CollectInfo(BlockKey("N:R").GetNewBlock(), from), crush);
    }
    if (asBlast) StepFrames(1);
    Flown flown;
    for (int frame = 0; frame < 200; ++frame) {
      flown.mostIcons = std::max(flown.mostIcons, Assistant().collectParent->ChildCount());
      flown.inFlight.push_back(Game().GetCollectAnimationCount("NR"));
      flown.shown.push_back(Shown());
      StepFrames(1);
    }
    return flown;
  };
  const Flown alone = fly(false);
  const Flown blast = fly(true);
  EXPECT_EQ(alone.mostIcons, kGoal);
  EXPECT_LE(blast.mostIcons, 16);
  EXPECT_GE(blast.mostIcons, 8) << "a blast still shows its pieces flying";
  EXPECT_EQ(blast.inFlight, alone.inFlight);
  EXPECT_EQ(blast.shown, alone.shown);
  EXPECT_EQ(alone.inFlight.front(), kGoal);
  EXPECT_EQ(alone.inFlight.back(), 0);
  EXPECT_EQ(alone.shown.back(), "done");
}

// The reports of one key in one frame may be of several kinds of piece: each flight shows its own kind's icon.
TEST_F(GoalsTest, TheFlightsOfOneFrameShowEachTheirOwnKindOfPiece) {
  Start({.rows = {"B"}});
  const ObjectContainer& catalogue = BoardManager::Instance().objects;
  const auto iconOf = [&](const Block& piece) { return piece.GetCollectIcon(*catalogue.FindResource(piece)); };
  Assistant().AddEvent("NR", [&](const CollectInfo& info) {
    Assistant().PlayCollectAnimation(info.startPos, {}, info.block, 0, {}, CollectType::Straight);
  });
  std::vector<Sprite> expected;
  for (const std::string_view kind : {"N:R", "O16", "N:R", "O16"}) {
    const BlockPtr piece = BlockKey(kind).GetNewBlock();
    expected.push_back(iconOf(*piece));
    Game().Collect("NR", CollectInfo(piece, {}), CrushInfo{.specialCrush = true});
  }
  ASSERT_NE(expected[0], expected[1]);
  StepFrames(1);
  std::vector<Sprite> shown;
  for (Node* child : Assistant().collectParent->Children()) shown.push_back(child->Get<CollectAnimation>()->sr->sprite);
  EXPECT_EQ(shown, expected);
}

// Keys are told apart whole: those that differ only in their last letter, and long ones that share their beginnings.
TEST_F(GoalsTest, EachKeysReportsReachOnlyItsOwnListeners) {
  Start({.rows = {"B"}});
  const std::vector<std::string> keys{"NR", "NG", "NRG", "N", "O44", "Sunflower-Red", "Sunflower-Rex", "Sunflowers-Re"};
  // Each report carries its key's place in the list.
  std::map<std::string, std::vector<float>> heard;
  for (const std::string& key : keys)
    Assistant().AddEvent(key, [&, key](const CollectInfo& info) { heard[key].push_back(info.startPos.x); });
  for (int round = 0; round < 3; ++round)
    for (size_t at = 0; at < keys.size(); ++at)
      Game().Collect(keys[at], CollectInfo(BlockKey("N:R").GetNewBlock(), Vec3(static_cast<float>(at), 0, 0)),
                     CrushInfo{.specialCrush = true});
  StepFrames(1);
  for (size_t at = 0; at < keys.size(); ++at) {
    const auto place = static_cast<float>(at);
    EXPECT_THAT(heard[keys[at]], ElementsAre(place, place, place)) << keys[at];
  }
}

// A flight shows the piece as it was reported, also when the piece has changed since.
TEST_F(GoalsTest, AFlightShowsThePieceAsItWasReported) {
  Start({.rows = {"B"}, .goals = "N:G:5,N:R:5"});
  const ResourceObject& view = *BoardManager::Instance().objects.FindResource(*BlockKey("N:R").GetNewBlock());
  const Sprite red = BlockKey("N:R").GetNewBlock()->GetCollectIcon(view);
  ASSERT_NE(red, BlockKey("N:G").GetNewBlock()->GetCollectIcon(view));
  for (const bool recoloured : {false, true}) {
    const BlockPtr piece = BlockKey("N:R").GetNewBlock();
    const CollectInfo report(piece, {});
    if (recoloured) static_cast<Block_Normal&>(*piece).color = BlockColor::G;
    Game().Collect("NR", report, {});
    const CollectAnimation* flight = Assistant().collectParent->GetInChildren<CollectAnimation>();
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->sr->sprite, red) << (recoloured ? "recoloured" : "as reported");
    Settle();
  }
}

// A frame's reports of one key reach its listeners in the order they came, each as it was made: the hidden pieces of
// two kinds as they were at the hide, and whole reports with their own size, path and delay between them.
TEST_F(GoalsTest, AFramesReportsArriveInOrderEachAsItWasMade) {
  Start({.rows = {"B"}});
  std::vector<std::string> heard;
  Assistant().AddEvent("NR", [&](const CollectInfo& info) {
    heard.push_back(fmt::format("{}:{} at {} size {} {} after {:.2f}", info.blockKey.id, info.blockKey.parameter,
                                info.startPos.x, info.size.x,
                                info.type == CollectType::Straight ? "straight" : "curved", info.delay));
  });
  const CrushInfo crush;
  const auto hide = [&](const char* key, float x) {
    const BlockPtr piece = BlockKey(key).GetNewBlock();
    Assistant().Collect("NR", piece, Vec3(x, 0, 0), &crush);
    return piece;
  };
  const BlockPtr recoloured = hide("N:R", 0);
  static_cast<Block_Normal&>(*recoloured).color = BlockColor::G;
  CollectInfo whole(BlockKey("N:G").GetNewBlock(), Vec3(1, 0, 0), Vec3(2), CollectType::Straight);
  whole.delay = 0.5f;
  Game().Collect("NR", std::move(whole), crush);
  hide("N:R", 2);
  hide("N:B", 3);
  hide("N:R", 4);
  StepFrames(1);
  EXPECT_THAT(heard, ElementsAre("N:R at 0 size 1 curved after 0.00", "N:G at 1 size 2 straight after 0.57",
                                 "N:R at 2 size 1 curved after 0.14", "N:B at 3 size 1 curved after 0.21",
                                 "N:R at 4 size 1 curved after 0.28"));
}

// A hidden plain piece is reported under its colour's key as it is at the hide, in every frame and every play: also
// when the lists it went to before were delivered since, or taken away while a listener reports meanwhile.
TEST_F(GoalsTest, AHiddenPlainPieceIsReportedUnderItsOwnColoursKey) {
  const CrushInfo crush;
  const auto hide = [&](const char* kind, float x) {
    const BlockPtr piece = BlockKey(kind).GetNewBlock();
    Assistant().Collect(piece, Vec3(x, 0, 0), &crush);
    return piece;
  };
  std::vector<std::string> heard;
  const auto listen = [&](bool reportsBack) {
    for (const char* key : {"NR", "NG"})
      Assistant().AddEvent(key, [&, key, reportsBack](const CollectInfo& info) mutable {
        heard.push_back(fmt::format("{} {}:{} at {}", key, info.blockKey.id, info.blockKey.parameter, info.startPos.x));
        // Waits for the next frame, in a list that is not the one being delivered.
        if (std::exchange(reportsBack, false)) hide("N:G", key == std::string_view("NR") ? 8 : 9);
      });
  };
  Start({.rows = {"B"}});
  listen(true);
  const BlockPtr recoloured = hide("N:R", 0);
  static_cast<Block_Normal&>(*recoloured).color = BlockColor::G;
  hide("N:G", 1);
  hide("N:R", 2);
  StepFrames(1);
  hide("N:R", 3);
  hide("N:G", 4);
  StepFrames(1);
  EXPECT_THAT(heard, ElementsAre("NR N:R at 0", "NR N:R at 2", "NG N:G at 1", "NR N:R at 3", "NG N:G at 8",
                                 "NG N:G at 9", "NG N:G at 4"));

  // Left waiting as the next play starts, which drops it.
  hide("N:G", 10);
  heard.clear();
  Start({.rows = {"B"}});
  listen(false);
  hide("N:G", 5);
  hide("N:R", 6);
  hide("N:G", 7);
  StepFrames(1);
  EXPECT_THAT(heard, ElementsAre("NG N:G at 5", "NG N:G at 7", "NR N:R at 6")) << "in the next play";
}

// The reports hold their pieces until they are delivered, and let go of them soon after, heard or not: also when no
// report follows, and when the next play starts meanwhile.
TEST_F(GoalsTest, AReportLetsGoOfItsPieceSoonAfterItsDelivery) {
  const CrushInfo crush;
  std::vector<std::weak_ptr<Block>> reported;
  const auto hide = [&](const char* kind) {
    const BlockPtr piece = BlockKey(kind).GetNewBlock();
    reported.push_back(piece);
    Assistant().Collect(piece, Vec3(0), &crush);
  };
  const auto held = [&] { return std::ranges::count_if(reported, [](const auto& piece) { return !piece.expired(); }); };
  Start({.rows = {"B"}});
  int heard = 0;
  Assistant().AddEvent("NR", [&](const CollectInfo& info) {
    EXPECT_TRUE(info.block);
    ++heard;
  });
  hide("N:R");
  hide("N:G");
  hide("N:R");
  EXPECT_EQ(held(), 3) << "waiting";
  StepFrames(2);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(held(), 0) << "two frames on";

  reported.clear();
  hide("N:R");
  StepFrames(1);
  hide("N:G");
  Start({.rows = {"B"}});
  EXPECT_EQ(held(), 0) << "in the next play";
}

TEST_F(GoalsTest, CollectorsAreServedOneAtATimeInTheirQueueOrder) {
  Start({.rows = {"B"}, .goals = "N:R:9"});
  std::vector<int> served;
  for (const int priority : {5, 3, 9, 7, 1}) {
    Node* owner = &Node::Create("Collector");
    Assistant().AddCollector("NR", priority, owner, [&, priority, owner](const CollectInfo&) {
      Assistant().RemoveCollector("NR", owner);
      served.push_back(priority);
    });
    if (priority == 1) owner->Destroy();
  }
  StepFrames(1);
  for (int i = 0; i < 5; ++i) CollectRed();
  EXPECT_THAT(served, ElementsAre(3, 7, 9, 5));
  EXPECT_FALSE(Assistant().IsExistCollector("NR"));
  EXPECT_EQ(Goal("NR"), 4) << "the goal takes the same pieces";
}

TEST_F(GoalsTest, NothingOfOnePlayIsCountedInTheNext) {
  const TestLevel level{.rows = {"B"}, .goals = "N:R:5"};
  Start(level);
  CollectRed();
  CollectRed(CrushInfo{});
  Start(level);
  EXPECT_EQ(Assistant().collectParent->ChildCount(), 0);
  StepFrames(120);
  EXPECT_EQ(Shown(), "5");

  Game().SetState(GameState::Stop);
  CollectRed();
  EXPECT_EQ(Goal("NR"), 5);
}

TEST_F(GoalsTest, RaisingAGoalRaisesItsWidgetAndItsCost) {
  Start({.rows = {"R"}, .goals = "N:R:0,N:G:4"});
  EXPECT_EQ(Shown(), "done");
  Game().AddMissionCount(*PieceAt({0, 0}), 3);
  EXPECT_EQ(Shown(), "3");
  EXPECT_EQ(Game().GetRemainMissionCost(), 7);
}

TEST_F(GoalsTest, TheModePanelShowsMovesOrAClock) {
  Start({.rows = {"R"}, .moves = 75});
  EXPECT_EQ(Game().modePanel->text->Text(), "75");
  Start({.rows = {"R"}, .mode = GameMode::TimeLimit});
  EXPECT_EQ(Game().modePanel->text->Text(), "01:00");
}

}  // namespace
}  // namespace Pebblegrid
