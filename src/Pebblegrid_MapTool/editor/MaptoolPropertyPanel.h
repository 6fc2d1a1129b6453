#pragma once

#include "Pebblegrid_MapTool/editor/MaptoolProperty.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid::Maptool {

/// The fields of the piece that is chosen in a palette.
class MaptoolPropertyPanel : public Component {
public:
  Kit::Widget Compose();
  void InitData(const BlockPtr& data, const Action& onValueChanged);
  /// Makes rows until that one exists.
  MaptoolProperty& GetProperty(int index);

  BlockPtr Data;
  std::vector<Ref<MaptoolProperty>> properties;

private:
  Ref<Label> textTitle;
  Ref<Node> propertyParent;
  Template propertyPrefab;
};

}  // namespace Pebblegrid::Maptool
