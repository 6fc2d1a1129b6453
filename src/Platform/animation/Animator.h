#pragma once

#include "Platform/core/Event.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Node.h"

namespace Platform {

class JsonReader;

/// A state's name as a number, for code that plays or compares states every frame. The default is no state.
class StateId {
public:
  constexpr StateId() = default;
  constexpr explicit StateId(std::string_view name) : hash(0xcbf29ce484222325) {
    for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 0x100000001b3;
  }
  bool operator==(const StateId&) const = default;

private:
  std::uint64_t hash = 0;
};

namespace detail {
struct AnimatorState;
struct AnimatorPlayback;
struct AnimatorConditions;
}  // namespace detail

/// The named states of one layer of an animator, in the form that docs/animation.md tells. Copies share the clips.
struct AnimatorStates {
  /// "ui/clips#popup" is that entry of `content/templates/ui/clips.json`. Throws a `FormatError`.
  static AnimatorStates Load(std::string_view key);
  /// The conditions of the states as numbers, if they have been made for `list` as it stands.
  const detail::AnimatorConditions* Conditions() const;
  /// Makes them again if `list` has changed since they were made.
  void MakeSureOfConditions();

  std::vector<std::shared_ptr<const detail::AnimatorState>> list;
  /// Made when the states are read, and shared by copies.
  std::shared_ptr<const detail::AnimatorConditions> conditions;
};
/// States by name, the key of a shared set, or a list of both in which later states replace earlier ones.
void ReadJson(const JsonReader& json, AnimatorStates& states);

/// Plays named states, each a clip that moves, scales, tints and switches its node and those below it.
///
/// Playing takes effect inside the call. What a state animated returns to rest when another takes over, and when the
/// node is deactivated, which also resets the parameters. Disabling only the component freezes it. A state played
/// while it is frozen, or before its first activation, begins when it comes on; once the node has been deactivated,
/// playing does nothing until it is active again. Layer 1 is applied on top of layer 0. An animator costs nothing while
/// no clip is running.
class Animator : public Component {
public:
  static constexpr int kLayerCount = 2;

  Animator();
  Animator(const Animator& original);
  ~Animator() override;

  bool HasState(StateId state, int layer = 0) const;
  bool HasState(std::string_view state, int layer = 0) const { return HasState(StateId(state), layer); }

  /// Starts the state afresh, even if it is the current one. An unknown name is reported as missing content.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  /// An unknown id does nothing.
  void Play(StateId state, int layer = 0, float normalizedTime = 0);
  /// Like `Play`, but blends from the present pose over `seconds`.
  void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0);
  /// Starts over as if just activated, and looks the animated nodes up again.
  void Rebind();

  StateId CurrentState(int layer = 0) const;
  /// Counts the states that the layer has entered. It moves on whenever `CurrentState` could answer otherwise: at every
  /// `Play` and `CrossFade`, a state chosen by the parameters or following on by itself, the start state when the
  /// node comes on, its stop when the node goes off, and `Rebind`. An animator that shows the same count as before
  /// shows the same state, without a look into what it is doing.
  int StatesEntered(int layer = 0) const { return statesEntered.at(layer); }
  bool IsInState(std::string_view state, int layer = 0) const { return CurrentState(layer) == StateId(state); }
  /// How many lengths of the current state have passed. It keeps growing past 1, whether or not the state loops; an
  /// empty state, or none, counts as played through.
  float NormalizedTime(int layer = 0) const;
  /// The seconds that the current state lasts at normal speed.
  float CurrentLength(int layer = 0) const;
  /// The same for any state; 0 for an unknown one.
  float Length(std::string_view state, int layer = 0) const;
  /// Whether the current state has a clip that loops or has not reached its end.
  bool IsPlaying(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  /// Lasts until the current state has played through once or given way to another.
  Wait Finished(int layer = 0) const;

  /// A change of a parameter enters the first state that names it under "when" and whose conditions all hold.
  void SetFloat(std::string_view name, float value);
  void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.f : 0.f); }
  /// Sets the parameters in turn, ending in the states, the pose and the counts of `StatesEntered` and
  /// `ParameterChanges` that as many calls of `SetFloat` end in. A state that a layer would only pass through on the
  /// way, one of no length with no cues, no `next`, no blend and no parameters of its own, is counted but not entered
  /// or posed; the switches that its pose would turn on and off again are left as they are. Returns how many of the
  /// calls would change their value, with the values as they stand before this one (-1 for more than eight changes).
  int SetFloats(std::initializer_list<std::pair<std::string_view, float>> changes);
  /// Sets a flag for just long enough to enter a state.
  void SetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
  /// Counts the changes of parameters: it moves on at every value that `SetFloat`, `SetFloats` or `SetTrigger` changes,
  /// and when the node goes off, which resets them. An animator that shows the same count as before answers `GetFloat`
  /// as it did, for any name whose value in `parameters` is left as it is.
  int ParameterChanges() const { return parameterChanges; }
  /// Keeps a summary that the caller makes of the parameters it has just set, such as flags as bits, with their count
  /// of changes. `IsNoted` tells whether they still stand so: the same summary, and no change since. Callers that share
  /// an animator must mean the same by a summary.
  void NoteParameters(int summary) { noted = {parameterChanges, summary, true}; }
  bool IsNoted(int summary) const {
    return noted.isKept && noted.summary == summary && noted.changes == parameterChanges;
  }

  float Speed() const { return speed; }
  void SetSpeed(float value);

  /// Calls back whenever a clip passes an event of that name.
  Subscription On(std::string eventName, Lifetime owner, Action callback);
  /// Every event of the clips, by name.
  Event<const std::string&> onEvent;

  /// Layers 0 and 1. After changing them on a live animator, call `Rebind`.
  AnimatorStates states;
  AnimatorStates overlay;
  /// The state that layer 0 begins in; when empty, "idle" or "Idle" if there is one.
  std::string start;
  /// The values that parameters begin with, where that is not 0.
  OrderedMap<std::string, float> parameters;
  bool isRealTime = false;

  DESCRIBE(Animator, states, overlay, start, parameters, isRealTime, speed)

private:
  using StatePtr = std::shared_ptr<const detail::AnimatorState>;
  /// The most parameters that a layer's conditions weigh by number; a layer that names more weighs them by name.
  static constexpr size_t kMostWeighed = 16;

  void OnEnable() override;
  void OnDisable() override;
  void Animate() override;

  const std::vector<StatePtr>& StatesOf(int layer) const { return (layer == 0 ? states : overlay).list; }
  const StatePtr* Find(StateId state, int layer) const;
  void Enter(const StatePtr& state, int layer, float normalizedTime, float fadeSeconds);
  /// Enters the first state whose conditions hold and, unless that is empty, name the parameter. Returns whether it
  /// entered one and laid its pose, with nothing entered from inside.
  bool FollowConditions(int layer, std::string_view parameter);
  void Begin();
  void Stop();
  void Advance(int layer, float seconds);
  void ShowPose();
  /// The clip time that has gone by since it fell asleep.
  double SecondsAsleep() const;
  void Wake();
  double Clock() const;

  float speed = 1;
  std::array<int, kLayerCount> statesEntered{};
  int parameterChanges = 0;
  /// See `NoteParameters`.
  struct Noted {
    int changes = 0;
    int summary = 0;
    bool isKept = false;
  } noted;
  std::unique_ptr<detail::AnimatorPlayback> playback;
};

}  // namespace Platform
