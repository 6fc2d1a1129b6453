/*
 * Checks level data before it is used and reports the first fault by throwing. `ValidateLevel`
 * builds the level's cells and pieces for trial against the catalogue, with the shared random
 * stream swapped out meanwhile. `ValidatePlayability` works without the catalogue and asks whether
 * there is a board, a goal and a move budget that make sense, and room for a match. In the first,
 * a grid filled from the cell list is what the later position checks read, so their order matters.
 */
#include "Pebblegrid_InGame/level/ValidateLevel.h"

#include <bitset>

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/match/Match.h"
#include "Pebblegrid_InGame/view/AutoTile.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid {
namespace {

template <class... Args>
[[noreturn]] void Fail(std::string_view field, fmt::format_string<Args...> fault, Args&&... args) {
  // The fault is formatted first and then passed as an argument, so braces in a level's own text
  // are not read as placeholders.
  throw FormatError(fmt::format("{}: {}", field, fmt::format(fault, std::forward<Args>(args)...)));
}

/// Making a piece can draw a number, as one without a colour does. While this exists, such draws go to a spare stream.
class SpareRandomStream {
public:
  // The exchange keeps the real generator with its position in the sequence and leaves one seeded
  // with 0 in its place.
  SpareRandomStream() : real(std::exchange(Stream(), SubtractiveRandom(0))) {}
  SpareRandomStream(const SpareRandomStream&) = delete;
  // Puts the generator back just as it was, so the trial pieces leave no trace in the draws that
  // follow.
  ~SpareRandomStream() { Stream() = real; }

private:
  static SubtractiveRandom& Stream() { return LWRandom::GetGlobalRandom(GlobalRandomType::Universal); }

  SubtractiveRandom real;
};

// Holds references to the level and the catalogue, so both must outlive it. It serves one run,
// because the grid gathers the layers taken as pieces are placed.
class Validator {
public:
  Validator(const MapData& level, const ObjectContainer& catalogue) : level(level), catalogue(catalogue) {}

  // `CheckCells` must come first, since pieces, spawners and tutorials look positions up in the
  // grid it fills. The spawn table is checked before the spawners because they are compared with
  // its keys.
  void Run() {
    CheckCells();
    CheckPieces();
    CheckSpawners(CheckSpawnTable());
    CheckGoals();
    CheckTutorials();
    CheckTileSet();
  }

private:
  struct Cell {
    /// Null for a hole.
    SlotPtr kind;
    // One bit for each layer, set once a piece stands there.
    std::bitset<Global::MaxLayerCount> takenLayers;
  };

  // False outside the grid as well as for a hole, so callers may ask about any position.
  bool HasCell(Vec2i pos) const { return cells.Contains(pos) && cells[pos].kind; }

  // Makes the piece that a key describes, or fails under the caller's field name. Some callers
  // drop the result and want the checks alone. The parameter is checked before `Initialize`
  // receives it.
  BlockPtr MakePiece(std::string_view field, const BlockKey& key) const {
    const BlockKind* kind = BlockDataFactory::BlockIDTypeHash().Find(key.id);
    if (!kind) Fail(field, "unknown piece id \"{}\"", key.id);
    const BlockPtr piece = kind->create();
    if (piece->IsChildBlock()) Fail(field, "{} is a part of a larger piece and has no owner here", key.id);
    if (!piece->IsValidParameter(key.parameter)) Fail(field, "{} has a parameter that is not valid", key.ToString());
    if (!catalogue.FindResource(*piece)) Fail(field, "the piece {} has no view", key.id);
    piece->Initialize(nullptr, key.parameter);
    return piece;
  }

  void CheckCells() {
    const int cellCount = level.size.x * level.size.y;
    // The grid stays empty here, so a spawner or a tutorial cell that needs a position still fails
    // later.
    if (cellCount == 0) return;
    if (level.slots.Size() != level.size) Fail("board.slots", "no entries for {} cells", cellCount);
    if (level.blocks.Size() != level.size) Fail("board.blocks", "no entries for {} cells", cellCount);

    cells = Grid<Cell>(level.size);
    // The checks only ask what a kind of cell allows, so one made of each kind serves all the cells of that kind.
    std::vector<std::pair<const SlotKind*, SlotPtr>> made;
    for (const SlotsBlockData& entry : level.blocks) {
      const std::string& id = level.slots[entry.index];
      if (id.empty()) continue;
      const SlotKind* kind = BlockDataFactory::SlotIDTypeHash().Find(id);
      if (!kind) Fail("board.slots", "unknown cell id \"{}\"", id);
      auto found = std::ranges::find(made, kind, &std::pair<const SlotKind*, SlotPtr>::first);
      // The insertion may move the vector's storage, so `found` is taken afresh from its result.
      if (found == made.end()) found = made.insert(found, {kind, kind->create()});
      cells[entry.index].kind = found->second;
    }
  }

  void CheckPieces() {
    for (const SlotsBlockData& entry : level.blocks) {
      // The board ignores what is listed for holes and gaps.
      if (!HasCell(entry.index) || !cells[entry.index].kind->IsFirstBlockCreateSlot()) continue;
      for (const BlockKey& key : entry.blocks) Place(key, entry.index);
    }
  }

  // Marks the piece's layer in each cell it covers and fails if another piece has it already.
  // Pieces on different layers may share a cell. Reaching past the edge is a fault, while a cell
  // that holds no pieces is passed over and not marked.
  void Place(const BlockKey& key, Vec2i origin) {
    const BlockPtr piece = MakePiece("board.blocks", key);
    const auto layer = static_cast<size_t>(piece->Layer());
    for (const Vec2i& offset : piece->InitialShape()) {
      const Vec2i pos = origin + offset;
      if (!cells.Contains(pos))
        Fail("board.blocks", "{} at {},{} reaches outside the board", key.ToString(), origin.x, origin.y);
      // A large piece may reach over holes and gaps.
      if (!HasCell(pos) || !cells[pos].kind->IsBlockLocateable()) continue;
      if (cells[pos].takenLayers[layer]) Fail("board.blocks", "no room for {} at {},{}", key.ToString(), pos.x, pos.y);
      cells[pos].takenLayers[layer] = true;
    }
  }

