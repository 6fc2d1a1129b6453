/*
 * Puts one item of the level's bar in a spotlight: the level darkens and a copy of the item lights
 * up over it with a hint. `Show` takes the board's input lock, and `Hide` gives it back, whether
 * it is called by a press on the dark screen, the back button, lost focus, a busy level or a tap
 * on the copy. Items, copies, hints and screens are matched by index, so their lists have to keep
 * the same order.
 */
#include "Ferrow/level/InGameItemPanelController.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/BoosterEnabler.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/InGameItemButton.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Ferrow/level/ScreenPlacement.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/device/Application.h"
#include "Platform/device/Input.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/LocalizedLabel.h"

REGISTER_COMPONENT(InGameItemPanelController);

namespace {

/// How dark the level gets behind the lifted item, and how fast.
constexpr float kBlackAlpha = 0.82f;
constexpr float kFadeSeconds = 0.4f;

// Answers null for -1, the index while nothing is selected, and for a list shorter than the bar.
Node* At(const std::vector<Ref<Node>>& nodes, int index) {
  return index >= 0 && static_cast<size_t>(index) < nodes.size() ? nodes[index].Get() : nullptr;
}

bool IsInPlay() {
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  return game && game->state == Pebblegrid::GameState::Play;
}

}  // namespace

void InGameItemPanelController::Start() {
  if (blackScreen) {
    blackScreen->color = Color(0, 0, 0, 0);
    // The dark screen is clear but still there between spotlights, and would swallow the board's
    // touches if it took raycasts.
    blackScreen->raycastTarget = false;
    if (auto* button = blackScreen->GetNode().Get<Button>())
      button->onClick.Subscribe(this, &InGameItemPanelController::Hide);
  }
  if (buttonEff && copiedItemsParent) {
    // One glow serves all the copies: `ShowCopy` moves it under the lifted one and `Hide` takes it
    // back.
    cashedEff = ObjectGenerator::Instance().GenerateObject(buttonEff, copiedItemsParent);
    if (cashedEff) cashedEff->SetActive(false);
  }
  MakeCopies();
  Input::OnApplied().Subscribe(this, &InGameItemPanelController::OnInput);
  Application::OnFocus().Subscribe(this, &InGameItemPanelController::OnApplicationFocus);
}

// Checked every frame, so a popup, a tutorial, an aimed booster or the end of play closes the
// spotlight without having to know of it.
void InGameItemPanelController::Update() {
  if (IsShowing() && IsLevelBusy()) Hide();
}

bool InGameItemPanelController::IsLevelBusy() {
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  // No level manager counts as busy, while a missing popup manager or booster enabler does not.
  if (!game || game->state != Pebblegrid::GameState::Play) return true;
  if (game->tutorialAssistant && game->tutorialAssistant->IsActive()) return true;
  if (const PopupManager* popups = PopupManager::Find(); popups && popups->GetCurrentPopup()) return true;
  const BoosterEnabler* enabler = BoosterEnabler::Find();
  return enabler && enabler->IsSelecting();
}

void InGameItemPanelController::OnInput() {
  // With nothing showing, the back press is left for the others to read.
  if (!IsActiveAndEnabled() || !IsShowing() || !Input::IsBackPressed()) return;
  // The press closes the spotlight and nothing else: the options button, which reads it later in the frame, must not
  // open the pause as well.
  Input::ConsumeBack();
  Hide();
}

void InGameItemPanelController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Hide();
}

