/*
 * Builds a random level record from one number. The maker settles the size and the cells, makes
 * sure of a line of three, then picks the colours, lays the pieces and writes the spawn table and
 * the spawners. Later steps read what earlier ones left: spawners draw from the keys of the table,
 * goals from the pieces placed, and all of them from the palette. Every draw comes from the same
 * dice, so the order of the steps is part of the result.
 */
#include "support/board/RandomLevel.h"

#include <fmt/ranges.h>

#include <random>

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/Block_Blank.h"
#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/level/Grid.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/level/MapType.h"
#include "Pebblegrid_InGame/match/Match.h"

namespace Pebblegrid {
namespace {

constexpr std::string_view kColours = "RGBYP";
constexpr int kMostGoals = 3;
constexpr int kMostMoves = 40;
constexpr int kMostHitPoints = 4;
constexpr int kDifficulties = 4;
constexpr int kLine = static_cast<int>(Match::kMinPieces);

using Texts = std::vector<std::string>;

std::string Join(const Texts& parts, std::string_view separator) { return fmt::to_string(fmt::join(parts, separator)); }

// The single source of chance here. Adding, dropping or moving one draw shifts all that follow it,
// and so changes the level that a number stands for.
class Dice {
public:
  explicit Dice(std::uint64_t seed) : engine(seed) {}

  /// From `low` to `high`, both included.
  int Between(int low, int high) { return std::uniform_int_distribution(low, high)(engine); }
  bool Chance(double probability) { return std::bernoulli_distribution(probability)(engine); }
  template <class T>
  const T& Pick(const std::vector<T>& options) {
    return options.at(Between(0, static_cast<int>(options.size()) - 1));
  }

private:
  std::mt19937_64 engine;
};

/// The kinds that a designer may place, by layer, each with the cells that it covers.
struct Kind {
  BlockPtr prototype;
  Layer layer;
  // The prototype's shape. A piece made by `Varied` may have another, so placing asks the piece
  // itself.
  std::vector<Vec2i> shape;
};

const std::vector<Kind>& PlaceableKinds() {
  // Built once and kept for the whole run, which is why `KindsOn` may hand out pointers into it.
  static const std::vector<Kind> kinds = [] {
    std::vector<Kind> found;
    for (const BlockPtr& piece : BlockDataFactory::GetAllTypeBlocks()) {
      if (piece->IsChildBlock() || piece->BlockID() == Block_Normal::kId || piece->BlockID() == Block_Blank::kId)
        continue;
      found.push_back({piece, piece->Layer(), piece->InitialShape()});
    }
    return found;
  }();
  return kinds;
}

/// A piece of the kind with settings of its own, where its kind takes them. Its shape may follow from them.
BlockPtr Varied(const Kind& kind, Dice& dice) {
  // The prototype is shared by all levels, so the settings go onto a clone.
  const BlockPtr piece = kind.prototype->Clone();
  for (BlockField& field : piece->EditableFields()) {
    // About three in ten settable fields keep the prototype's value, so defaults turn up as well.
    if (!field.set || dice.Chance(0.3)) continue;
    switch (field.type) {
      case BlockField::Type::Int: field.set(dice.Between(1, kMostHitPoints)); break;
      case BlockField::Type::Bool: field.set(dice.Chance(0.5)); break;
      case BlockField::Type::Enum: field.set(dice.Pick(field.options)); break;
      default: break;
    }
  }
  const std::string parameter = piece->Parameter();
  // Fields drawn one by one may not go together. If the kind refuses the resulting parameter, the
  // prototype's own is used. The piece is made anew from its key, so that it is what the key in
  // the record describes.
  return BlockKey(piece->BlockID(),
                  kind.prototype->IsValidParameter(parameter) ? parameter : kind.prototype->Parameter())
      .GetNewBlock();
}

std::string Colour(Dice& dice, const std::string& palette) {
  return std::string(1, palette.at(dice.Between(0, static_cast<int>(palette.size()) - 1)));
}

class Maker {
public:
  // The product wraps around at 64 bits. The multiplier is odd, so different numbers still give
  // different seeds, and neighbouring numbers give seeds far apart.
  explicit Maker(std::uint64_t number) : dice(number * 0x9e3779b97f4a7c15ULL + 1) {}

