/*
 * Drawing calls become triangles in screen units, grouped into batches by atlas page. Each call
 * picks a slot at a density that suits its size on the screen, builds convex shapes in local units
 * and maps them by `localToScreen`. `AddOnScreen` drops shapes beyond the reach of the clips,
 * `ClipAndEmit` cuts the rest by one clip after another, and `Emit` appends what is left. The
 * view, the transform and the clip stack are shared state: a call uses them as they stand, and a
 * clip keeps the mapping that it was pushed with.
 */
#include "Platform/render/DrawList.h"

#include <boost/container/small_vector.hpp>

#include "Platform/render/Atlas.h"
#include "Platform/render/TriangleList.h"

namespace Platform {
namespace {

using Polygon = boost::container::small_vector<Vertex, 8>;

constexpr Rect kWholeSprite{0, 0, 1, 1};
/// A tile this many times smaller than its area is a mistake, and would stall
/// the frame.
constexpr float kMaxTilesPerSide = 256;

// A rect may have a negative width or height, which mirrors what is drawn in it; comparisons such
// as `Encloses` need the lower corner first.
Rect Upright(const Rect& rect) {
  return Rect::FromCorners(glm::min(rect.Min(), rect.Max()), glm::max(rect.Min(), rect.Max()));
}

Vec2 PointIn(const Rect& rect, Vec2 share) { return rect.Min() + rect.Size() * share; }

// For a rect from x 10 to 30, the share from 0.5 to 1 gives 20 to 30. A mirrored rect gives a
// mirrored part.
Rect PartOf(const Rect& rect, const Rect& share) {
  return Rect::FromCorners(PointIn(rect, share.Min()), PointIn(rect, share.Max()));
}

bool Encloses(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Max().x <= outer.Max().x && inner.Max().y <= outer.Max().y;
}

Rect BoundsOf(std::span<const Vertex> corners) {
  Vec2 min = corners[0].position, max = min;
  for (const Vertex& corner : corners) {
    min = glm::min(min, corner.position);
    max = glm::max(max, corner.position);
  }
  return Rect::FromCorners(min, max);
}

// The axes come from the map without its offset, and the origin from the full map. Scaling by 2
// and then moving by 10 inverts to axes of 0.5 and an origin of -5.
Affine Inverse(const Affine& map) {
  const Affine linear{map.xAxis, map.yAxis};
  return {linear.InversePoint({1, 0}), linear.InversePoint({0, 1}), map.InversePoint({0, 0})};
}

Polygon Mapped(std::span<const Vertex> corners, const Affine& map) {
  Polygon mapped;
  for (const Vertex& corner : corners) mapped.push_back({map.Point(corner.position), corner.uv, corner.color});
  return mapped;
}

/// The bounds of the corners once mapped, without mapping their other parts.
Rect MappedBounds(std::span<const Vertex> corners, const Affine& map) {
  Vec2 min = map.Point(corners[0].position), max = min;
  for (const Vertex& corner : corners.subspan(1)) {
    const Vec2 point = map.Point(corner.position);
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max);
}

// The span points into the polygon, so the polygon must outlive its use.
std::span<const Vertex> CornersOf(const Polygon& polygon) { return {polygon.data(), polygon.size()}; }

/// Keeps the part of a convex polygon that is past `limit` along an axis: above
/// it for side 1, below for -1.
Polygon Cut(const Polygon& polygon, int axis, float limit, float side) {
  Polygon kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vertex& from = polygon[i];
    const Vertex& to = polygon[(i + 1) % polygon.size()];
    const float fromDepth = (from.position[axis] - limit) * side, toDepth = (to.position[axis] - limit) * side;
    if (fromDepth >= 0) kept.push_back(from);
    // Both ends on one side, or an end exactly on the line, need no crossing point; a corner on
    // the line has already been kept, so it is not doubled.
    if (fromDepth * toDepth >= 0) continue;
    // The depths have opposite signs here, so the divisor is not zero. Depths of 3 and -1 give t =
    // 0.75.
    const float t = fromDepth / (fromDepth - toDepth);
    kept.push_back({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)});
    // Interpolation may round to just beside the line, so the coordinate is set exactly and
    // neighbouring parts share an edge.
    kept.back().position[axis] = limit;
  }
  return kept;
}

