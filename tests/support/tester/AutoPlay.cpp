/*
 * Plays one level with a chosen automatic player and sums the play up as a PlayResult. AutoPlay
 * finds or builds the game, starts it with the seed, lets the tester play on a node of its own and
 * steps frames until the tester reports back through Run. It then waits for the game to come to
 * rest before it reads the outcome and hashes the board. The game outlives the call and is used
 * again by the next one.
 */
#include "support/tester/AutoPlay.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/level/MapType.h"
#include "Pebblegrid_InGame/level/ValidateLevel.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Pebblegrid_MapTool/tester/Players.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"
#include "Platform/render/Rendering.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "support/board/TestLevel.h"
#include "support/platform/Frames.h"

namespace Pebblegrid {
namespace {

/// Far longer than any level takes, and short enough that a hang is reported within a second or two.
constexpr float kPlayLimitSeconds = 1800;

// LevelEnd alone doesn't end the wait: isOver is set by Loop or Stop, and hasEnded then tells a
// finished level from a play that was broken off.
struct Run final : AITestRun {
  void LevelEnd() override { hasEnded = true; }
  void Loop() override { isOver = true; }
  void Stop() override { isOver = true; }

  bool hasEnded = false;
  bool isOver = false;
};

AITesterBase& AddPlayer(Node& node, Player player) {
  if (player == Player::Smart) return node.Add<SmartAITester>();
  if (player == Player::Default) return node.Add<DefaultAITester>();
  return node.Add<MultiSwapAITester>();
}

/// A play with no display draws nothing for as long as it lasts.
class NothingDrawn {
public:
  NothingDrawn() { Rendering::SetAnythingDrawn(false); }
  NothingDrawn(const NothingDrawn&) = delete;
  NothingDrawn& operator=(const NothingDrawn&) = delete;
  ~NothingDrawn() { Rendering::SetAnythingDrawn(wasDrawn); }

private:
  // This initializer runs before the constructor's body, so it holds the setting from before
  // drawing was turned off, which the destructor puts back.
  bool wasDrawn = Rendering::IsAnythingDrawn();
};

/// FNV-1a over the cells' text.
std::uint64_t HashBoard() {
  std::uint64_t hash = 0xcbf29ce484222325;
  // Cells are hashed in slotList order with a space after each, so the same texts in other places
  // give another hash, and "a", "bc" differs from "ab", "c".
  for (const SlotObject* cell : BoardManager::Instance().slotList)
    for (const unsigned char letter : TestLevel::Describe(cell) + ' ') hash = (hash ^ letter) * 0x100000001b3;
  return hash;
}

/// What a hang is looked into with.
void LogBoard(InGameManager& game, int seed) {
  const BoardManager& board = BoardManager::Instance();
  std::string text = fmt::format("Seed {} hangs in {} with {} activations, input {}, board {}:", seed,
                                 EnumName(game.state), board.workingActivates.size(),
                                 board.isInputLock ? "locked" : "free", board.IsBoardStable() ? "stable" : "unstable");
  // Rows run from the highest y down, so that the text shows the board's top row first.
  for (int y = board.map.size.y - 1; y >= 0; --y) {
    text += '\n';
    for (int x = 0; x < board.map.size.x; ++x) text += fmt::format("{:12}", TestLevel::Describe(board.GetSlot({x, y})));
  }
  Log::Warning("{}", text);
}

}  // namespace

PlayResult AutoPlay(const GameJsonData& record, int seed, Player player) {
  PlayResult result;
  const NothingDrawn unseen;
  // Adds 1 for each message of level Error and 0 for any other, for as long as the function runs.
  const Log::Listener errors([&](LogLevel level, std::string_view) { result.errors += level == LogLevel::Error; });

  InGameManager& game = InGameManager::Find() ? *InGameManager::Find() : BoardScene().Build(Scenes::Active());
  StepFrames();
  // Any map type other than TimeLimit is played as MoveLimit.
  game.gameMode = record.map_type == static_cast<int>(MapType::TimeLimit) ? GameMode::TimeLimit : GameMode::MoveLimit;
  const MapData level = record.ConvertToData();
  ValidatePlayability(level, game.gameMode);
  game.InitializeGame(level, seed);
  game.swapAssistant->isBoardInitialized = true;
  const std::int64_t firstFrame = Time::Frame();

  Run run;
  Node& node = Node::Create("Player");
  AITesterBase& tester = AddPlayer(node, player);
  tester.totalMaxPlayTime = kPlayLimitSeconds;
  tester.Play(run);
  // The wait may last 3600 seconds against the tester's own 1800, so the tester's limit comes due
  // first.
  const bool hasEnded = StepUntil([&] { return run.isOver; }, 2 * kPlayLimitSeconds) && run.hasEnded;
  node.SetActive(false);
  node.Destroy();

  // If either wait fails, outcome keeps its initial value, Hang. A win is looked at before
  // deadEnd, so a cleared level counts as Clear whatever deadEnd holds.
  if (hasEnded && StepUntil([&] { return game.IsGameStoppable(); }, kPlayLimitSeconds))
    result.outcome = game.isSuccess                  ? PlayResult::Outcome::Clear
                     : game.deadEnd != DeadEnd::None ? PlayResult::Outcome::DeadEnd
                                                     : PlayResult::Outcome::Fail;
  // LogBoard writes a warning, which the listener above doesn't add to errors.
  if (result.outcome == PlayResult::Outcome::Hang) LogBoard(game, seed);
  result.frames = Time::Frame() - firstFrame;
  result.movesLeft = game.move.Count();
  result.boardHash = HashBoard();
  return result;
}

}  // namespace Pebblegrid
