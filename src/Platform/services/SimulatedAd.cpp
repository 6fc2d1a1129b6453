#include "Platform/services/SimulatedAd.h"

#include <cmath>

#include "Platform/core/Localization.h"
#include "Platform/core/Time.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Slider.h"
#include "Platform/ui/kit/Compose.h"

namespace Platform {

Task<ServiceOutcome> SimulatedAd::Show(float watchSeconds) {
  Node& canvas = MakeSimulatedServiceCanvas("SimulatedAdService");
  SimulatedAd& ad = *Kit::TemplateOf<SimulatedAd>("SimulatedAd").Instantiate(&canvas).Get<SimulatedAd>();
  ad.watchSeconds = std::max(watchSeconds, 0.f);
  ad.Update();
  return ad.answer.GetTask();
}

void SimulatedAd::Update() {
  if (isAnswered) return;
  // A video plays in real time, whatever the game's time scale.
  const float left = std::max(watchSeconds - playedSeconds, 0.f);
  if (barProgress) barProgress->SetNormalizedValue(watchSeconds > 0 ? playedSeconds / watchSeconds : 1);
  if (txtSecondsLeft)
    txtSecondsLeft->SetText(Localization::Format("Simulated_Ad_SecondsLeft", static_cast<int>(std::ceil(left))));
  if (left <= 0) {
    Answer(ServiceOutcome::Succeeded);
    return;
  }
  playedSeconds += Time::RealDelta();
}

void SimulatedAd::Answer(ServiceOutcome outcome) {
  if (isAnswered) return;
  isAnswered = true;
  // The answer may start the next step at once, so the ad is gone first.
  GetNode().Parent()->Destroy();
  answer.Complete(outcome);
}

}  // namespace Platform
