#pragma once

#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Animator;
class Camera;
}  // namespace Platform

namespace Pebblegrid {

/// Holds the cameras of a board scene and keeps the whole board in view on a screen of any shape.
class CameraAssistant : public Component {
public:
  Camera* MainCam() const;
  Camera* UICam() const;
  /// The animator that shakes the main camera, if it has one.
  Animator* MainCamAnimator() const;

  /// Fits the cameras to the screen for cells that are `slotOffset` units across.
  void SetCameraScale(int slotOffset);
  /// Whether a point of the world is inside the play area.
  bool IsPointVisible(Vec3 point) const;

  Ref<Camera> mainCam;
  /// These take the main camera's size.
  std::vector<Ref<Camera>> subCams;
  Ref<Camera> uiCam;
  Vec2 standardScreenSize{720, 1280};
  /// The play area's least and greatest viewport coordinate on each axis.
  Vec2 gameViewRectX{0, 1};
  Vec2 gameViewRectY{0, 1};

  DESCRIBE(CameraAssistant, mainCam, subCams, uiCam, standardScreenSize, gameViewRectX, gameViewRectY)

private:
  void Start() override;

  /// The main camera's size before the first fit.
  float originCameraSize = 0;
};

}  // namespace Pebblegrid
