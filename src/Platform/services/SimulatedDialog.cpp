/*
 * Puts up the dialog that takes the place of an outside service and turns the player's choice into
 * a task's result. Show translates the message and hands over to ShowText, which builds a canvas,
 * fills in the dialog and returns its pending task. A button press then reaches Answer, which
 * completes that task.
 */
#include "Platform/services/SimulatedDialog.h"

#include "Platform/core/Localization.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"

namespace Platform {
namespace {

/// Above every popup of the game and the loading overlay.
constexpr int kSortingOrder = 1000;

}  // namespace

Node& MakeSimulatedServiceCanvas(std::string name) {
  Node& canvas = Kit::MakeCanvas(std::move(name), &Scenes::Persistent());
  Canvas& drawn = *canvas.Get<Canvas>();
  drawn.sortingLayer = SortingLayer::Named("Top");
  drawn.sortingOrder = kSortingOrder;
  return canvas;
}

Task<ServiceOutcome> SimulatedDialog::Show(std::string_view titleTerm, std::string_view messageTerm,
                                           std::string_view pictogram) {
  // Only the message is translated here; the title goes on as a term, because ShowText looks it up
  // itself.
  return ShowText(titleTerm, Localization::Get(messageTerm), pictogram);
}

Task<ServiceOutcome> SimulatedDialog::ShowText(std::string_view titleTerm, std::string messageText,
                                               std::string_view pictogram) {
  // Each call makes its own canvas, so the dialog's parent holds nothing else and Answer can
  // remove both by destroying it.
  Node& canvas = MakeSimulatedServiceCanvas("SimulatedService");
  SimulatedDialog& dialog =
      *Kit::TemplateOf<SimulatedDialog>("SimulatedDialog").Instantiate(&canvas).Get<SimulatedDialog>();
  dialog.imgPictogram->SetSprite(Sprite::Load(pictogram));
  dialog.txtTitle->SetText(Localization::Get(titleTerm));
  dialog.txtMessage->SetText(std::move(messageText));
  return dialog.answer.GetTask();
}

void SimulatedDialog::Answer(ServiceOutcome outcome) {
  // The answer may start the next step at once, so the dialog is gone first.
  GetNode().Parent()->Destroy();
  answer.Complete(outcome);
}

}  // namespace Platform
