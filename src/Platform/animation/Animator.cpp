#include "Platform/animation/Animator.h"

#include "Platform/animation/AnimatedPose.h"
#include "Platform/animation/AnimatorState.h"
#include "Platform/core/Time.h"
#include "Platform/render/Rendering.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(Animator);

/// What an animator is doing, as opposed to what it was set up with. A clone starts without it.
///
/// It starts a line of the cache, so that entering a state reads as few lines as it can: the marks, the clock of its
/// sleep and the pose fill the first, the layers follow. A falling board's pieces enter their falling pose by the
/// hundred in one frame, each from memory of its own.
struct alignas(64) detail::AnimatorPlayback {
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
    /// What the pose of each frame asks of the wiring, kept here beside the rest of the layer.
    bool isWiredInOrder = false;
    std::uint32_t wiredTracks = 0;
  };

  const AnimatedPose::Wiring& WiringOf(Layer& layer, Node& root) {
    if (!layer.wired) [[unlikely]]
      Wire(layer, root);
    return wired[*layer.wired].wiring;
  }
  void Wire(Layer& layer, Node& root) {
    for (const WiredNote& note : notes)
      if (note.state == layer.state.get()) {
        layer.wired = note.place;
        layer.isWiredInOrder = note.isInOrder;
        layer.wiredTracks = note.tracks;
        return;
      }
    layer.wired = std::ranges::find(wired, layer.state, &Wired::state) - wired.begin();
    if (layer.wired == wired.size()) wired.push_back({layer.state, pose.Wire(layer.state->clip, root)});
    const AnimatedPose::Wiring& wiring = wired[*layer.wired].wiring;
    layer.isWiredInOrder = wiring.isInOrder;
    layer.wiredTracks = static_cast<std::uint32_t>(wiring.places.size());
    if (*layer.wired < notes.size())
      notes[*layer.wired] = {layer.state.get(), layer.wiredTracks, static_cast<std::uint16_t>(*layer.wired),
                             layer.isWiredInOrder};
  }
  /// Whether the state has been wired since the animator was last rebound, which made its channels.
  bool IsWired(const AnimatorState* state) const {
    return std::ranges::any_of(wired, [&](const Wired& entry) { return entry.state.get() == state; });
  }
  /// Whether `ShowAlone` may pose the layer, which is the only one and at full weight, seen and not fading.
  bool CanShowAlone(Layer& layer, Node& root) {
    if (!layer.wired) [[unlikely]]
      Wire(layer, root);
    return pose.CanShowAlone(layer.isWiredInOrder, layer.wiredTracks);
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

  /// After a step that stays ticking, notes whether the steps to come write nothing and raise nothing until some
  /// layer's head reaches its next cue or its end: no cross-fade, no layer laying anything, nothing away from rest.
  /// The landings and crushes of a play with nothing drawn tick so toward their next state by the hundred thousand.
  void NoteQuiet(Node& root) {
    isQuiet = false;
#ifdef NDEBUG
    if (pose.IsEngaged()) return;
#endif
    bool isAnyRunning = false;
    for (size_t i = 0; i < layers.size(); ++i) {
      Layer& layer = layers[i];
      changes[i] = std::numeric_limits<double>::infinity();
      if (!layer.state) continue;
      // A checked build lays unseen tracks far off, so it judges by what a build without checks would lay.
      if (layer.IsFading() || WiringOf(layer, root).LaysUnchecked(IsUnseen(layer))) return;
      if (!layer.state->timeParameter.empty()) continue;
      if (layer.head.IsOver() && !layer.state->next.empty()) return;
      changes[i] = layer.head.NextChange(layer.state->clip);
      isAnyRunning |= !layer.head.IsOver();
    }
    // With no head running toward its end the animator falls asleep instead.
    if (!isAnyRunning) return;
    wasDrawnWhenQuiet = Rendering::IsAnythingDrawn();
    isQuiet = true;
  }
  /// Whether a step of `seconds` is one of those quiet steps, in which only the heads move.
  bool StaysQuiet(float seconds) const {
    if (!isQuiet || Rendering::IsAnythingDrawn() != wasDrawnWhenQuiet) return false;
    for (size_t i = 0; i < layers.size(); ++i)
      if (IsTimed(layers[i]) && !layers[i].head.StaysBefore(changes[i], seconds)) return false;
    return true;
  }
  static bool IsTimed(const Layer& layer) { return layer.state && layer.state->timeParameter.empty(); }
#ifndef NDEBUG
  /// Aborts when the step that is to move only the heads would raise a cue, end or fall asleep.
  void CheckQuiet(Node& root, float seconds) const {
    bool isAnyRunning = false;
    for (const Layer& layer : layers) {
      if (!IsTimed(layer)) continue;
      Playhead head = layer.head;
      head.Advance(seconds);
      if (head.TakeCue(layer.state->clip) || (head.IsOver() && !layer.state->next.empty())) {
        fmt::print(stderr, "{} skipped a step in which its state raises a cue or goes on\n", root.Path());
        std::abort();
      }
      isAnyRunning |= !head.IsOver();
    }
    if (!isAnyRunning) {
      fmt::print(stderr, "{} skipped a step after which it falls asleep\n", root.Path());
      std::abort();
    }
  }
#endif

  // What every step of a running animator reads comes first, together: the marks, the pose and the layers. Hundreds
  // of landing pieces and rockets in flight step in a frame, each from memory of its own.
  bool wasDeactivated = false;
  /// See `NoteQuiet`; anything that enters, stops or poses from outside a step ends it.
  bool isQuiet = false;
  /// While an animator begins, an entry of the overlay leaves its pose to the entry of layer 0 that follows.
  bool isPoseHeld = false;
  bool wasDrawnWhenQuiet = false;
  /// Whether it has fallen asleep, and when: an entry wakes it first.
  bool isAsleep = false;
  double asleepSince = 0;
  AnimatedPose pose;
  std::array<Layer, Animator::kLayerCount> layers;
  std::array<double, Animator::kLayerCount> changes{};
  /// What a pose asks of the first states wired, in one line: a piece goes from rest to its fall, its landing and back
  /// at every fall, and each entry would otherwise look for its state in the list and its wiring in the heap.
  struct WiredNote {
    const AnimatorState* state = nullptr;
    std::uint32_t tracks = 0;
    std::uint16_t place = 0;
    bool isInOrder = false;
  };
  alignas(64) std::array<WiredNote, 4> notes{};
  std::vector<Wired> wired;
  /// The parameters that have been set.
  OrderedMap<std::string, float> values;

  void FallAsleep(double now) {
    isAsleep = true;
    asleepSince = now;
  }
  /// Moves the heads on by the time it slept, and wakes it; listing it for the steps to come is the caller's.
  void Rouse(double secondsAsleep) {
    // A layer without a state has no time to tell: its head is set afresh when it enters one.
    for (Layer& layer : layers)
      if (layer.state) layer.head.Advance(secondsAsleep);
    isAsleep = false;
  }
};
static_assert(offsetof(detail::AnimatorPlayback, pose) + sizeof(AnimatedPose) <= 64,
              "the marks, the clock of its sleep and the pose share the first line");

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
  // It is listed for its steps only once the entry is made: see the end.
  const bool wasAsleep = playback->isAsleep;
  if (wasAsleep) playback->Rouse(SecondsAsleep());
  playback->isQuiet = false;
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
  ++statesEntered[layerIndex];
  if (!playback->isPoseHeld) ShowPose();
  if (!wasAsleep) return;
  // A piece at rest sleeps, and the pose of its fall holds still: its next step would find every layer still and
  // put it to sleep again, having done nothing else. So it sleeps on from here. A refill sets hundreds falling in a
  // frame.
  if (IsActiveAndEnabled() && std::ranges::all_of(playback->layers, &Layer::IsStill)) {
#ifndef NDEBUG
    if (!playback->isPoseHeld) playback->CheckShowsNothing(GetNode(), "sleeps on in a pose that holds still");
#endif
    return playback->FallAsleep(Clock());
  }
  SetTicking(Tick::Animate, true);
}

