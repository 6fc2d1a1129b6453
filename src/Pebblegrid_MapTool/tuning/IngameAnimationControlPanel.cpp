#include "Pebblegrid_MapTool/tuning/IngameAnimationControlPanel.h"

#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_MapTool/editor/InputControl.h"

namespace Pebblegrid::Maptool {
namespace {

constexpr float kMillisecondsPerSecond = 1000;

struct Row {
  const char* caption;
  Global::Tunable* value;
  /// What the control shows for an engine value of 1.
  float scale = 1;
};

constexpr Row kRows[] = {
    {"Min Velocity", &Global::MinVelocity},
    {"Accel", &Global::Velocity},
    {"Max Velocity", &Global::MaxVelocity},
    {"Drop Delay (ms)", &Global::DropDelay, kMillisecondsPerSecond},
    {"Match Delay (ms)", &Global::MatchDelay, kMillisecondsPerSecond},
    {"Swap Time (ms)", &Global::SwapDuration, kMillisecondsPerSecond},
    {"Merge Time (ms)", &Global::MergeDuration, kMillisecondsPerSecond},
};

}  // namespace

std::vector<const char*> IngameAnimationControlPanel::Captions() {
  std::vector<const char*> captions;
  for (const Row& row : kRows) captions.push_back(row.caption);
  return captions;
}

void IngameAnimationControlPanel::OnEnable() {
  constexpr float kLimit = InputControl::kDefaultLimit;
  for (size_t row = 0; row < inputControls.size(); ++row)
    inputControls[row]->SetText(static_cast<int>(std::clamp(*kRows[row].value * kRows[row].scale, -kLimit, kLimit)));
}

void IngameAnimationControlPanel::OnEndEdit(int row, int value) {
  *kRows[row].value = static_cast<float>(value) / kRows[row].scale;
}

}  // namespace Pebblegrid::Maptool
