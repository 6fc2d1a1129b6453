/*
 * Builds the widget trees of the editor's palettes and property rows. A panel's Compose makes a
 * prefab for its repeated item and binds an empty parent for the copies, so the trees start
 * without entries. Block palettes nest this twice, since the panel's template is a group and the
 * group's template is a single piece. Bind ties the widgets to members, through which the classes
 * reach them later.
 */
#include "Pebblegrid_MapTool/editor/MaptoolBlockSelectPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolBlockTooglePanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolSlotSelectPanel.h"
#include "Pebblegrid_MapTool/editor/layout/Tiles.h"
#include "Pebblegrid_MapTool/editor/layout/ToolKit.h"

using namespace Kit;

namespace Pebblegrid::Maptool {

// ShowValue ends the edit of the integer field as well as of the two text fields. The events carry
// different argument types, so the text fields share a string handler while IntField converts the
// member pointer itself.
Widget MaptoolProperty::Compose() {
  const Handler<const std::string&> showValue = &MaptoolProperty::ShowValue;
  return ToolRow(
      Line(Bind(textPropertyName)).AlignRight().Width(200),
      IntField("Int", {.onChanged = &MaptoolProperty::OnInt, .onEndEdit = &MaptoolProperty::ShowValue}).Bind(input_int),
      ToolField(
          {.content = TextField::Content::Decimal, .onChanged = &MaptoolProperty::OnFloat, .onEndEdit = showValue})
          .Name("Float")
          .Bind(input_float),
      ToolField({.onChanged = &MaptoolProperty::OnString, .onEndEdit = showValue}).Name("String").Bind(input_string),
      ToolChoice({}, &MaptoolProperty::OnEnum).Bind(input_enum),
      ToolCheck("", &MaptoolProperty::OnBool).Name("Bool").Bind(input_bool));
}

Widget MaptoolPropertyPanel::Compose() {
  propertyPrefab = TemplateOf<MaptoolProperty>("Property");
  return ToolColumn(Line(Verbatim("Choose a piece").Bind(textTitle)).Ink(Tone::Calm),
                    FlowGrid({460, kToolRowUnits}).Bind(propertyParent));
}

// MarkedTile takes imageSelect by reference and binds its hidden mark to it, so activating that
// node is what shows the piece as selected.
Widget MaptoolBlockSelect::Compose() {
  return Tappable(MarkedTile(imageSelect, Icon({}, 72).Bind(imageBlock))).Bind(buttonSelect);
}

Widget MaptoolBlockSelectGroup::Compose() {
  blockSelectPrefab = TemplateOf<MaptoolBlockSelect>("Piece");
  return ToolColumn(Note(Bind(textGroupName)), FlowGrid({92, 96}).Bind(buttonParent)).Gap(2);
}

Widget MaptoolBlockSelectPanel::Compose() {
  groupPrefab = TemplateOf<MaptoolBlockSelectGroup>("Group");
  return ToolColumn(ScrollList(ToolColumn().Bind(groupParent)).Name("Palette").Tall(),
                    Embed<MaptoolPropertyPanel>("Properties").Wide().Bind(propertyPanel));
}

Widget MaptoolSlotSelect::Compose() {
  // Twice its own size in the tool's units is its own size on the screen.
  const auto icon = Icon({}).Over(Anchor::kCenter).Bind(imageSlot);
  icon.GetNode().SetLocalScale(2);
  // At scale 2 an icon of 80 units covers the 160 units of this backing.
  const Widget backing = Frame("Backing", {icon}).Size(160);
  Skin(backing, Theme::Toned("panel_solid", Tone::Night));
  return Tappable(MarkedTile(imageSelect, Column(backing, Line(Bind(textName)).Type(TypeSize::Small)).Gap(4)))
      .Bind(buttonSelect);
}

Widget MaptoolSlotSelectPanel::Compose() {
  slotSelectPrefab = TemplateOf<MaptoolSlotSelect>("Cell");
  return ToolColumn(FlowGrid({280, 250}).Bind(slotParent));
}

// No handler is connected, so a changed count has to be read from inputCount.
Widget BlockCountInput::Compose() {
  return ToolRow(Icon({}, kToolRowUnits).Bind(imageBlock), IntField("Count", {.min = 0, .max = 99}).Bind(inputCount));
}

Widget MaptoolBlockTooglePanel::Compose() {
  countInputPrefab = TemplateOf<BlockCountInput>("Booster");
  return ToolColumn(FlowGrid({270, kToolRowUnits}).Bind(countInputParent));
}

}  // namespace Pebblegrid::Maptool