void Animator::Rebind() {
  Stop();
  playback->wired.clear();
  playback->notes = {};
  playback->pose = {};
  if (IsActiveAndEnabled()) Begin();
}

void Animator::OnEnable() {
  playback->isQuiet = false;
  Begin();
}

void Animator::OnDisable() {
  playback->isQuiet = false;
  // Disabled alone, it is frozen: its heads take the time that it slept, and it steps again once it is enabled.
  if (GetNode().IsActiveInHierarchy()) return Wake();
  // Switched off, it stops, and what it enters when it comes on again lists it for its steps if it needs them: a
  // pool's returns switch off the views of a blast's pieces by the hundred a frame.
  playback->wasDeactivated = true;
  Stop();
}

void Animator::Begin() {
  states.MakeSureOfConditions();
  overlay.MakeSureOfConditions();
  const auto entries = [&] { return statesEntered[0] + statesEntered[1]; };
  const int entered = entries();
  if (!playback->layers[0].state) FollowConditions(0, {});
  // The overlay's state would be posed again at once by the entry of layer 0's start, which lays both layers: a pooled
  // view, switched on by the thousand a frame as paint spreads, laid its joins twice. Only a state wired before is
  // held back, so that a fresh animator makes its channels in the same order as ever.
  bool isPoseHeld = false;
  if (!playback->layers[1].state) {
    playback->isPoseHeld = !playback->layers[0].state;
    const int before = entries();
    FollowConditions(1, {});
    playback->isPoseHeld = false;
    if (entries() != before && !playback->layers[0].state) {
      isPoseHeld = playback->IsWired(playback->layers[1].state.get());
      if (!isPoseHeld) ShowPose();
    }
  }
  const int held = entries();
  // The held pose is laid by the next entry, or here if there is none.
  const auto layHeld = [&] {
    if (isPoseHeld && entries() == held) ShowPose();
  };
  if (!playback->layers[0].state) {
    if (!start.empty()) {
      Play(start);
      return layHeld();
    }
    const StatePtr* idle = Find(StateId("idle"), 0);
    if (!idle) idle = Find(StateId("Idle"), 0);
    if (idle) Enter(*idle, 0, 0, 0);
  }
  layHeld();
  // Entering a state has posed every layer; the bombs' and breakers' parts, switched on by the thousand at a launch,
  // would be posed a second time to no effect.
  if (entries() == entered) return ShowPose();
#ifndef NDEBUG
  if (IsActiveAndEnabled()) playback->CheckShowsNothing(GetNode(), "was posed as it entered its state");
#endif
}

