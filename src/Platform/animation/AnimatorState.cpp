#include "Platform/animation/AnimatorState.h"

#include <map>

#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/scene/TemplateFile.h"

namespace Platform {
namespace {

using detail::AnimatorState;

constexpr int kMaxKeyDepth = 8;

ProcessState<std::map<std::string, AnimatorStates, std::less<>>> sharedSets;

std::shared_ptr<const AnimatorState> ReadState(std::string_view name, const JsonReader& written) {
  const JsonReader json = written.IsText() ? TemplateFile::Open(written.Text()) : written;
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
  if (const auto when = json.Find("when"))
    for (const auto& [parameter, value] : when->Members())
      state.when[parameter] = value.IsBool() ? static_cast<float>(value.Bool()) : Read<float>(value);
  return std::make_shared<const AnimatorState>(std::move(state));
}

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
  Merge(TemplateFile::Open(key), states, depth);
  return sharedSets->emplace(key, std::move(states)).first->second;
}

}  // namespace

AnimatorStates AnimatorStates::Load(std::string_view key) { return SharedSet(key, 0); }

void ReadJson(const JsonReader& json, AnimatorStates& states) {
  states.list.clear();
  Merge(json, states, 0);
}

}  // namespace Platform
