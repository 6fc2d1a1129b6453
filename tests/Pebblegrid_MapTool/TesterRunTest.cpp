/*
 * Drives the whole level editor as a designer would, by tapping and typing, and checks what the
 * automatic tester leaves behind. A run starts from the panel, speeds time up to 5 and sets it
 * back to 1 at its end, which is how the tests know it is over. Results are then read from the
 * table, log and pictures in the driver's folder, and from the requests that a local server
 * received.
 */
#include <gmock/gmock.h>

#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_MapTool/ListeningServer.h"
#include "Pebblegrid_MapTool/tester/AITesterMonitor.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/device/Application.h"
#include "Platform/device/Screen.h"
#include "Platform/storage/Files.h"
#include "Platform/ui/Label.h"
#include "main/ExpectedLog.h"
#include "support/board/TestLevel.h"
#include "support/tester/Designer.h"

namespace Pebblegrid {
namespace {

using Maptool::MaptoolManager;
using AIType = AITesterManager::AIType;
using PlayType = AITesterManager::PlayType;
using namespace testing;

/// Its only move makes a line special of four reds.
const Rows kOneMove{"G B R Y", "R R G R"};
/// How the tester writes 25 February 2031.
constexpr const char* kStampDay = "312502_";
constexpr const char* kHeader = "Gid,C/F,InitMove,RemainMove,InitCCW,RemainCCW,UserMergeCount,NatureMergeCount";

/// The whole editor, with level 1 open: it is won by its first move.
class TesterRun : public Test {
protected:
  TesterRun() {
    // The address has to be in the settings before the restart, since the editor starts from them.
    // The server is a member declared before the driver, so it is already listening here and
    // outlives the driver.
    Files::Replace(driver.Folder() / "settings.json", fmt::format(R"({{"testerWebhookUrl":"{}"}})", webhook.Url()));
    driver.Restart();
    // Screenshots are painted in software, so a small window keeps the tests quick.
    Screen::SetSize(MaptoolManager::kWindowSize / 4);
    Clock::SetZone(TimeZone());
    // A set time makes the stamps in the file names predictable; FilesEndingIn finds a run's files
    // by that day.
    Clock::Set(*DateTime::Parse("2031-02-25 10:00"));
    driver.Settle();
    editor = driver.Editor();
    AddLevel(1, "N:R:3");
    editor->LoadMap(1);
    driver.Step(2);
  }

  void AddLevel(int id, const char* goals) {
    editor->allMaps[id] = TestLevel{.rows = kOneMove, .goals = goals, .moves = 1}.ToRecord();
  }

  void Configure(PlayType playType, AIType player, const std::string& field = {}, const char* number = "") {
    driver.Tap("AI settings");
    driver.Choose("Play Type", static_cast<int>(playType));
    driver.Choose("AI Type", static_cast<int>(player));
    if (!field.empty()) driver.Enter(field, number);
    driver.Tap("AutoTester/Panel/Close");
  }

  void Start() {
    // The tester's button is tapped for the first run of a test only; later runs find the panel
    // already open.
    if (!std::exchange(isTesterOn, true)) driver.Tap("AI");
    driver.Tap("Play");
    EXPECT_EQ(Time::Scale(), 5);
  }

  void Run() {
    Start();
    // Start has seen the scale at 5, so a scale of 1 here means that the run has ended and not
    // that it has yet to begin.
    driver.WaitUntil([] { return Time::Scale() == 1; });
    driver.Step(2);
  }

  std::vector<std::string> FilesEndingIn(std::string_view ending) const {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(driver.Folder()))
      if (const std::string name = file.path().filename(); name.ends_with(ending) && Text::Contains(name, kStampDay))
        names.push_back(name);
    return names;
  }

  std::string OnlyFile(std::string_view ending) const {
    const std::vector<std::string> names = FilesEndingIn(ending);
    EXPECT_THAT(names, SizeIs(1));
    // A failed EXPECT doesn't leave the function, so the case of no file still needs an answer.
    return names.empty() ? "" : *Files::Read(driver.Folder() / names[0]);
  }

