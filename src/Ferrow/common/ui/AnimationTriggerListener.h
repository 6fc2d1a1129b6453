#pragma once

#include "Platform/Prelude.h"

/// Hands the events of the animations on its node to whoever listens, by name.
class AnimationTriggerListener : public Component {
public:
  void FireEvent(const std::string& eventName) { eventListener.Raise(eventName); }

  Event<const std::string&> eventListener;

private:
  void Awake() override;
};
