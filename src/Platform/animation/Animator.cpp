#include "Platform/animation/Animator.h"

#include "Platform/animation/AnimatedPose.h"
#include "Platform/animation/AnimatorState.h"
#include "Platform/core/Time.h"
#include "Platform/render/Rendering.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(Animator);

/// What an animator is doing, as opposed to what it was set up with. A clone starts without it.
struct detail::AnimatorPlayback {
  /// A state with its tracks looked up, which happens when it is first shown.
  struct Wired {
    std::shared_ptr<const AnimatorState> state;
    AnimatedPose::Wiring wiring;
  };

  struct Layer {
    bool IsFading() const { return fade < 1; }
    /// Whether the clock has anything left to do here.
    bool IsBusy() const {
      return IsFading() || (state && state->timeParameter.empty() && (!head.IsOver() || !state->next.empty()));
    }
    /// Whether a step could change nothing here: a state of no length, with no events and none to follow, holds its
    /// pose from the moment it is entered, and the time that passes in it can be told by no one.
    bool IsStill() const {
      return !state || (!IsFading() && state->clip.length == 0 && state->clip.cues.empty() && state->next.empty());
    }

    std::shared_ptr<const AnimatorState> state;
    std::optional<size_t> wired;
    Playhead head;
    /// How far the cross-fade has come, from 0 to 1.
    float fade = 1;
    float fadeSeconds = 0;
    /// The values of the parameters that the state names.
    float place = 0;
    float weight = 1;
    /// Counts the states entered, so that code can tell when a callback has played another.
    int entries = 0;
  };

  const AnimatedPose::Wiring& WiringOf(Layer& layer, Node& root) {
    if (!layer.wired) [[unlikely]]
      Wire(layer, root);
    return wired[*layer.wired].wiring;
  }
  void Wire(Layer& layer, Node& root) {
    layer.wired = std::ranges::find(wired, layer.state, &Wired::state) - wired.begin();
    if (layer.wired == wired.size()) wired.push_back({layer.state, pose.Wire(layer.state->clip, root)});
  }

  /// Whether this layer's pose is only for a picture that no one draws.
  static bool IsUnseen(const Layer& layer) { return layer.state->isForLooks && !Rendering::IsAnythingDrawn(); }

  /// Where in its clip a layer is.
  static float TimeOf(const Layer& layer) {
    const Clip& clip = layer.state->clip;
    return layer.state->timeParameter.empty() ? layer.head.Place() : Clamp01(layer.place) * clip.length;
  }

#ifndef NDEBUG
  /// Aborts when posing would write something, where the caller leaves the pose as it is (`why`).
  void CheckShowsNothing(Node& root, std::string_view why) {
    AnimatedPose probe = pose;
    probe.Begin();
    for (Layer& layer : layers)
      if (layer.state)
        probe.Lay(layer.state->clip, WiringOf(layer, root), TimeOf(layer), layer.weight, IsUnseen(layer));
    if (const std::optional<std::string> moved = probe.WouldChange()) {
      fmt::print(stderr, "{} {}, but posing it would have moved {}\n", root.Path(), why, *moved);
      std::abort();
    }
  }
#endif

  std::array<Layer, Animator::kLayerCount> layers;
  std::vector<Wired> wired;
  AnimatedPose pose;
  /// The parameters that have been set.
  OrderedMap<std::string, float> values;
  std::optional<double> asleepSince;
  bool wasDeactivated = false;
};

using Layer = detail::AnimatorPlayback::Layer;

Animator::Animator() : playback(std::make_unique<detail::AnimatorPlayback>()) {}

Animator::Animator(const Animator& original)
    : Component(original),
      onEvent(original.onEvent),
      states(original.states),
      overlay(original.overlay),
      start(original.start),
      parameters(original.parameters),
      isRealTime(original.isRealTime),
      speed(original.speed),
      playback(std::make_unique<detail::AnimatorPlayback>()) {}

Animator::~Animator() = default;

const Animator::StatePtr* Animator::Find(StateId state, int layer) const {
  if (layer < 0 || layer >= kLayerCount) return nullptr;
  for (const StatePtr& candidate : StatesOf(layer))
    if (candidate->id == state) return &candidate;
  return nullptr;
}

bool Animator::HasState(StateId state, int layer) const { return Find(state, layer) != nullptr; }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  CrossFade(state, 0, layer, normalizedTime);
}

