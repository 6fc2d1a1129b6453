#include "Ferrow/common/ui/ScreenShot.h"

#include "Platform/render/Rendering.h"
#include "Platform/scene/Camera.h"
#include "Platform/ui/RectTransform.h"

void ScreenShot::SetImage() {
  // PENDING(lobby): the lobby canvas's world camera (UIManagerLobby::cvsLobby) with its background-only culling mask,
  // then CreateGameBackgroundTexture and the background-and-UI mask again; until then the last capture stays.
}

std::shared_ptr<const Texture> ScreenShot::CreateGameBackgroundTexture() {
  if (!camera || !canvas) return saveTexture;
  const Vec2i size(static_cast<int>(canvas->Width()), static_cast<int>(canvas->Height()));
  if (size.x <= 0 || size.y <= 0) return saveTexture;

  // The renderer draws every enabled camera, so the others rest while this one draws.
  std::vector<Camera*> resting;
  for (Camera* other : Camera::All())
    if (other != camera.Get()) {
      other->SetEnabled(false);
      resting.push_back(other);
    }
  Texture picture = Rendering::Screenshot().Resized(size);
  for (Camera* other : resting) other->SetEnabled(true);

  for (Pixel& pixel : picture.Pixels()) pixel.a = 255;
  saveTexture = std::make_shared<const Texture>(std::move(picture));
  return saveTexture;
}
