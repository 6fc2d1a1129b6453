/*
 * Lays out the tuning panels: the fields for the balance weights, the live balance readout, and
 * two panels that edit engine values. Building a panel also binds its controls to the members that
 * its other methods use. Edit handlers are given the address of the setting or tunable they
 * change, so those must outlive the widgets.
 */
#include "Pebblegrid_MapTool/editor/layout/ToolKit.h"
#include "Pebblegrid_MapTool/tuning/IngameAnimationControlPanel.h"
#include "Pebblegrid_MapTool/tuning/MaptoolDynamicBalanceCount.h"
#include "Pebblegrid_MapTool/tuning/MaptoolDynamicBalancePanel.h"
#include "Pebblegrid_MapTool/tuning/MaptoolGlobalPanel.h"

using namespace Kit;
using namespace Pebblegrid;

namespace {

constexpr float kCaptionUnits = 270;
// The position in this array is also the index into items and obsRate, so reordering the names
// would put them beside the wrong weights.
constexpr std::array<const char*, DynamicBalanceInfo::kWeightCount> kWeightNames{"AAAAA", "AABAA", "AAAA",
                                                                                 "AABA",  "ABAA",  "AAA"};

/// Stops the pointer, but leaves what is under it readable.
Widget Veil() {
  return Dim().Tune<Image>([](Image& image) { image.color.a = 0.2f; });
}

}  // namespace

Widget MaptoolDynamicBalancePanel::Compose() {
  const auto weight = [this](int index) {
    const auto field =
        ToolField({.content = TextField::Content::Decimal, .onChanged = &MaptoolDynamicBalancePanel::OnEdited})
            .With<MaptoolDynamicBalancePanelItem>()
            .Bind(items);
    // Binding to items has just added this field's item at the end, so back() is the one to
    // receive the text field. This holds while the fields are made one after another.
    return Labelled(kWeightNames[index], field.Bind(items.back()->inputField).Name(kWeightNames[index]).Wide());
  };
  const Widget panel = Section(
      "Dynamic balance",
      Labelled(
          "Active Rate",
          IntField("Active Rate", {.onChanged = &MaptoolDynamicBalancePanel::OnEdited}).Bind(activeRateInputField)),
      ToolRow(ToolCheck("Default Weights", &MaptoolDynamicBalancePanel::OnToggleChanged).Bind(isDefault)),
      ToolColumn(Repeat(kWeightNames.size(), weight), Veil().Bind(cover)));
  // Fills the panel from a default-constructed DynamicBalanceInfo. It comes after the building
  // because Initialize uses the controls bound above.
  Initialize({});
  return panel;
}

Widget Maptool::MaptoolDynamicBalanceCount::Compose() {
  return Section(
      "Dynamic balance",
      Slab(Tone::Night, Column(Paragraph(Bind(textCount)).Type(TypeSize::Small).Outline(Tone::Night).AlignLeft()))
          .Wide());
}

Widget Maptool::IngameAnimationControlPanel::Compose() {
  std::vector<Widget> rows;
  // Taken by reference: the handler below keeps the address of the table's entry, and that of a
  // loop copy would dangle.
  for (const Setting& setting : AllSettings()) {
    const IntFieldOptions options{.min = 0, .onEndEdit = {&IngameAnimationControlPanel::OnEndEdit, &setting}};
    rows.push_back(
        Labelled(setting.caption, IntField(setting.caption, options).Bind(this->*setting.control), kCaptionUnits));
  }
  return Section("Animation", rows);
}

Widget MaptoolGlobalPanel::Compose() {
  // The tunable and the field come in by reference, so that the handler gets the engine value's
  // own address and the binding reaches the panel's member.
  const auto row = [](const char* name, Global::Tunable& value, Ref<TextField>& field) {
    const FieldOptions options{.content = TextField::Content::Decimal,
                               .onEndEdit = {&MaptoolGlobalPanel::OnEndEdit, &value}};
    return Labelled(name, ToolField(options).Name(name).Wide().Bind(field), kCaptionUnits);
  };
  // The drop delay is in seconds here, while the animation panel shows the same value in
  // milliseconds.
  return Section("Falling", row("MinVelocity", Global::MinVelocity, minVelocity),
                 row("Velocity", Global::Velocity, Velocity), row("MaxVelocity", Global::MaxVelocity, maxVelocity),
                 row("DropDelay (s)", Global::DropDelay, dropDelay));
}
