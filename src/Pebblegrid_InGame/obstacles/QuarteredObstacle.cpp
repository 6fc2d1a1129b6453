/*
 * Holds four colours and four broken flags, both indexed by quarter number, and redraws all
 * quarters from them. The parameter and clones carry only the colours, never the damage. A
 * subclass takes a hit's colour from ColorOfHit, chooses among UnbrokenQuarters and calls
 * BreakQuarter.
 */
#include "Pebblegrid_InGame/obstacles/QuarteredObstacle.h"

#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/obstacles/ColorGate.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

// The position in this array is the quarter number, so its order must match that of kCells and of
// the parameter's letters.
constexpr std::array kColorFields = {&QuarteredObstacle::color_1, &QuarteredObstacle::color_2,
                                     &QuarteredObstacle::color_3, &QuarteredObstacle::color_4};
// Quarter 0 is upper left, one cell above the piece's own, and quarter 2 is the own cell.
constexpr std::array<Vec2i, QuarteredObstacle::kQuarterCount> kCells = {{{0, 1}, {1, 1}, {0, 0}, {1, 0}}};

std::optional<BlockColor> ColorNamed(char letter) { return ParseEnum<BlockColor>(std::string_view(&letter, 1)); }

}  // namespace

QuarteredObstacle::QuarteredObstacle(std::string_view id, const std::array<BlockColor, kQuarterCount>& colors,
                                     std::string_view touchSound)
    : Obstacle({.id = id, .footprint = Footprint::TwoByTwo, .touchSound = touchSound}),
      color_1(colors[0]),
      color_2(colors[1]),
      color_3(colors[2]),
      color_4(colors[3]) {}

std::string QuarteredObstacle::Parameter() const {
  return fmt::format("{0}{1}{2}{3}", ColorLetter(color_1), ColorLetter(color_2), ColorLetter(color_3),
                     ColorLetter(color_4));
}

bool QuarteredObstacle::IsValidParameter(const std::string& parameter) const {
  return parameter.size() <= kQuarterCount &&
         std::ranges::all_of(parameter, [](char letter) { return ColorNamed(letter).has_value(); });
}

BlockPtr QuarteredObstacle::Clone() const {
  // A fresh piece of the kind starts with no quarter crushed; copying the whole object would bring
  // the flags along. The cast relies on the kind creating this class.
  const auto copy = std::static_pointer_cast<QuarteredObstacle>(Kind().create());
  for (const auto field : kColorFields) (*copy).*field = this->*field;
  return copy;
}

void QuarteredObstacle::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  // The length is checked before any colour changes, but a bad letter throws only when reached,
  // with the earlier quarters already set. Two letters set quarters 0 and 1 and leave 2 and 3
  // alone.
  if (parameter.size() > kQuarterCount) throw FormatError(fmt::format("Cannot use index {0}", kQuarterCount));
  for (size_t quarter = 0; quarter < parameter.size(); ++quarter) {
    const std::optional<BlockColor> color = ColorNamed(parameter[quarter]);
    if (!color) throw FormatError(fmt::format("there is no colour {}", parameter[quarter]));
    this->*kColorFields[quarter] = *color;
  }
}

void QuarteredObstacle::SetShape(ResourceObject& view, Vec2i) {
  for (int quarter = 0; quarter < kQuarterCount; ++quarter) {
    const BlockColor color = ColorOf(quarter);
    view.SpriteAssistant()->SetSprite(isCrushed[quarter] ? BrokenSpriteName(color) : ColorLetter(color), quarter);
  }
}

// Numbers outside 0 to 3 throw, as they do in CellOf.
BlockColor QuarteredObstacle::ColorOf(int quarter) const { return this->*kColorFields.at(quarter); }

Vec2i QuarteredObstacle::CellOf(int quarter) { return kCells.at(quarter); }

std::vector<int> QuarteredObstacle::UnbrokenQuarters() const {
  std::vector<int> unbroken;
  for (int quarter = 0; quarter < kQuarterCount; ++quarter)
    if (!isCrushed[quarter]) unbroken.push_back(quarter);
  return unbroken;
}

BlockColor QuarteredObstacle::ColorOfHit(const CrushInfo& info) const {
  // The source's colour is returned even when no unbroken quarter has it, so the caller must
  // handle finding no match.
  if (const std::optional<BlockColor> color = ColorGate::SourceColor(info)) return *color;
  const std::vector<int> unbroken = UnbrokenQuarters();
  // Needs at least one unbroken quarter, or `at` throws. The draw is over quarters, not colours:
  // if two of three unbroken ones share a colour, it fills two of the three entries.
  return ColorOf(unbroken.at(LWRandom::GetUniversalRandomValue(0, static_cast<int>(unbroken.size()))));
}

void QuarteredObstacle::BreakQuarter(int quarter) {
  ShowEffect(fmt::format("{0}-Crush", ColorLetter(ColorOf(quarter))), CellOf(quarter));
  // Set before SetShape, which reads the flag to choose the broken sprite.
  isCrushed.at(quarter) = true;
  if (Cell()) SetShape(*View(), Cell()->index);
}

}  // namespace Pebblegrid
