#pragma once

#include <string>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

/// A spawn point on the edited board. It names pieces by their key texts.
class MaptoolDropPoint : public Component {
public:
  Kit::Widget Compose();

  void SetSelect(bool isSelected) { imageSelect->SetActive(isSelected); }
  void SetExcludeBlocks(OrderedSet<std::string> keys) { excludeBlockParams = std::move(keys); }
  void SetPresetBlocks(std::vector<std::string> keys) { presetParams = std::move(keys); }

  /// The spawn rows that it does not draw from, so a row that is added later is allowed everywhere.
  OrderedSet<std::string> excludeBlockParams;
  /// What it drops first.
  std::vector<std::string> presetParams;

private:
  Ref<Node> imageSelect;
};

}  // namespace Pebblegrid::Maptool
