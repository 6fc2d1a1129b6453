#pragma once

#include <memory>
#include <span>
#include <vector>

#include "Platform/render/Paint.h"
#include "Platform/render/Sprite.h"

namespace Platform {

struct AtlasSlot;
struct TriangleList;

/// A corner of a mesh.
struct Vertex {
  Vec2 position;
  /// Where in the sprite, from (0, 0) at the lower left to (1, 1). It does not
  /// wrap.
  Vec2 uv;
  Color color{};
};

/// What renderers draw into. Later shapes cover earlier ones.
///
/// Shapes are given in local units, which the transform maps to the world and
/// the view to the screen. Clipping cuts the geometry and all pictures share a
/// few atlas pages, so neither a clip nor a change of sprite costs a draw call.
/// Drawing no sprite draws nothing; use `Sprite::White` for plain colour.
class DrawList {
public:
  explicit DrawList(TriangleList& output);
  ~DrawList();

  /// As new, with no clip, view or transform, but keeping its memory: one list
  /// serves every renderer of a pass.
  void Restart() { Restart(0); }
  /// The same, but keeping the first `keptClips` clips, so that a pass pushes
  /// a clip that many of its renderers share only once. False, with no clip
  /// kept, when they are fewer or one of them was popped since the last
  /// `Restart`.
  bool Restart(size_t keptClips);

  void SetView(const Affine& worldToScreen);
  const Affine& View() const { return view; }
  void SetTransform(const Affine& localToWorld);
  /// As `SetView` and then `SetTransform`.
  void SetViewAndTransform(const Affine& worldToScreen, const Affine& localToWorld);
  const Affine& LocalToScreen() const { return localToScreen; }

  /// Until the matching `PopClip`, only what is inside this, and inside every
  /// earlier clip, shows. A clip stays where it was pushed when the transform
  /// changes.
  void PushClip(const Rect& rect);
  /// Inside any of the rectangles, which must not overlap.
  void PushClip(std::span<const Rect> region);
  /// Inside the opaque part of `mask` stretched over `rect`, as a nine-slice if
  /// it has a border. The edge is hard.
  void PushClip(const Sprite& mask, const Rect& rect);
  void PopClip();
  /// False when nothing inside the rectangle could show, so that costly shapes
  /// can be skipped.
  bool IsVisible(const Rect& rect) const;

  /// At its own size, with its pivot at the origin.
  void Draw(const Sprite& sprite, const Paint& paint = {}) { Draw(sprite, sprite.Bounds(), paint); }
  /// Stretched over `rect`; a negative width or height mirrors it.
  void Draw(const Sprite& sprite, const Rect& rect, const Paint& paint = {});
  /// As a nine-slice whose border is drawn `borderScale` times its size, or
  /// smaller where it would not fit.
  void DrawSliced(const Sprite& sprite, const Rect& rect, const Paint& paint = {}, float borderScale = 1);
  /// Repeated from the lower left corner, at `tileScale` times its size.
  void DrawTiled(const Sprite& sprite, const Rect& rect, const Paint& paint = {}, float tileScale = 1);
  /// The share `amount`, from 0 to 1, of the stretched sprite; a linear fill
  /// keeps a nine-slice's border. A radial one begins `startDegrees` clockwise
  /// from twelve o'clock.
  void DrawFilled(const Sprite& sprite, const Rect& rect, FillDirection direction, float amount,
                  const Paint& paint = {}, float startDegrees = 0);
  void DrawRect(const Rect& rect, const Paint& paint);
  /// Colours spread evenly from the top edge to the bottom edge.
  void DrawGradient(const Rect& rect, std::span<const Color> topToBottom);
  /// Triangles, three indices each, in either winding.
  void DrawMesh(const Sprite& sprite, std::span<const Vertex> vertices, std::span<const int> indices,
                const Paint& paint = {});
  /// A ribbon, for trails and lines: the vertices come in pairs, one for each
  /// edge.
  void DrawStrip(const Sprite& sprite, std::span<const Vertex> vertices, const Paint& paint = {});

private:
  friend class TextLayout;
  struct Clip;

  bool Shows(const Sprite& sprite, const Rect& rect, const Paint& paint) const;
  /// Screen pixels per local unit, along each local axis.
  Vec2 PixelsPerUnit() const;
  /// The sprite, rasterised finely enough to be drawn at `size`.
  const AtlasSlot& SlotFor(const Sprite& sprite, Vec2 size, const Paint& paint) const;
  void AddQuad(const AtlasSlot& slot, const Rect& rect, const Rect& uv, const Paint& paint);
  /// Takes a convex polygon in local units.
  void AddPolygon(const AtlasSlot& slot, std::span<const Vertex> corners, const Paint& paint);
  /// Takes one in screen pixels.
  void AddOnScreen(const AtlasSlot& slot, std::span<const Vertex> corners, const Paint& paint);
  /// Takes one in screen pixels and passes it through the clips from `depth`
  /// on.
  void ClipAndEmit(const AtlasSlot& slot, std::span<const Vertex> corners, const Paint& paint, size_t depth);
  void Emit(const AtlasSlot& slot, std::span<const Vertex> corners, const Paint& paint);

  TriangleList& output;
  Affine view;
  Affine transform;
  Affine localToScreen;
  Rect screen;
  std::vector<Clip> clips;
  /// The fewest clips that a pop has left since the last `Restart`.
  size_t fewestClips = SIZE_MAX;
  /// The regions of popped clips, kept for the next pushes.
  std::vector<std::vector<Rect>> spareRegions;
  /// A strip's vertices on the screen, kept for the next strip.
  std::vector<Vertex> stripOnScreen;
};

}  // namespace Platform