  GameJsonData Make() {
    ChooseSize();
    ChooseCells();
    EnsureALine();
    // Takes the first three to five letters, so a draw of 4 gives "RGBY". One level in twenty has
    // O on top of these.
    palette = std::string(kColours.substr(0, dice.Between(3, 5)));
    if (dice.Chance(0.05)) palette += 'O';
    PlacePieces();
    MakeSpawnTable();
    PlaceSpawners();

    GameJsonData record;
    record.id = dice.Between(1, 9999);
    record.board = {
        size.x, size.y, Join(SlotTexts(), ","), Join(BlockTexts(), ","), Join(table, ","), Join(spawners, ",")};
    record.moves = dice.Between(1, kMostMoves);
    const int type = dice.Between(0, 19);
    // Of the twenty values, 0 to 15 give Common, 16 to 18 TimeLimit and 19 Test: 80, 15 and 5
    // percent.
    record.map_type = static_cast<int>(type < 16 ? MapType::Common : type < 19 ? MapType::TimeLimit : MapType::Test);
    record.missions = Goals();
    record.dynamic_balance = dice.Pick<std::string>({"", "", "0", "30,15,0,45,0,0,40,O", "100,1,1,1,1,1,1,X"});
    record.tutorials = Tutorials();
    record.difficulty = dice.Between(0, kDifficulties - 1);
    return record;
  }

private:
  struct Cell {
    /// Empty for a hole.
    std::string slot = "N";
    std::array<std::string, Global::MaxLayerCount> layers{};
    bool IsHole() const { return slot.empty(); }
    // Holes and "T" cells hold none, so no piece has its origin there and no line runs through
    // them.
    bool HoldsPieces() const { return slot == "N" || slot == "S"; }
  };

  void ChooseSize() {
    const auto side = [this] {
      // Small sides from 1 to 3 come up in 15 percent of draws, 4 to 10 in 60, 11 to 20 in 15 and
      // the largest in 10. Width and height are drawn apart, so long narrow boards occur too.
      const int band = dice.Between(0, 19);
      if (band < 3) return dice.Between(1, 3);
      if (band < 15) return dice.Between(4, 10);
      if (band < 18) return dice.Between(11, 20);
      return dice.Between(21, MapData::kMaxSide);
    };
    // The braces fix the order of the two draws, width first. As plain function arguments they
    // could be drawn in either order.
    size = {side(), side()};
    if (dice.Chance(0.08)) (dice.Chance(0.5) ? size.x : size.y) = 1;
    cells = Grid<Cell>(size);
  }

  void ChooseCells() {
    // Only 1 to 4 carve the board. The other six values leave it whole, apart from the scattered
    // "S" and "T" cells below.
    const int pattern = dice.Between(0, 9);
    const double holes = dice.Between(0, 40) / 100.0;
    const int island = dice.Between(2, 6);
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) {
        Cell& cell = cells[{x, y}];
        if (pattern == 1 && dice.Chance(holes)) cell.slot.clear();
        if (pattern == 2 && (x + y) % 2 == 1) cell.slot.clear();
        // With an island of 3, columns and rows 2, 5, 8 and so on become holes, which leaves
        // blocks of two by two. An island of 2 leaves single cells, and `EnsureALine` has to mend
        // that.
        if (pattern == 3 && (x % island == island - 1 || y % island == island - 1)) cell.slot.clear();
        if (pattern == 4 && y % island == island - 1) cell.slot = "T";
        // Holes stay holes, since the draws below would otherwise turn some back into cells. The
        // "T" draw comes last and wins over "S".
        if (cell.IsHole()) continue;
        if (dice.Chance(0.05)) cell.slot = "S";
        if (dice.Chance(0.04)) cell.slot = "T";
      }
  }

