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

}  // namespace Platform::detail
