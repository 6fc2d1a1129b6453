/*
 * Declares a palette button that holds a piece, draws its icon and marks whether it is the chosen
 * one.
 */
#pragma once

#include "Pebblegrid_MapTool/editor/PieceIcon.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid::Maptool {

/// One piece of a palette. Its node is named "Piece_<id>".
class MaptoolBlockSelect : public Component {
public:
  using Callback = std::function<void(const BlockPtr&)>;

  Kit::Widget Compose();
  void InitButton(BlockPtr info, const ObjectContainer& catalogue, Callback onClick);
  // Needs InitButton first, as it dereferences both the piece and the catalogue. Call it after the
  // piece's properties change.
  void Refresh();
  void SetSelect(const BlockPtr& selected);
  const BlockPtr& BlockInfo() const { return blockInfo; }

  Ref<Button> buttonSelect;
  Ref<Node> imageSelect;
  Ref<Image> imageBlock;

private:
  BlockPtr blockInfo;
  const ObjectContainer* container = nullptr;
};

}  // namespace Pebblegrid::Maptool
