/*
 * Draws and hit-tests the trees below canvases and fits the outermost one to the screen. Drawing
 * and hit testing pass through children in the same order and by the same rule, so a canvas's hits
 * run from back to front as its picture does. Both start at the canvas's own node with the group
 * effect gathered from above it. Fitting runs on waking, on enabling, on screen changes and at
 * layout flushes, and is skipped while its inputs match those of a fit that changed nothing.
 */
#include "Platform/ui/Canvas.h"

#include "Platform/render/DrawList.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/CanvasScaler.h"
#include "Platform/ui/Graphic.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/Mask.h"
#include "Platform/ui/RectMask.h"

namespace Platform {
namespace {

template <class T>
T* EnabledOn(const Node& node) {
  T* component = node.Get<T>();
  return component && component->IsEnabled() ? component : nullptr;
}

const Canvas* OutermostCanvas(const Node& node) {
  const Canvas* outermost = nullptr;
  for (const Node* at = &node; at; at = at->Parent())
    if (const Canvas* canvas = at->Get<Canvas>()) outermost = canvas;
  return outermost;
}

/// Whether a child is drawn and hit along with its parent.
bool GoesWithParent(const Node& child) {
  if (!child.IsActiveSelf()) return false;
  const Canvas* nested = child.Get<Canvas>();
  return !nested || (nested->IsEnabled() && !nested->overrideSorting);
}

// The padding is taken off in the mask's own space, before the transform, so it scales with the
// node.
Rect WorldClip(const RectMask& mask) {
  return mask.GetNode().LocalToWorld().Bounds(mask.padding.Shrink(mask.GetRect().LocalRect()));
}

void DrawTree(const Node& node, const CanvasGroup::Effect& effect, DrawList& list) {
  Graphic* graphic = EnabledOn<Graphic>(node);
  // A mask takes its shape from the graphic, so without an enabled one it cuts nothing, and
  // HitTree agrees.
  const Mask* mask = graphic ? EnabledOn<Mask>(node) : nullptr;
  const RectMask* rectMask = EnabledOn<RectMask>(node);

  list.SetTransform(node.LocalToWorld());
  if (graphic && (!mask || mask->showMaskGraphic))
    if (const Paint paint = graphic->PaintAt(effect.alpha); paint.color.a > 0) graphic->Draw(list, paint);
  if (mask) graphic->PushClip(list);
  if (rectMask) {
    // The rectangle is already in world units, so the node's transform must not apply to it again;
    // each child sets its own.
    list.SetTransform({});
    list.PushClip(WorldClip(*rectMask));
  }
  for (int i = 0; i < node.ChildCount(); ++i)
    if (const Node& child = node.Child(i); GoesWithParent(child)) DrawTree(child, effect.Entering(child), list);
  if (rectMask) list.PopClip();
  if (mask) list.PopClip();
}

void HitTree(Node& node, const CanvasGroup::Effect& effect, bool takesInput, Vec2 worldPoint,
             std::vector<Node*>& hits) {
  // Each canvas decides anew for what lies below it, so a nested one without an enabled raycaster
  // takes no hits even inside one that has it.
  if (node.Get<Canvas>()) takesInput = EnabledOn<GraphicRaycaster>(node) != nullptr;
  const Graphic* graphic = EnabledOn<Graphic>(node);
  const bool isInside = graphic && graphic->Covers(worldPoint);
  if (isInside && takesInput && effect.blocksRaycasts && graphic->raycastTarget) hits.push_back(&node);

  if (graphic && !isInside && EnabledOn<Mask>(node)) return;
  if (const RectMask* mask = EnabledOn<RectMask>(node); mask && !WorldClip(*mask).Contains(worldPoint)) return;
  for (int i = 0; i < node.ChildCount(); ++i)
    if (Node& child = node.Child(i); GoesWithParent(child))
      HitTree(child, effect.Entering(child), takesInput, worldPoint, hits);
}

}  // namespace

REGISTER_COMPONENT(Canvas);

std::vector<Canvas*> Canvas::InDrawOrder() {
  std::vector<Canvas*> sorted = Scenes::FindAll<Canvas>();
  std::ranges::stable_sort(sorted, {}, [](const Canvas* canvas) {
    // Ties keep the order they were found in. Depth is negated so that the larger z comes first: 5
    // and 2 become -5 and -2, and the canvas at 5 is drawn behind.
    return std::tuple(canvas->sortingLayer, canvas->sortingOrder, -canvas->GetNode().Position().z);
  });
  std::vector<Camera*> passes = Camera::All();
  // The null pass comes last and gathers the canvases without a camera, which puts them in front.
  passes.push_back(nullptr);

  std::vector<Canvas*> ordered;
  for (const Camera* pass : passes)
    for (Canvas* canvas : sorted)
      if (canvas->IsSeenBy(pass)) ordered.push_back(canvas);
  return ordered;
}

Affine Canvas::LocalToScreen(const Node& node) {
  const Canvas* root = OutermostCanvas(node);
  return root && root->camera ? root->camera->WorldToScreen() * node.LocalToWorld() : node.LocalToWorld();
}

const Canvas& Canvas::Root() const { return *OutermostCanvas(GetNode()); }

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = EnabledOn<CanvasScaler>(Root().GetNode());
  return scaler ? scaler->ScaleFactor() : 1;
}