  // Checks that each row's piece can be made and returns the keys. The key joins id and parameter,
  // so one id may have several rows with different parameters.
  OrderedSet<BlockKey> CheckSpawnTable() const {
    OrderedSet<BlockKey> keys;
    for (const DropInfoPtr& row : level.globalGenerates) {
      const BlockKey key(row->id, row->parameter);
      MakePiece("board.globalGenerates", key);
      if (!keys.insert(key)) Fail("board.globalGenerates", "{} has two rows", key.ToString());
    }
    return keys;
  }

  // A spawner must lie within the grid but may sit on a hole. Its listed blocks need a row in the
  // table, whereas its presets need only be pieces that can be made.
  void CheckSpawners(const OrderedSet<BlockKey>& tableKeys) const {
    for (const SlotDropInfo& spawner : level.generates) {
      if (!cells.Contains(spawner.pos))
        Fail("board.generates", "a spawner at {},{} is outside the board", spawner.pos.x, spawner.pos.y);
      for (const BlockKey& key : spawner.blocks)
        if (!tableKeys.contains(key)) Fail("board.generates", "{} has no row in the spawn table", key.ToString());
      // A preset that parses to an empty id is skipped.
      for (const std::string& preset : spawner.presets)
        if (const BlockKey key(preset); !key.id.empty()) MakePiece("board.generates", key);
    }
  }

  void CheckGoals() const {
    OrderedSet<std::string> collectKeys;
    for (const MissionInfo& goal : level.missions) {
      // Only the first goal of a key is ever counted, so a second could not be met.
      const std::string key = MakePiece("missions", {goal.id, goal.parameter})->CollectKey();
      if (!collectKeys.insert(key)) Fail("missions", "two goals collect {}", key);
    }
  }

  void CheckTutorials() const {
    const auto requireCell = [this](Vec2i pos) {
      if (!HasCell(pos)) Fail("tutorials", "there is no cell at {},{}", pos.x, pos.y);
    };
    for (const TutorialInfo& step : level.tutorials) {
      // The lit cells are checked for every type of step; the start cell only for some.
      std::ranges::for_each(step.touchableSlots, requireCell);
      // Steps without a hand can be finished elsewhere, and the editor leaves their start at the origin.
      if (step.type != TutorialInfo::MoveType::X && step.type != TutorialInfo::MoveType::B) requireCell(step.startSlot);
    }
  }

  void CheckTileSet() const {
    // Without an `AutoTile` under the slot prototype there is nothing to compare, and any
    // difficulty passes.
    const AutoTile* frame = catalogue.slotGroup.Prototype().GetInChildren<AutoTile>(Include::Inactive);
    if (frame && !frame->HasTileSet(level.difficulty)) Fail("difficulty", "there is no tile set {}", level.difficulty);
  }

  const MapData& level;
  const ObjectContainer& catalogue;
  Grid<Cell> cells;
};

}  // namespace

void ValidateLevel(const MapData& level) {
  // Declared before the validator runs and destroyed after it, also when a `FormatError` leaves
  // the function, so the real stream returns either way.
  const SpareRandomStream spare;
  Validator(level, BoardManager::Instance().objects).Run();
}

void ValidatePlayability(const MapData& level, GameMode mode) {
  if (level.size.x < 1 || level.size.y < 1)
    Fail("board", "there is none: it is {} by {} cells", level.size.x, level.size.y);
  // The move count matters in this mode alone; in others it may be zero.
  if (mode == GameMode::MoveLimit && level.moves < 1) Fail("moves", "{} leaves no move to make", level.moves);
  for (const MissionInfo& goal : level.missions)
    if (goal.count < 1) Fail("missions", "{}:{} asks for {}", goal.id, goal.parameter, goal.count);

  // Short cell lists are the other check's to name.
  if (level.slots.Size() != level.size) return;
  // On a board where no three pieces can stand in a line, nothing can ever be matched. Gaps and holes hold none.
  const auto holdsPieces = [&](Vec2i pos) {
    // The bounds test comes first because `startsLine` walks past the edge. An empty or unknown id
    // counts as a cell without pieces instead of raising a fault here.
    if (!level.slots.Contains(pos) || level.slots[pos].empty()) return false;
    const SlotKind* kind = BlockDataFactory::SlotIDTypeHash().Find(level.slots[pos]);
    return kind && kind->create()->IsBlockLocateable();
  };
  // With a minimum of 3, a start at 4,0 and a step of 1,0 test 4,0 then 5,0 then 6,0, and the
  // first that fails ends it.
  const auto startsLine = [&](Vec2i pos, Vec2i step) {
    for (int i = 0; i < static_cast<int>(Match::kMinPieces); ++i)
      if (!holdsPieces(pos + step * i)) return false;
    return true;
  };
  // Steps to higher x and higher y are enough, since every cell is tried as the lower end of a
  // line. One line found anywhere settles the question.
  for (int x = 0; x < level.size.x; ++x)
    for (int y = 0; y < level.size.y; ++y)
      if (startsLine({x, y}, {1, 0}) || startsLine({x, y}, {0, 1})) return;
  Fail("board.slots", "there are no {} cells in a line where pieces can stand", Match::kMinPieces);
}

}  // namespace Pebblegrid
