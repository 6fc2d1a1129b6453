#pragma once

#include "Platform/render/Ribbon.h"

namespace Platform {

/// A band that its node leaves behind in the world. It starts at the node and by default tapers to its tail. Disabling
/// it clears it.
class TrailRenderer : public Ribbon {
public:
  TrailRenderer() { widthCurve = {{{0, 1}, {1, 0}}}; }

  void Clear() {
    marks.clear();
    first = 0;
  }
  int PointCount() const { return static_cast<int>(marks.size() - first); }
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

  void OnEnable() override {
    Clear();
    // A trail new from a pool would grow its list one doubling after another in its first frames; one that comes
    // back keeps its room.
    if (marks.capacity() == 0) marks.reserve(kUsualMarks);
  }
  void OnDisable() override { Clear(); }
  void LateUpdate() override;

  /// Room for a wake of a quarter of a second at a mark a frame, and as many more that have lasted their time.
  static constexpr size_t kUsualMarks = 32;
  /// Oldest first, from `first` on: those before it have lasted their time. A rocket's wake loses one at nearly every
  /// frame, so they are only moved up to the front once they are as many as those that are left.
  std::vector<Mark> marks;
  size_t first = 0;
};

}  // namespace Platform
