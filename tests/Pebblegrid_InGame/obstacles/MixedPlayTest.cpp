/*
 * Plays random moves on random boards that between them hold a piece of each obstacle kind.
 * EveryKind creates the pieces, LevelDraft scatters a board's share with a few extras and writes
 * them out as rows and goals, and the test starts that level and plays it to its end. Everything
 * drawn hangs on one seed per board, so a failing board can be played again.
 */
#include <fmt/ranges.h>

#include <random>

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/OrderedMap.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

constexpr int kSide = 9;
/// The rows above these stay free of obstacles, so that there is something to play with.
constexpr int kObstacleRows = 6;
// Both the number of test instances and the stride by which kinds are dealt out. The two must
// agree, or some kinds would be played twice or not at all.
constexpr int kBoardCount = 13;
constexpr int kMoves = 12;

/// A piece of every obstacle, floor and overlay, as the editor offers it unless that would hardly play.
std::vector<BlockPtr> EveryKind() {
  const std::map<std::string, std::string> parameters{{"O13", "R_3"}, {"O17", "2"},     {"O32", "2"},
                                                      {"O34", "2"},   {"O35", "U-R-6"}, {"V2", "2_3_G_6"}};
  std::vector<BlockPtr> pieces;
  for (const auto& [id, kind] : BlockDataFactory::BlockIDTypeHash()) {
    const BlockPtr piece = kind.create();
    if (!dynamic_cast<const Obstacle*>(piece.get())) continue;
    // A kind without an entry above keeps the parameter it was created with.
    piece->Initialize(nullptr, parameters.contains(id) ? parameters.at(id) : piece->Parameter());
    pieces.push_back(piece);
  }
  // Sorting by id makes the share of each board independent of the order of the registry.
  std::ranges::sort(pieces, {}, &Block::BlockID);
  return pieces;
}

/// Scatters pieces over a board of random colours, and gives each kind a goal.
class LevelDraft {
public:
  explicit LevelDraft(int seed) : random(seed) {}

  int Draw(size_t bound) { return static_cast<int>(random() % bound); }

  // Tries random anchors until the whole shape fits on free cells of the piece's own layer, so a
  // floor may still share a cell with a block or an overlay. Returns false after 200 misses and
  // leaves the draft unchanged.
  bool Place(const Block& piece) {
    constexpr int kTries = 200;
    for (int attempt = 0; attempt < kTries; ++attempt) {
      // Drawn in a statement of its own: the order in which arguments are evaluated is
      // unspecified, and a seed could otherwise give different boards under different compilers.
      const int x = Draw(kSide);
      const Vec2i anchor(x, Draw(kObstacleRows));
      const std::vector<Vec2i> shape = piece.InitialShape();
      if (!std::ranges::all_of(shape, [&](Vec2i offset) { return IsFree(anchor + offset, piece.Layer()); })) continue;
      for (const Vec2i& offset : shape) At(anchor + offset, piece.Layer()) = "+";
      // Written after the loop, which would otherwise overwrite the key with `+` where the shape
      // includes its anchor.
      At(anchor, piece.Layer()) = BlockKey::ToString(piece);
      if (!piece.IsHideFromMissionRegister()) goals[piece.CollectKey()] = BlockKey::ToString(piece) + ":2";
      return true;
    }
    return false;
  }

  Rows ToRows() {
    Rows rows;
    for (int y = kSide - 1; y >= 0; --y) {
      std::vector<std::string> row;
      for (int x = 0; x < kSide; ++x) {
        std::string text = At({x, y}, Layer::Block).empty() ? "?" : At({x, y}, Layer::Block);
        // The `+` of a larger piece is written for the block layer only. On the other layers the
        // anchor's key stands for the whole piece.
        for (const Layer layer : {Layer::Floor, Layer::Equip, Layer::Overlay})
          if (const std::string& key = At({x, y}, layer); !key.empty() && key != "+") text += "|" + key;
        row.push_back(text);
      }
      rows.push_back(fmt::format("{}", fmt::join(row, " ")));
    }
    return rows;
  }

  /// As many as the goal panel holds.
  std::string Goals() const {
    constexpr size_t kMostGoals = 4;
    std::vector<std::string> entries;
    for (const auto& [key, entry] : goals)
      if (entries.size() < kMostGoals) entries.push_back(entry);
    return fmt::format("{}", fmt::join(entries, ","));
  }

private:
  std::string& At(Vec2i pos, Layer layer) { return cells[pos.y][pos.x][static_cast<int>(layer)]; }
  bool IsFree(Vec2i pos, Layer layer) {
    // The bounds are tested before At, which indexes the array unchecked.
    return pos.x >= 0 && pos.x < kSide && pos.y >= 0 && pos.y < kObstacleRows && At(pos, layer).empty();
  }

  std::mt19937 random;
  std::string cells[kSide][kSide][Global::MaxLayerCount];
  OrderedMap<std::string, std::string> goals;
};

class MixedPlay : public BoardFixture, public testing::WithParamInterface<int> {};

// The boards share the kinds out between them, so that a new kind is played without being listed here.
TEST_P(MixedPlay, RandomMovesKeepTheBoardSoundAndEndTheLevel) {
  constexpr int kExtraKinds = 4;
  // Neighbouring seeds begin with much the same draws.
  constexpr int kSeedSpacing = 7654321;
  const int seed = (GetParam() + 1) * kSeedSpacing;
  const std::vector<BlockPtr> kinds = EveryKind();
  LevelDraft draft(seed);
  // Board 2 takes kinds 2, 15, 28 and so on. These must all find room, whereas the extras below
  // may fail to.
  for (size_t i = GetParam() % kBoardCount; i < kinds.size(); i += kBoardCount) ASSERT_TRUE(draft.Place(*kinds[i]));
  for (int extra = 0; extra < kExtraKinds; ++extra) {
    const Block& piece = *kinds[draft.Draw(kinds.size())];
    draft.Place(piece);
    draft.Place(piece);
  }

  const TestLevel level{.rows = draft.ToRows(),
                        .goals = draft.Goals(),
                        .moves = kMoves,
                        .spawns = "R G B Y",
                        .seed = seed,
                        .hints = true,
                        .shuffles = true};
  // Any failure prints the level, ready to be read back.
  SCOPED_TRACE(fmt::format("\n{}\ngoals {}", fmt::join(level.rows, "\n"), level.goals));
  Start(level);
  Settle();
  PlayRandomly(kMoves, seed);
  Settle();
  // Only the end of the level is required, whether won or lost.
  EXPECT_EQ(Game().state, GameState::Stop) << fmt::format("{}", fmt::join(Text(), "\n"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, MixedPlay, testing::Range(0, kBoardCount));

TEST_F(BoardFixture, APieceDoesNotLeaveItsMatchToARopedPieceOfAnotherColourAbove) {
  Start({.rows = {"# # R|O17:1", "G G G"}});
  Game().matchAssistant->MatchBlock(PieceAt({2, 0})->obj, 0.05f, true);
  Game().matchAssistant->MatchBlock(PieceAt({2, 1})->obj, 0.2f, true);
  Settle();
  // The second row of the text is the bottom one: all three greens must go, although the red above
  // is matched before the first has finished.
  EXPECT_EQ(Text()[1], ". . .");
}

}  // namespace
}  // namespace Pebblegrid
