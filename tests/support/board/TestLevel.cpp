/*
 * Translates between boards drawn as text and the level record that the game loads. Going in, each
 * word becomes a slot and its block keys, and the rows are turned into the record's columns.
 * Coming back, a live cell is described in the same notation, so a test can compare the board with
 * a drawing.
 */
#include "support/board/TestLevel.h"

#include <fmt/ranges.h>

#include <sstream>

#include "Pebblegrid_InGame/board/SlotObject.h"

namespace Pebblegrid {
namespace {

using Texts = std::vector<std::string>;

constexpr std::string_view kColours = "RGBYPO";
constexpr const char* kDefaultSpawns = "R G B Y P";

// Empty parts are dropped, so rows may be lined up with extra spaces.
Texts Split(const std::string& text, char separator) {
  Texts parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

std::string Join(const Texts& parts, std::string_view separator) { return fmt::to_string(fmt::join(parts, separator)); }

// A single colour letter is short for a coloured piece: "R" means id N with parameter R. Other
// words are read as block keys.
BlockKey KeyOf(const std::string& word) {
  return word.size() == 1 && kColours.find(word) != kColours.npos ? BlockKey("N", word) : BlockKey(word);
}

std::string WordOf(const Block& piece) {
  if (piece.IsChildBlock()) return "+";
  const BlockKey key(piece);
  return key.id == "N" ? key.parameter : key.parameter.empty() ? key.id : key.ToString();
}

/// One cell's entries in a record's two cell lists.
struct CellEntry {
  explicit CellEntry(const std::string& text) {
    if (text == "#" || text == "~") {
      slot = text == "~" ? "T" : "";
      return;
    }
    Texts keys;
    bool isFilled = false;
    for (const std::string& word : Split(text, '|')) {
      if (word == "@") {
        slot = "S";
      } else if (word == "?" || word == "+") {
        // No key is written for these, but the cell counts as filled. Otherwise it would get the
        // blank piece below, and nothing could be drawn at random or reach over it.
        isFilled = true;
      } else {
        const BlockKey key = word == "." ? BlockKey("X") : KeyOf(word);
        const BlockPtr piece = key.GetNewBlock();
        isFilled |= piece && piece->Layer() == Layer::Block;
        keys.push_back(key.ToString());
      }
    }
    // The blank piece keeps the board from filling the cell at random.
    if (!isFilled) keys.push_back("X:");
    blocks = Join(keys, "|");
  }

  std::string slot = "N";
  std::string blocks;
};

}  // namespace

Rows TestLevel::RandomRows(int width, int height) { return Rows(height, Join(Texts(width, "?"), " ")); }

std::string TestLevel::Describe(const SlotObject* cell) {
  // Mirrors the notation read by `CellEntry`. An empty special cell comes out as "@" alone,
  // without a dot.
  if (!cell) return "#";
  Texts words;
  if (cell->info->SlotID() == "S") words.push_back("@");
  for (const BlockObject* piece : cell->Blocks.Exists()) words.push_back(WordOf(*piece->info));
  if (words.empty()) return cell->info->IsTransparent() ? "~" : ".";
  return Join(words, "|");
}

GameJsonData TestLevel::ToRecord() const {
  std::vector<Texts> cells;
  // Rows are drawn from the top down, so they are reversed to make index 0 the bottom row, y = 0.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) cells.push_back(Split(*row, ' '));
  const int height = static_cast<int>(cells.size());
  const int width = static_cast<int>(cells.at(0).size());
  for (const Texts& row : cells)
    if (std::ssize(row) != width) throw std::invalid_argument("the rows of a test level differ in length");

  Texts table, spawnKeys;
  for (const std::string& word : Split(spawns.empty() ? kDefaultSpawns : spawns, ' ')) {
    // A full row has several colons, a key one at most. "R" therefore grows into "N:R:10:-1:1",
    // while "N:R:10:-1:1" is kept as written.
    const bool isRow = std::ranges::count(word, ':') > 1;
    spawnKeys.push_back(KeyOf(word).ToString());
    table.push_back(isRow ? word : spawnKeys.back() + ":10:-1:1");
  }

  Texts slots, blocks, columnSpawners;
  for (int x = 0; x < width; ++x) {
    std::optional<int> top;
    for (int y = 0; y < height; ++y) {
      const CellEntry entry(cells[y][x]);
      slots.push_back(entry.slot);
      blocks.push_back(entry.blocks);
      if (entry.slot == "N" || entry.slot == "S") top = y;
    }
    // The default colours fill the table but bring no spawners; only spawns set by the test do. A
    // column with no cell for pieces gets none.
    if (top && !spawns.empty()) columnSpawners.push_back(fmt::format("{}:{}-{}", x, *top, Join(spawnKeys, "-")));
  }

  GameJsonData record;
  record.board = {width,
                  height,
                  Join(slots, ","),
                  Join(blocks, ","),
                  Join(table, ","),
                  spawners.empty() ? Join(columnSpawners, ",") : spawners};
  // Mode, seed, hints and shuffles have no place in the record, so whoever starts the level must
  // pass them on separately.
  record.moves = moves;
  record.missions = goals;
  record.dynamic_balance = dynamicBalance;
  record.tutorials = tutorials;
  return record;
}

}  // namespace Pebblegrid
