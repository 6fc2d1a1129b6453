/*
 * Composes three small pieces of the editor: a number field with step buttons, the popup with its
 * windows, and the picker of a tutorial move. Each `Compose` binds the parts it makes to members
 * of its class, which the handlers use later. The popup stacks three windows over one dimmed
 * background, all hidden at first.
 */
#include "Pebblegrid_MapTool/editor/FlexibleResizeHandler.h"
#include "Pebblegrid_MapTool/editor/MaptoolTutorialDirectionSelect.h"
#include "Pebblegrid_MapTool/editor/layout/ToolKit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace Pebblegrid::Maptool {
namespace {

constexpr Vec2 kReportSize{1100, 620};

/// A window that the designer can enlarge, for a report of any length.
Widget ReportWindow(Ref<Label>& report) {
  const auto grip =
      Icon("ui/knob", 56).Name("Grip").Over(Anchor::kBottomRight, {-22, 28}).With<FlexibleResizeHandler>();
  // The grip has to catch the pointer, or it could not be dragged.
  grip.GetNode().Get<Image>()->raycastTarget = true;
  const auto window = Panel(Tone::Warm, Column(Heading(Verbatim("Validation")),
                                               ScrollList(Paragraph(Bind(report)).Plain().AlignLeft()).Tall()))
                          .Size(kReportSize.x, kReportSize.y)
                          .At(Anchor::kCenter);
  // The grip and the close button become children of the window itself and are placed over its
  // corners, outside the column that lays out the heading and the text.
  Adopt(window.GetNode(), {grip, CloseButton(&MapToolPopup::OnClickNO).Over(Anchor::kTopRight, {-26, -30})});

  FlexibleResizeHandler& handler = grip.Get<FlexibleResizeHandler>();
  handler.Type = HandlerType::BottomRight;
  handler.Target = window.Get<RectTransform>();
  // Half of 1100 by 620, so the window shrinks to 550 by 310 at the least; the upper limit is 60
  // percent of the tool canvas.
  handler.MinimumDimmensions = kReportSize / 2.f;
  handler.MaximumDimmensions = kToolCanvasSize * 0.6f;
  return window;
}

}  // namespace

Widget InputControl::Compose() {
  // The field takes whole numbers and reports both while the designer types and when the edit
  // ends.
  return ToolRow(ToolIconButton(Tone::Calm, "ui/icon_minus", &InputControl::OnClickPrev).Name("Prev").Bind(buttonPrev),
                 ToolField({.content = TextField::Content::Integer,
                            .onChanged = &InputControl::OnValueChanged,
                            .onEndEdit = &InputControl::OnEndEdit})
                     .Bind(input),
                 ToolIconButton(Tone::Calm, "ui/icon_plus", &InputControl::OnClickNext).Name("Next").Bind(buttonNext))
      .Gap(4);
}

Widget MapToolPopup::Compose() {
  // Closing a window is the same as answering "NO": both dialogs' close handlers, the report's
  // close button and the "NO" button share this method.
  const Handler<> onClose = &MapToolPopup::OnClickNO;
  const Widget alert = Dialog({.onClose = onClose, .width = 1100, .dims = false},
                              Paragraph(Bind(txtAlert)).Type(TypeSize::Heading).Plain(),
                              Row(ToolButton(Tone::Quiet, "NO", onClose).Size(260, 80).Bind(btnNO),
                                  ToolButton(Tone::Go, "OK", &MapToolPopup::OnClickOK).Size(260, 80).Bind(btnOK)))
                           .Gap(Space::kWide);
  // The dialog makes its close button itself, so the button is looked up by its path; renaming
  // either node there would break this line.
  btnClose = alert.GetNode().Find("Panel/Close")->Get<Button>();
  // The background is dimmed once here, which is why both dialogs are told not to dim it
  // themselves.
  return Overlay(Dim(),
                 Dialog({.title = Verbatim("Auto tester"), .onClose = onClose, .width = 1100, .dims = false},
                        ToolColumn().Bind(testerSettingsParent))
                     .Name("AutoTester")
                     .Bind(AutoTester)
                     .Hidden(),
                 ReportWindow(txtValidate).Name("ValidateChecker").Bind(ValidateChecker).Hidden(),
                 alert.Name("Alert").Bind(Alert).Hidden());
}

Widget MaptoolTutorialDirectionSelect::Compose() {
  using enum TutorialInfo::MoveType;
  const auto tab = [this](TutorialInfo::MoveType type, const char* text) {
    // The move is bound as the first argument of `OnToggle`, and the toggle adds its state. The
    // same move is the key under which the toggle is stored for `SetState`.
    return ToolTab(text, {&MaptoolTutorialDirectionSelect::OnToggle, type}).Bind(toggles[type]);
  };
  return OneOf(ToolColumn(ToolRow(tab(U, "Up"), tab(D, "Down"), tab(L, "Left"), tab(R, "Right")),
                          ToolRow(tab(N, "Touch"), tab(X, "Anywhere"), tab(B, "Touch, no hand"))));
}

}  // namespace Pebblegrid::Maptool
