/*
 * Composes the edited board and the small views that stand on its cells. The board's area holds
 * four sheets that stretch with it: grid, cells, pieces and marks. `MaptoolBoard::Compose` also
 * sets up the templates for the cells and marks, together with the limits for their size, so it
 * has to run before the board is filled.
 */
#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/kit/Kit.h"

namespace Pebblegrid::Maptool {
namespace {

using namespace Kit;

/// Views are made at the size of a cell in play, and the board scales them.
constexpr float kCellUnits = Global::SlotOffset;
// Cells of the largest size, 150, fit nine times into this width and ten times into this height.
constexpr Vec2 kRoomUnits{1400, 1500};
constexpr float kLargestCellUnits = 150;
/// Above the sprites of every piece.
constexpr int kMarkSortingOrder = 10000;

Widget GridOutline() { return Icon("editor/grid", kCellUnits); }

// Stretched over its parent, so a sheet follows the area when that changes its size.
Widget Sheet(const char* name) { return Widget(NewNode(name)).Stretch(); }

}  // namespace

Widget MaptoolSlot::Compose() { return Icon("", kCellUnits).Bind(imageSlot); }

Widget MaptoolDropPoint::Compose() {
  return Stack(Icon("editor/selected", kCellUnits).Hidden().Bind(imageSelect),
               Picture("board/spawner").Size(52, 26).Over(Anchor::kTop, {0, -4}))
      .Size(kCellUnits);
}

Widget MaptoolTutorialPoint::Compose() {
  return Stack(Icon("editor/lit", kCellUnits),
               Number(Verbatim("Start")).Type(TypeSize::Tiny).Outline(Tone::Pink).Bind(startPointText))
      .Size(kCellUnits);
}

Widget MaptoolBoard::Compose() {
  gridPrefab = TemplateOf("Outline", &GridOutline);
  slotPrefab = TemplateOf<MaptoolSlot>("Cell");
  dropPrefab = TemplateOf<MaptoolDropPoint>("SpawnPoint");
  tutorialPrefab = TemplateOf<MaptoolTutorialPoint>("TutorialCell");
  originSIze = kRoomUnits;
  maxSlotSize = kLargestCellUnits;

  const auto marks = Sheet("Marks").Bind(markParent).With<Canvas>();
  // A nested canvas takes its order from the parent unless it overrides it; without this the order
  // below would have no effect.
  marks.Get<Canvas>().overrideSorting = true;
  marks.Get<Canvas>().sortingOrder = kMarkSortingOrder;
  // Later sheets lie over earlier ones: the outlines at the bottom, then cells, then pieces.
  const Widget sheets = Overlay(Sheet("Grid").Bind(gridParent), Sheet("CellViews").Bind(slotParent),
                                Sheet("PieceViews").Bind(blockParent), marks);
  // `SetBoardSize` gives the area its size.
  sheets.Name("Area").Bind(area);
  // Anchored to one point, the area keeps the size it is given instead of stretching with its
  // parent.
  area->SetAnchors(Anchor::kCenter);
  return Slab(Tone::Night, Stack(sheets)).Wide().Tall();
}

}  // namespace Pebblegrid::Maptool
