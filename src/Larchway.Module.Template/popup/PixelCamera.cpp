/*
 * Mirrors the screen size into a camera: `Create` builds the node, and `OnEnable` subscribes
 * `Follow` to screen changes and runs it once at once.
 */
#include "Larchway.Module.Template/popup/PixelCamera.h"

#include "Platform/device/Screen.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(PixelCamera);

Camera& PixelCamera::Create(std::string name, Node& parent, int depth) {
  Node& node = Node::CreateInactive(std::move(name), &parent);
  Camera& camera = node.Add<Camera>();
  camera.depth = depth;
  camera.cullingMask = 0;
  node.Add<PixelCamera>();
  // Activated last, so that `OnEnable` already finds the camera beside it.
  node.SetActive(true);
  return camera;
}

void PixelCamera::OnEnable() {
  Screen::OnChanged().Subscribe(this, &PixelCamera::Follow);
  Follow();
}

void PixelCamera::OnDisable() { Screen::OnChanged().Unsubscribe(this); }

void PixelCamera::Follow() {
  const Vec2 size(Screen::Size());
  // A 1080 by 1920 screen gives position (540, 960) and a half height of 960.
  GetNode().SetPosition(Vec3(size / 2.0f, 0));
  if (Camera* camera = GetNode().Get<Camera>()) camera->orthographicSize = size.y / 2;
}