void InGameItemPanelController::Show(int index) {
  if (index < 0 || index >= static_cast<int>(items.size()) || IsShowing() || IsLevelBusy()) return;
  Pebblegrid::BoardManager* board = Pebblegrid::BoardManager::Find();
  // Whatever holds the board now (the opening, the streak gift, a booster at work) keeps it, and the spotlight waits.
  if (!board || board->isInputLock) return;
  board->isInputLock = true;
  // Marks the lock as taken here, so that `Hide` never frees one that something else holds.
  holdsBoardLock = true;
  Audio::PlaySound("popup_appear");

  if (blackScreen) {
    blackScreen->raycastTarget = true;
    // A quick reopening can meet the fade of the last `Hide`; left running, it would pull against
    // this one.
    Tweens::Kill(*blackScreen);
    Tweens::Fade(*blackScreen, kBlackAlpha, kFadeSeconds);
  }
  if (IsOptionItem(index)) {
    if (optionAnimator) optionAnimator->Play("Show");
    if (Node* copy = At(copiedItems, index)) copy->SetActive(true);
  } else {
    ShowCopy(index);
  }
  // Placed anew at each showing from the item's present screen rectangle, so the copy still covers
  // it after the layout has moved.
  if (Node* copy = At(copiedItems, index); copy && items[index])
    PlaceOver(RectTransform::Of(*copy), RectTransform::Of(*copiedItemsParent),
              RectTransform::Of(*items[index]).ScreenRect());
  // Follows `ShowCopy`, because the hint reads `isUseable`, which `UpdateState` has just refreshed
  // from the stock.
  ShowHint(index);
  if (Node* screen = At(itemScreens, index)) screen->SetActive(true);
  lastSelected = index;
}

void InGameItemPanelController::ShowCopy(int index) {
  Node* copy = At(copiedItems, index);
  if (!copy) return;
  copy->SetActive(true);
  if (auto* button = copy->Get<InGameItemButton>()) {
    // The order matters: `UpdateState` ends by unlocking the button, so the lock has to be set
    // after it.
    button->UpdateState();
    button->Lock(!PlayerDataManager::IsLevelLimitClearItem(button->type));
  }
  if (cashedEff && copy->ChildCount() > 0) {
    // Behind the button's plate, which it glows around.
    cashedEff->SetParent(&copy->Child(0));
    cashedEff->SetAsFirstSibling();
    RectTransform::Of(*cashedEff).SetAnchoredPosition(Vec2(0));
    cashedEff->SetActive(true);
  }
}

// The lock outranks the stock: with three in hand below the unlock level the hint still says
// locked and names the level. An item whose copy has no booster button leaves the hint's text as
// it is.
void InGameItemPanelController::ShowHint(int index) {
  if (static_cast<size_t>(index) >= itemHints.size() || !itemHints[index]) return;
  const Node* lifted = At(copiedItems, index);
  const InGameItemButton* copy = lifted ? lifted->Get<InGameItemButton>() : nullptr;
  if (!copy) return;
  const IngameBoosterButton* bar = copy->barButton.Get();
  LocalizedLabel& hint = *itemHints[index];
  if (!PlayerDataManager::IsLevelLimitClearItem(copy->type)) {
    hint.SetTerm("InGame_ItemInfo_Locked");
    hint.SetArguments(PlayerDataManager::GetLevelLimitClearItem(copy->type));
  } else if (copy->isUseable) {
    hint.SetTerm("InGame_ItemInfo_TapToUse");
  } else if (bar && bar->objFreeCount && bar->objFreeCount->IsActiveSelf()) {
    hint.SetTerm("InGame_ItemInfo_Free");
  } else {
    hint.SetTerm("InGame_ItemInfo_None");
  }
}

// May be called at any time; with nothing showing it makes no sound and frees no lock.
void InGameItemPanelController::Hide() {
  if (IsShowing()) Audio::PlaySound("popup_dismiss");
  // The lock goes at once, not after the fade, because a tapped copy asks right after this call
  // whether its booster can be used. Outside play the claim is dropped but the board stays locked.
  if (std::exchange(holdsBoardLock, false) && IsInPlay())
    if (Pebblegrid::BoardManager* board = Pebblegrid::BoardManager::Find()) board->isInputLock = false;
  if (IsOptionItem(lastSelected) && optionAnimator) optionAnimator->Play("Hide");
  for (const Ref<Node>& copy : copiedItems)
    if (copy) copy->SetActive(false);
  for (const Ref<Node>& screen : itemScreens)
    if (screen) screen->SetActive(false);
  if (blackScreen) {
    blackScreen->raycastTarget = false;
    Tweens::Kill(*blackScreen);
    Tweens::Fade(*blackScreen, 0, kFadeSeconds);
  }
  if (cashedEff) {
    cashedEff->SetActive(false);
    // Taken out of the copy, so that the glow waits in the same place whichever item comes next.
    if (copiedItemsParent) cashedEff->SetParent(copiedItemsParent);
  }
  // Cleared last, since the option item's closing animation above still needs the index.
  lastSelected = -1;
}
