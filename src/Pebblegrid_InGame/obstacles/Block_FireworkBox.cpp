/*
 * Lights one rocket line for each hit that finds a fitting one, and sets off the whole board after
 * the last. The four colour fields decide the colour of the lines, isCrushed records which are
 * lit, and Crush goes from PickLine to GoOff once all of them are.
 */
#include "Pebblegrid_InGame/obstacles/Block_FireworkBox.h"

#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/obstacles/ColorGate.h"
#include "Pebblegrid_InGame/obstacles/CrushWholeBoard.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

// The order matters twice: it is the order of letters in the parameter, and it decides which lines
// take which colour.
constexpr std::array kColorFields{&Block_FireworkBox::color_1, &Block_FireworkBox::color_2, &Block_FireworkBox::color_3,
                                  &Block_FireworkBox::color_4};
constexpr int kLinesPerColor = 2;
/// A line's animator shows its colour on the layer below this one.
constexpr int kLitLayer = 1;

std::optional<BlockColor> ColorAt(std::string_view letters, size_t index) {
  return index < letters.size() ? ParseEnum<BlockColor>(letters.substr(index, 1)) : std::nullopt;
}

Animator& LineAnimator(const ResourceObject& view, int line) {
  return *(*view.Entity())[fmt::format("Line{}", line + 1)]->Get<Animator>();
}

}  // namespace

REGISTER_BLOCK(Block_FireworkBox);

std::string Block_FireworkBox::Parameter() const {
  std::string letters;
  for (const auto field : kColorFields) letters += ColorLetter(this->*field);
  return letters;
}

bool Block_FireworkBox::IsValidParameter(const std::string& parameter) const {
  // Each of the four letters must name a colour. Text after the fourth is ignored.
  for (size_t i = 0; i < kColorFields.size(); ++i)
    if (!ColorAt(parameter, i)) return false;
  return true;
}

void Block_FireworkBox::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  // A missing or unknown letter leaves that field as it was.
  for (size_t i = 0; const auto field : kColorFields) this->*field = ColorAt(parameter, i++).value_or(this->*field);
  isCrushed.fill(false);
}

void Block_FireworkBox::SetShape(ResourceObject& view, Vec2i) {
  for (int line = 0; line < kLineCount; ++line) LineAnimator(view, line).Play(ColorLetter(GetLineColor(line)));
}

Routine Block_FireworkBox::Crush(CrushInfo info) {
  const std::optional<int> line = PickLine(info);
  if (!line) co_return;
  // Marked before any waiting. Once all lines are lit, PickLine finds none for later hits, so
  // GoOff cannot start twice.
  isCrushed.at(*line) = true;
  LineAnimator(*View(), *line).Play("Crush", kLitLayer);
  if (std::ranges::all_of(isCrushed, std::identity())) co_await GoOff(*line, std::move(info));
}

BlockColor Block_FireworkBox::GetLineColor(int line) const { return this->*kColorFields.at(line / kLinesPerColor); }

std::optional<int> Block_FireworkBox::PickLine(const CrushInfo& info) const {
  const std::optional<BlockColor> color = ColorGate::SourceColor(info);
  std::vector<int> unlit;
  for (int line = 0; line < kLineCount; ++line)
    if (!isCrushed[line] && (!color || color == GetLineColor(line))) unlit.push_back(line);
  if (unlit.empty()) return std::nullopt;
  // A coloured hit takes the lowest unlit line of its colour. A hit without a colour has every
  // unlit line to choose from.
  return color ? unlit.front() : unlit[LWRandom::GetUniversalRandomValue(0, static_cast<int>(unlit.size()))];
}

Routine Block_FireworkBox::GoOff(int lastLine, CrushInfo info) {
  // The board may come to rest while the last fuse burns.
  const StopHold hold = InGameManager::Instance().HoldStop();
  co_await EndOfFrame();
  while (LineAnimator(*View(), lastLine).IsPlaying(kLitLayer)) co_await NextFrame();

  // The fuse has already been waited for, so neither the box nor the board crush keeps the delays
  // of the hit.
  info.effectDelay = 0;
  info.despawnDelay = 0;
  BreakNow(info);
  ShowEffect("Crush");
  CrushWholeBoard(std::move(info));
}

}  // namespace Pebblegrid