// The rect must be upright. The result may be empty, which later cuts pass through and
// `ClipAndEmit` drops.
Polygon CutTo(Polygon polygon, const Rect& rect) {
  for (int axis = 0; axis < 2; ++axis)
    polygon = Cut(Cut(polygon, axis, rect.Min()[axis], 1), axis, rect.Max()[axis], -1);
  return polygon;
}

/// The four lines each way that divide a nine-slice: where they are drawn, and
/// where they are in the sprite.
struct SliceGrid {
  // Borders of 20 and 20 in a rect 30 wide lower the scale to 0.75, so each is drawn 15 wide and
  // the middle column has no width.
  SliceGrid(const Sprite& sprite, const Rect& rect, float borderScale) {
    const SliceBorder border = sprite.Border();
    const Vec2 low(border.left, border.bottom), high(border.right, border.top);
    // Both ways shrink alike, so round corners stay round.
    for (int axis = 0; axis < 2; ++axis)
      if (const float both = low[axis] + high[axis]; both > 0)
        borderScale = std::min(borderScale, std::abs(rect.Size()[axis]) / both);
    // The sign makes the borders run inwards from both ends of a mirrored rect as well.
    const Vec2 scale = glm::sign(rect.Size()) * borderScale;
    lines = {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
    uvs = {Vec2(0), low / sprite.Size(), 1.f - high / sprite.Size(), Vec2(1)};
    drawnSize = sprite.Size() * borderScale;
  }

  static Rect Cell(const std::array<Vec2, 4>& grid, int column, int row) {
    return Rect::FromCorners({grid[column].x, grid[row].y}, {grid[column + 1].x, grid[row + 1].y});
  }

  /// Where a point of the sprite is drawn.
  Vec2 Place(Vec2 uv) const {
    Vec2 point;
    for (int axis = 0; axis < 2; ++axis) {
      // A point on an inner line belongs to the middle band. With no border on a side, 0 or 1
      // therefore falls in the middle rather than in a band of no width, which would divide by
      // zero.
      const int band = uv[axis] < uvs[1][axis] ? 0 : uv[axis] <= uvs[2][axis] ? 1 : 2;
      const float t = InverseLerp(uvs[band][axis], uvs[band + 1][axis], uv[axis]);
      point[axis] = Lerp(lines[band][axis], lines[band + 1][axis], t);
    }
    return point;
  }

  std::array<Vec2, 4> lines;
  std::array<Vec2, 4> uvs;
  /// The size of the whole sprite at the scale of its corners.
  Vec2 drawnSize;
};

// Gives the filled share of the unit square, with y pointing up: a quarter from right to left is x
// from 0.75 to 1.
Rect LinearFill(FillDirection direction, float amount) {
  switch (direction) {
    case FillDirection::RightToLeft: return {1 - amount, 0, amount, 1};
    case FillDirection::BottomToTop: return {0, 0, 1, amount};
    case FillDirection::TopToBottom: return {0, 1 - amount, 1, amount};
    default: return {0, 0, amount, 1};
  }
}

/// The point of the unit square's edge that lies clockwise from twelve o'clock,
/// seen from its centre.
Vec2 EdgeOfSquare(float degrees) {
  const Vec2 direction = Rotated({0, 1}, -degrees);
  // Dividing by the longer component stretches the direction to the edge: 90 degrees gives (1,
  // 0.5), and 45 gives the corner (1, 1).
  return 0.5f + direction * 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

// The region is in the local units of the moment it was pushed. Both mappings are kept with it, so
// later transforms do not move the clip.
struct DrawList::Clip {
  Affine toScreen;
  Affine fromScreen;
  std::vector<Rect> region;
  /// On the screen: nothing outside it passes both this clip and those before.
  Rect reach;
};

DrawList::DrawList(TriangleList& output) : output(output), screen(Rect::FromCorners({}, output.size)) {}

// Defined here, where `Clip` is complete, as destroying the stack needs its full type.
DrawList::~DrawList() = default;

bool DrawList::Restart(size_t kept) {
  // `fewestClips` is the lowest depth that a pop has reached since the last restart. Popping from
  // 2 to 1 and pushing again leaves it at 1, so asking to keep 2 fails even though two clips are
  // present: the second may be another one. Then all are dropped, and false tells the caller to
  // push them again.
  const bool isKept = fewestClips >= kept && clips.size() >= kept;
  while (clips.size() > (isKept ? kept : 0)) PopClip();
  // Must follow the loop, whose pops lower this count.
  fewestClips = SIZE_MAX;
  view = transform = localToScreen = {};
  return isKept;
}

void DrawList::SetView(const Affine& worldToScreen) {
  view = worldToScreen;
  localToScreen = view * transform;
}

void DrawList::SetTransform(const Affine& localToWorld) {
  transform = localToWorld;
  localToScreen = view * transform;
}

void DrawList::SetViewAndTransform(const Affine& worldToScreen, const Affine& localToWorld) {
  view = worldToScreen;
  transform = localToWorld;
  localToScreen = view * transform;
}

void DrawList::PushClip(const Rect& rect) { PushClip(std::span(&rect, 1)); }

// The parts should not overlap, because a shape is emitted once for each part it is cut by, and
// translucent paint would show twice where they met.
void DrawList::PushClip(std::span<const Rect> region) {
  Rect bounds = region.empty() ? Rect{} : region[0];
  for (const Rect& part : region)
    bounds = Rect::FromCorners(glm::min(bounds.Min(), part.Min()), glm::max(bounds.Max(), part.Max()));
  // An empty region gets an empty reach, so nothing passes until it is popped.
  const Rect reach = bounds.IsEmpty() ? Rect{} : localToScreen.Bounds(bounds);
  std::vector<Rect> kept;
  // Takes over the storage of a popped region to spare an allocation. The rects are copied into
  // it, so the caller's span need not outlive the call.
  if (!spareRegions.empty()) {
    kept = std::move(spareRegions.back());
    spareRegions.pop_back();
  }
  kept.assign(region.begin(), region.end());
  // Each reach is cut by the one before, so the last one alone bounds what the whole stack lets
  // through.
  clips.push_back({localToScreen, Inverse(localToScreen), std::move(kept),
                   reach.Intersection(clips.empty() ? screen : clips.back().reach)});
}

void DrawList::PushClip(const Sprite& mask, const Rect& rect) {
  if (!mask) return PushClip(rect);
  const SliceGrid grid(mask, rect, 1);
  std::vector<Rect> region;
  // The parts are given as shares of the sprite, and are placed through the nine-slice grid so
  // that the mask stretches as the sliced sprite would.
  for (const Rect& part : mask.OpaqueParts())
    region.push_back(Upright(Rect::FromCorners(grid.Place(part.Min()), grid.Place(part.Max()))));
  PushClip(region);
}

void DrawList::PopClip() {
  if (clips.empty()) throw std::logic_error("there is no clip to pop");
  spareRegions.push_back(std::move(clips.back().region));
  clips.pop_back();
  fewestClips = std::min(fewestClips, clips.size());
}

bool DrawList::IsVisible(const Rect& rect) const {
  // Compares bounds only, so a rotated rect may count as visible although none of it shows.
  return localToScreen.Bounds(Upright(rect)).Overlaps(clips.empty() ? screen : clips.back().reach);
}

void DrawList::Draw(const Sprite& sprite, const Rect& rect, const Paint& paint) {
  if (Shows(sprite, rect, paint)) AddQuad(SlotFor(sprite, rect.Size(), paint), rect, kWholeSprite, paint);
}

void DrawList::DrawSliced(const Sprite& sprite, const Rect& rect, const Paint& paint, float borderScale) {
  if (!sprite.HasBorder() || borderScale <= 0) return Draw(sprite, rect, paint);
  if (!Shows(sprite, rect, paint)) return;
  const SliceGrid grid(sprite, rect, borderScale);
  // The density follows the size at the corners' scale, not the whole rect: a 32-unit panel
  // stretched to 300 is still rasterised for 32 units.
  const AtlasSlot& slot = SlotFor(sprite, grid.drawnSize, paint);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      AddQuad(slot, SliceGrid::Cell(grid.lines, column, row), SliceGrid::Cell(grid.uvs, column, row), paint);
}

void DrawList::DrawTiled(const Sprite& sprite, const Rect& rect, const Paint& paint, float tileScale) {
  if (!Shows(sprite, rect, paint) || tileScale <= 0) return;
  // A rect 100 wide with tiles of 40 has 2.5 tiles, the last showing half the picture. Positions
  // are shares of the count, so at the cap of 256 the tiles grow to fill the rect.
  const Vec2 count = glm::min(glm::abs(rect.Size()) / (sprite.Size() * tileScale), kMaxTilesPerSide);
  const AtlasSlot& slot = SlotFor(sprite, sprite.Size() * tileScale, paint);
  for (int row = 0; row < count.y; ++row)
    for (int column = 0; column < count.x; ++column) {
      const Vec2 start(column, row), end = glm::min(start + 1.f, count);
      AddQuad(slot, PartOf(rect, Rect::FromCorners(start / count, end / count)), Rect::FromCorners({}, end - start),
              paint);
    }
}

void DrawList::DrawFilled(const Sprite& sprite, const Rect& rect, FillDirection direction, float amount,
                          const Paint& paint, float startDegrees) {
  // Written as a negation so that an amount that is not a number is turned away as well.
  if (!Shows(sprite, rect, paint) || !(amount > 0)) return;
  amount = std::min(amount, 1.f);
  if (direction != FillDirection::Clockwise && direction != FillDirection::Anticlockwise) {
    // The sprite is drawn at full size under a clip, so a partial fill uncovers the picture
    // instead of squeezing it.
    PushClip(Upright(PartOf(rect, LinearFill(direction, amount))));
    DrawSliced(sprite, rect, paint);
    return PopClip();
  }

  // One triangle from the centre for each side of the square that the sweep
  // touches.
  const AtlasSlot& slot = SlotFor(sprite, rect.Size(), paint);
  const auto vertexAt = [&](Vec2 uv) { return Vertex{PointIn(rect, uv), uv}; };
  // An anticlockwise sweep starts further back, so that both kinds run upwards from `from` to
  // `end`.
  float from = std::remainder(startDegrees, 360.f) - (direction == FillDirection::Clockwise ? 0 : amount * 360);
  const float end = from + amount * 360;
  // The square's corners lie at 45 degrees plus multiples of 90, and a triangle reaching past one
  // would cut it off. A clockwise quarter from 0 gives the triangles 0 to 45 and 45 to 90.
  for (float corner = std::floor((from + 45) / 90) * 90 + 45; from < end; corner += 90) {
    const float to = std::min(corner, end);
    AddPolygon(slot, std::array{vertexAt(Vec2(0.5f)), vertexAt(EdgeOfSquare(from)), vertexAt(EdgeOfSquare(to))}, paint);
    from = to;
  }
}

void DrawList::DrawRect(const Rect& rect, const Paint& paint) { Draw(Sprite::White(), rect, paint); }

void DrawList::DrawGradient(const Rect& rect, std::span<const Color> topToBottom) {
  if (topToBottom.size() == 1) return DrawRect(rect, {topToBottom[0]});
  const AtlasSlot& slot = SlotFor(Sprite::White(), Vec2(1), {});
  const auto vertexAt = [&](float x, size_t stop) {
    // Stop 0 is at the top: of three colours, the second lies at y = 0.5. The texture position
    // stays at zero, so every corner reads the same spot of the white sprite.
    return Vertex{PointIn(rect, {x, 1 - static_cast<float>(stop) / (topToBottom.size() - 1)}), {}, topToBottom[stop]};
  };
  for (size_t i = 1; i < topToBottom.size(); ++i)
    AddPolygon(slot, std::array{vertexAt(0, i - 1), vertexAt(0, i), vertexAt(1, i), vertexAt(1, i - 1)}, {});
}

void DrawList::DrawMesh(const Sprite& sprite, std::span<const Vertex> vertices, std::span<const int> indices,
                        const Paint& paint) {
  if (!sprite) return;
  // Checked before anything is added, so a bad mesh leaves the output as it was.
  if (std::ranges::any_of(indices, [&](int index) { return index < 0 || index >= std::ssize(vertices); }))
    throw std::out_of_range("a mesh names a vertex that it does not have");
  const AtlasSlot& slot = SlotFor(sprite, sprite.Size(), paint);
  // One or two indices left over at the end are ignored.
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    AddPolygon(slot, std::array{vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]}, paint);
}

void DrawList::DrawStrip(const Sprite& sprite, std::span<const Vertex> vertices, const Paint& paint) {
  if (!sprite) return;
  const AtlasSlot& slot = SlotFor(sprite, sprite.Size(), paint);
  // Each vertex is in up to three triangles: mapped once.
  std::vector<Vertex>& onScreen = stripOnScreen;
  onScreen.clear();
  for (const Vertex& vertex : vertices)
    onScreen.push_back({localToScreen.Point(vertex.position), vertex.uv, vertex.color});
  // Each vertex from the third on closes a triangle with the two before it, so five vertices give
  // three triangles.
  for (size_t i = 0; i + 2 < onScreen.size(); ++i) AddOnScreen(slot, std::span(onScreen).subspan(i, 3), paint);
}

bool DrawList::Shows(const Sprite& sprite, const Rect& rect, const Paint& paint) const {
  // Compares with zero rather than asking for positive sizes, as mirrored rects are drawn too.
  return sprite && paint.color.a > 0 && rect.width != 0 && rect.height != 0 && IsVisible(rect);
}

Vec2 DrawList::PixelsPerUnit() const { return {glm::length(localToScreen.xAxis), glm::length(localToScreen.yAxis)}; }

const AtlasSlot& DrawList::SlotFor(const Sprite& sprite, Vec2 size, const Paint& paint) const {
  // A 32-unit sprite drawn 64 units wide at 3 pixels per unit shows 6 pixels per sprite unit. The
  // larger of the two axes sets the density, so a sprite stretched one way stays sharp that way.
  const Vec2 shown = PixelsPerUnit() * glm::abs(size) / sprite.Size();
  Atlas& atlas = Atlas::Get();
  return atlas.SlotOf(sprite, atlas.DensityFor(std::max(shown.x, shown.y)), paint.isGrey);
}

void DrawList::AddQuad(const AtlasSlot& slot, const Rect& rect, const Rect& uv, const Paint& paint) {
  if (rect.width == 0 || rect.height == 0) return;
  // Put on the screen as it is made, in the same steps as mapping its corners afterwards.
  const auto vertexAt = [&](Vec2 share) {
    return Vertex{localToScreen.Point(PointIn(rect, share)), PointIn(uv, share)};
  };
  // The corners go round the rect in order, as the triangle fan in `Emit` needs.
  AddOnScreen(slot, std::array{vertexAt({0, 0}), vertexAt({1, 0}), vertexAt({1, 1}), vertexAt({0, 1})}, paint);
}

void DrawList::AddPolygon(const AtlasSlot& slot, std::span<const Vertex> corners, const Paint& paint) {
  const Polygon onScreen = Mapped(corners, localToScreen);
  AddOnScreen(slot, CornersOf(onScreen), paint);
}

void DrawList::AddOnScreen(const AtlasSlot& slot, std::span<const Vertex> corners, const Paint& paint) {
  if (BoundsOf(corners).Overlaps(clips.empty() ? screen : clips.back().reach)) ClipAndEmit(slot, corners, paint, 0);
}

// Cuts the shape by the clip at `depth` and passes each remaining piece on to the next; a piece
// that has passed them all is emitted.
void DrawList::ClipAndEmit(const AtlasSlot& slot, std::span<const Vertex> corners, const Paint& paint, size_t depth) {
  if (corners.size() < 3) return;
  if (depth == clips.size()) return Emit(slot, corners, paint);

  const Clip& clip = clips[depth];
  // Most shapes lie wholly inside one part or outside all, and need no more than their bounds in the clip's units.
  const Rect bounds = MappedBounds(corners, clip.fromScreen);
  std::optional<Polygon> inClip;
  for (const Rect& part : clip.region) {
    // The shape goes on with its original corners, so one that needs no cutting suffers no
    // rounding from the mapping there and back.
    if (Encloses(part, bounds)) return ClipAndEmit(slot, corners, paint, depth + 1);
    if (!part.Overlaps(bounds)) continue;
    // Mapped at most once per clip, and only when some part really has to cut the shape.
    if (!inClip) inClip = Mapped(corners, clip.fromScreen);
    ClipAndEmit(slot, CornersOf(Mapped(CornersOf(CutTo(*inClip, part)), clip.toScreen)), paint, depth + 1);
  }
}

void DrawList::Emit(const AtlasSlot& slot, std::span<const Vertex> corners, const Paint& paint) {
  // Only the last batch may be extended. Joining an earlier one with the same page would draw the
  // shape beneath what came in between.
  if (output.batches.empty() || output.batches.back().page != slot.page)
    output.batches.push_back({.page = slot.page,
                              .firstCorner = static_cast<int>(output.corners.size()),
                              .firstIndex = static_cast<int>(output.indices.size())});

  TriangleList::Batch& batch = output.batches.back();
  // Indices count from the batch's first corner: a quad added after four corners gets 4, 5, 6 and
  // 4, 6, 7.
  const int first = batch.cornerCount;
  batch.cornerCount += static_cast<int>(corners.size());
  // The corners of a shape mostly share one colour, which is then worked out once.
  const Color* tinted = nullptr;
  Pixel pixel;
  for (const Vertex& corner : corners) {
    if (!tinted || corner.color != *tinted) {
      const Color color = corner.color * paint.color;
      const float alpha = Clamp01(color.a);
      // Red at half alpha becomes (0.5, 0, 0, 0.5). Additive paint keeps the dimmed colour but
      // stores alpha 0, so with the usual blend for premultiplied colours nothing behind it is
      // darkened.
      pixel = Pixel::From((color * alpha).WithAlpha(paint.blend == Blend::Additive ? 0 : alpha));
      tinted = &corner.color;
    }
    // Clamping keeps the position inside this picture, as its neighbours on the page lie just
    // beyond.
    output.corners.push_back({corner.position, PointIn(slot.uv, glm::clamp(corner.uv, 0.f, 1.f)), pixel});
  }
  // A fan from the first corner covers the shape because it is convex. `ClipAndEmit` has turned
  // away anything under three corners, so the subtraction below cannot wrap.
  for (int i = 2; i < std::ssize(corners); ++i)
    for (const int corner : {0, i - 1, i}) output.indices.push_back(first + corner);
  batch.indexCount += 3 * static_cast<int>(corners.size() - 2);
}

}  // namespace Platform
