#pragma once

#include "Platform/core/Task.h"
#include "Platform/scene/Component.h"
#include "Platform/services/SimulatedDialog.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {

class Label;
class Slider;

/// What the ad stand-in shows in place of a video: a full-screen ad that says it is simulated and plays for a while.
/// Played to the end it has `Succeeded`; its "Skip" button ends it `Cancelled` and its "Fail" button `Failed`.
class SimulatedAd : public Component {
public:
  /// Opens over every screen, the loading overlay included, and survives scene changes.
  static Task<ServiceOutcome> Show(float watchSeconds);

  Kit::Widget Compose();

private:
  void Update() override;
  void OnClickSkip() { Answer(ServiceOutcome::Cancelled); }
  void OnClickFail() { Answer(ServiceOutcome::Failed); }
  void Answer(ServiceOutcome outcome);

  TaskSource<ServiceOutcome> answer;
  float watchSeconds = 0;
  float playedSeconds = 0;
  bool isAnswered = false;
  Ref<Slider> barProgress;
  Ref<Label> txtSecondsLeft;
};

}  // namespace Platform
