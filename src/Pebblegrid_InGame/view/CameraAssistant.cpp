/*
 * Sizes the main camera so that the width seen on a standard screen still fits on a narrower one,
 * and gives the sub cameras the same size. The fit runs at the start and again on each screen
 * change.
 */
#include "Pebblegrid_InGame/view/CameraAssistant.h"

#include "Pebblegrid_InGame/board/Global.h"
#include "Platform/animation/Animator.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(CameraAssistant);

Camera* CameraAssistant::MainCam() const { return mainCam; }

Camera* CameraAssistant::UICam() const { return uiCam; }

Animator* CameraAssistant::MainCamAnimator() const { return mainCam->GetNode().Get<Animator>(); }

void CameraAssistant::Start() {
  SetCameraScale(Global::SlotOffset);
  Screen::OnChanged().Subscribe(this, [this] { SetCameraScale(Global::SlotOffset); });
}

void CameraAssistant::SetCameraScale(int slotOffset) {
  // Taken at the first fit alone, so that later fits scale the original size and do not build on
  // one another.
  if (originCameraSize <= 0) originCameraSize = mainCam->orthographicSize;
  const Vec2 screen = Screen::Size();
  // Above 1 on a screen that is narrower than the standard one.
  const float narrowness = (standardScreenSize.x / standardScreenSize.y) / (screen.x / screen.y);
  const int cellFactor = Global::SlotOffset / slotOffset;
  // With the default standard of 720 by 1280, a 1080 by 2400 screen gives 0.5625 / 0.45 = 1.25, a
  // view a quarter larger; a wider screen keeps 1.
  mainCam->orthographicSize = originCameraSize * std::max(narrowness, 1.f) * static_cast<float>(cellFactor);
  for (const Ref<Camera>& camera : subCams) camera->orthographicSize = mainCam->orthographicSize;
}

bool CameraAssistant::IsPointVisible(Vec3 point) const {
  const Vec3 view = mainCam->WorldToViewportPoint(point);
  return view.x >= gameViewRectX.x && view.x <= gameViewRectX.y && view.y >= gameViewRectY.x &&
         view.y <= gameViewRectY.y;
}

}  // namespace Pebblegrid
