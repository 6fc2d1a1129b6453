/*
 * Reads the states of an animator layer from JSON and numbers their conditions. Merge walks the
 * JSON: text names a shared set, an array is merged in order, and an object holds states by name,
 * which ReadState builds and Put adds. SharedSet keeps each finished set by its key, so asking
 * again parses nothing. Once a list is complete, AnimatorConditions::Of flattens its "when"
 * entries into rules in the order of the list, and Chosen picks the first rule that fits.
 */
#include "Platform/animation/AnimatorState.h"

#include <map>

#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/scene/TemplateFile.h"

namespace Platform {
namespace {

using detail::AnimatorState;

// Each step through a key adds one to the depth, so sets that name each other fail at depth 9
// instead of recursing without end.
constexpr int kMaxKeyDepth = 8;

ProcessState<std::map<std::string, AnimatorStates, std::less<>>> sharedSets;

std::shared_ptr<const AnimatorState> ReadState(std::string_view name, const JsonReader& written) {
  const JsonReader json = written.IsText() ? TemplateFile::Open(written.Text()) : written;
  // Clip::From refuses keys it is not told of, so a new key of a state belongs in this list as
  // well as in the reads below.
  AnimatorState state{.id = StateId(name),
                      .clip = Clip::From(json, {"loop", "next", "when", "blend", "time", "weight", "looks", "owns"})};
  const auto read = [&](std::string_view key, auto& field) {
    if (const auto value = json.Find(key)) Read(*value, field);
  };
  read("loop", state.loops);
  read("next", state.next);
  read("blend", state.blendSeconds);
  read("time", state.timeParameter);
  read("weight", state.weightParameter);
  read("looks", state.isForLooks);
  read("owns", state.ownsItsProperties);
  // Flags become 1 or 0, as SetBool stores them, so that Chosen can compare every condition as a
  // number.
  if (const auto when = json.Find("when"))
    for (const auto& [parameter, value] : when->Members())
      state.when[parameter] = value.IsBool() ? static_cast<float>(value.Bool()) : Read<float>(value);
  return std::make_shared<const AnimatorState>(std::move(state));
}

// A replaced state moves to the end: putting a new A into A, B gives B, A. Conditions are weighed
// in this order, so B then comes before A.
void Put(AnimatorStates& states, std::shared_ptr<const AnimatorState> state) {
  std::erase_if(states.list, [&](const auto& other) { return other->id == state->id; });
  states.list.push_back(std::move(state));
}

const AnimatorStates& SharedSet(std::string_view key, int depth);

void Merge(const JsonReader& json, AnimatorStates& states, int depth) {
  if (depth > kMaxKeyDepth) json.Fail("its keys form a circle");
  if (json.IsText()) {
    for (const auto& state : SharedSet(json.Text(), depth + 1).list) Put(states, state);
  } else if (json.IsArray()) {
    for (const JsonReader& set : json.Elements()) Merge(set, states, depth);
  } else {
    for (const auto& [name, state] : json.Members())
      if (name != "note") Put(states, ReadState(name, state));
  }
}

const AnimatorStates& SharedSet(std::string_view key, int depth) {
  if (const auto found = sharedSets->find(key); found != sharedSets->end()) return found->second;
  AnimatorStates states;
  // The set is stored only after its merge, so a circle is not answered from the map and runs into
  // the depth limit.
  Merge(TemplateFile::Open(key), states, depth);
  states.conditions = detail::AnimatorConditions::Of(states.list);
  return sharedSets->emplace(key, std::move(states)).first->second;
}

}  // namespace

AnimatorStates AnimatorStates::Load(std::string_view key) { return SharedSet(key, 0); }

const detail::AnimatorConditions* AnimatorStates::Conditions() const {
  // An animator makes sure of them as it begins, and code that changes the list of a live one rebinds it: a change of
  // a parameter looks at the count alone.
  if (!conditions || conditions->states.size() != list.size()) return nullptr;
#ifndef NDEBUG
  if (!conditions->IsOf(list)) {
    fmt::print(stderr, "the states of an animator were changed while it was live, and it was not rebound\n");
    std::abort();
  }
#endif
  return conditions.get();
}

void AnimatorStates::MakeSureOfConditions() {
  if (list.empty() || (conditions && conditions->IsOf(list))) return;
  conditions = detail::AnimatorConditions::Of(list);
}

void ReadJson(const JsonReader& json, AnimatorStates& states) {
  states.list.clear();
  Merge(json, states, 0);
  states.conditions = detail::AnimatorConditions::Of(states.list);
}

namespace detail {

// Take idle without conditions, run when speed is 1 and jump when air is 1: the names become
// speed, air, and the rules are state 1 with conditions 0 to 1 and state 2 with 1 to 2, each end
// exclusive.
std::shared_ptr<const AnimatorConditions> AnimatorConditions::Of(
    const std::vector<std::shared_ptr<const AnimatorState>>& states) {
  constexpr size_t kMost = std::numeric_limits<std::uint16_t>::max();
  auto made = std::make_shared<AnimatorConditions>();
  made->states = states;
  for (size_t index = 0; index < states.size(); ++index) {
    const AnimatorState& state = *states[index];
    if (state.when.empty()) continue;
    Rule rule{.state = static_cast<std::uint16_t>(index), .first = static_cast<std::uint16_t>(made->conditions.size())};
    for (const auto& [parameter, value] : state.when) {
      auto name = std::ranges::find(made->names, parameter) - made->names.begin();
      if (name == std::ssize(made->names)) made->names.push_back(parameter);
      made->conditions.push_back({static_cast<std::uint16_t>(name), value});
    }
    // A cast above may have wrapped by now, but then a count has reached the limit and the whole
    // result is dropped.
    if (index >= kMost || made->conditions.size() >= kMost || made->names.size() >= kMost) return nullptr;
    rule.end = static_cast<std::uint16_t>(made->conditions.size());
    made->rules.push_back(rule);
  }
  return made;
}

bool AnimatorConditions::IsOf(const std::vector<std::shared_ptr<const AnimatorState>>& list) const {
  return list.size() == states.size() && std::ranges::equal(list, states);
}

std::optional<std::uint16_t> AnimatorConditions::NameOf(std::string_view parameter) const {
  for (size_t name = 0; name < names.size(); ++name)
    if (names[name] == parameter) return static_cast<std::uint16_t>(name);
  return std::nullopt;
}

// `values` needs an entry for each number in `names`, since the index is not checked. Values must
// match exactly, and a state without conditions has no rule, so it is never chosen.
std::optional<std::uint16_t> AnimatorConditions::Chosen(std::optional<std::uint16_t> parameter,
                                                        std::span<const float> values) const {
  for (const Rule& rule : rules) {
    const std::span<const Condition> own(conditions.data() + rule.first, conditions.data() + rule.end);
    if (parameter &&
        std::ranges::none_of(own, [&](const Condition& condition) { return condition.name == *parameter; }))
      continue;
    if (std::ranges::all_of(own, [&](const Condition& condition) { return values[condition.name] == condition.value; }))
      return rule.state;
  }
  return std::nullopt;
}

}  // namespace detail

}  // namespace Platform
