#include "Ferrow/common/ui/ScreenShot.h"

#include "Ferrow/lobby/UIManagerLobby.h"
#include "Platform/render/Rendering.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/RectTransform.h"

namespace {

const Canvas* OutermostCanvas(const Node& node) {
  const Canvas* outermost = nullptr;
  for (const Node* at = &node; at; at = at->Parent())
    if (const Canvas* canvas = at->Get<Canvas>()) outermost = canvas;
  return outermost;
}

}  // namespace

void ScreenShot::SetImage() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby || !lobby->cvsLobby) return;
  canvas = lobby->cvsLobby;
  const Canvas* root = OutermostCanvas(canvas->GetNode());
  camera = root ? root->camera.Get() : nullptr;
  // Only the lobby's backdrop goes into the picture: its interface and whatever popup is open stay out of it.
  lobby->SetCameraMask(UIManagerLobby::cameraMask_onlyBackground);
  CreateGameBackgroundTexture();
  lobby->SetCameraMask(UIManagerLobby::cameraMask_BackgroundAndUI);
}

std::shared_ptr<const Texture> ScreenShot::CreateGameBackgroundTexture() {
  // A canvas of the screen's own needs no camera: then every camera rests.
  if (!canvas) return saveTexture;
  const Vec2i size(static_cast<int>(canvas->Width()), static_cast<int>(canvas->Height()));
  if (size.x <= 0 || size.y <= 0) return saveTexture;

  // The renderer draws every enabled camera and every canvas, so the others rest while this one draws: the other
  // cameras, and the canvases that are not the captured one's (popups, flights).
  std::vector<Camera*> resting;
  for (Camera* other : Camera::All())
    if (other != camera.Get()) {
      other->SetEnabled(false);
      resting.push_back(other);
    }
  const Canvas* own = OutermostCanvas(canvas->GetNode());
  std::vector<Canvas*> hidden;
  for (Canvas* other : Canvas::InDrawOrder())
    if (own && other != own && other->IsEnabled() && OutermostCanvas(other->GetNode()) == other && !other->camera) {
      other->SetEnabled(false);
      hidden.push_back(other);
    }
  Texture picture = Rendering::Screenshot().Resized(size);
  for (Camera* other : resting) other->SetEnabled(true);
  for (Canvas* other : hidden) other->SetEnabled(true);

  for (Pixel& pixel : picture.Pixels()) pixel.a = 255;
  saveTexture = std::make_shared<const Texture>(std::move(picture));
  return saveTexture;
}
