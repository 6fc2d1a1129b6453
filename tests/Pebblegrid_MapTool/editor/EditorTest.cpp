/*
 * Works the whole level editor as a designer would, by taps, typed fields, painted cells and keys,
 * and judges it by the level that Record() gives back. Most tests start from SmallLevel, which
 * Open() places among the loaded levels and then loads, so no save is needed first. Edits set
 * MaptoolManager::IsChanged, and leaving a changed level raises a question that must be answered
 * before the test goes on. Saves and map type changes need Settle() for the reply.
 */
#include <gmock/gmock.h>

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/device/Clipboard.h"
#include "main/ExpectedLog.h"
#include "support/board/TestLevel.h"
#include "support/tester/Designer.h"

namespace Pebblegrid::Maptool {
namespace {

using testing::HasSubstr;

/// Three by three: a gap and a hole, grass under a red piece, a crate, and two spawn points with different settings.
GameJsonData SmallLevel() {
  // Cells are listed column by column, so index = x * height + y: "O1:2" at index 3 stands at 1,0,
  // and the empty ninth slot is the hole at 2,2. A spawn table entry is the piece, its ratio, its
  // limit and its First flag; "O3::5:4:0" has a double colon because the key "O3:" ends in one.
  // Tutorial steps are parted by '/', and their fields by '-'.
  return {.id = 1,
          .board = {.width = 3,
                    .height = 3,
                    .slots = "N,N,N,N,T,N,S,N,",
                    .blocks = "F1:1|N:R,,,O1:2,,,,,",
                    .globalGenerates = "N:R:10:-1:1,N:B:30:-1:1,O3::5:4:0",
                    .generates = "1:2-N:R-O3:|O3:-N:B,0:2-N:R-N:B"},
          .moves = 12,
          .missions = "O1:2:1,O3::5,F1:1:1,N:R:30",
          .dynamic_balance = "7,1,0.5,2,3,4,5,O",
          .tutorials = "0,0:0,1-0,1-D-Swap-0.5/1,0-1,0-X--1",
          .difficulty = 2};
}

class Editor : public testing::Test {
protected:
  // The level goes in under number 1 whatever its id says, replacing the one that was there, so a
  // test can call this repeatedly with different levels.
  void Open(const GameJsonData& level) {
    designer.Editor().allMaps[1] = level;
    designer.Editor().LoadMap(1);
    designer.Step(2);
  }

