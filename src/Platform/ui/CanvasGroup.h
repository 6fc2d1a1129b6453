#pragma once

#include "Platform/scene/Component.h"

namespace Platform {

/// Fades, locks or makes untouchable everything at and below its node. Groups within groups multiply.
class CanvasGroup : public Component {
public:
  /// What the enabled groups at and above a node come to.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// The effect on a child of the node that this is for.
    Effect Entering(const Node& child) const;
  };
  static Effect EffectOn(const Node& node);

  float alpha = 1;
  /// When false, controls below do not react, though they still stop the pointer.
  bool interactable = true;
  /// When false, the pointer passes through.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  DESCRIBE(CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups)
};

}  // namespace Platform
