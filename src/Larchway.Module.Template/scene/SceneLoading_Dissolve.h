#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/render/Texture.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Image;
}

/// The dissolve transition: its clip grabs a picture of the old screen as the switch begins, and the new scene shows
/// through as that picture fades. The clip calls both steps by its events "SetImageByScreenShot" and "EndLoading".
class SceneLoading_Dissolve : public Component {
public:
  void SetImageByScreenShot();
  void EndLoading();

  Texture loadingTexture;
  /// Shows the picture; the first image at or below this node unless set.
  Ref<Image> image;

private:
  void Awake() override;
  void OnDisable() override;
  Routine GrabScreen();
};
