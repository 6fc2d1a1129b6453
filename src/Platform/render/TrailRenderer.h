#pragma once

#include "Platform/render/Ribbon.h"

namespace Platform {

/// A band that its node leaves behind in the world. It starts at the node and by default tapers to its tail. Disabling
/// it clears it.
class TrailRenderer : public Ribbon {
public:
  TrailRenderer() { widthCurve = {{{0, 1}, {1, 0}}}; }

  void Clear() { marks.clear(); }
  int PointCount() const { return static_cast<int>(marks.size()); }
  void Draw(DrawList& list) override;

  /// How long a point of the trail lasts.
  float seconds = 0.3f;
  /// How far the node must move to leave another point.
  float minDistance = 4;
  bool isEmitting = true;

  DESCRIBE_DERIVED(TrailRenderer, Ribbon, seconds, minDistance, isEmitting)

private:
  struct Mark {
    Vec2 position;
    double time;
  };

  void OnEnable() override { Clear(); }
  void OnDisable() override { Clear(); }
  void LateUpdate() override;

  /// Oldest first.
  std::vector<Mark> marks;
};

}  // namespace Platform