void Canvas::CollectHits(Vec2 screenPoint, std::vector<Node*>& hits) const {
  const Camera* viewer = Root().camera;
  const Vec2 worldPoint = viewer ? viewer->WorldToScreen().InversePoint(screenPoint) : screenPoint;
  HitTree(GetNode(), CanvasGroup::EffectOn(GetNode()), false, worldPoint, hits);
}

void Canvas::Draw(DrawList& list) { DrawTree(GetNode(), CanvasGroup::EffectOn(GetNode()), list); }

// A nested canvas that does not override sorting is refused here because the walk of the canvas
// around it draws it; listing it too would draw it twice.
bool Canvas::IsSeenBy(const Camera* viewer) const { return Root().camera == viewer && IsSortedAlone() && IsShowing(); }

void Canvas::OnEnable() {
  Screen::OnChanged().Subscribe(this, &Canvas::FitToScreen);
  // The camera may have moved or zoomed in any frame.
  Layout::OnFlush().Subscribe(this, &Canvas::FitToScreen);
  FitToScreen();
}

void Canvas::OnDisable() {
  Screen::OnChanged().Unsubscribe(this);
  Layout::OnFlush().Unsubscribe(this);
  settled.reset();
}

bool Canvas::IsOutermost() const {
  // From the parent up first: a canvas at the top of its scene has only the scene's root above it.
  for (const Node* at = GetNode().Parent(); at; at = at->Parent())
    if (at->Get<Canvas>()) return false;
  // Of two canvases on one node only the first counts, so they do not both fit it.
  return GetNode().Get<Canvas>() == this;
}

Canvas::FitInputs Canvas::ReadFitInputs() {
  const Node& node = GetNode();
  if (!scalerSeen || &scalerSeen->GetNode() != &node) scalerSeen = node.Get<CanvasScaler>();
  if (!rectSeen || &rectSeen->GetNode() != &node) rectSeen = node.Get<RectTransform>();
  FitInputs inputs{.screen = Vec2(Screen::Size()),
                   .parentScale = node.Parent()->WorldScale(),
                   .localScale = node.LocalScale(),
                   .position = node.Position()};
  if (const CanvasScaler* scaler = scalerSeen) {
    inputs.hasScaler = 1;
    inputs.isScalerEnabled = scaler->IsEnabled();
    inputs.referenceResolution = scaler->referenceResolution;
    inputs.match = static_cast<float>(scaler->match);
  }
  if (const RectTransform* rect = rectSeen) {
    inputs.size = rect->Size();
    inputs.pivot = rect->Pivot();
  }
  if (const Camera* viewer = camera) {
    inputs.hasViewer = 1;
    inputs.orthographicSize = viewer->orthographicSize;
    inputs.viewerPosition = viewer->GetNode().Position();
  }
  return inputs;
}

void Canvas::FitToScreen() {
  // Forgetting the last fit makes the next one run whole if the canvas becomes outermost again or
  // is no longer in the world.
  if (isInWorld || !IsOutermost()) return settled.reset();
  const FitInputs inputs = ReadFitInputs();
  if (settled == inputs) return;
  settled.reset();

  Node& node = GetNode();
  const Vec2 screen = Screen::Size();
  // This canvas is its own root, so its scaler is its own.
  const CanvasScaler* scaler = EnabledOn<CanvasScaler>(node);
  const float factor = scaler ? scaler->ScaleFactor() : 1;
  // A 1920x1080 screen at factor 1.5 gives a canvas of 1280x720 units.
  RectTransform::Of(node).SetPivot(Anchor::kCenter).SetSize(screen / factor);

  // Divides out the camera's zoom and the parent's scale so that one unit covers as many pixels as
  // the factor says: 1.5 at zoom 3 under a parent of scale 1 gives 0.5.
  const Vec3 scale(Vec2(factor / (camera ? camera->Zoom() : 1)) / node.Parent()->WorldScale(), 1);
  if (node.LocalScale() != scale) node.SetLocalScale(scale);
  const Vec2 center = camera ? Vec2(camera->GetNode().Position()) : screen / 2.f;
  if (const Vec3 position = node.Position(); Vec2(position) != center) node.SetPosition({center, position.z});
  // Only a fit that changed nothing is remembered: after one that moved the node, the next fit runs whole, as it
  // always did, and the rectangle takes in the move there.
  if (ReadFitInputs() == inputs) settled = inputs;
}

// Asks the canvases above too, since one that overrides sorting is drawn by itself and would
// otherwise still show under a disabled parent.
bool Canvas::IsShowing() const {
  for (const Node* at = &GetNode(); at; at = at->Parent())
    if (const Canvas* canvas = at->Get<Canvas>(); canvas && !canvas->IsActiveAndEnabled()) return false;
  return true;
}

}  // namespace Platform
