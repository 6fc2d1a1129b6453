#include "Platform/services/SimulatedDialog.h"

#include "Platform/core/Localization.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"

namespace Platform {
namespace {

/// Above every popup of the game.
constexpr int kSortingOrder = 1000;

}  // namespace

Task<ServiceOutcome> SimulatedDialog::Show(std::string_view titleTerm, std::string_view messageTerm,
                                           std::string_view pictogram) {
  Node& canvas = Kit::MakeCanvas("SimulatedService", &Scenes::Persistent());
  Canvas& drawn = *canvas.Get<Canvas>();
  drawn.sortingLayer = SortingLayer::Named("Top");
  drawn.sortingOrder = kSortingOrder;
  SimulatedDialog& dialog =
      *Kit::TemplateOf<SimulatedDialog>("SimulatedDialog").Instantiate(&canvas).Get<SimulatedDialog>();
  dialog.imgPictogram->SetSprite(Sprite::Load(pictogram));
  dialog.txtTitle->SetText(Localization::Get(titleTerm));
  dialog.txtMessage->SetText(Localization::Get(messageTerm));
  return dialog.answer.GetTask();
}

void SimulatedDialog::Answer(ServiceOutcome outcome) {
  // The answer may start the next step at once, so the dialog is gone first.
  GetNode().Parent()->Destroy();
  answer.Complete(outcome);
}

}  // namespace Platform
