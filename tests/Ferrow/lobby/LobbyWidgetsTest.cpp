/*
 * These tests check how the lobby shows a level: its goals, its difficulty on the play button, and
 * pictures that change with difficulty or league. A test puts a player record in place first and
 * then makes the widget, since the widget reads the player's level as it wakes. A later change to
 * the live record reaches it through a PlayerDataManager event. Panels and buttons come from their
 * templates through Make, and the goals are read back as the active children of the panel's parent
 * node.
 */
#include "Ferrow/data/player/PlayerEconomyFixture.h"
#include "Ferrow/level/ButtonPlay.h"
#include "Ferrow/lobby/widgets/ImageByDifficulty.h"
#include "Ferrow/lobby/widgets/ImageByLeague.h"
#include "Ferrow/lobby/widgets/LevelTextLocalizer.h"
#include "Ferrow/lobby/widgets/MissionClearPanel.h"
#include "Ferrow/lobby/widgets/MissionClearPanelItem.h"
#include "Ferrow/lobby/widgets/MissionCountUI.h"
#include "Ferrow/lobby/widgets/MissionPanel.h"
#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

/// Levels of the shipped design data: 12 is normal, 20 hard and 100 super-hard.
class LobbyWidgetsTest : public PlayerEconomyTest {
protected:
  // Replaces the whole player record by a new one in which only gid is set. That is the level to
  // be played next: gid 12 gives "Level 12" on the play button.
  static void PlayerAt(int level) {
    UserData record;
    record.gid = level;
    Install(std::move(record));
  }
  // Each call gets a canvas of its own, and frames are stepped before the widget is handed out, so
  // it has already started. T has to sit on the template's root node, as the result of Get is used
  // unchecked.
  template <class T>
  T& Make(const char* name) {
    Node& node = Kit::TemplateOf<T>(name).Instantiate(&Kit::MakeCanvas("Canvas"));
    StepFrames();
    return *node.Get<T>();
  }
  // Inactive children are skipped, so items that a panel has put away do not count; the rest keep
  // the order of the children.
  static std::vector<Node*> Items(const Ref<Node>& parent) {
    std::vector<Node*> shown;
    for (Node* child : parent->Children())
      if (child->IsActiveSelf()) shown.push_back(child);
    return shown;
  }
};

TEST_F(LobbyWidgetsTest, TheFailedTryTicksTheGoalsReachedAndARebuildReusesItsItems) {
  auto& panel = Make<MissionClearPanel>("MissionClearPanel");
  // The second argument is what is still left to gather. Zero or less means that the goal is
  // reached, so 0 and -1 get the clear icon and 3 gets the fail icon.
  const auto goal = [](const char* colour, int left) {
    return std::make_shared<Pebblegrid::Mission>(
        Pebblegrid::Mission{Pebblegrid::BlockKey("N", colour).GetNewBlock(), left});
  };
  panel.InitMissionUI({goal("R", 0), goal("G", 3), goal("B", -1)});
  const std::vector<Node*> items = Items(panel.missionParent);
  // Stops the test here on a wrong count, because the lines below index the items.
  ASSERT_EQ(items.size(), 3u);
  const auto mark = [](Node* item) { return item->Get<MissionClearPanelItem>()->imageCheck->GetSprite(); };
  EXPECT_EQ(mark(items[0]), panel.missionClearIcon);
  EXPECT_EQ(mark(items[1]), panel.missionFailIcon);
  EXPECT_EQ(mark(items[2]), panel.missionClearIcon);
  EXPECT_NE(items[0]->Get<MissionClearPanelItem>()->imageMission->GetSprite(), Sprite());

  // Goes from three goals to one on the same panel, so items left over from the first call would
  // show up in the count.
  panel.InitMissionUI({goal("Y", 5)});
  EXPECT_EQ(Items(panel.missionParent).size(), 1u) << "the earlier items went back to the pool";
}

TEST_F(LobbyWidgetsTest, TheGoalsOfALevelShowTheirPieceAndCountInOrder) {
  auto& panel = Make<MissionPanel>("MissionPanel");
  // The last part of each goal is its count, which the label shows as it stands.
  panel.InitMissionUI({Pebblegrid::MissionInfo("N:R:10"), Pebblegrid::MissionInfo("N:G:4")});
  const std::vector<Node*> items = Items(panel.missionParent);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->Get<MissionCountUI>()->textMissionCount->Text(), "10");
  EXPECT_EQ(items[1]->Get<MissionCountUI>()->textMissionCount->Text(), "4");
  EXPECT_NE(items[0]->Get<MissionCountUI>()->imageMission->GetSprite(),
            items[1]->Get<MissionCountUI>()->imageMission->GetSprite());
}

