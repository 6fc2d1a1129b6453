#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Component.h"

/// Hands the events of the animations on its node to whoever listens, by name.
class AnimationTriggerListener : public Component {
public:
  void FireEvent(const std::string& eventName) { eventListener.Raise(eventName); }

  Event<const std::string&> eventListener;

private:
  void Awake() override;
};
