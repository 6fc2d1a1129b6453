#include <benchmark/benchmark.h>

#include <numeric>

#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/kit/Compose.h"

namespace {

constexpr Vec2 kRowSize{600, 100};
/// The list swings between these scroll positions, within the first hundred rows and away from the top, where
/// the first rows stay live however the list moves.
constexpr float kSwingFrom = 2000;
constexpr float kSwingTo = 8000;
/// More than a row a frame, so that every frame moves a row that has left the view to the other end.
constexpr float kStepUnits = 137;

class Row : public DynamicContent<int> {
protected:
  void Refresh(bool) override { benchmark::DoNotOptimize(data); }
};

/// One frame of a list that scrolls up and down by a steady step: its cost should not depend on the rows it holds.
void ScrollingFrame(benchmark::State& state) {
  Node& root = Node::CreateInactive("Screen", &Kit::MakeCanvas("Canvas"));
  Kit::Compose(root, [] { return DynamicList<DynamicContentPanel<int>>(Axis::Vertical).Size(600, 1000); });
  root.SetActive(true);
  Layout::Flush();
  auto& panel = *root.GetInChildren<DynamicContentPanel<int>>();
  std::vector<int> rows(state.range(0));
  std::iota(rows.begin(), rows.end(), 0);
  panel.SetContent(std::move(rows),
                   Template("Row",
                            [](Node& row) {
                              RectTransform::Of(row).SetSizeDelta(kRowSize);
                              row.Add<Row>();
                            }),
                   false);
  float at = kSwingFrom, step = kStepUnits;
  panel.contentPanel->SetAnchoredPosition({0, at});
  FrameLoop::Step();

  std::int64_t stillFrames = 0;
  for (auto _ : state) {
    if (at + step < kSwingFrom || at + step > kSwingTo) step = -step;
    at += step;
    panel.contentPanel->SetAnchoredPosition({0, at});
    const int firstBefore = panel.childItems.front()->Index();
    FrameLoop::Step();
    if (panel.childItems.front()->Index() == firstBefore) ++stillFrames;
  }
  // A frame that recycles nothing would measure something cheaper than scrolling.
  if (stillFrames > 0) state.SkipWithError(fmt::format("{} frames recycled no row", stillFrames).c_str());
  state.counters["liveRows"] = static_cast<double>(panel.childItems.size());
  FrameLoop::Shutdown();
}
BENCHMARK(ScrollingFrame)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
