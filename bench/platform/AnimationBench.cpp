/*
 * Measures the cost of a frame with Google Benchmark: stepping the loop under many tweens and
 * routines, measuring the rendering of that same scene, and stepping a set of animators. Each
 * benchmark builds its scene before the timed loop and calls FrameLoop::Shutdown after it, so
 * neither is part of the timing.
 */
#include <benchmark/benchmark.h>

#include "Platform/Prelude.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Record.h"
#include "Platform/core/Routine.h"
#include "Platform/render/Rendering.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kRoutines = 1000;
constexpr int kAnimators = 100;

class Sleeper : public Component {
public:
  Routine Doze(float seconds) {
    while (true) co_await Seconds(seconds);
  }
};

void FillScene() {
  Node::Create("Camera").Add<Camera>();
  const Sprite pictures[] = {Sprite::Load("ui/coin"), Sprite::Load("ui/star"), Sprite::Load("ui/heart")};
  for (int i = 0; i < kSprites; ++i) {
    Node& node = Node::Create("Sprite");
    node.Add<SpriteRenderer>(pictures[i % std::size(pictures)]);
    // Forty sprites to a row, 16 units apart, with rows 24 apart: sprite 0 stands at (-320, -600)
    // and sprite 1999 at (304, 576).
    node.SetPosition({i % 40 * 16 - 320, i / 40 * 24 - 600, 0});
    Tweens::Move(node, {20, 20, 0}, 0.5f).Relative().Loops(kLoopForever, LoopType::Yoyo);
  }
  for (int i = 0; i < kRoutines; ++i) {
    auto& sleeper = Node::Create("Sleeper").Add<Sleeper>();
    // The waits run from 1 to 1.999 seconds, so that the routines do not all wake on one frame;
    // routine 500 waits 1.5. Without the cast the division would be of integers, and each wait
    // would be 1.
    sleeper.StartRoutine(sleeper.Doze(1 + static_cast<float>(i) / kRoutines));
  }
}

/// The budget is 1 ms a frame.
void TweensAndRoutines(benchmark::State& state) {
  FillScene();
  for (auto _ : state) FrameLoop::Step();
  FrameLoop::Shutdown();
}
BENCHMARK(TweensAndRoutines)->Unit(benchmark::kMicrosecond);

/// Sprites of one atlas should take one draw call.
void ComposeSprites(benchmark::State& state) {
  FillScene();
  Rendering::Cost cost = Rendering::Measure();
  // Nothing steps the frame loop here, so the tweens play no part in this timing. The counters
  // below report the last measurement.
  for (auto _ : state) cost = Rendering::Measure();
  state.counters["drawCalls"] = cost.drawCalls;
  state.counters["triangles"] = cost.triangles;
  FrameLoop::Shutdown();
}
BENCHMARK(ComposeSprites)->Unit(benchmark::kMicrosecond);

/// A board's worth. Playing 200 times as fast as real time leaves 83 microseconds for a whole frame.
void Animators(benchmark::State& state, const char* stateName) {
  const auto states = FromJson<AnimatorStates>(R"({"idle": {}, "sway": {"loop": true, "tracks": {
      "scale": [[0, 1], [0.5, 1.1], [1, 1]], "rotation": [[0, -5], [0.5, 5], [1, -5]]}}})",
                                               "states");
  for (int i = 0; i < kAnimators; ++i) {
    auto& animator = Node::Create("Piece").Add<Animator>();
    animator.states = states;
    animator.Play(stateName);
  }
  for (auto _ : state) FrameLoop::Step();
  FrameLoop::Shutdown();
}
BENCHMARK_CAPTURE(Animators, Idle, "idle")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Animators, Looping, "sway")->Unit(benchmark::kMicrosecond);

}  // namespace
