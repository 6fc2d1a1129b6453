/*
 * Puts overlays on one shared sorting layer with the enum's number as their order, so `Loading` at
 * 200 draws over `SceneTransition` at 100.
 */
#include "Larchway.Module.Template/loading/OverlayCanvas.h"

#include "Platform/ui/Canvas.h"
#include "Platform/ui/kit/Compose.h"

namespace {

constexpr std::string_view kSortingLayer = "Top";

}  // namespace

Node& MakeOverlayCanvas(std::string name, Node& parent, OverlayOrder order) {
  Node& node = Kit::MakeCanvas(std::move(name), &parent);
  Canvas& canvas = *node.Get<Canvas>();
  canvas.sortingLayer = SortingLayer::Named(kSortingLayer);
  canvas.sortingOrder = static_cast<int>(order);
  return node;
}
