#include "Pebblegrid_MapTool/editor/MaptoolBlock.h"

#include "Pebblegrid_InGame/board/Block_Blank.h"
#include "Pebblegrid_InGame/board/ObjectContainer.h"
#include "Pebblegrid_InGame/board/ResourceObject.h"
#include "Platform/render/SpriteRenderer.h"

namespace Pebblegrid::Maptool {
namespace {

constexpr int kBlankSortingOrder = 2;

}  // namespace

void MaptoolBlock::Init(BlockPtr piece, Vec2i origin, const ObjectContainer& container) {
  BlockInfo = std::move(piece);
  Pos = origin;
  if (!container.FindResource(*BlockInfo)) return;

  // Among sprites of one sorting order, the higher layer is the nearer.
  resourceParent = GetNode().AddChild("View");
  resourceParent->SetLocalPosition({0, 0, -static_cast<float>(BlockInfo->Layer())});
  resourceObj = container.ViewOf(*BlockInfo).Instantiate(resourceParent).Get<ResourceObject>();
  if (BlockInfo->BlockID() == Block_Blank::kId) {
    // It is never seen in play, so its view draws nothing.
    auto& picture = resourceObj->GetNode().Add<SpriteRenderer>();
    picture.sprite = resourceObj->commonIcon;
    picture.sortingOrder = kBlankSortingOrder;
  }
  if (IsActiveAndEnabled()) ShowShape();
}

std::vector<Vec2i> MaptoolBlock::Cells() const {
  std::vector<Vec2i> cells = BlockInfo->InitialShape();
  for (Vec2i& cell : cells) cell += Pos;
  return cells;
}

void MaptoolBlock::ShowShape() const {
  if (resourceObj) BlockInfo->SetShape(*resourceObj, Pos);
}

}  // namespace Pebblegrid::Maptool
