/*
 * Sets up a board for a test, acts on it and judges it once it rests. `Start` builds the scene,
 * loads the level and records the game's events in `heard`; it comes first, as the other steps
 * need its game. Gestures go through `BoardPointer`, and `Settle` then steps frames until the
 * board is quiet. `IsSettledAndClean` compares the cells, the pieces and the board's lists, and
 * reports each disagreement with a picture of the board.
 */
#include "support/board/BoardFixture.h"

#include <fmt/ranges.h>

#include "Pebblegrid_InGame/assist/HintAssistant.h"
#include "Pebblegrid_InGame/assist/ShuffleAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Platform/scene/Node.h"
#include "support/board/BoardPointer.h"
#include "support/board/RandomPlayer.h"

namespace Pebblegrid {
namespace {

/// Longer than any pause between two steps of one cascade.
constexpr int kQuietFrames = 4;
/// Long enough for a dead board to be noticed and shuffled.
constexpr float kWaitForMoveSeconds = 6;
constexpr float kPlacementToleranceUnits = 0.01f;

// A piece missing from the list of its ID is as wrong as one listed twice, so the count must be
// exactly 1.
bool IsListed(const BoardManager& board, const BlockObject& piece) {
  const auto* listed = board.blocks.Find(piece.info->BlockID());
  return listed && std::ranges::count(*listed, &piece, &Ref<BlockObject>::Get) == 1;
}

/// What is wrong with a piece of a resting board; empty when nothing is.
std::string_view FaultOf(const BoardManager& board, const SlotObject& cell, const BlockObject& piece) {
  // The first fault found is the one reported, so whether the piece is there at all is asked
  // before its place and its looks.
  if (!piece.GetNode().IsActiveInHierarchy() || piece.info->obj != &piece) return "is gone but still in the cell";
  if (piece.slot != &cell) return "belongs to another cell";
  if (glm::length(Vec2(piece.GetNode().LocalPosition())) > kPlacementToleranceUnits) return "is off its place";
  if (!piece.resourceObject || !piece.resourceObject->GetNode().IsActiveInHierarchy()) return "is hidden";
  if (!IsListed(board, piece)) return "is not listed exactly once";
  return {};
}

// Checks from both sides: each piece in a cell must be listed, and the totals at the end show
// pieces that are listed but stand in no cell.
std::vector<std::string> FaultsOf(const BoardManager& board) {
  std::vector<std::string> faults;
  size_t pieces = 0;
  for (SlotObject* cell : board.slotList) {
    const auto note = [&](std::string_view subject, std::string_view fault) {
      faults.push_back(fmt::format("({}, {}): {} {}", cell->index.x, cell->index.y, subject, fault));
    };
    if (!cell->IsStable()) note("the cell", cell->IsLocked() ? "is locked" : "has a piece that is not at rest");
    if (cell->GetMatchResult(true)) note("a match", "stands ready");
    for (const BlockObject* piece : cell->Blocks.Exists()) {
      ++pieces;
      if (const std::string_view fault = FaultOf(board, *cell, *piece); !fault.empty())
        note(BlockKey::ToString(*piece->info), fault);
    }
  }
  size_t listed = 0;
  for (const auto& [id, list] : board.blocks) {
    // Empty entries are the list's gaps. A list of 10 entries with 8 pieces must say that it has
    // 2.
    const auto present =
        static_cast<size_t>(std::ranges::count_if(list, [](const BlockObject* piece) { return piece; }));
    if (list.size() - present != list.gaps)
      faults.push_back(fmt::format("the list of {} has {} gaps and counts {}", id, list.size() - present, list.gaps));
    listed += present;
  }
  if (listed != pieces) faults.push_back(fmt::format("{} pieces are listed, but {} are in cells", listed, pieces));
  return faults;
}

}  // namespace

void BoardFixture::Start(const TestLevel& level) {
  // The other overload turns hints on, so the level's own choice has to be set after it.
  Start(level.ToRecord(), level.seed, level.mode);
  game->hintAssistant->isHintOn = level.hints;
  if (!level.shuffles) game->shuffleAssistant->StopAllRoutines();
}

void BoardFixture::Start(const GameJsonData& record, int seed, GameMode mode) {
  // Built once for each fixture; a second `Start` loads its level into the same game.
  if (!game) game = scene.Build(Node::Create("Test"));
  game->gameMode = mode;
  game->InitializeGame(record.ConvertToData(), seed);
  game->swapAssistant->isBoardInitialized = true;
  game->hintAssistant->isHintOn = true;

  // Cleared after the level is loaded, so what a test hears begins with its own actions.
  heard.clear();
  for (const auto& member : kEnumMembers<EventType>)
    game->AddEvent(member.value, [this, type = member.value](const EventInfo& info) { heard[type].push_back(info); });
}

void BoardFixture::Swap(Vec2i from, Vec2i to) { BoardPointer::Swap(from, to); }

void BoardFixture::Tap(Vec2i cell) { BoardPointer::Tap(cell); }

void BoardFixture::Drag(Vec2i from, Vec2 cells) { BoardPointer::Drag(from, cells); }

// Crushes through the cell's `info` directly, with no gesture or match needed.
void BoardFixture::Hit(Vec2i cell, int power) { Cell(cell).info->OnCrush({.specialCrush = true, .power = power}); }

void BoardFixture::Settle(float limitSeconds) {
  int quietFrames = 0;
  const auto hasSettled = [&] {
    const bool isEnding = game->state == GameState::Success || game->state == GameState::Fail;
    // One busy call sets the count back to 0, so a short pause within a cascade does not pass for
    // rest: it takes five quiet calls in a row. A level that is ending never counts as quiet.
    quietFrames = !isEnding && game->IsGameStoppable() ? quietFrames + 1 : 0;
    return quietFrames > kQuietFrames;
  };
  if (!StepUntil(hasSettled, limitSeconds))
    ADD_FAILURE() << "The board did not settle. " << IsSettledAndClean().message();
}

// Returns the moves made, which may be fewer than asked. A stopped game or a wait without a move
// ends the loop without failing the test, so a caller that needs every move must compare the
// number.
int BoardFixture::PlayRandomly(int moves, int playerSeed) {
  RandomPlayer player(playerSeed);
  int made = 0;
  for (; made < moves && !HasFailure(); ++made) {
    bool hasMoved = false;
    // The state is asked first, so no move is tried in a stopped game; `hasMoved` then stays false
    // and the loop ends.
    const auto movesOrEnds = [&] { return game->state == GameState::Stop || (hasMoved = player.Play()); };
    if (!StepUntil(movesOrEnds, kWaitForMoveSeconds) || !hasMoved) break;
    Settle();
    EXPECT_TRUE(IsSettledAndClean()) << "after move " << made + 1;
  }
  return made;
}

Rows BoardFixture::Text() const {
  Rows rows;
  // The highest y comes first, so the text reads as the board stands: with 8 rows, the first line
  // is y = 7.
  for (int y = Board().map.size.y - 1; y >= 0; --y) {
    std::string& row = rows.emplace_back();
    for (int x = 0; x < Board().map.size.x; ++x) row += (x > 0 ? " " : "") + TextAt({x, y});
  }
  return rows;
}

std::string BoardFixture::TextAt(Vec2i cell) const { return TestLevel::Describe(Board().GetSlot(cell)); }

testing::AssertionResult BoardFixture::IsSettledAndClean() const {
  std::vector<std::string> faults = FaultsOf(Board());
  if (!game->IsGameStoppable()) faults.emplace_back("something is still moving, flying or firing");
  // Outside play a locked input is no fault.
  if (game->state == GameState::Play && Board().isInputLock) faults.emplace_back("the input is locked");
  if (faults.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << fmt::format("\n{}\n{}", fmt::join(faults, "\n"), fmt::join(Text(), "\n"));
}

InGameManager& BoardFixture::Game() const { return *game; }

BoardManager& BoardFixture::Board() const { return BoardManager::Instance(); }

SlotObject& BoardFixture::Cell(Vec2i cell) const { return *Ref(Board().GetSlot(cell)); }

BlockPtr BoardFixture::PieceAt(Vec2i cell, Layer layer) const {
  // An empty layer gives null, so a test can also ask that nothing is there.
  const BlockObject* piece = Cell(cell).Blocks[layer];
  return piece ? piece->info : nullptr;
}

// The listeners point into this fixture, and the scene outlives it.
BoardFixture::~BoardFixture() {
  // The game is null if the test never called `Start`.
  if (game) game->RemoveAllEvent();
}

}  // namespace Pebblegrid
