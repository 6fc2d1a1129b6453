/*
 * Lays out the side panels that edit spawn rates, presets, mission goals and tutorial steps. The
 * panels make templates for their rows and bind the containers those rows belong in, while the
 * rows wire their own controls to handlers of their own class. The spawn and goal panels embed a
 * block palette above an add button. The tutorial panel pairs its list of steps with an editor
 * that starts hidden.
 */
#include "Pebblegrid_MapTool/editor/MaptoolGeneratorPresetCursor.h"
#include "Pebblegrid_MapTool/editor/MaptoolMissionPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolSetGeneratorPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolTutorialSelectPanel.h"
#include "Pebblegrid_MapTool/editor/layout/Tiles.h"
#include "Pebblegrid_MapTool/editor/layout/ToolKit.h"
#include "Platform/scene/Node.h"

using namespace Kit;

namespace Pebblegrid::Maptool {
namespace {

constexpr float kIconUnits = 64;

WidgetOf<Button, Image> DeleteButton(const Handler<>& onClick) {
  return ToolIconButton(Tone::Danger, "ui/icon_cross", onClick).Name("Delete");
}

}  // namespace

// Ratio and limit report to the same handler, which receives a bare number and so is not told by
// it which field changed.
Widget MaptoolGeneratorInfo::Compose() {
  const Handler<int> onNumber = &MaptoolGeneratorInfo::OnNumberChanged;
  // The tick is a separate image over the box, bound to imageActive. The surrounding control is a
  // plain button, not a toggle, so a click only calls OnClickActive and the tick has to be
  // switched by code.
  const Widget mark =
      Stack(Icon("ui/checkbox", 44), Icon("ui/check", 50).Over(Anchor::kCenter, {4, 5}).Bind(imageActive));
  // The ratio stops at 0, but the limit may go down to -1, which stands for no limit.
  return Card(ToolRow(Tappable(Row(mark, Icon({}, kIconUnits).Bind(imageBlock)).Gap(Space::kTight),
                               &MaptoolGeneratorInfo::OnClickActive)
                          .Name("Active")
                          .Bind(buttonActive),
                      Line(Bind(textProbability)).Width(84),
                      IntField("Ratio", {.min = 0, .onChanged = onNumber}).Bind(inputRatio), Note(Verbatim("limit")),
                      IntField("Limit", {.min = -1, .onChanged = onNumber}).Bind(inputLimit),
                      ToolCheck("First", &MaptoolGeneratorInfo::OnFirstGenerateChanged).Bind(toggleFirstGenerate),
                      DeleteButton(&MaptoolGeneratorInfo::OnClickDelete).Bind(buttonDelete)));
}

Widget MaptoolGeneratorPresetInfo::Compose() {
  // The bar is 6 units wide, the same as the gap FlowGrid leaves between two cells, and is shifted
  // by half that width at the tile's right edge.
  const auto bar = Picture("white").Size(6, 84).Over(Anchor::kRight, {3, 0}).With<MaptoolGeneratorPresetCursor>();
  bar.Get<Image>().color = Theme::Ink(Tone::Calm);
  // The cursor component is handed the image of its own node here, after With has added it.
  bar.Get<MaptoolGeneratorPresetCursor>().image = bar.Get<Image>();
  // The delete button is a sibling of the select button, not its child, so the two keep separate
  // click handlers. The cursor bar starts hidden.
  return Stack(
      Tappable(Card(Icon({}, kIconUnits).Bind(imageBlock)), &MaptoolGeneratorPresetInfo::OnClickSelect)
          .Name("Select")
          .Stretch()
          .Bind(buttonSelect),
      Number(Bind(textCount)).Type(TypeSize::Small).At(Anchor::kBottomLeft, {8, 8}),
      DeleteButton(&MaptoolGeneratorPresetInfo::OnClickDelete).Size(36).At(Anchor::kTopRight).Bind(buttonDelete),
      bar.Name("Cursor").Bind(cursor).Hidden());
}

Widget MaptoolSetGeneratorPanel::Compose() {
  infoPrefab = TemplateOf<MaptoolGeneratorInfo>("Rate");
  presetPrefab = TemplateOf<MaptoolGeneratorPresetInfo>("Preset");
  // Only the rate tab has a handler: it takes a bool, and OneOf makes the two tabs exclusive, so
  // the state of one tells the state of both. The rate list takes the height left over by the
  // fixed parts. The preset list is 140 high: one row of 96 and a gap of 6 leave 38 units of a
  // second row in view, which hints that it scrolls.
  return ToolColumn(
      Embed<MaptoolBlockSelectPanel>("SpawnPalette").Wide().Height(450).Bind(blockSelectPanel),
      ToolRow(OneOf(ToolRow(ToolTab("As rate", &MaptoolSetGeneratorPanel::SetRateMode), ToolTab("As preset"))).Wide(2),
              ToolButton(Tone::Go, "Add", &MaptoolSetGeneratorPanel::OnClickGenerate)
                  .Name("AddSpawn")
                  .Wide()
                  .Bind(buttonGenerate)),
      Note(Verbatim("Rates. Ticked rows spawn at the selected point; limit -1 is none.")),
      ScrollList(ToolColumn().Gap(0).Bind(generateInfoParent)).Name("Rates").Tall(),
      Note(Verbatim("Presets, which the selected point drops first")),
      ScrollList(FlowGrid({104, 96}).Bind(generatePresetInfoParent)).Name("Presets").Height(140));
}

Widget MaptoolMissionInfo::Compose() {
  return Card(ToolRow(Icon({}, kIconUnits).Bind(imageBlock),
                      IntField("Count", {.onChanged = &MaptoolMissionInfo::OnGoalChanged}).Bind(inputGoal),
                      ToolButton(Tone::Calm, "Track", &MaptoolMissionInfo::OnClickTracking).Bind(buttonTracking),
                      Note(Verbatim("weight")), Line(Bind(textMissionWeight)).Width(70),
                      DeleteButton(&MaptoolMissionInfo::OnClickDelete).Bind(buttonDelete))
                  .Gap(Space::kNormal));
}

Widget MaptoolMissionPanel::Compose() {
  infoPrefab = TemplateOf<MaptoolMissionInfo>("Goal");
  // Here the palette is the part that stretches and the goal list is fixed at 400, the reverse of
  // the spawn panel.
  return ToolColumn(Embed<MaptoolBlockSelectPanel>("GoalPalette").Wide().Tall().Bind(blockSelectPanel),
                    ToolRow(Line(Bind(textTotalCost)).AlignLeft().Wide(2),
                            ToolButton(Tone::Go, "Add goal", &MaptoolMissionPanel::OnClickGenerate)
                                .Name("AddGoal")
                                .Wide()
                                .Bind(buttonGenerate)),
                    ScrollList(ToolColumn().Gap(0).Bind(missionInfoParent)).Name("Goals").Height(400));
}

Widget MaptoolTutorialSelect::Compose() {
  Ref<Node> mark;
  const Widget caption = ToolRow(Line(Bind(text)).Plain().AlignLeft().Wide()).Pad(Space::kWide, 0);
  // MarkedTile fills the local mark through its reference parameter, and the last Bind sets
  // toggle. Both must have happened before the next lines hand the mark to the toggle and
  // subscribe to it.
  const auto tile = MarkedTile(mark, caption).Name("Select").Wide().Height(76).With<Toggle>().Bind(toggle);
  toggle->onMark = mark;
  toggle->onValueChanged.Subscribe(this, &MaptoolTutorialSelect::OnToggle);
  // The delete button stands beside the tile, outside the toggle, so removing a step is not also a
  // click that selects it.
  return ToolRow(tile, DeleteButton(&MaptoolTutorialSelect::OnClickRemove).Bind(removeButton));
}

Widget MaptoolTutorialSelectPanel::Compose() {
  using Self = MaptoolTutorialSelectPanel;
  tutorialPrefab = TemplateOf<MaptoolTutorialSelect>("Step");
  const auto directions = Embed<MaptoolTutorialDirectionSelect>("Directions").Wide().Bind(tutorialDirections);
  // tutorialDirections is set by the Bind in the line above, so the subscription cannot come
  // earlier.
  tutorialDirections->onValueChanged.Subscribe(this, &Self::OnDirectionSelect);
  // The position is reported on each change of the field, whereas the step's text below is
  // reported only when editing ends.
  const Widget anchor =
      ToolRow(ToolChoice({}, &Self::OnPositionTypeSelect).Name("AnchorPreset").Bind(tutorialAnchorSelect),
              ToolField({.content = TextField::Content::Decimal, .onChanged = &Self::OnPositionValueChanged})
                  .Name("StepAnchor")
                  .Bind(tutorialAnchor));
  // The same column is bound as selectGroup and as tutorialParent, so steps placed under that
  // parent sit directly in the group that allows one selection.
  return ToolColumn(
      ToolButton(Tone::Go, "Add step", &Self::OnAdd).Name("AddStep").Wide(),
      ScrollList(OneOf(ToolColumn()).Bind(selectGroup).Bind(tutorialParent)).Name("Steps").Tall(),
      ToolColumn(directions,
                 Labelled("Text", ToolField({.onEndEdit = &Self::OnTextEndEdit}).Name("StepText").Bind(tutorialText)),
                 Labelled("Text position", anchor),
                 Note(Verbatim("Click cells to light them, and a lit cell again to start the move there.")))
          .Name("StepEditor")
          .Bind(editPanel)
          .Hidden());
}

}  // namespace Pebblegrid::Maptool
