/*
 * Fits the shutter's parts to the rectangle at each update, so they follow its changes; without a
 * rectangle they keep their sizes.
 */
#include "Pebblegrid_InGame/view/ShutterEditorDrawer.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr float kTopHeight = 50;
constexpr float kBottomHeight = 80;
constexpr float kChainWidth = 17;

}  // namespace

REGISTER_COMPONENT(ShutterEditorDrawer);

void ShutterEditorDrawer::Update() {
  if (!scale) return;
  const Vec2 size = scale->Size();
  if (top) top->size = Vec2(size.x, kTopHeight);
  if (fill) fill->size = size;
  if (bottom) bottom->size = Vec2(size.x, kBottomHeight);
  // The chain takes the height that the bottom leaves: a rectangle 200 high gives it 120.
  if (chainFill) chainFill->size = Vec2(kChainWidth, size.y - kBottomHeight);
}

}  // namespace Pebblegrid
