#pragma once

#include "Platform/scene/Node.h"

namespace Platform {

/// An orthographic view of the world, centred on its node and filling the screen.
///
/// Screen points are pixels from the lower left corner; viewport points run from 0 to 1 across the screen.
class Camera : public Component {
public:
  /// The enabled cameras in the order they draw: by depth, then as they were enabled.
  static std::vector<Camera*> All();
  /// The first enabled camera that is marked as the main one, or null.
  static Camera* Main();

  /// Pixels per world unit.
  float Zoom() const;
  Affine WorldToScreen() const;
  /// Conversions keep z as it is.
  Vec3 WorldToScreenPoint(const Vec3& point) const;
  Vec3 ScreenToWorldPoint(const Vec3& point) const;
  Vec3 WorldToViewportPoint(const Vec3& point) const;
  Vec3 ViewportToWorldPoint(const Vec3& point) const;
  bool Sees(int layer) const { return (cullingMask >> layer & 1) != 0; }

  /// Half the height of the view, in world units.
  float orthographicSize = 640;
  /// A camera of greater depth draws over the others.
  int depth = 0;
  /// One bit for each node layer that it draws.
  std::uint32_t cullingMask = ~0u;
  /// What it clears the screen to before it draws, if anything.
  std::optional<Color> background;
  bool isMain = false;

  DESCRIBE(Camera, orthographicSize, depth, cullingMask, background, isMain)

private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Platform
