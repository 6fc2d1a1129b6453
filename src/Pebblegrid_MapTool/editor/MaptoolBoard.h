#pragma once

#include <string>
#include <vector>

#include "Pebblegrid_InGame/goals/Mission.h"
#include "Pebblegrid_MapTool/editor/MaptoolBlock.h"
#include "Pebblegrid_MapTool/editor/MaptoolDropPoint.h"
#include "Pebblegrid_MapTool/editor/MaptoolSlot.h"
#include "Pebblegrid_MapTool/editor/MaptoolTutorialPoint.h"
#include "Platform/core/Event.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid::Maptool {

/// The board that a designer edits: cells, pieces, spawn points and the cells of one tutorial step. Positions count
/// from the lower left. An edit that is not possible is refused without a message.
class MaptoolBoard : public Component {
public:
  using KeyCounts = OrderedMap<BlockKey, int>;

  Kit::Widget Compose();

  // Size and placement

  /// Fits the cells into the room, and deletes whatever lies outside `Width` and `Height`.
  void SetBoardSize();
  void ChangeWidth(int width);
  void ChangeHeight(int height);
  /// The side of a drawn cell; 0 for a board without columns or rows.
  float GetSlotSize() const;
  /// A point less than one cell left of or below the board still counts as its first column or row.
  Vec2i ScreenToPos(Vec2 screenPos) const;
  /// The centre of a cell, in screen pixels.
  Vec2 PosToScreen(Vec2i pos) const;
  /// Whether a press at this point is meant for the board, rather than for a panel, a popup or an open list.
  bool IsUnderPointer(Vec2 screenPos) const;
  /// Shifts cells, pieces and spawn points, but not the tutorial cells. What leaves the board is deleted.
  void MoveAllObject(Vec2i delta);

  // Cells

  bool CreateSlot(Vec2i pos, const SlotPtr& kind);
  /// Deletes everything on the cell too.
  bool DeleteSlot(Vec2i pos);
  void ClearSlot();
  /// The same without marking the level as changed.
  void ClearSlotOnInit();

  // Pieces. A large one is found at every cell that it covers.

  bool GetCanPutBlockPlace(Vec2i pos, const std::vector<Vec2i>& shape, Layer layer) const;
  /// Places a clone.
  MaptoolBlock* SetBlock(Vec2i pos, const BlockPtr& prototype);
  MaptoolBlock* GetBlock(Vec2i pos, Layer layer) const;
  bool DeleteBlock(Vec2i pos, Layer layer);
  void DeleteAllBlockInPos(Vec2i pos);
  void ClearBlock();
  /// Shows or hides the pieces that cover others.
  void OnValueChangedToggleOverlayView(bool isShown);

  // Spawn points

  /// Selects the new point, or the one that is there already; only a new one is returned. A column gets a further point
  /// only at the top of a run of cells.
  MaptoolDropPoint* CreateDrop(Vec2i pos);
  bool DeleteDrop(Vec2i pos);
  void SelectDrop(Vec2i pos);
  void ClearDrop();
  /// Takes what `Event::Subscribe` takes.
  template <class... Listener>
  void SetDropEvent(Listener&&... listener) {
    onDropSelectChange.Subscribe(std::forward<Listener>(listener)...);
  }

  // Tutorial cells

  /// On a cell that is one already, it makes that the start cell and returns null.
  MaptoolTutorialPoint* CreateTutorial(Vec2i pos);
  bool DeleteTutorial(Vec2i pos);
  /// These three raise no event.
  void InitTutorial(const std::vector<Vec2i>& poses, Vec2i startPos);
  void SetTutorialStartPoint(Vec2i pos);
  void ClearTutorial();
  std::vector<Vec2i> GetTutorialHighlightSlots() const;
  /// (0, 0) when no cell is marked.
  Vec2i GetTutorialStartSlot() const;

  // Counts

  /// How many there are of each piece, leaving out common and blank ones.
  KeyCounts GetAllBlocks() const;
  KeyCounts GetAllPresetBlocks() const;
  int GetEqualBlockCount(const Block& piece) const;
  MissionCostInfo GetBoardMissionCost(const Block& piece) const;
  /// The cells that paint can still spread into.
  int GetRemainCountFloorPaintInSlot() const;
  /// The size of a goal that takes every such piece of the level: those on the board, the presets, and those that the
  /// limits of the spawn rows allow. Tracking fills it in and validation checks against it.
  int GetExpectedGoalCount(const Block& piece, const KeyCounts& spawnLimits) const;

  // The texts of a level record

  std::string GetSlotData() const;
  std::string GetBlockData() const;
  /// `totalList` holds the key texts of all spawn rows. A point that excludes them all is left out.
  std::string GetGeneratorData(const OrderedSet<std::string>& totalList) const;

  int Width = 0;
  int Height = 0;
  /// Whether W, A, S and D shift the board.
  bool IsBoardControllable = true;
  float maxSlotSize = 64;
  Ref<MaptoolDropPoint> SelectedDropPoint;
  Ref<MaptoolTutorialPoint> SelectedTutorialPoint;
  /// With null when the selected point is deleted.
  Event<MaptoolDropPoint*> onDropSelectChange;
  /// A tutorial cell was added or removed, or another became the start.
  Event<> onTutorialSlotChange;

private:
  using Layers = OrderedMap<Layer, Ref<MaptoolBlock>>;

  void Update() override;

  bool Contains(Vec2i pos) const { return pos.x >= 0 && pos.y >= 0 && pos.x < Width && pos.y < Height; }
  /// Each piece once.
  std::vector<MaptoolBlock*> Pieces() const;
  void RefreshAll();
  void RefreshGrid();
  void SetObjTransform(Node& view, Vec2i pos) const;
  void ShowOrHide(MaptoolBlock& piece) const;
  MaptoolTutorialPoint& AddTutorialPoint(Vec2i pos);

  OrderedMap<Vec2i, Ref<MaptoolSlot>> slots;
  OrderedMap<Vec2i, Layers> blocks;
  OrderedMap<Vec2i, Ref<MaptoolDropPoint>> dropPoints;
  OrderedMap<Vec2i, Ref<MaptoolTutorialPoint>> tutorialPoints;
  bool showsOverlays = true;

  /// The room that the board has.
  Vec2 originSIze{0};
  Ref<RectTransform> area;
  Ref<Node> gridParent, slotParent, blockParent, markParent;
  Template gridPrefab, slotPrefab, dropPrefab, tutorialPrefab;
};

}  // namespace Pebblegrid::Maptool
