#pragma once

#include "Pebblegrid_MapTool/editor/PieceIcon.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid::Maptool {

/// One of the pieces that a spawn point drops first. Its node is named "Preset_<position>".
class MaptoolGeneratorPresetInfo : public Component {
public:
  using Callback = std::function<void(MaptoolGeneratorPresetInfo&)>;

  Kit::Widget Compose();
  void Init(BlockPtr info, const ObjectContainer& catalogue, Callback onDeleted, Callback onSelected);
  void GenerateResource();
  void UpdateState(bool isCurrent);
  const BlockPtr& BlockInfo() const { return blockInfo; }

  Ref<Image> imageBlock;
  Ref<Label> textCount;
  Ref<Node> cursor;
  Ref<Button> buttonDelete;
  Ref<Button> buttonSelect;

private:
  void OnClickDelete();
  void OnClickSelect() { onSelect(*this); }

  BlockPtr blockInfo;
  const ObjectContainer* container = nullptr;
  Callback onDelete;
  Callback onSelect;
};

}  // namespace Pebblegrid::Maptool