  // Checks the bounds before it reads the cell, so callers may step past the edge.
  bool CanHoldPiece(Vec2i pos) const { return cells.Contains(pos) && cells[pos].HoldsPieces(); }

  bool HasLine() const {
    for (const Vec2i& step : {Vec2i(1, 0), Vec2i(0, 1)})
      for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
          if (CanHoldPiece({x, y}) && CanHoldPiece(Vec2i(x, y) + step) && CanHoldPiece(Vec2i(x, y) + step * 2))
            return true;
    return false;
  }

  /// A board where no three pieces can line up is no level.
  void EnsureALine() {
    if (HasLine()) return;
    // Too small for a line either way, so the board is widened to three. The new grid starts with
    // plain cells everywhere, which drops the holes and special cells chosen before.
    if (size.x < kLine && size.y < kLine) {
      size.x = kLine;
      cells = Grid<Cell>(size);
      return;
    }
    // When only one side is long enough, the line runs along that one. When both are, a coin
    // decides.
    const bool isAcross = size.x >= kLine && (size.y < kLine || dice.Chance(0.5));
    const Vec2i step = isAcross ? Vec2i(1, 0) : Vec2i(0, 1);
    // The start leaves room for the whole line: on a board 10 wide, a line across starts at x from
    // 0 to 7 and so ends at 9 at the latest.
    const Vec2i start{dice.Between(0, size.x - (isAcross ? kLine : 1)),
                      dice.Between(0, size.y - (isAcross ? 1 : kLine))};
    for (int i = 0; i < kLine; ++i) cells[start + step * i].slot = "N";
  }

  void PlacePieces() {
    // Drawn once for the level rather than for each cell, so some boards are crowded and others
    // nearly bare.
    const double obstacles = dice.Between(0, 35) / 100.0;
    const double colours = dice.Between(0, 40) / 100.0;
    const double covers = dice.Between(0, 15) / 100.0;
    // Large pieces first, against the edges as often as not, so that there is room for them.
    for (int i = dice.Between(0, 3); i > 0; --i) PlaceLarge();
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) {
        if (!CanHoldPiece({x, y})) continue;
        Cell& cell = cells[{x, y}];
        if (dice.Chance(covers)) TryPlace(dice.Chance(0.5) ? Layer::Floor : Layer::Overlay, {x, y});
        // Taken already by a large piece, either its origin or a cell marked "+". A cell that gets
        // nothing below stays empty in the record, and the board fills it at random.
        if (!cell.layers[static_cast<size_t>(Layer::Block)].empty()) continue;
        if (dice.Chance(obstacles))
          TryPlace(Layer::Block, {x, y});
        else if (dice.Chance(colours))
          cell.layers[static_cast<size_t>(Layer::Block)] = "N:" + Colour(dice, palette);
      }
  }

  std::vector<const Kind*> KindsOn(Layer layer, bool isLarge) const {
    std::vector<const Kind*> found;
    for (const Kind& kind : PlaceableKinds())
      if (kind.layer == layer && (kind.shape.size() > 1) == isLarge) found.push_back(&kind);
    return found;
  }

  /// Whether the piece's cells are on the board and free on its layer. Large pieces may reach over holes and gaps.
  bool HasRoom(const Block& piece, Vec2i origin) const {
    // The origin alone must be a cell that holds pieces; the others need only be on the board with
    // their layer free.
    if (!CanHoldPiece(origin)) return false;
    return std::ranges::all_of(piece.InitialShape(), [&](const Vec2i& offset) {
      const Vec2i pos = origin + offset;
      return cells.Contains(pos) && cells[pos].layers[static_cast<size_t>(piece.Layer())].empty();
    });
  }

  void Put(const Block& piece, Vec2i origin) {
    const auto layer = static_cast<size_t>(piece.Layer());
    // Marks every covered cell first and then writes the key over the origin. The other way round,
    // a shape that includes its origin would wipe out the key.
    for (const Vec2i& offset : piece.InitialShape()) cells[origin + offset].layers[layer] = "+";
    cells[origin].layers[layer] = BlockKey::ToString(piece);
    // One entry for each piece, so kinds that are common on the board are also likelier goals.
    placed.push_back(cells[origin].layers[layer]);
  }