void Animator::Play(StateId state, int layer, float normalizedTime) {
  if (const StatePtr* found = Find(state, layer)) Enter(*found, layer, normalizedTime, 0);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  if (const StatePtr* found = Find(StateId(state), layer))
    Enter(*found, layer, normalizedTime, seconds);
  else
    Log::Missing("animator state", fmt::format("{} of {}", state, GetNode().name));
}

void Animator::Enter(const StatePtr& state, int layerIndex, float normalizedTime, float fadeSeconds) {
  // A late call must not reach the next user of a pooled node.
  if (playback->wasDeactivated && !GetNode().IsActiveInHierarchy()) return;
  Wake();
  Layer& layer = playback->layers[layerIndex];
  const bool fades = fadeSeconds > 0 && IsActiveAndEnabled();
  if (fades && layer.state) playback->pose.FadeFromHere(playback->WiringOf(layer, GetNode()), layerIndex);
  if (layer.state != state) {
    layer.state = state;
    layer.wired.reset();
  }
  if (fades) playback->pose.FadeFromHere(playback->WiringOf(layer, GetNode()), layerIndex);

  layer.head = Playhead(state->clip, state->loops, normalizedTime * state->clip.length);
  layer.fade = fades ? 0 : 1;
  layer.fadeSeconds = fadeSeconds;
  // Read only for a state whose place a parameter sets.
  layer.place = state->timeParameter.empty() ? 0 : GetFloat(state->timeParameter);
  layer.weight = state->weightParameter.empty() ? 1 : GetFloat(state->weightParameter);
  ++layer.entries;
  ShowPose();
}

void Animator::Rebind() {
  Stop();
  playback->wired.clear();
  playback->pose = {};
  if (IsActiveAndEnabled()) Begin();
}

void Animator::OnEnable() { Begin(); }

void Animator::OnDisable() {
  Wake();
  if (GetNode().IsActiveInHierarchy()) return;
  playback->wasDeactivated = true;
  Stop();
}

void Animator::Begin() {
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (!playback->layers[layer].state) FollowConditions(layer, {});
  if (playback->layers[0].state) return ShowPose();
  if (!start.empty()) return Play(start);
  Play(HasState("idle") ? StateId("idle") : StateId("Idle"));
  ShowPose();
}

void Animator::Stop() {
  for (Layer& layer : playback->layers) layer = {.entries = layer.entries + 1};
  playback->values.clear();
  playback->pose.ReturnToRest();
}

void Animator::Animate() {
  // The step after entering a state such as "idle" or "dropping" would lay the same pose again over what it rests on,
  // which only other code could have moved since.
  if (IsActiveAndEnabled() && std::ranges::all_of(playback->layers, &Layer::IsStill)) {
#ifndef NDEBUG
    playback->CheckShowsNothing(GetNode(), "holds its pose");
#endif
    playback->asleepSince = Clock();
    return SetTicking(Tick::Animate, false);
  }
  const float seconds = (isRealTime ? Time::RealDelta() : Time::Delta()) * speed;
  for (int layer = 0; layer < kLayerCount; ++layer) Advance(layer, seconds);
  ShowPose();
  if (!IsActiveAndEnabled() || std::ranges::any_of(playback->layers, &Layer::IsBusy)) return;
  playback->asleepSince = Clock();
  SetTicking(Tick::Animate, false);
}

void Animator::Advance(int layerIndex, float seconds) {
  Layer& layer = playback->layers[layerIndex];
  if (!layer.state) return;
  if (layer.IsFading()) layer.fade = std::min(layer.fade + seconds / layer.fadeSeconds, 1.f);
  if (!layer.state->timeParameter.empty()) return;

  layer.head.Advance(seconds);
  const int entries = layer.entries;
  while (const Clip::Cue* cue = layer.head.TakeCue(layer.state->clip)) {
    const StatePtr held = layer.state;
    cue->Fire(onEvent);
    if (layer.entries != entries) return;
  }
  if (!layer.head.IsOver() || layer.state->next.empty()) return;
  // Whole boards of pieces land in the same frame, and each goes on from its landing to "idle" here.
  if (const StatePtr* next = Find(StateId(layer.state->next), layerIndex))
    Enter(*next, layerIndex, 0, (*next)->blendSeconds);
  else
    Log::Missing("animator state", fmt::format("{} of {}", layer.state->next, GetNode().name));
}

