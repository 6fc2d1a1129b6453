/*
 * Lists the enabled cameras and converts points between world, screen and viewport. `OnEnable` and
 * `OnDisable` keep the list that `All` and `Main` read. The conversions rest on `WorldToScreen`,
 * worked out anew at each call.
 */
#include "Platform/scene/Camera.h"

#include "Platform/core/ProcessState.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {
namespace {

ProcessState<std::vector<Camera*>> enabledCameras;

}  // namespace

REGISTER_COMPONENT(Camera);

std::vector<Camera*> Camera::All() {
  std::vector<Camera*> cameras = *enabledCameras;
  std::ranges::stable_sort(cameras, {}, &Camera::depth);
  return cameras;
}

Camera* Camera::Main() {
  const auto found = std::ranges::find_if(*enabledCameras, &Camera::isMain);
  return found == enabledCameras->end() ? nullptr : *found;
}

float Camera::Zoom() const {
  // On a screen 1280 pixels high, a size of 640 gives 1 and one of 320 gives 2.
  return orthographicSize > 0 ? static_cast<float>(Screen::Size().y) / (2 * orthographicSize) : 1;
}

Affine Camera::WorldToScreen() const {
  const Affine centred{.origin = -Vec2(GetNode().Position())};
  // The right-hand factor applies first: the node's position becomes the origin, then the world
  // turns against the camera's rotation, is scaled, and is moved to mid-screen.
  return Affine::From(Vec2(Screen::Size()) / 2.f, -GetNode().Rotation(), Vec2(Zoom())) * centred;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& point) const { return {WorldToScreen().Point(point), point.z}; }

Vec3 Camera::ScreenToWorldPoint(const Vec3& point) const { return {WorldToScreen().InversePoint(point), point.z}; }

Vec3 Camera::WorldToViewportPoint(const Vec3& point) const {
  return WorldToScreenPoint(point) / Vec3(Screen::Size(), 1);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& point) const {
  return ScreenToWorldPoint(point * Vec3(Screen::Size(), 1));
}

void Camera::OnEnable() { enabledCameras->push_back(this); }

void Camera::OnDisable() { std::erase(*enabledCameras, this); }

}  // namespace Platform
