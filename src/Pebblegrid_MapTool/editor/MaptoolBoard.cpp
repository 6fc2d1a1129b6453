/*
 * Holds the edited board as maps from cell to view: slots, pieces by layer, spawn points and
 * tutorial cells. Slots are the base, since the others can be created only on one and are deleted
 * with it. A piece is entered under every cell it covers, while its Pos names one origin. Any
 * change of size or shift ends in RefreshAll, which drops slots outside the board and places the
 * remaining views again.
 */
#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"

#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/board/ObjectContainer.h"
#include "Pebblegrid_InGame/board/ResourceObject.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Pebblegrid_MapTool/editor/UIUtils.h"
#include "Platform/device/Input.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Image.h"

namespace Pebblegrid::Maptool {
namespace {

// Cells count x to the right and y upwards, so W adds 1 to y.
constexpr std::pair<Key, Vec2i> kShiftKeys[]{{Key::W, {0, 1}}, {Key::S, {0, -1}}, {Key::A, {-1, 0}}, {Key::D, {1, 0}}};

/// A copy, so that entries can be deleted while it is walked.
template <class Map>
std::vector<typename Map::key_type> KeysOf(const Map& map) {
  std::vector<typename Map::key_type> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

// Discards the view and erases its entry together, so that no map keeps a discarded view. False
// when the cell has none.
template <class View>
bool Remove(OrderedMap<Vec2i, Ref<View>>& views, Vec2i pos) {
  const View* view = views.ValueOr(pos);
  if (!view) return false;
  UIUtils::Discard(*view);
  return views.erase(pos);
}

}  // namespace

void MaptoolBoard::Update() {
  if (!IsBoardControllable) return;
  // Keys pressed in the same frame add up: W and D together shift by (1, 1).
  for (const auto& [key, delta] : kShiftKeys)
    if (Input::IsKeyDown(key)) MoveAllObject(delta);
}

// Size and placement

void MaptoolBoard::SetBoardSize() {
  // The area comes first, because SetObjTransform centres the cells by its size.
  area->SetSize(GetSlotSize() * Vec2(Width, Height));
  RefreshGrid();
  RefreshAll();
}

void MaptoolBoard::ChangeWidth(int width) {
  Width = width;
  SetBoardSize();
}

void MaptoolBoard::ChangeHeight(int height) {
  Height = height;
  SetBoardSize();
}

// The largest square slot that fits both ways, up to maxSlotSize. In a room of 900 by 900, a board
// of 9 by 10 is limited to 90 by its height. A board without cells gives 0.
float MaptoolBoard::GetSlotSize() const {
  if (Width <= 0 || Height <= 0) return 0;
  const Vec2 room = originSIze / Vec2(Width, Height);
  return std::min({maxSlotSize, room.x, room.y});
}

Vec2i MaptoolBoard::ScreenToPos(Vec2 screenPos) const {
  const float side = GetSlotSize();
  if (side <= 0) return {-1, -1};
  // Moves the origin from the area's centre to its corner. With slots of 50 on a 4 by 4 board, the
  // local point (-30, 70) becomes (70, 170), which is cell (1, 3).
  return Vec2i((area->ScreenToLocalPoint(screenPos) + area->Size() / 2.f) / side);
}

Vec2 MaptoolBoard::PosToScreen(Vec2i pos) const {
  const Rect onScreen = area->ScreenRect();
  // The added half aims at the middle of the cell: column 0 of 4 lies at an eighth of the width.
  return onScreen.Min() + (onScreen.Max() - onScreen.Min()) * (Vec2(pos) + 0.5f) / Vec2(Width, Height);
}

bool MaptoolBoard::IsUnderPointer(Vec2 screenPos) const {
  const Node* hit = EventSystem::Raycast(screenPos);
  return hit && hit->IsWithin(GetNode());
}

void MaptoolBoard::SetObjTransform(Node& view, Vec2i pos) const {
  const float side = GetSlotSize();
  // Places the view's centre relative to the area's centre. With 4 columns of 50, column 0 is at
  // -75 and column 3 at 75.
  view.SetLocalPosition({side * Vec2(pos) + (side - area->Size()) / 2.f, 0});
  view.SetLocalScale({Vec2(side / Global::SlotOffset), 1});
}

void MaptoolBoard::RefreshGrid() {
  const int cellCount = Width * Height;
  while (gridParent->ChildCount() < cellCount) gridPrefab.Instantiate(gridParent);
  // Outlines are never destroyed: a smaller board hides the surplus, and a larger one shows it
  // again.
  for (int i = 0; i < gridParent->ChildCount(); ++i) {
    Node& outline = gridParent->Child(i);
    outline.SetActive(i < cellCount);
    // Counts up each column in turn: with a height of 5, outline 7 is cell (1, 2). With a height
    // of 0 there are no cells, so the division is not reached.
    if (i < cellCount) SetObjTransform(outline, {i / Height, i % Height});
  }
}

void MaptoolBoard::RefreshAll() {
  // Deleting a slot also removes what stands on it, so this must precede the placing below.
  for (const Vec2i& pos : KeysOf(slots))
    if (!Contains(pos)) DeleteSlot(pos);
  for (const auto& [pos, cell] : slots) SetObjTransform(cell->GetNode(), pos);
  for (const MaptoolBlock* piece : Pieces()) SetObjTransform(piece->GetNode(), piece->Pos);
  for (const auto& [pos, point] : dropPoints) SetObjTransform(point->GetNode(), pos);
  for (const auto& [pos, point] : tutorialPoints) SetObjTransform(point->GetNode(), pos);
}

void MaptoolBoard::MoveAllObject(Vec2i delta) {
  if (slots.empty()) return;
  // Pieces() compares each Pos with its key, so the pieces have to move while the keys are still
  // the old ones.
  for (MaptoolBlock* piece : Pieces()) piece->ChangePos(piece->Pos + delta);
  for (auto& entry : slots) entry.first += delta;
  for (auto& entry : blocks) entry.first += delta;
  for (auto& entry : dropPoints) entry.first += delta;
  // Slots pushed over the edge are deleted here with their contents; shifting back does not
  // restore them.
  RefreshAll();
  *MaptoolManager::IsChanged = true;
}

// Cells

bool MaptoolBoard::CreateSlot(Vec2i pos, const SlotPtr& kind) {
  if (!Contains(pos) || !kind || slots.contains(pos)) return false;
  MaptoolSlot& cell = *slotPrefab.Instantiate(slotParent).Get<MaptoolSlot>();
  // The slot kind is shared, not cloned as a piece is in SetBlock.
  cell.SlotInfo = kind;
  if (const ResourceObject* view = ObjectContainer::Shipped().FindResource(*kind))
    cell.imageSlot->SetSprite(view->commonIcon);
  SetObjTransform(cell.GetNode(), pos);
  slots[pos] = cell;
  return true;
}

bool MaptoolBoard::DeleteSlot(Vec2i pos) {
  if (!slots.contains(pos)) return false;
  // Clears the cell before its slot goes. A piece that covers several cells is removed from all of
  // them.
  DeleteAllBlockInPos(pos);
  DeleteDrop(pos);
  DeleteTutorial(pos);
  return Remove(slots, pos);
}

void MaptoolBoard::ClearSlot() {
  *MaptoolManager::IsChanged = true;
  ClearSlotOnInit();
}

// Does the work of ClearSlot but leaves IsChanged as it was.
void MaptoolBoard::ClearSlotOnInit() {
  for (const Vec2i& pos : KeysOf(slots)) DeleteSlot(pos);
}

// Pieces

bool MaptoolBoard::GetCanPutBlockPlace(Vec2i pos, const std::vector<Vec2i>& shape, Layer layer) const {
  // A piece without cells would fit anywhere, and could never be found again.
  return !shape.empty() && std::ranges::all_of(shape, [&](Vec2i offset) {
    // Every cell of the shape needs a slot that accepts pieces and has this layer free; one
    // failure refuses the whole piece.
    const MaptoolSlot* cell = slots.ValueOr(pos + offset);
    return cell && cell->SlotInfo->IsBlockLocateable() && !GetBlock(pos + offset, layer);
  });
}

MaptoolBlock* MaptoolBoard::SetBlock(Vec2i pos, const BlockPtr& prototype) {
  if (!prototype || !GetCanPutBlockPlace(pos, prototype->InitialShape(), prototype->Layer())) return nullptr;
  auto& piece = blockParent->AddChild(prototype->ClassName()).Add<MaptoolBlock>();
  // Cloned, so later edits to the palette's piece do not reach the board.
  piece.Init(prototype->Clone(), pos, ObjectContainer::Shipped());
  // A shape of (0, 0) and (1, 0) put at (2, 3) is entered under (2, 3) and (3, 3), so either cell
  // finds the piece.
  for (const Vec2i& cell : piece.Cells()) blocks[cell][prototype->Layer()] = piece;
  SetObjTransform(piece.GetNode(), pos);
  ShowOrHide(piece);
  return &piece;
}

MaptoolBlock* MaptoolBoard::GetBlock(Vec2i pos, Layer layer) const {
  const Layers* layers = blocks.Find(pos);
  return layers ? layers->ValueOr(layer).Get() : nullptr;
}

bool MaptoolBoard::DeleteBlock(Vec2i pos, Layer layer) {
  const MaptoolBlock* piece = GetBlock(pos, layer);
  if (!piece) return false;
  for (const Vec2i& cell : piece->Cells()) {
    blocks[cell].erase(layer);
    // Cells without layers are dropped, so that `blocks` lists occupied cells only.
    if (blocks[cell].empty()) blocks.erase(cell);
  }
  UIUtils::Discard(*piece);
  return true;
}

void MaptoolBoard::DeleteAllBlockInPos(Vec2i pos) {
  for (const Layer layer : KeysOf(blocks.ValueOr(pos))) DeleteBlock(pos, layer);
}

void MaptoolBoard::ClearBlock() {
  // A larger piece may already have emptied a later cell of this copy; that cell then simply has
  // no layers to delete.
  for (const Vec2i& pos : KeysOf(blocks)) DeleteAllBlockInPos(pos);
  *MaptoolManager::IsChanged = true;
}

// Lists each piece once, at the cell equal to its Pos, however many it covers. This relies on its
// shape including the offset (0, 0).
std::vector<MaptoolBlock*> MaptoolBoard::Pieces() const {
  std::vector<MaptoolBlock*> pieces;
  for (const auto& [pos, layers] : blocks)
    for (const auto& [layer, piece] : layers)
      if (piece->Pos == pos) pieces.push_back(piece);
  return pieces;
}

void MaptoolBoard::OnValueChangedToggleOverlayView(bool isShown) {
  // Remembered because SetBlock applies it to pieces placed later.
  showsOverlays = isShown;
  for (MaptoolBlock* piece : Pieces()) ShowOrHide(*piece);
}

void MaptoolBoard::ShowOrHide(MaptoolBlock& piece) const {
  piece.GetNode().SetActive(showsOverlays || !piece.BlockInfo->ClassName().starts_with("Overlay_"));
}

// Spawn points

MaptoolDropPoint* MaptoolBoard::CreateDrop(Vec2i pos) {
  // Null means that no point was made: there is no slot, the point existed and is now selected, or
  // the column is already fed.
  if (!slots.contains(pos)) return nullptr;
  if (dropPoints.contains(pos)) {
    SelectDrop(pos);
    return nullptr;
  }
  const bool isColumnFed = std::ranges::any_of(dropPoints, [&](const auto& entry) { return entry.first.x == pos.x; });
  // A further point in a column needs a gap above it: with one at (2, 8), another at (2, 4) is
  // allowed only if (2, 5) has no slot.
  if (isColumnFed && slots.contains(pos + Vec2i(0, 1))) return nullptr;

  MaptoolDropPoint* point = dropPrefab.Instantiate(markParent).Get<MaptoolDropPoint>();
  SetObjTransform(point->GetNode(), pos);
  dropPoints[pos] = point;
  SelectDrop(pos);
  return point;
}

bool MaptoolBoard::DeleteDrop(Vec2i pos) {
  const MaptoolDropPoint* point = dropPoints.ValueOr(pos);
  if (point && point == SelectedDropPoint.Get()) {
    // The selection is cleared and announced before the view is discarded, so listeners can let go
    // of it first.
    SelectedDropPoint = nullptr;
    onDropSelectChange.Raise(nullptr);
  }
  return Remove(dropPoints, pos);
}

void MaptoolBoard::SelectDrop(Vec2i pos) {
  MaptoolDropPoint* point = dropPoints.ValueOr(pos);
  // Selecting the same point again raises no event.
  if (!point || point == SelectedDropPoint.Get()) return;
  SelectedDropPoint = point;
  onDropSelectChange.Raise(point);
  for (const auto& [at, other] : dropPoints) other->SetSelect(at == pos);
}

void MaptoolBoard::ClearDrop() {
  for (const Vec2i& pos : KeysOf(dropPoints)) DeleteDrop(pos);
  *MaptoolManager::IsChanged = true;
}

// Tutorial cells

MaptoolTutorialPoint& MaptoolBoard::AddTutorialPoint(Vec2i pos) {
  // Raises no event and does not look for an existing point; both are left to the callers.
  MaptoolTutorialPoint& point = *tutorialPrefab.Instantiate(markParent).Get<MaptoolTutorialPoint>();
  point.SetState(false);
  SetObjTransform(point.GetNode(), pos);
  tutorialPoints[pos] = point;
  return point;
}

MaptoolTutorialPoint* MaptoolBoard::CreateTutorial(Vec2i pos) {
  if (!slots.contains(pos)) return nullptr;
  MaptoolTutorialPoint* existing = tutorialPoints.ValueOr(pos);
  // The first call on a cell adds a point; a later one selects it and makes it the start, and
  // returns null because nothing was created.
  if (!existing) {
    MaptoolTutorialPoint& point = AddTutorialPoint(pos);
    onTutorialSlotChange.Raise();
    return &point;
  }
  if (existing != SelectedTutorialPoint.Get()) {
    SelectedTutorialPoint = existing;
    SetTutorialStartPoint(pos);
    onTutorialSlotChange.Raise();
  }
  return nullptr;
}

bool MaptoolBoard::DeleteTutorial(Vec2i pos) {
  if (!Remove(tutorialPoints, pos)) return false;
  onTutorialSlotChange.Raise();
  return true;
}

void MaptoolBoard::InitTutorial(const std::vector<Vec2i>& poses, Vec2i startPos) {
  ClearTutorial();
  // Repeated positions and those without a slot are skipped.
  for (const Vec2i& pos : poses)
    if (slots.contains(pos) && !tutorialPoints.contains(pos)) AddTutorialPoint(pos);
  SetTutorialStartPoint(startPos);
}

void MaptoolBoard::SetTutorialStartPoint(Vec2i pos) {
  // Clears all the others, so at most one point is the start; a position without a point leaves
  // none.
  for (const auto& [at, point] : tutorialPoints) point->SetState(at == pos);
}

void MaptoolBoard::ClearTutorial() {
  // Uses Remove directly, so unlike DeleteTutorial it raises no event.
  for (const Vec2i& pos : KeysOf(tutorialPoints)) Remove(tutorialPoints, pos);
}

std::vector<Vec2i> MaptoolBoard::GetTutorialHighlightSlots() const { return KeysOf(tutorialPoints); }

Vec2i MaptoolBoard::GetTutorialStartSlot() const {
  for (const auto& [pos, point] : tutorialPoints)
    if (point->isStartPoint) return pos;
  // Also the answer when no point is the start.
  return {0, 0};
}

}  // namespace Pebblegrid::Maptool