  Designer designer;
};

TEST_F(Editor, ALevelIsBuiltSavedFoundAfterARestartAndPlayed) {
  designer.Enter("LevelNumber", "9001");
  designer.Enter("Width", "4");
  designer.Enter("Height", "4");
  designer.Enter("Moves", "15");
  designer.Choose("Difficulty", 1);
  designer.Tap("Cell_N");
  for (int y = 0; y < 4; ++y) designer.Paint({0, y}, {3, y});
  designer.Erase({3, 3});

  designer.Tap("Modes/Pieces");
  designer.Tap("Piece_O1");
  designer.Enter("Int", "2");
  designer.Paint({0, 0}, {2, 0});
  designer.Erase({1, 0});

  designer.Tap("Modes/Spawns");
  designer.Paint({0, 3}, {2, 3});
  designer.Paint({0, 1});  // Refused: its column is fed from above.
  designer.Tap("Piece_N");
  // The digits choose red, green, blue and yellow in that order, as the saved spawn lists show.
  for (const Key colour : {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4}) {
    designer.Press(colour);
    designer.Tap("AddSpawn");
  }
  // The preset goes to the spawn point painted last, 2:3, as the refused paint did not move the
  // selection. Yellow is still the chosen colour, so only that point ends in "|N:Y".
  designer.Tap("As preset");
  designer.Tap("AddSpawn");

  designer.Tap("Save");
  // The alert asks whether to save and warns that the board holds an obstacle with no goal.
  // Answering NO leaves the level open, so the goal can be added.
  EXPECT_EQ(designer.Alert(), "9001 레벨을 저장하시겠습니까?\n보드의 블록 중 미션에 없는 장애물이 있습니다.");
  designer.Tap("NO");
  designer.Tap("Modes/Goals");
  designer.Tap("Piece_O1");
  designer.Tap("AddGoal");

  designer.Tap("Modes/Tutorial");
  designer.Tap("AddStep");
  designer.Paint({1, 1}, {1, 2});
  // A cell painted a second time also enters the step's second list, giving "1,1:1,2" and then
  // "1,1".
  designer.Paint({1, 1});
  // A is also the key that shifts the level, so letters typed into a field must not reach the
  // board; the slots below would show it.
  designer.Enter("StepText", "wasd");

  designer.Save();
  EXPECT_EQ(designer.Report(), "");
  const GameJsonData level = designer.Record();
  EXPECT_EQ(level.board.slots, "N,N,N,N,N,N,N,N,N,N,N,N,N,N,N,");
  // With a height of 4, the crates at 0,0 and 2,0 have the indexes 0 and 8; the one at 1,0 was
  // erased.
  EXPECT_EQ(level.board.blocks, "O1:2,,,,,,,,O1:2,,,,,,,");
  EXPECT_EQ(level.board.generates, "0:3-N:R-N:G-N:B-N:Y,1:3-N:R-N:G-N:B-N:Y,2:3-N:R-N:G-N:B-N:Y|N:Y");
  EXPECT_EQ(level.missions, "O1:1:2");
  EXPECT_EQ(level.tutorials, "1,1:1,2-1,1-U-wasd-1");
  EXPECT_EQ(level.difficulty, 1);

  designer.Restart();
  designer.Settle();
  designer.Enter("LevelNumber", "9001");
  EXPECT_EQ(designer.Record().ToJson(), level.ToJson());

  // The second round proves that coming back from a game leaves the editor able to start another.
  // The W pressed during play must not act on the level behind it.
  for (int play = 0; play < 2; ++play) {
    designer.Tap("Play");
    designer.Wait(1);
    EXPECT_EQ(InGameManager::Instance().state, GameState::Play);
    EXPECT_EQ(InGameManager::Instance().move.Count(), 15);
    designer.Press(Key::W);
    designer.PressBack();
    EXPECT_EQ(InGameManager::Instance().state, GameState::Stop);
  }
  EXPECT_EQ(designer.Record().ToJson(), level.ToJson());
  EXPECT_FALSE(*MaptoolManager::IsChanged);
}

TEST_F(Editor, CopyAndPasteCarryEverythingButTheNumberAndType) {
  Open(SmallLevel());
  EXPECT_EQ(designer.Report(), "");
  designer.Tap("Counts");
  // O3 comes to 5: the 4 of its limit in the spawn table and the 1 among the presets of the spawn
  // point 1:2.
  EXPECT_EQ(Clipboard::Get(), "O3;\\5,N;B\\1,F1;1\\1,O1;2\\1");
  designer.Tap("Copy");
  EXPECT_EQ(Clipboard::Get(), SmallLevel().ToJson());

  designer.Enter("LevelNumber", "9002");
  GameJsonData level = SmallLevel();
  // The pasted text differs from the open level in both number and type, so the two checks below
  // can tell whose were kept.
  level.map_type = 2;
  designer.Paste(level.ToJson());
  level.id = 9002;
  level.map_type = 0;
  EXPECT_EQ(designer.Record().ToJson(), level.ToJson());
  EXPECT_TRUE(*MaptoolManager::IsChanged);
}

TEST_F(Editor, ShippedLevelsAreWrittenBackAsTheyWereRead) {
  ASSERT_FALSE(designer.Editor().allMaps.empty());
  for (const auto& [id, shipped] : designer.Editor().allMaps) {
    SCOPED_TRACE(id);
    designer.Editor().LoadMap(id);
    const GameJsonData written = designer.Record();
    EXPECT_EQ(written.board.ToJson(), shipped.board.ToJson());
    EXPECT_EQ(written.missions, shipped.missions);
    EXPECT_EQ(written.tutorials, shipped.tutorials);
    EXPECT_EQ(written.difficulty, shipped.difficulty);
    designer.Step();
  }
}

TEST_F(Editor, ABadPasteChangesNothing) {
  // In turn: no text, no JSON, no board, a board too large, one slot where 2 by 2 needs four, and
  // piece settings out of range.
  Open(SmallLevel());
  for (const char* text : {"", "hello", "{}", R"({"board": {"width": 99999, "height": 99999}})",
                           R"({"board": {"width": 2, "height": 2, "slots": "N"}})",
                           R"({"board": {"width": 1, "height": 1, "slots": "N", "blocks": "V2:99999_99999_G_6"}})"}) {
    designer.Paste(text);
    EXPECT_NE(designer.Alert(), "") << text;
    // The alert has to be closed before the next paste can be tried.
    designer.Tap("OK");
    EXPECT_EQ(designer.Record(), SmallLevel()) << text;
    EXPECT_FALSE(*MaptoolManager::IsChanged);
  }
}

TEST_F(Editor, ShiftingMovesTheLevelAndDropsWhatLeavesTheBoard) {
  Open(SmallLevel());
  designer.Press(Key::A);
  const MapJsonData board = designer.Record().board;
  // The columns N,N,N / N,T,N / S,N,- become N,T,N / S,N,- / empty. The crate goes from 1,0 to
  // 0,0, and the spawn point 1:2 becomes 0:2, while the old 0:2 falls off with its column.
  EXPECT_EQ(board.slots, "N,T,N,S,N,,,,");
  EXPECT_EQ(board.blocks, "O1:2,,,,,,,,");
  EXPECT_EQ(board.generates, "0:2-N:R-O3:|O3:-N:B");
  EXPECT_TRUE(*MaptoolManager::IsChanged);
}

TEST_F(Editor, EveryKindIsWrittenOnceReadBackAndDeletedFromAnyOfItsCells) {
  designer.Enter("LevelNumber", "9003");
  MaptoolBoard& board = designer.Board();
  for (int cell = 0; cell < 81; ++cell) board.CreateSlot({cell / 9, cell % 9}, BlockDataFactory::GetAllTypeSlots()[0]);
  const std::string empty = board.GetBlockData();

  for (const BlockPtr& kind : BlockDataFactory::GetAllTypeBlocks()) {
    if (kind->IsHideFromMapTool()) continue;
    SCOPED_TRACE(kind->ClassName());
    // The middle of the nine by nine board leaves room around it for pieces that cover several
    // cells.
    const MaptoolBlock* piece = board.SetBlock({4, 4}, kind);
    // A kind with no initial shape cannot be placed, and null is the right answer for it.
    ASSERT_EQ(piece != nullptr, !kind->InitialShape().empty());
    if (!piece) continue;
    // For a piece of several cells this is not the cell it was placed on. It is kept by value, so
    // it can still be used after the level is read back in.
    const Vec2i farCell = piece->Cells().back();
    EXPECT_EQ(board.SetBlock(farCell, kind), nullptr);
    const GameJsonData level = designer.Record();
    // A placed piece's key holds one colon, so one colon in the text means that a piece of many
    // cells was written at a single cell.
    EXPECT_EQ(std::ranges::count(level.board.blocks, ':'), 1);

    designer.Editor().SetMaptoolByData(level);
    designer.Step();
    EXPECT_EQ(board.GetBlockData(), level.board.blocks);
    EXPECT_TRUE(board.DeleteBlock(farCell, kind->Layer()));
    EXPECT_EQ(board.GetBlockData(), empty);
  }
}

TEST_F(Editor, ValidationListsTheGoalsThatTheLevelDoesNotHold) {
  GameJsonData level = SmallLevel();
  level.board.blocks = "F2:,,,O1:2,,,,,";
  // Of the eight cells, the gap takes no paint, and one has it already.
  level.missions = "O1:1:3,F2::6,N:R:30";
  Open(level);
  // Only the crates are wrong: the goal asks for 3, the board holds 1 and the spawn table adds
  // none. The paint goal fits, as 8 - 1 - 1 = 6.
  EXPECT_EQ(designer.Report(), "Pebblegrid.Block_Box : 미션 개수가 맞지 않음\n");
  // The question adds that the spawn table has an obstacle without a goal, which is O3 here.
  EXPECT_EQ(designer.Editor().GetSaveAlertString(),
            "1 레벨을 저장하시겠습니까?\n생성 확률의 블록 중 미션에 없는 장애물이 있습니다.");
}

TEST_F(Editor, AFailedSaveIsReportedAndKeepsTheEditsAcrossASwitch) {
  Open(SmallLevel());
  designer.Enter("Moves", "33");
  {
    const ExpectedLog failure("Network Error");
    designer.SetOnline(false);
    // Leaving a changed level asks whether to save it, and OK sends the save that fails offline.
    designer.Enter("LevelNumber", "9004");
    designer.Tap("OK");
    designer.Settle();
  }
  EXPECT_THAT(designer.Alert(), HasSubstr("저장하지 못했습니다"));
  designer.Tap("OK");
  // The switch goes through although the save failed. The loaded copy of level 1 still has its 12
  // moves, and the edit is kept apart from it until a save succeeds.
  EXPECT_EQ(designer.Record().id, 9004);
  EXPECT_EQ(designer.Editor().allMaps.at(1).moves, 12);

  designer.SetOnline(true);
  designer.Enter("LevelNumber", "1");
  EXPECT_TRUE(*MaptoolManager::IsChanged);
  designer.Save();
  EXPECT_EQ(designer.Editor().allMaps.at(1).moves, 33);
}

TEST_F(Editor, ALevelOpenedAgainWhileItIsBeingSavedKeepsItsEdits) {
  Open(SmallLevel());
  designer.Enter("Moves", "33");
  // Entering the number of the level already open still asks to save, then opens it again before
  // the reply is in. The 33 must not give way to the older 12.
  designer.Enter("LevelNumber", "1");
  designer.Tap("OK");
  designer.Settle();
  EXPECT_EQ(designer.Record().moves, 33);
}

TEST_F(Editor, ARatioTypedOutOfRangeIsSavedWithinIt) {
  Open(SmallLevel());
  designer.Tap("Modes/Spawns");
  // The field is named alike in each row, and the typing lands in the last one, O3. The value is
  // cut to 99999.
  designer.Enter("Ratio", "2000000000");
  EXPECT_THAT(designer.Record().board.globalGenerates, HasSubstr("O3::99999:"));
}

TEST_F(Editor, ChangingTheMapTypeAsksFirstAndGoesBackWhenTheLoadFails) {
  Open(SmallLevel());
  designer.Enter("Moves", "33");
  {
    const ExpectedLog failure("Network Error");
    designer.SetOnline(false);
    designer.Choose("MapType", 2);
    EXPECT_THAT(designer.Alert(), HasSubstr("변경되었습니다"));
    // NO means not saving the edits, but the load that follows fails, so the old type and its
    // levels have to stay.
    designer.Tap("NO");
    designer.Settle();
  }
  EXPECT_EQ(designer.Alert(), "데이터를 불러올 수 없습니다.");
  designer.Tap("OK");
  EXPECT_EQ(designer.Record().map_type, 0);

  designer.SetOnline(true);
  designer.Choose("MapType", 2);
  designer.Tap("OK");
  designer.Settle();
  EXPECT_EQ(designer.Record().map_type, 2);
  // The loaded levels are those of the chosen type only, so the common level 1 is gone until the
  // type is changed back.
  EXPECT_FALSE(designer.Editor().allMaps.contains(1));
  designer.Choose("MapType", 0);
  designer.Settle();
  // The OK above saved the edit before the switch, so the 33 now comes from the server.
  EXPECT_EQ(designer.Record().moves, 33);
}

TEST_F(Editor, TestPlayTakesTheSeedTheBoostersAndTheMapType) {
  // Starts a game, writes down its cells in order and goes back to the editor, so that Play can be
  // tapped again by the next call.
  const auto openingBoard = [this] {
    designer.Tap("Play");
    std::string text;
    for (const SlotObject* cell : BoardManager::Instance().slotList) text += TestLevel::Describe(cell);
    designer.PressBack();
    return text;
  };
  designer.Choose("MapType", static_cast<int>(MapType::TimeLimit));
  designer.Settle();
  const std::string unseeded = openingBoard();
  EXPECT_NE(openingBoard(), unseeded);
  EXPECT_EQ(InGameManager::Instance().gameMode, GameMode::TimeLimit);

  designer.Tap("Seed");
  designer.Enter("SeedValue", "-123456");
  const std::string seeded = openingBoard();
  // With a seed, a negative one included, two games open with the same board, where the two above
  // without one differed.
  EXPECT_EQ(openingBoard(), seeded);

  designer.Enter("Count", "1");  // Of the last booster.
  designer.Tap("Play");
  designer.Wait(3);
  EXPECT_EQ(BoardManager::Instance().GetSpecialBlocks().size(), 1u);
}

TEST_F(Editor, ShrinkingAndClearingTakeOnlyWhatTheyName) {
  Open(SmallLevel());
  designer.Enter("Width", "1");
  // Only column 0 is left: three cells, and of the two spawn points the one at 0:2.
  EXPECT_EQ(designer.Record().board.blocks, "F1:1|N:R,,");
  EXPECT_EQ(designer.Record().board.generates, "0:2-N:R-N:B");
  designer.Tap("Clear pieces");
  designer.Tap("Clear spawns");
  const MapJsonData board = designer.Record().board;
  EXPECT_EQ(board.slots + ';' + board.blocks + ';' + board.generates, "N,N,N;,,;");
  designer.Tap("Clear cells");
  EXPECT_EQ(designer.Record().board.slots, ",,");
  // Tutorial steps stay whole, even the one for cell 1,0, which the narrowed board no longer has.
  EXPECT_EQ(designer.Record().tutorials, SmallLevel().tutorials);
}

TEST_F(Editor, ValidationNamesWhatKeepsALevelFromEverBeingPlayedButNotInANewOne) {
  using Spoil = void (*)(GameJsonData&);
  const std::pair<std::string, Spoil> cases[]{
      {"moves: 0 leaves no move to make", [](GameJsonData& level) { level.moves = 0; }},
      {"tutorials:", [](GameJsonData& level) { level.tutorials = "7,7-7,7-U--1"; }},
      {"missions: N:R asks for 0", [](GameJsonData& level) { level.missions = "O1:2:1,N:R:0"; }},
      {"board.slots: there are no 3 cells in a line",
       [](GameJsonData& level) {
         // Only the corners and the centre remain, so no three cells touch in a row or column.
         // Pieces and spawn points are emptied as well, since some would stand on cells that are
         // gone, such as the crate at 1,0.
         level.board.slots = "N,,N,,N,,N,,N";
         level.board.blocks = level.board.generates = "";
       }},
  };
  for (const auto& [message, spoil] : cases) {
    GameJsonData level = SmallLevel();
    spoil(level);
    Open(level);
    EXPECT_THAT(designer.Report(), HasSubstr(message));
    designer.Tap("ValidateChecker/Close");
  }
  // A new level has nothing in it to play either, yet it must open without a report.
  designer.Enter("LevelNumber", "9003");
  designer.Step(2);
  EXPECT_EQ(designer.Report(), "");
}

TEST_F(Editor, ALevelThatCannotBePlayedStaysInTheEditor) {
  using Spoil = void (*)(GameJsonData&);
  const std::pair<std::string, Spoil> cases[]{
      {"tutorials", [](GameJsonData& level) { level.tutorials = "7,7-7,7-U--1"; }},
      {"moves", [](GameJsonData& level) { level.moves = 0; }},
      {"missions", [](GameJsonData& level) { level.missions = "O1:2:1,N:R:0"; }},
  };
  for (const auto& [field, spoil] : cases) {
    GameJsonData level = SmallLevel();
    spoil(level);
    Open(level);
    // The report names what it can of the fault already.
    if (designer.Find("ValidateChecker/Close")) designer.Tap("ValidateChecker/Close");
    designer.Tap("Play");
    EXPECT_THAT(designer.Alert(), HasSubstr(field + ":"));
    // Finding the Save button shows that the editor is still on screen and no game was started.
    EXPECT_NE(designer.Find("Save"), nullptr);
    designer.Tap("OK");
  }
}

}  // namespace
}  // namespace Pebblegrid::Maptool
