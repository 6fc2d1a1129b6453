#pragma once

#include "Platform/animation/Animator.h"
#include "Platform/animation/Clip.h"

namespace Platform::detail {

/// A clip with the rules for entering and leaving it.
struct AnimatorState {
  StateId id;
  Clip clip;
  bool loops = false;
  /// The state that follows, if any.
  std::string next;
  /// The values of parameters that lead here.
  OrderedMap<std::string, float> when;
  float blendSeconds = 0;
  std::string timeParameter;
  std::string weightParameter;
  /// Its places, turns, scales, alphas and colours are only for the picture: nothing else reads them.
  bool isForLooks = false;
  /// Nothing else writes what its tracks animate while it plays, so a pose may pass over a track that holds still.
  bool ownsItsProperties = false;
};

/// The conditions of a layer's states as numbers, so that a change of a parameter is weighed without looking names up
/// state by state. A patch's cells change their joins by the thousand in a frame.
struct AnimatorConditions {
  struct Condition {
    std::uint16_t name = 0;
    float value = 0;
  };
  /// A state with conditions, and where its conditions lie.
  struct Rule {
    std::uint16_t state = 0;
    std::uint16_t first = 0;
    std::uint16_t end = 0;
  };
  /// Made for these states; null when there are too many to number.
  static std::shared_ptr<const AnimatorConditions> Of(const std::vector<std::shared_ptr<const AnimatorState>>& states);
  /// Whether it was made for this list of states, which code may have changed since.
  bool IsOf(const std::vector<std::shared_ptr<const AnimatorState>>& list) const;
  /// The number of a parameter that some state names under "when", if any does.
  std::optional<std::uint16_t> NameOf(std::string_view parameter) const;
  /// The first state that names the parameter, or any when it is none, and whose conditions hold with `values`, given
  /// by the numbers of `names`.
  std::optional<std::uint16_t> Chosen(std::optional<std::uint16_t> parameter, std::span<const float> values) const;

  /// Held, so that a list that has changed is never taken for this one.
  std::vector<std::shared_ptr<const AnimatorState>> states;
  /// Every parameter that some state names under "when", once each.
  std::vector<std::string> names;
  std::vector<Rule> rules;
  std::vector<Condition> conditions;
};

}  // namespace Platform::detail
