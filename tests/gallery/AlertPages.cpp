/*
 * Photographs a toast and the simulated store review while each is on screen. Both pages start the
 * call, hold its task in a local without reading a result, and step a fixed few frames, so the
 * pictures depend on those frame counts.
 */
#include "Ferrow/common/alert/SimpleAlert.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/services/StoreReview.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"
#include "support/sample/SampleScreen.h"

using namespace Kit;

GALLERY_PAGE(Toast) {
  ShowSampleScreen();
  StepFrames(30);
  Node& canvas = MakeCanvas("Toasts");
  [[maybe_unused]] const Task<> shown =
      SimpleAlert::Instance().ShowAlert(canvas, Localization::Get("Message_NoInternet_Default"));
  StepFrames(20);
  gallery.Shoot("toast_rising");
}

GALLERY_PAGE(SimulatedReview) {
  ShowSampleScreen();
  StepFrames(30);
  [[maybe_unused]] const Task<std::optional<std::string>> answer =
      StoreReview::Simulate().LaunchReviewFlow(ReviewInfo{});
  StepFrames(10);
  gallery.Shoot("simulated_review");
}
