/*
 * Turns the text fields of a level record into the typed lists and grids of `MapData`. The
 * constructor checks the board's sides first, then runs each field through `ParseField`, which
 * hands it to a converter that splits it by separators and builds one small record per entry. Any
 * fault is thrown as a `FormatError` from deep in the parsing and gains the field's name on the
 * way out, so a level is either read whole or not made at all.
 */
#include "Pebblegrid_InGame/level/MapData.h"

#include <boost/container/small_vector.hpp>

#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/MapType.h"
#include "Platform/core/Text.h"

namespace Pebblegrid {
namespace {

/// Far more than any level needs, and little enough that splitting a hostile text cannot exhaust the memory.
constexpr size_t kMaxTextBytes = 256 * 1024;
/// Keeps the sum of a table's weights within an `int`, however many rows fit into its text.
constexpr std::int64_t kMaxTotalRate = 1'000'000'000;
constexpr size_t kMaxQuotedBytes = 60;

// Quotes only the start of the entry, as a faulty one may be as long as the whole field. It never
// returns, so callers such as `ParseInteger` may rely on their value afterwards.
[[noreturn]] void Fail(std::string_view entry, std::string_view fault) {
  throw FormatError(fmt::format("\"{}\" {}", Text::CutToBytes(entry, kMaxQuotedBytes), fault));
}

/// Parses one field of the record and puts the field's name on whatever goes wrong.
template <class Parse>
void ParseField(std::string_view name, std::string_view text, Parse parse) {
  try {
    // Thrown inside the `try`, so that this message gets the field's name too.
    if (text.size() > kMaxTextBytes) throw FormatError("the text is too long");
    parse(text);
  } catch (const FormatError& error) {
    throw FormatError(fmt::format("{}: {}", name, error.what()));
  }
}

/// Each piece of the text between separators, empty ones too, as a view into it: a board of 32 a side is a thousand
/// entries of a few pieces each, read at every level start, and a list of strings for each took most of the reading.
template <class Visit>
void ForEachPiece(std::string_view text, char separator, const Visit& visit) {
  // Visits before it tests for the end, so the last piece is not lost: "a,,b" gives "a", "" and
  // "b", and the empty text gives one empty piece.
  while (true) {
    const size_t end = text.find(separator);
    visit(text.substr(0, end));
    if (end == text.npos) return;
    text.remove_prefix(end + 1);
  }
}

/// Unlike a plain split, the empty text has no entries.
template <class Visit>
void ForEachEntry(std::string_view text, char separator, const Visit& visit) {
  if (!text.empty()) ForEachPiece(text, separator, visit);
}

using Pieces = boost::container::small_vector<std::string_view, 8>;

// The pieces are views, valid only as long as the text they were cut from. Up to eight fit without
// a heap allocation.
Pieces PiecesOf(std::string_view text, char separator) {
  Pieces pieces;
  ForEachPiece(text, separator, [&pieces](std::string_view piece) { pieces.push_back(piece); });
  return pieces;
}

/// The parts of an entry, of which `form` shows how many there must be at least.
Pieces Fields(std::string_view entry, char separator, std::string_view form) {
  Pieces fields = PiecesOf(entry, separator);
  // A form with two separators, such as "id:parameter:count", needs at least three fields. Further
  // fields are let through, and callers that know no use for them ignore them.
  if (std::ssize(fields) <= std::ranges::count(form, separator))
    Fail(entry, fmt::format("is not of the form {}", form));
  return fields;
}

int ParseInteger(std::string_view text) {
  const std::optional<int> number = Text::ParseInt(text);
  if (!number) Fail(text, "is not a whole number");
  return *number;
}

Vec2i ParseCell(std::string_view text, char separator) {
  const Pieces fields = Fields(text, separator, std::string{'x', separator, 'y'});
  return {ParseInteger(fields[0]), ParseInteger(fields[1])};
}

BlockKey ParseKey(std::string_view text) {
  const Pieces fields = Fields(text, ':', "id:parameter");
  return BlockKey(std::string(fields[0]), std::string(fields[1]));
}

int CheckedSide(std::string_view name, int length) {
  // A side of 0 passes and gives a board without cells. The upper bound also keeps the product of
  // the sides small.
  if (length < 0 || length > MapData::kMaxSide)
    throw FormatError(fmt::format("{}: {} is not between 0 and {}", name, length, MapData::kMaxSide));
  return length;
}

TutorialInfo::MoveType ParseMoveType(std::string_view text) {
  using MoveType = TutorialInfo::MoveType;
  if (text.empty()) return MoveType::X;
  if (const std::optional<MoveType> named = ParseEnum<MoveType>(text)) return *named;
  // The number form comes second, after the names. Text that is neither becomes -1 and goes
  // through the same check for a named value.
  const auto numbered = static_cast<MoveType>(Text::ParseInt(text).value_or(-1));
  if (EnumName(numbered).empty()) Fail(text, "is not a move type");
  return numbered;
}

// "1,2:1,3-1,2-X-Hi-0.5" allows touches on (1,2) and (1,3), starts at (1,2), and has the text "Hi"
// and the anchor 0.5. The last two parts are optional. As "-" separates the parts, neither the
// text nor a number can contain one.
TutorialInfo ParseTutorial(std::string_view text) {
  const Pieces parts = Fields(text, '-', "cells-start-move");
  TutorialInfo step;
  for (const std::string& cell : Text::Split(parts[0], ':', Text::Empties::Skip))
    step.touchableSlots.push_back(ParseCell(cell, ','));
  step.startSlot = ParseCell(parts[1], ',');
  step.type = ParseMoveType(parts[2]);
  if (parts.size() > 3) step.text = std::string(parts[3]);
  if (parts.size() > 4 && !parts[4].empty()) step.yAnchor = Text::ParseFloat(parts[4]).value_or(0);
  return step;
}

}  // namespace

SlotsBlockData::SlotsBlockData(Vec2i index, std::string_view text) : index(index) {
  ForEachEntry(text, '|', [this](std::string_view key) { blocks.push_back(ParseKey(key)); });
}

DropInfo::DropInfo(std::string_view text) {
  if (text.empty()) return;
  const Pieces fields = Fields(text, ':', "id:parameter:rate:count:first");
  id = std::string(fields[0]);
  parameter = std::string(fields[1]);
  rate = ParseInteger(fields[2]);
  count = ParseInteger(fields[3]);
  // Only 1 means yes; any other whole number means no.
  firstGenerate = ParseInteger(fields[4]) == 1;
  // A negative rate could offset a large one in the running total that `ConvertGlobalGenerates`
  // limits.
  if (rate < 0) Fail(text, "has a negative rate");
}

// Count comes before rate here, the reverse of the order that the constructor reads.
std::string DropInfo::ToString() const { return fmt::format("{}:{}:{}:{}", id, parameter, count, rate); }

// "2:0-a:1-b:0|c-d" feeds cell (2,0), draws from the keys a:1 and b:0, and has the presets "c" and
// "d". The presets stay plain text, while each key must have its ":".
SlotDropInfo::SlotDropInfo(std::string_view text) {
  if (text.empty()) return;
  const Pieces halves = PiecesOf(text, '|');
  if (halves.size() > 1) presets = Text::Split(halves[1], '-');
  const Pieces pieces = PiecesOf(halves[0], '-');
  pos = ParseCell(pieces[0], ':');
  for (size_t i = 1; i < pieces.size(); ++i) blocks.push_back(ParseKey(pieces[i]));
}

MissionInfo::MissionInfo(std::string_view text) {
  if (text.empty()) return;
  const Pieces fields = Fields(text, ':', "id:parameter:count");
  id = std::string(fields[0]);
  parameter = std::string(fields[1]);
  count = ParseInteger(fields[2]);
}

std::string MissionInfo::ToString() const { return fmt::format("{},{},{}", id, parameter, count); }

MapData::MapData(const GameJsonData& record)
    : id(record.id),
      moves(record.moves),
      moves_b(record.moves_b),
      size{CheckedSide("board.width", record.board.width), CheckedSide("board.height", record.board.height)},
      difficulty(record.difficulty) {
  // The kind is only checked, not kept.
  if (EnumName(static_cast<MapType>(record.map_type)).empty())
    throw FormatError(fmt::format("map_type: {} is no kind of level", record.map_type));
  const MapJsonData& board = record.board;
  // `StringTo2DArray` measures the text against `size`, which the initialiser list has already
  // set.
  ParseField("board.slots", board.slots, [&](auto text) { slots = StringTo2DArray(text); });
  ParseField("board.blocks", board.blocks, [&](auto text) { blocks = ConvertBlockKey(StringTo2DArray(text)); });
  ParseField("board.globalGenerates", board.globalGenerates, [&](auto text) { ConvertGlobalGenerates(text); });
  ParseField("board.generates", board.generates, [&](auto text) { ConvertGenerates(text); });
  ParseField("missions", record.missions, [&](auto text) { ConvertMissions(text); });
  ParseField("dynamic_balance", record.dynamic_balance, [&](auto text) { ConvertDynamicBalance(text); });
  ParseField("tutorials", record.tutorials, [&](auto text) { ConvertTutorials(text); });
}

Grid<std::string> MapData::StringTo2DArray(std::string_view text) const {
  const int cellCount = size.x * size.y;
  if (cellCount == 0 || text.empty()) return {};
  // Counted before the grid is filled, so the index below cannot leave it.
  const auto entryCount = std::ranges::count(text, ',') + 1;
  if (entryCount != cellCount) throw FormatError(fmt::format("{} entries for {} cells", entryCount, cellCount));

  Grid<std::string> grid(size);
  int i = 0;
  ForEachPiece(text, ',', [&](std::string_view entry) {
    // The text runs column by column: on a board 3 wide and 4 high, entry 5 lands at x = 1, y = 1.
    grid[{i / size.y, i % size.y}] = entry;
    ++i;
  });
  return grid;
}

Grid<SlotsBlockData> MapData::ConvertBlockKey(const Grid<std::string>& grid) {
  Grid<SlotsBlockData> cells(grid.Size());
  for (int x = 0; x < grid.Size().x; ++x)
    for (int y = 0; y < grid.Size().y; ++y) cells[{x, y}] = SlotsBlockData({x, y}, grid[{x, y}]);
  return cells;
}

void MapData::ConvertGlobalGenerates(std::string_view text) {
  std::int64_t totalRate = 0;
  ForEachEntry(text, ',', [&](std::string_view row) {
    // Rates are not negative, so the 64-bit total only grows, and testing it after every row stops
    // it long before it could overflow.
    totalRate += globalGenerates.emplace_back(std::make_shared<DropInfo>(row))->rate;
    if (totalRate > kMaxTotalRate) Fail(row, "has too large a rate");
  });
}

void MapData::ConvertGenerates(std::string_view text) {
  ForEachEntry(text, ',', [this](std::string_view entry) { generates.emplace_back(entry); });
}

void MapData::ConvertMissions(std::string_view text) {
  ForEachEntry(text, ',', [this](std::string_view goal) { missions.emplace_back(goal); });
}

void MapData::ConvertDynamicBalance(std::string_view text) {
  // Text with a ":" is skipped without an error and leaves the default balance.
  if (text.empty() || Text::Contains(text, ":")) return;
  const std::vector<std::string> fields = Text::Split(text, ',');
  if (fields.size() > DynamicBalanceInfo::kWeightCount + 2) Fail(text, "has too many weights");

  dynamicBalances.rate = ParseInteger(fields.front());
  dynamicBalances.obsRate.fill(0);
  // The first field is the rate and the last the override flag, so only those between are weights:
  // "5,1.5,2,O" gives rate 5, weights 1.5 and 2, and an override. The size check above keeps `i -
  // 1` within `obsRate`, and weights not given stay 0.
  for (size_t i = 1; i + 1 < fields.size(); ++i) {
    const std::optional<float> weight = Text::ParseFloat(fields[i]);
    if (!weight) Fail(fields[i], "is not a weight");
    dynamicBalances.obsRate[i - 1] = *weight;
  }
  dynamicBalances.isOverride = fields.size() > 1 && fields.back() == "O";
}

void MapData::ConvertTutorials(std::string_view text) {
  ForEachEntry(text, '/', [this](std::string_view step) { tutorials.push_back(ParseTutorial(step)); });
}

}  // namespace Pebblegrid
