/*
 * Lists the editable fields of the chosen piece, one MaptoolProperty row for each. Rows are made
 * on demand and used again for the next piece, so InitData first hides them all and then shows as
 * many as it fills.
 */
#include "Pebblegrid_MapTool/editor/MaptoolPropertyPanel.h"

#include "Pebblegrid_InGame/board/Block.h"
#include "Platform/ui/Label.h"

namespace Pebblegrid::Maptool {

void MaptoolPropertyPanel::InitData(const BlockPtr& data, const Action& onValueChanged) {
  Data = data;
  for (const MaptoolProperty* row : properties) row->GetNode().SetActive(false);
  textTitle->SetText(Data ? fmt::format("{}   {}", Data->BlockID(), Data->ClassName()) : "");
  if (!Data) return;

  int shown = 0;
  for (BlockField& field : Data->EditableFields()) {
    // Skipped before the index moves on, so the rows stay without a gap.
    if (field.name == "level" && Data->IsLevelHideFromMapTool()) continue;
    MaptoolProperty& row = GetProperty(shown++);
    row.InitProperty(Data, std::move(field), onValueChanged);
    row.GetNode().SetActive(true);
  }
}

MaptoolProperty& MaptoolPropertyPanel::GetProperty(int index) {
  while (std::ssize(properties) <= index)
    properties.emplace_back(propertyPrefab.Instantiate(propertyParent).Get<MaptoolProperty>());
  return *properties.at(index);
}

}  // namespace Pebblegrid::Maptool