TEST_F(LobbyWidgetsTest, ThePlayButtonWearsTheNextLevelsDifficultyAndNumber) {
  struct Case {
    int level;
    bool normal, hard, superHard;
  };
  // Exactly one of the three buttons is on for each difficulty, and the other two are checked to
  // be off.
  for (const Case& c : {Case{12, true, false, false}, Case{20, false, true, false}, Case{100, false, false, true}}) {
    PlayerAt(c.level);
    auto& button = Make<ButtonPlay>("ButtonPlay");
    EXPECT_EQ(button.buttonPlay->GetNode().IsActiveSelf(), c.normal) << c.level;
    EXPECT_EQ(button.buttonPlayHard->GetNode().IsActiveSelf(), c.hard) << c.level;
    EXPECT_EQ(button.buttonPlaySuperHard->GetNode().IsActiveSelf(), c.superHard) << c.level;
    EXPECT_EQ(button.buttonPlayLevelLocal[1]->GetNode().Get<Label>()->Text(), "Level " + std::to_string(c.level));
  }
  // The player is still at level 100 from the loop, so this button starts out super-hard and has
  // to change its look to pass.
  auto& button = Make<ButtonPlay>("ButtonPlay");
  // Writing to the live record tells nobody; the event that follows makes the button read it
  // again.
  Live().gid = 12;
  PlayerDataManager::PlayEvent(PlayerDataManager::EventType::LevelChanged);
  EXPECT_TRUE(button.buttonPlay->GetNode().IsActiveSelf()) << "a new level refreshes it";
  EXPECT_EQ(button.buttonPlayLevelLocal[0]->GetNode().Get<Label>()->Text(), "Level 12");
}

TEST_F(LobbyWidgetsTest, APictureTakesTheLookOfTheNextLevelsDifficultyOnlyWhereItHasOne) {
  const Sprite hardSprite = Sprite::Load("ui/star");
  const Sprite original = Sprite::Load("ui/heart");
  const Color normalColour{0.2f, 0.4f, 0.6f, 1};
  // Each level finds an entry in one table and none in the other: 12 takes the normal colour and
  // keeps the heart, 20 takes the star and keeps its white.
  for (const int level : {12, 20}) {
    PlayerAt(level);
    Node& node = Kit::MakeCanvas("Canvas");
    Image& image = node.Add<Image>();
    image.SetSprite(original);
    // The node is off while the component is added and filled, so that it first wakes with its
    // tables in place.
    node.SetActive(false);
    auto& picture = node.Add<ImageByDifficulty>();
    picture.sprites = {{ImageByDifficulty::Difficulty::Hard, hardSprite}};
    picture.colors = {{ImageByDifficulty::Difficulty::Normal, normalColour}};
    node.SetActive(true);
    EXPECT_EQ(ImageByDifficulty::Current(),
              level == 20 ? ImageByDifficulty::Difficulty::Hard : ImageByDifficulty::Difficulty::Normal);
    EXPECT_EQ(image.GetSprite(), level == 20 ? hardSprite : original) << level;
    EXPECT_EQ(image.color, level == 20 ? Color::White() : normalColour) << level;
  }
}

TEST_F(LobbyWidgetsTest, OutsideALeagueAPictureKeepsTheLookItWasMadeWith) {
  PlayerAt(12);
  Node& node = Kit::MakeCanvas("Canvas");
  Image& image = node.Add<Image>();
  image.SetSprite(Sprite::Load("ui/heart"));
  auto& league = node.Add<ImageByLeague>();
  league.leagueImg = Sprite::Load("ui/star");
  league.leagueColor = Color{1, 0, 0, 1};
  // Puts on a third picture after the component has stored the heart. Refresh must bring back the
  // heart: the coin would mean that it did nothing, the star that it took the player to be in a
  // league.
  image.SetSprite(Sprite::Load("ui/coin"));
  league.Refresh();
  EXPECT_EQ(image.GetSprite(), Sprite::Load("ui/heart")) << "the look it had when it first woke";
  EXPECT_EQ(image.color, Color::White());
}

}  // namespace
