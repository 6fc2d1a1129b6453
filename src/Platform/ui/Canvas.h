#pragma once

#include <cstring>
#include <optional>

#include "Platform/render/Renderer.h"
#include "Platform/scene/Camera.h"
#include "Platform/ui/RectTransform.h"

namespace Platform {

class CanvasScaler;

/// Draws the graphics at and below its node, parents first and siblings in order, as one item of the drawing order.
/// Disabled, it hides them.
///
/// The outermost canvas keeps its rectangle on the whole screen, in the units of the `CanvasScaler` beside it. One that
/// is nested in it draws in its place in the tree, unless it overrides the sorting.
class Canvas : public Renderer {
public:
  /// The showing canvases that are sorted by themselves, from back to front.
  static std::vector<Canvas*> InDrawOrder();
  /// From a node's own space to screen pixels, through the canvas that it is on.
  static Affine LocalToScreen(const Node& node);

  /// The outermost canvas around this one, or itself.
  const Canvas& Root() const;
  /// Pixels per canvas unit.
  float ScaleFactor() const;
  /// Appends the graphics that take the pointer at this point, from back to front.
  void CollectHits(Vec2 screenPoint, std::vector<Node*>& hits) const;

  void Draw(DrawList& list) override;
  bool IsSeenBy(const Camera* viewer) const override;

  /// Of the outermost canvas. With a camera it stands in that camera's world and is sorted among its sprites, particles
  /// and skeletons. Without one it is drawn over everything, alone, and its world units are pixels.
  Ref<Camera> camera;
  /// With a camera: leaves the node's place and size alone, for a sign that stands in the scene.
  bool isInWorld = false;
  /// Of a nested canvas: it is sorted by its own layer and order, and no mask above it cuts it.
  bool overrideSorting = false;

  DESCRIBE_DERIVED(Canvas, Renderer, camera, isInWorld, overrideSorting)

private:
  void Awake() override { FitToScreen(); }
  void OnEnable() override;
  void OnDisable() override;

  void FitToScreen();
  bool IsSortedAlone() const { return overrideSorting || &Root() == this; }
  bool IsShowing() const;

  /// What a fit reads, and what it sets. A layout flush asks for a fit every frame, because a camera may move or zoom
  /// in any of them; when all of this is as it was at a fit that changed nothing, another would change nothing.
  struct FitInputs {
    Vec2 screen;
    float hasScaler = 0;
    float isScalerEnabled = 0;
    Vec2 referenceResolution;
    float match = 0;
    Vec2 size;
    Vec2 pivot;
    float hasViewer = 0;
    float orthographicSize = 0;
    Vec3 viewerPosition;
    Vec2 parentScale;
    Vec3 localScale;
    Vec3 position;
    /// Bit for bit, over floats alone: a zero that only changed its sign fits once more, which changes nothing.
    bool operator==(const FitInputs& other) const { return std::memcmp(this, &other, sizeof(FitInputs)) == 0; }
  };
  static_assert(sizeof(FitInputs) == 24 * sizeof(float), "no padding between the fields");
  FitInputs ReadFitInputs();
  bool IsOutermost() const;

  std::optional<FitInputs> settled;
  /// The node's first scaler and rectangle, which stay its first while they live: components join at the end.
  Ref<CanvasScaler> scalerSeen;
  Ref<RectTransform> rectSeen;
};

}  // namespace Platform