void Animator::ShowPose() {
  if (!IsActiveAndEnabled()) return;
  // Most steps of a play with nothing drawn, and the states that move nothing, have nothing to lay and nothing held
  // away from rest: posing them would write nothing.
  const auto lays = [&](Layer& layer) {
    return layer.state && playback->WiringOf(layer, GetNode()).Lays(detail::AnimatorPlayback::IsUnseen(layer));
  };
  if (!playback->pose.IsEngaged() && std::ranges::none_of(playback->layers, lays)) {
#ifndef NDEBUG
    playback->CheckShowsNothing(GetNode(), "has nothing to lay and nothing away from rest");
#endif
    return;
  }
  std::array<float, kLayerCount> fades{};
  playback->pose.Begin();
  for (size_t i = 0; Layer & layer : playback->layers) {
    fades[i++] = layer.fade;
    if (!layer.state) continue;
    playback->pose.Lay(layer.state->clip, playback->WiringOf(layer, GetNode()), detail::AnimatorPlayback::TimeOf(layer),
                       layer.weight, detail::AnimatorPlayback::IsUnseen(layer));
  }
  playback->pose.Show(fades);
}

double Animator::Clock() const { return isRealTime ? Time::RealNow() : Time::Now(); }

double Animator::SecondsAsleep() const {
  return playback->asleepSince ? (Clock() - *playback->asleepSince) * speed : 0;
}

void Animator::Wake() {
  if (!playback->asleepSince) return;
  for (Layer& layer : playback->layers) layer.head.Advance(SecondsAsleep());
  playback->asleepSince.reset();
  SetTicking(Tick::Animate, true);
}

void Animator::SetSpeed(float value) {
  Wake();
  speed = std::max(value, 0.f);
}

StateId Animator::CurrentState(int layer) const {
  const StatePtr& state = playback->layers.at(layer).state;
  return state ? state->id : StateId();
}

float Animator::NormalizedTime(int layerIndex) const {
  const Layer& layer = playback->layers.at(layerIndex);
  if (!layer.state || layer.state->clip.length == 0) return std::numeric_limits<float>::max();
  if (!layer.state->timeParameter.empty()) return layer.place;
  const auto lengths = static_cast<float>((layer.head.Elapsed() + SecondsAsleep()) / layer.state->clip.length);
  return layer.head.IsOver() ? std::max(lengths, 1.f) : lengths;
}

float Animator::CurrentLength(int layer) const {
  const StatePtr& state = playback->layers.at(layer).state;
  return state ? state->clip.length : 0;
}

float Animator::Length(std::string_view state, int layer) const {
  const StatePtr* found = Find(StateId(state), layer);
  return found ? (*found)->clip.length : 0;
}

bool Animator::IsPlaying(int layerIndex) const {
  const Layer& layer = playback->layers.at(layerIndex);
  return layer.state && layer.state->timeParameter.empty() && !layer.head.IsOver();
}

bool Animator::IsInTransition(int layer) const { return playback->layers.at(layer).IsFading(); }

Wait Animator::Finished(int layer) const {
  return Until([self = Ref<const Animator>(this), layer, entries = playback->layers.at(layer).entries] {
    return !self || self->playback->layers[layer].entries != entries || self->NormalizedTime(layer) >= 1;
  });
}

float Animator::GetFloat(std::string_view name) const {
  const float* value = playback->values.Find(name);
  return value ? *value : parameters.ValueOr(name);
}

void Animator::SetFloat(std::string_view name, float value) {
  if (GetFloat(name) == value) return;
  playback->values[std::string(name)] = value;
  for (int index = 0; index < kLayerCount; ++index) {
    Layer& layer = playback->layers[index];
    if (layer.state && layer.state->timeParameter == name) layer.place = value;
    if (layer.state && layer.state->weightParameter == name) layer.weight = value;
    FollowConditions(index, name);
  }
  ShowPose();
}

void Animator::SetTrigger(std::string_view name) {
  SetFloat(name, 1);
  playback->values[std::string(name)] = 0;
}

void Animator::FollowConditions(int layer, std::string_view parameter) {
  const auto holds = [this](const auto& condition) { return GetFloat(condition.first) == condition.second; };
  for (const StatePtr& state : StatesOf(layer)) {
    const bool isConcerned = parameter.empty() ? !state->when.empty() : state->when.contains(parameter);
    if (isConcerned && std::ranges::all_of(state->when, holds))
      return Enter(state, layer, 0, parameter.empty() ? 0 : state->blendSeconds);
  }
}

Subscription Animator::On(std::string eventName, Lifetime owner, Action callback) {
  return onEvent.Subscribe(std::move(owner),
                           [eventName = std::move(eventName), callback = std::move(callback)](const std::string& name) {
                             if (name == eventName) callback();
                           });
}

}  // namespace Platform
