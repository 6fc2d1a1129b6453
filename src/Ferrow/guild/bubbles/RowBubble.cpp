#include "Ferrow/guild/bubbles/RowBubble.h"

#include "Platform/ui/LayoutElement.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"

namespace {

/// Outside the list's clipped viewport, so that the bubble is drawn whole and over every row.
Node& HolderOf(Node& row) {
  Node* at = row.Parent();
  while (at && !at->Get<ScrollView>()) at = at->Parent();
  if (at && at->Parent()) return *at->Parent();
  return row.Parent() ? *row.Parent() : row;
}

}  // namespace

void RowBubble::Place(Node& target, Vec3 at) {
  row = target;
  offset = at;
  Node& node = GetNode();
  // The holder may lay out its children; the bubble is not one of them.
  node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  node.SetParent(&HolderOf(target));
  node.SetAsLastSibling();
  node.SetLocalScale(1);
  LateUpdate();
}

bool RowBubble::Contains(Vec2 screenPoint) const {
  const RectTransform* rect = GetNode().Get<RectTransform>();
  return rect && rect->ContainsScreenPoint(screenPoint);
}

void RowBubble::LateUpdate() {
  if (!row || !row->IsActiveInHierarchy() || !IsStillFor(*row)) {
    UnActive();
    return;
  }
  GetNode().SetPosition(row->TransformPoint(offset));
}
