#include <benchmark/benchmark.h>

#include <numeric>

#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/kit/Compose.h"

namespace {

constexpr Vec2 kRowSize{600, 100};
/// Far enough that rows are recycled every frame, and within the first hundred rows.
constexpr float kSwingUnits = 6000;
constexpr float kStepUnits = 37;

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
  FrameLoop::Step();

  float at = 0, step = kStepUnits;
  for (auto _ : state) {
    if (at + step < 0 || at + step > kSwingUnits) step = -step;
    at += step;
    panel.contentPanel->SetAnchoredPosition({0, at});
    FrameLoop::Step();
  }
  state.counters["liveRows"] = static_cast<double>(panel.childItems.size());
  FrameLoop::Shutdown();
}
BENCHMARK(ScrollingFrame)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
