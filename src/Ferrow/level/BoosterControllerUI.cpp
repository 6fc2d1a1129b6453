/*
 * Shows the panel for a booster being aimed and clears it away afterwards. ShowBoosterUI fills the
 * panel from the pressed button and sets whether it is drawn under or over the board. Update
 * checks the enabler each frame and hides the panel once no selection is running, so the enabler
 * must already be selecting when the panel is shown. DeSelect hands the cancel on to the enabler,
 * unless a tutorial step holds the booster.
 */
#include "Ferrow/level/BoosterControllerUI.h"

#include <fmt/format.h>

#include "Ferrow/level/BoosterEnabler.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Ferrow/level/ScreenPlacement.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/specials/Booster.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"

namespace {

using Pebblegrid::BoosterType;
using Pebblegrid::TutorialInfo;

/// The panel's sorting order under the board, and over it.
constexpr int kBehindBoard = -2;
constexpr int kOverBoard = 0;

void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

}  // namespace

// Only gaps are filled: an enabler, overlay or notice that is already set stays. Sharing the
// overlay lets the enabler bring it back itself when an aim ends without the cancel button.
void BoosterControllerUI::Start() {
  if (!boosterEnabler) boosterEnabler = BoosterEnabler::Find();
  if (boosterEnabler && !boosterEnabler->overlayCanvas) boosterEnabler->overlayCanvas = overlayCanvas;
  if (boosterEnabler && !boosterEnabler->NonUseableShufflerPrefab)
    boosterEnabler->NonUseableShufflerPrefab = shuffleNotice;
  Show(panel, false);
}

void BoosterControllerUI::Update() {
  // A missing enabler counts as no selection, so the panel then stays hidden.
  if (boosterEnabler && boosterEnabler->IsSelecting()) return;
  BoardToTop();
  Show(panel, false);
}

void BoosterControllerUI::OnClickActive() {
  if (boosterEnabler) boosterEnabler->ActiveButton();
}

void BoosterControllerUI::BoardToTop() {
  if (canvasCamera) canvasCamera->sortingOrder = kBehindBoard;
}

void BoosterControllerUI::BoardToBlew() {
  if (canvasCamera) canvasCamera->sortingOrder = kOverBoard;
}

void BoosterControllerUI::ShowBoosterUI(BoosterType booster, IngameBoosterButton& button) {
  Show(panel, true);
  // The bar and this panel have different parents: both are placed by where the booster's button is on screen.
  const Rect pressed = RectTransform::Of(button.GetNode()).ScreenRect();
  if (buttonCancel && buttonCancel->Parent())
    PlaceOver(RectTransform::Of(*buttonCancel), RectTransform::Of(*buttonCancel->Parent()), pressed);
  if (buttonParticle && buttonParticle->Parent()) {
    // The burst keeps its own size around the button.
    RectTransform& burst = RectTransform::Of(*buttonParticle);
    const Vec2 size = burst.SizeDelta();
    PlaceOver(burst, RectTransform::Of(*buttonParticle->Parent()), pressed);
    burst.SetSizeDelta(size);
    // Restarting it plays the burst again around the pressed booster.
    buttonParticle->SetActive(false);
    buttonParticle->SetActive(true);
  }

  if (textItemCount) textItemCount->SetText(button.boosterCount());
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  // A booster on the tutorial's list is not taken from the player's stock, so its count is hidden.
  const bool isFreeTutorial =
      game && std::ranges::find(game->CurrentTutorialBoosterType, booster) != game->CurrentTutorialBoosterType.end();
  Show(panelItemCount, !isFreeTutorial);
  if (const Sprite* sprite = button.boosterSprite()) {
    if (imageBoosterButton) imageBoosterButton->SetSprite(*sprite);
    if (imageBooster) imageBooster->SetSprite(*sprite);
  }

  // The enum's name is part of the text keys: a name of Hammer gives Booster_Name_Hammer and
  // InGame_Use_Hammer. Renaming a value therefore needs matching keys.
  const std::string_view name = EnumName(booster);
  if (textName) textName->SetTerm(fmt::format("Booster_Name_{}", name));
  if (textDesc) textDesc->SetTerm(fmt::format("InGame_Use_{}", name));

  // The template's prototype is asked, so no booster is created. The enabler makes the same test
  // to choose between waiting for the button and waiting for a touch; if the two differed, the
  // panel would offer the wrong control.
  const Template* origin = Pebblegrid::BoardManager::Instance().objects.boosters.Find(booster);
  const Pebblegrid::Booster* prototype = origin ? origin->Prototype().Get<Pebblegrid::Booster>() : nullptr;
  const bool byButton = prototype && prototype->IsActivateByButton();
  if (byButton)
    BoardToBlew();
  else
    BoardToTop();
  Show(buttonActive, byButton);
  Show(overlayCanvas, false);
}

void BoosterControllerUI::DeSelect() {
  FerrowIngameManager* game = FerrowIngameManager::Find();
  if (game && game->tutorialAssistant) {
    // A tutorial that teaches the booster keeps it selected until its step is done.
    if (const TutorialInfo* step = game->tutorialAssistant->CurrentTutorial()) {
      // Returning here leaves the overlay, the input lock and the selection as they are.
      if (step->type == TutorialInfo::MoveType::N) return;
      if (step->type == TutorialInfo::MoveType::B && step->text == "Shuffle") return;
    }
  }
  Show(overlayCanvas, true);
  // The enabler's DeSelect does not release the lock, so it is done here.
  Pebblegrid::BoardManager::Instance().isInputLock = false;
  if (boosterEnabler) boosterEnabler->DeSelect();
}
