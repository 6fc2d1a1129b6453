#pragma once

#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Animator;
}

/// Plays the transitions of a scene switch: for each kind an animator whose state "LoadingStart" covers the screen and
/// whose state "LoadingEnd" uncovers it, in real time. Each kind's node is shown only while its transition plays.
class SceneLoading : public Component {
public:
  static constexpr std::string_view kStartState = "LoadingStart";
  static constexpr std::string_view kEndState = "LoadingEnd";

  Kit::Widget Compose();

  /// Each finishes once its half has played to the end; at once for `None` or a kind without an animator.
  Routine LoadingStart(LoadingType type);
  Routine LoadingEnd(LoadingType type);

  OrderedMap<LoadingType, Ref<Animator>> loadingAnimation;

private:
  void Awake() override;
  /// The card of a loading with a tip shows a different tip each time.
  void PickTip();
  Routine PlayToEnd(Ref<Animator> animator, std::string_view state);

  Ref<Node> fade;
  Ref<Node> dissolve;
  Ref<Node> toolTip;
  Ref<LocalizedLabel> tip;
};