void Animator::Stop() {
  playback->isQuiet = false;
  playback->layers = {};
  for (int& entered : statesEntered) ++entered;
  ++parameterChanges;
  playback->values.clear();
  playback->pose.ReturnToRest();
}

void Animator::Animate() {
  const float seconds = (isRealTime ? Time::RealDelta() : Time::Delta()) * speed;
  if (playback->isQuiet) {
    if (playback->StaysQuiet(seconds)) {
#ifndef NDEBUG
      playback->CheckQuiet(GetNode(), seconds);
#endif
      for (Layer& layer : playback->layers)
        if (detail::AnimatorPlayback::IsTimed(layer)) layer.head.Advance(seconds);
      return;
    }
    playback->isQuiet = false;
  }
  // The step after entering a state such as "idle" or "dropping" would lay the same pose again over what it rests on,
  // which only other code could have moved since.
  if (IsActiveAndEnabled() && std::ranges::all_of(playback->layers, &Layer::IsStill)) {
#ifndef NDEBUG
    playback->CheckShowsNothing(GetNode(), "holds its pose");
#endif
    playback->FallAsleep(Clock());
    return SetTicking(Tick::Animate, false);
  }
  for (int layer = 0; layer < kLayerCount; ++layer) Advance(layer, seconds);
  ShowPose();
  if (!IsActiveAndEnabled()) return;
  if (std::ranges::any_of(playback->layers, &Layer::IsBusy)) return playback->NoteQuiet(GetNode());
  playback->FallAsleep(Clock());
  SetTicking(Tick::Animate, false);
}

