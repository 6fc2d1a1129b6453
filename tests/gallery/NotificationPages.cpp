/*
 * Requests permission from the simulated push service over the sample screen and shoots what shows
 * ten frames after the request.
 */
#include "Platform/core/Task.h"
#include "Platform/services/PushNotifications.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"
#include "support/sample/SampleScreen.h"

GALLERY_PAGE(SimulatedPushPermission) {
  ShowSampleScreen();
  StepFrames(30);
  [[maybe_unused]] const Task<PushAuthorization> answer = PushNotifications::Simulate().RequestPermission();
  StepFrames(10);
  gallery.Shoot("simulated_push_permission");
}