  std::vector<std::string> Table() const { return Text::Split(OnlyFile(".csv"), '\n', Text::Empties::Skip); }

  ListeningServer webhook;
  Designer driver;
  Platform::Ref<MaptoolManager> editor;
  bool isTesterOn = false;
};

TEST_F(TesterRun, ALoopOfFivePlaysGivesFiveRowsAndOneNoticeEveryTimeItIsStarted) {
  Configure(PlayType::OneMapLoop, AIType::Default, "Play Count", "5");
  Run();
  // Level 1 won by its one move: 1 move at the start and 0 left, 3 reds wanted and 0 left, 1 merge
  // by the player and none by itself.
  const std::string row = "1,C,1,0,3,0,1,0";
  EXPECT_THAT(Table(), ElementsAre(kHeader, row, row, row, row, row));
  EXPECT_THAT(FilesEndingIn(".png"), AllOf(Not(IsEmpty()), Each(MatchesRegex("End_1__312502_1000..\\.png"))));

  ASSERT_THAT(webhook.Requests(), SizeIs(1));
  Backend::Request notice = webhook.Requests()[0];
  EXPECT_EQ(notice.headers["content-type"], "application/json");
  EXPECT_THAT(notice.body, AllOf(StartsWith(R"({"body":"Match3 Tester Pebble","connectColor":"#FAC11B",)"),
                                 HasSubstr(R"({"description":"종료 레벨 1","title":"Context"})")));

  Run();
  // The second run adds to the same table: one header and two times five rows.
  EXPECT_THAT(Table(), SizeIs(11));
}

TEST_F(TesterRun, AllMapOncePlaysUpToTheLastLevelAndLeavesItsLogAtQuit) {
  AddLevel(2, "N:R:9");
  Configure(PlayType::AllMapOnce, AIType::Multi, "Max Level", "2");
  Run();
  // The only move takes four reds, so of the 9 wanted 5 remain and the level is lost. The editor
  // then stands on 3, one past the last level.
  EXPECT_THAT(Table(), ElementsAre(kHeader, StartsWith("1,C,"), "2,F,1,0,9,5,1,0"));
  EXPECT_EQ(editor->currentMapIdx, 3);

  Application::Quit();
  EXPECT_THAT(OnlyFile(".txt"),
              AllOf(StartsWith("[1] 시작\n[1] Type Multi 종료\n[1] Clear / 총 무브 : 1 / 시간 : "),
                    HasSubstr("[2] 마지막 무브\nMerge S1 (2, 0) at"), HasSubstr("[2] 남은 미션\nN:R-5 \n")));
}

TEST_F(TesterRun, AllMapOnceEndsWhenAnUnsavedEditKeepsTheEditorOnItsLevel) {
  Configure(PlayType::AllMapOnce, AIType::Smart);
  driver.Tap("Balance");
  // Leaves the level changed and unsaved, so the editor raises an alert and doesn't go on. The
  // table then holds the header and the row of level 1, and no notice is sent.
  driver.Tap("Default Weights");
  Run();
  EXPECT_THAT(Table(), SizeIs(2));
  EXPECT_TRUE(driver.Find("Alert"));
  EXPECT_THAT(webhook.Requests(), IsEmpty());
}

TEST_F(TesterRun, WithNoLimitOnePlayGoesOnPastItsMovesUntilItIsWon) {
  editor->allMaps[1] =
      TestLevel{.rows = TestLevel::RandomRows(6, 6), .goals = "N:R:40", .moves = 1, .spawns = "R G B Y"}.ToRecord();
  editor->LoadMap(1);
  driver.Tap("Seed");
  driver.Tap("AI settings");
  driver.Choose("Game Mode", static_cast<int>(AITesterManager::GameMode::NoLimit));
  driver.Tap("AutoTester/Panel/Close");
  Run();
  // The moves left still read 1 although more than one was made, because without a limit they
  // aren't used up.
  EXPECT_THAT(Table(), ElementsAre(kHeader, StartsWith("1,C,1,1,40,0,")));
  EXPECT_GT(AITesterMonitor::Instance().gameData.at(0).totalMove, 1);
}

TEST_F(TesterRun, EscapeEndsTheRunWithoutARow) {
  editor->allMaps[1] = TestLevel{.rows = TestLevel::RandomRows(), .goals = "N:R:999", .spawns = "R G B Y P"}.ToRecord();
  editor->LoadMap(1);
  Start();
  driver.PressBack();
  EXPECT_EQ(Time::Scale(), 1);
  // Gives a late row time to be written before its absence is checked.
  driver.Wait(2);
  EXPECT_THAT(FilesEndingIn(".csv"), IsEmpty());
}

TEST_F(TesterRun, AnErrorDuringPlayEndsTheRecordOnceAndOneAfterwardsIsIgnored) {
  editor->allMaps[1] =
      TestLevel{.rows = TestLevel::RandomRows(), .goals = "N:R:999", .moves = 4, .spawns = "R G B Y P"}.ToRecord();
  editor->LoadMap(1);
  // The word occurs in both messages below, so the second error is expected in the log too,
  // although it adds no row, picture or notice.
  const ExpectedLog error("broken");
  Start();
  Log::Error("broken board");
  driver.WaitUntil([] { return Time::Scale() == 1; });
  Log::Error("broken editor");
  driver.Step(2);

  EXPECT_THAT(Table(), ElementsAre(kHeader, StartsWith("1,F,4,")));
  EXPECT_THAT(FilesEndingIn(".png"), UnorderedElementsAre(StartsWith("Error_1__"), StartsWith("End_1__")));
  ASSERT_THAT(webhook.Requests(), SizeIs(2));
  EXPECT_THAT(webhook.Requests()[0].body, HasSubstr(R"({"description":"broken board","title":"Context"})"));
}

using TuningPanels = TesterRun;

TEST_F(TuningPanels, BalanceEditsReachTheRecordAndCountAsChanges) {
  editor->allMaps[1].dynamic_balance = "30,1,2.5,3,4,5,6,O";
  editor->LoadMap(1);
  driver.Tap("Balance");
  EXPECT_FALSE(*MaptoolManager::IsChanged);

  driver.Enter("AAAA", "-");
  // Reads the flag and clears it, so that the next edit has to set it again by itself.
  EXPECT_TRUE(std::exchange(*MaptoolManager::IsChanged, false));
  driver.Enter("Active Rate", "31");
  EXPECT_TRUE(*MaptoolManager::IsChanged);
  // Two fields differ from the start: the first went from 30 to 31, and the fourth from 3 to 0,
  // which is what a lone minus sign is taken for.
  EXPECT_EQ(editor->GetGameJsonData().dynamic_balance, "31,1,2.5,0,4,5,6,O");

  driver.Tap("Default Weights");
  EXPECT_THAT(editor->GetGameJsonData().dynamic_balance, EndsWith(",X"));
  EXPECT_ANY_THROW(driver.Tap("AAAA")) << "the weights are covered";
}

TEST_F(TuningPanels, TestPlayShowsThePaceAndTunesTheEngine) {
  driver.Tap("Play");
  driver.Step();
  EXPECT_THAT(driver.Find("Readout")->GetAllInChildren<Label>().back()->Text(),
              HasSubstr("Benchmark 3.0 / Usermark 0.0\nInit CCW : 3"));

  driver.Enter("Match Delay (ms)", "45");
  // Typed in milliseconds and kept in seconds: 45 becomes 0.045.
  EXPECT_FLOAT_EQ(Global::MatchDelay, 0.045f);
  driver.Enter("DropDelay (s)", "0.5");
  driver.Enter("MinVelocity", "-");
  EXPECT_FLOAT_EQ(Global::DropDelay, 0.5f);
  // The minus sign isn't a number, and here it leaves 300 and not 0 as with the weights.
  EXPECT_FLOAT_EQ(Global::MinVelocity, 300);
}

}  // namespace
}  // namespace Pebblegrid