  void TryPlace(Layer layer, Vec2i pos) {
    const std::vector<const Kind*> kinds = KindsOn(layer, false);
    if (kinds.empty()) return;
    if (const BlockPtr piece = Varied(*dice.Pick(kinds), dice);
        piece->InitialShape().size() == 1 && HasRoom(*piece, pos))
      Put(*piece, pos);
  }

  void PlaceLarge() {
    std::vector<const Kind*> kinds = KindsOn(Layer::Block, true);
    for (const Kind* kind : KindsOn(Layer::Floor, true)) kinds.push_back(kind);
    for (const Kind* kind : KindsOn(Layer::Overlay, true)) kinds.push_back(kind);
    if (kinds.empty()) return;
    const BlockPtr piece = Varied(*dice.Pick(kinds), dice);
    // The box around the shape, counting the origin itself, since offsets may be negative.
    Vec2i low{0, 0}, high{0, 0};
    for (const Vec2i& offset : piece->InitialShape()) {
      low = glm::min(low, offset);
      high = glm::max(high, offset);
    }
    if (high.x - low.x >= size.x || high.y - low.y >= size.y) return;
    const auto edgeOr = [&](int least, int most) {
      return dice.Chance(0.5) ? dice.Pick<int>({least, most}) : dice.Between(least, most);
    };
    // The range keeps the whole box on the board. Offsets from 0 to 1 on a board 9 wide allow
    // origins from 0 to 7, and half of the time one of those two ends is taken.
    const Vec2i origin{edgeOr(-low.x, size.x - 1 - high.x), edgeOr(-low.y, size.y - 1 - high.y)};
    if (HasRoom(*piece, origin)) Put(*piece, origin);
  }

  void MakeSpawnTable() {
    const bool isLimited = dice.Chance(0.15);
    for (const char colour : palette) {
      // Only O can be left out, and the palette has at least three other colours, so `keys` is
      // never empty when the spawners pick from it.
      if (colour == 'O' && dice.Chance(0.5)) continue;
      // In a limited table about half of the colours get a count, which may be 0; the rest stay
      // unlimited.
      const int count = isLimited && dice.Chance(0.5) ? dice.Between(0, 30) : DropInfo::kUnlimited;
      const int rate = dice.Chance(0.05) ? 0 : dice.Between(1, 1000);
      const int first = dice.Chance(0.9) ? 1 : 0;
      table.push_back(fmt::format("N:{}:{}:{}:{}", colour, rate, count, first));
      keys.push_back("N:" + std::string(1, colour));
    }
    // Some obstacles and specials fall in as well.
    for (int i = dice.Chance(0.3) ? dice.Between(1, 3) : 0; i > 0; --i) {
      const std::vector<const Kind*> kinds = KindsOn(Layer::Block, false);
      const Kind& kind = *dice.Pick(kinds);
      if (!kind.prototype->IsDropable()) continue;
      const std::string key = BlockKey::ToString(*Varied(kind, dice));
      // A key gets one row at most. A repeat uses up its turn, so fewer rows than drawn may be
      // added.
      if (std::ranges::count(keys, key) > 0) continue;
      table.push_back(
          fmt::format("{}:{}:{}:0", key, dice.Between(1, 100), dice.Chance(0.5) ? -1 : dice.Between(1, 10)));
      keys.push_back(key);
    }
  }

  /// The key's text as a spawner or a preset writes it.
  Texts SomeKeys() {
    Texts chosen;
    for (const std::string& key : keys)
      if (dice.Chance(0.7)) chosen.push_back(key);
    // A spawner always lists at least one key, even when every draw above fails.
    if (chosen.empty()) chosen.push_back(dice.Pick(keys));
    return chosen;
  }