void Animator::Advance(int layerIndex, float seconds) {
  Layer& layer = playback->layers[layerIndex];
  if (!layer.state) return;
  if (layer.IsFading()) layer.fade = std::min(layer.fade + seconds / layer.fadeSeconds, 1.f);
  if (!layer.state->timeParameter.empty()) return;

  layer.head.Advance(seconds);
  const int entries = statesEntered[layerIndex];
  while (const Clip::Cue* cue = layer.head.TakeCue(layer.state->clip)) {
    const StatePtr held = layer.state;
    cue->Fire(onEvent);
    if (statesEntered[layerIndex] != entries) return;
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
  // Most poses are of one state at full weight, seen, with nothing fading; a wiring with nothing to lay reaches no
  // channel, and then there is none.
  if (Layer& only = playback->layers[0]; only.state && !playback->layers[1].state && only.fade >= 1 &&
                                         only.weight == 1 && !detail::AnimatorPlayback::IsUnseen(only)) {
    if (playback->CanShowAlone(only, GetNode())) {
      playback->pose.ShowAlone(only.state->clip, detail::AnimatorPlayback::TimeOf(only), only.state->ownsItsProperties);
#ifndef NDEBUG
      // Laid again the long way, the pose must be what was just written.
      playback->CheckShowsNothing(GetNode(), "was posed in one pass");
#endif
      return;
    }
  }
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

double Animator::SecondsAsleep() const { return playback->isAsleep ? (Clock() - playback->asleepSince) * speed : 0; }

void Animator::Wake() {
  if (!playback->isAsleep) return;
  playback->Rouse(SecondsAsleep());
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
  return Until([self = Ref<const Animator>(this), layer, entries = StatesEntered(layer)] {
    return !self || self->statesEntered[layer] != entries || self->NormalizedTime(layer) >= 1;
  });
}

float Animator::GetFloat(std::string_view name) const {
  const float* value = playback->values.Find(name);
  return value ? *value : parameters.ValueOr(name);
}

void Animator::SetFloat(std::string_view name, float value) {
  if (GetFloat(name) == value) return;
  playback->isQuiet = false;
  ++parameterChanges;
  playback->values[std::string(name)] = value;
  // A state entered here has been posed, and the pose needs laying again only if something it is made of has changed
  // since. A patch's cells change their joins by the thousand at the end of a frame in which paint spreads.
  bool isPosed = false;
  for (int index = 0; index < kLayerCount; ++index) {
    Layer& layer = playback->layers[index];
    if (layer.state && layer.state->timeParameter == name) {
      layer.place = value;
      isPosed = false;
    }
    if (layer.state && layer.state->weightParameter == name) {
      layer.weight = value;
      isPosed = false;
    }
    if (FollowConditions(index, name)) isPosed = true;
  }
  if (!isPosed) ShowPose();
}

int Animator::SetFloats(std::initializer_list<std::pair<std::string_view, float>> changes) {
  // Each value as it would stand before its call: a piece asked for its shape again mostly changes nothing.
  constexpr size_t kMostChanges = 8;
  if (changes.size() > kMostChanges) {
    for (const auto& [name, value] : changes) SetFloat(name, value);
    return -1;
  }
  std::array<float, kMostChanges> before{};
  int changed = 0;
  for (size_t i = 0; const auto& [name, value] : changes) {
    before[i] = GetFloat(name);
    for (size_t earlier = 0; earlier < i; ++earlier)
      if (changes.begin()[earlier].first == name) before[i] = changes.begin()[earlier].second;
    changed += before[i] != value ? 1 : 0;
    ++i;
  }
  if (changed == 0) return 0;
  const auto oneByOne = [&] {
    for (const auto& [name, value] : changes) SetFloat(name, value);
    return changed;
  };
  // A pooled view that has been switched off enters nothing until it is on again; an unnamed change concerns every
  // state with conditions.
  if (playback->wasDeactivated && !GetNode().IsActiveInHierarchy()) return oneByOne();
  if (std::ranges::any_of(changes, [](const auto& change) { return change.first.empty(); })) return oneByOne();
  // What the calls one by one would enter, with the values as they would stand at each.
  std::array<const detail::AnimatorConditions*, kLayerCount> known{};
  std::array<std::array<float, kMostWeighed>, kLayerCount> weighed{};
  for (int layer = 0; layer < kLayerCount; ++layer) {
    known[layer] = (layer == 0 ? states : overlay).Conditions();
    if (!known[layer] || known[layer]->names.size() > kMostWeighed) return oneByOne();
    for (size_t name = 0; name < known[layer]->names.size(); ++name)
      weighed[layer][name] = GetFloat(known[layer]->names[name]);
  }
  const auto isPassedThrough = [](const StatePtr& state) {
    return state->clip.length == 0 && state->clip.cues.empty() && state->next.empty() && state->blendSeconds == 0 &&
           state->timeParameter.empty() && state->weightParameter.empty();
  };
  std::array<const StatePtr*, kLayerCount> last{};
  std::array<int, kLayerCount> entries{};
  for (size_t i = 0; const auto& [name, value] : changes) {
    if (before[i++] == value) continue;
    for (int layer = 0; layer < kLayerCount; ++layer) {
      const std::optional<std::uint16_t> named = known[layer]->NameOf(name);
      if (!named) continue;
      weighed[layer][*named] = value;
      const std::optional<std::uint16_t> index = known[layer]->Chosen(named, weighed[layer]);
      if (!index) continue;
      const StatePtr* chosen = &StatesOf(layer)[*index];
      // A state on the way that could be told from its entry, or a blend: that starts from the pose as it stands,
      // which in turn every change before it would have laid again over what code may have moved since.
      if ((*chosen)->blendSeconds > 0 || (last[layer] && !isPassedThrough(*last[layer]))) return oneByOne();
      last[layer] = chosen;
      ++entries[layer];
    }
  }
  // Entries in both layers would pose each other's states on the way: those go one by one.
  if (entries[0] > 0 && entries[1] > 0) return oneByOne();

  parameterChanges += changed;
  for (size_t i = 0; const auto& [name, value] : changes) {
    if (before[i++] == value) continue;
    playback->values[std::string(name)] = value;
    for (int index = 0; index < kLayerCount; ++index) {
      Layer& layer = playback->layers[index];
      if (entries[index] > 0 || !layer.state) continue;
      if (layer.state->timeParameter == name) layer.place = value;
      if (layer.state->weightParameter == name) layer.weight = value;
    }
  }
  playback->isQuiet = false;
  // The entry, if any, comes after every value is set, so its pose is the last one.
  bool isPosed = false;
  for (int index = 0; index < kLayerCount; ++index) {
    if (entries[index] == 0) continue;
    // The states passed through are counted as entered, so that the count tells the same as it would one by one.
    statesEntered[index] += entries[index] - 1;
    const int entered = statesEntered[0] + statesEntered[1];
    Enter(*last[index], index, 0, (*last[index])->blendSeconds);
    isPosed = statesEntered[0] + statesEntered[1] == entered + 1 && IsActiveAndEnabled();
  }
  if (!isPosed) ShowPose();
  return changed;
}

void Animator::SetTrigger(std::string_view name) {
  SetFloat(name, 1);
  ++parameterChanges;
  playback->values[std::string(name)] = 0;
}

bool Animator::FollowConditions(int layer, std::string_view parameter) {
  const StatePtr* chosen = nullptr;
  const detail::AnimatorConditions* known = (layer == 0 ? states : overlay).Conditions();
  // A layer whose states have no conditions, as a piece's layer 0, chooses none: each pooled view weighs it as it is
  // switched on.
  if (known && known->rules.empty()) return false;
  if (known && known->names.size() <= kMostWeighed) {
    // A layer whose states do not name the parameter has nothing to weigh.
    std::optional<std::uint16_t> named;
    if (!parameter.empty() && !(named = known->NameOf(parameter))) return false;
    std::array<float, kMostWeighed> weighed;
    for (size_t name = 0; name < known->names.size(); ++name) weighed[name] = GetFloat(known->names[name]);
    if (const std::optional<std::uint16_t> index = known->Chosen(named, std::span(weighed).first(known->names.size())))
      chosen = &StatesOf(layer)[*index];
  } else {
    const auto holds = [this](const auto& condition) { return GetFloat(condition.first) == condition.second; };
    for (const StatePtr& state : StatesOf(layer)) {
      const bool isConcerned = parameter.empty() ? !state->when.empty() : state->when.contains(parameter);
      if (isConcerned && std::ranges::all_of(state->when, holds)) {
        chosen = &state;
        break;
      }
    }
  }
  if (!chosen) return false;
  const int entered = statesEntered[0] + statesEntered[1];
  Enter(*chosen, layer, 0, parameter.empty() ? 0 : (*chosen)->blendSeconds);
  // What the entry's switches set going may have entered another state or been stopped: then it poses afresh.
  return statesEntered[0] + statesEntered[1] == entered + 1 && IsActiveAndEnabled();
}

Subscription Animator::On(std::string eventName, Lifetime owner, Action callback) {
  return onEvent.Subscribe(std::move(owner),
                           [eventName = std::move(eventName), callback = std::move(callback)](const std::string& name) {
                             if (name == eventName) callback();
                           });
}

}  // namespace Platform
