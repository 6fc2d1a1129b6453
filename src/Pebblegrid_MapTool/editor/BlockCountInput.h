#pragma once

#include "Pebblegrid_MapTool/editor/InputControl.h"
#include "Pebblegrid_MapTool/editor/PieceIcon.h"

namespace Pebblegrid::Maptool {

/// A special piece, and how many of it a test play starts with. Its node is named "Booster_<id>".
class BlockCountInput : public Component {
public:
  Kit::Widget Compose();
  void InitBlock(BlockPtr piece, const ObjectContainer& container);
  const BlockPtr& block() const { return blockInfo; }
  int preboosterCount() const { return inputCount->Clamp(inputCount->Value()); }

  Ref<InputControl> inputCount;
  Ref<Image> imageBlock;

private:
  BlockPtr blockInfo;
};

}  // namespace Pebblegrid::Maptool