  void AddSpawner(Vec2i pos) {
    std::string entry = fmt::format("{}:{}-{}", pos.x, pos.y, Join(SomeKeys(), "-"));
    if (dice.Chance(0.1)) {
      Texts presets;
      // Presets follow a bar, as in "3:8-N:R-N:B|N:G-N:R". The list may be empty, or have empty
      // entries between its dashes.
      for (int i = dice.Between(0, 4); i > 0; --i) presets.push_back(dice.Chance(0.1) ? "" : dice.Pick(keys));
      entry += "|" + Join(presets, "-");
    }
    spawners.push_back(entry);
  }

  void PlaceSpawners() {
    // One level in ten has no spawners. Values 1 to 6 put one on top of each column that can hold
    // pieces, plus up to two strays; 7 to 9 have only strays. A stray that hits a hole is dropped,
    // and two may share a cell.
    const int way = dice.Between(0, 9);
    if (way == 0) return;  // none at all: the board plays what it holds
    for (int x = 0; x < size.x; ++x) {
      std::optional<int> top;
      // y grows upwards, so the last match is the highest cell.
      for (int y = 0; y < size.y; ++y)
        if (CanHoldPiece({x, y})) top = y;
      if (way <= 6 && top) AddSpawner({x, *top});
    }
    // Anywhere, under fixed pieces and inside islands too.
    for (int i = way <= 6 ? dice.Between(0, 2) : dice.Between(1, size.x + 2); i > 0; --i) {
      const Vec2i pos{dice.Between(0, size.x - 1), dice.Between(0, size.y - 1)};
      if (!cells[pos].IsHole()) AddSpawner(pos);
    }
  }

  std::string Goals() {
    Texts goals, collected;
    for (int i = dice.Between(1, kMostGoals); i > 0; --i) {
      // Colours make up about six goals in ten, or all of them when nothing was placed.
      std::string key = dice.Chance(0.6) || placed.empty() ? "N:" + Colour(dice, palette) : dice.Pick(placed);
      const BlockPtr piece = BlockKey(key).GetNewBlock();
      if (!piece || piece->IsHideFromMissionRegister() || piece->IsChildBlock()) continue;
      // Goals that collect the same thing cannot both be met; the check refuses them.
      if (std::ranges::count(collected, piece->CollectKey()) > 0) continue;
      collected.push_back(piece->CollectKey());
      goals.push_back(fmt::format("{}:{}", key, dice.Between(1, dice.Chance(0.2) ? 200 : 30)));
    }
    // Every draw may have been skipped, and a level needs at least one goal.
    if (goals.empty()) goals.push_back(fmt::format("N:{}:{}", palette.front(), dice.Between(1, 30)));
    return Join(goals, ",");
  }

  std::string Tutorials() {
    if (!dice.Chance(0.1)) return {};
    std::vector<Vec2i> open;
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y)
        if (CanHoldPiece({x, y})) open.push_back({x, y});
    // `EnsureALine` has left at least three cells that hold pieces, so there is one to pick.
    const Vec2i start = dice.Pick(open);
    const char move = "UDLRNXB"[dice.Between(0, 6)];
    return fmt::format("{},{}-{},{}-{}-Swap-0", start.x, start.y, start.x, start.y, move);
  }

  Texts SlotTexts() const {
    Texts texts;
    // Column by column, each from the bottom up. `BlockTexts` must keep the same order, as the two
    // lists are matched by position: on a board 5 high, cell (2, 1) is entry 11 in both.
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) texts.push_back(cells[{x, y}].slot);
    return texts;
  }

  Texts BlockTexts() const {
    Texts texts;
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) {
        Texts keys;
        // The "+" marks are left out, since the key at the origin already stands for the whole
        // piece.
        for (const std::string& key : cells[{x, y}].layers)
          if (!key.empty() && key != "+") keys.push_back(key);
        texts.push_back(Join(keys, "|"));
      }
    return texts;
  }

  Dice dice;
  Vec2i size{0, 0};
  Grid<Cell> cells;
  std::string palette;
  /// The keys of the obstacles on the board, and of the rows of the spawn table.
  Texts placed, table, keys, spawners;
};

}  // namespace

GameJsonData RandomLevel(std::uint64_t number) { return Maker(number).Make(); }

}  // namespace Pebblegrid
