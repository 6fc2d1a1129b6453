/*
 * Paints one booster's button from the player's data and turns a press into an aimed booster or an
 * offer to buy a pack. SyncItem does the painting: at the start, after each ItemChanged event and
 * when a tutorial claims the button. OnClickUseBooster goes through its refusals in order, and a
 * completed purchase sends it through them again. Boosters that a tutorial makes free are listed
 * on the level controller, which the buttons read back.
 */
#include "Ferrow/level/IngameBoosterButton.h"

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/BoosterControllerUI.h"
#include "Ferrow/level/BoosterEnabler.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/FerrowTutorialAssistant.h"
#include "Ferrow/level/PopupIngamePurchaseBooster.h"
#include "Ferrow/lobby/MNRes.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/level/EventVarAssistant.h"
#include "Platform/animation/TweenAnimation.h"
#include "Platform/audio/Audio.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"

namespace {

using Pebblegrid::BoosterType;

// Relies on both enums listing the boosters in the same order, 7 apart: type 0 is item 7 and type
// 2 is item 9. Reordering either one breaks the match.
ItemType ItemOf(BoosterType type) { return static_cast<ItemType>(static_cast<int>(type) + 7); }

bool IsFreeTutorialBooster(BoosterType type) {
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  return game && std::ranges::find(game->CurrentTutorialBoosterType, type) != game->CurrentTutorialBoosterType.end();
}

bool IsTutorialRunning() {
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  return game && game->tutorialAssistant && game->tutorialAssistant->IsActive();
}

void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

}  // namespace

void IngameBoosterButton::Start() {
  SyncItem();
  if (unlockLevelParam) unlockLevelParam->SetArguments(PlayerDataManager::GetLevelLimitClearItem(ItemOf(itemType)));
  // The event only reports later changes, which is why the first painting is done by hand above.
  PlayerDataManager::AddEvent(PlayerDataManager::EventType::ItemChanged, this, &IngameBoosterButton::SyncItem);
  isSubscribed = true;
}

void IngameBoosterButton::OnDestroy() {
  // An object can be destroyed before its Start has run, and then there is nothing to remove.
  if (isSubscribed)
    PlayerDataManager::RemoveEvent(PlayerDataManager::EventType::ItemChanged, this, &IngameBoosterButton::SyncItem);
}

void IngameBoosterButton::SyncItem() {
  const ItemType item = ItemOf(itemType);
  // Any of three reasons makes it free: this button's tutorial, the controller's list, or the
  // player standing exactly on the unlocking level. A booster unlocked at 12 is free at 12 but no
  // longer at 13.
  const bool isFree = isTutorial || IsFreeTutorialBooster(itemType) ||
                      PlayerDataManager::Level() == PlayerDataManager::GetLevelLimitClearItem(item);
  const bool unlocked = PlayerDataManager::IsLevelLimitClearItem(item);
  const std::int64_t count = PlayerDataManager::GetItemCount(item);

  Show(panelLevelLock, !unlocked);
  if (panelBoosterState) {
    panelBoosterState->GetNode().SetActive(unlocked);
    // A free booster keeps the enabled look even with a stock of 0.
    panelBoosterState->SetSprite(count < 1 && !isFree ? disableSprite : enableSprite);
  }
  if (textItemCount) {
    textItemCount->GetNode().SetActive(!isFree && count > 0);
    // Written even while the label is hidden, so boosterCount() still returns the current stock.
    textItemCount->SetText(std::to_string(count));
  }
  Show(objFreeCount, isFree);
  const Sprite* sprite = MNRes::Instance().GetRewardSprite(item);
  if (imageItemIcon) {
    if (sprite) imageItemIcon->SetSprite(*sprite);
    // A locked booster shows only its lock; the greyed icon behind it belongs to the lock panel.
    imageItemIcon->color.a = unlocked ? 1.0f : 0.0f;
  }
  if (imageItemIconLock && sprite) imageItemIconLock->SetSprite(*sprite);
}

void IngameBoosterButton::InitForTutorial() {
  isTutorial = true;
  // The flag above frees only this button; the list entry lets any check by type find the booster
  // free as well.
  if (FerrowIngameManager* game = FerrowIngameManager::Find()) game->CurrentTutorialBoosterType.push_back(itemType);
  // Called directly because the event below reaches this button only once Start has subscribed it.
  SyncItem();
  PlayerDataManager::PlayEvent(PlayerDataManager::EventType::ItemChanged);
}

void IngameBoosterButton::OnClickUseBooster() {
  if (panelLevelLock && panelLevelLock->IsActiveSelf()) return;
  if (IsTutorialRunning() && !isTutorial) return;
  BoosterEnabler* enabler = BoosterEnabler::Find();
  if (!enabler || !enabler->IsBoosterUseable()) return;
  // Asked before the stock is looked at, so nobody is offered a pack for a shuffle that cannot be
  // used now.
  if (itemType == BoosterType::Shuffler && !BoosterEnabler::IsShuffleBoosterUseable()) {
    enabler->ShowShuffleBoosterNonUseable();
    return;
  }
  Audio::PlaySound("button_click");
  if (!isTutorial && !PlayerDataManager::CanUseItem(ItemOf(itemType)) && !IsFreeTutorialBooster(itemType)) {
    // The callback may run after the button is gone, so it tests its reference before pressing
    // again.
    PopupIngamePurchaseBooster::OpenForShopRow(shopCoin, [self = Ref(this)] {
      if (FerrowIngameManager* game = FerrowIngameManager::Find(); game && game->eventVarAssistant)
        game->eventVarAssistant->UpdateEventVarWithAdder("payCount", 1);
      // The pack is in stock now, so this press selects the booster.
      if (self) self->OnClickUseBooster();
    });
    return;
  }
  if (boosterUI) boosterUI->ShowBoosterUI(itemType, *this);
  // Select counts from one above the type: type 0 is passed as 1.
  enabler->Select(static_cast<int>(itemType) + 1);
  if (isTutorial) {
    FerrowIngameManager* game = FerrowIngameManager::Find();
    // The cast gives null for any other kind of assistant, and a shuffle then leaves the tutorial
    // as it is.
    auto* tutorial = game ? dynamic_cast<FerrowTutorialAssistant*>(game->tutorialAssistant.Get()) : nullptr;
    if (itemType == BoosterType::Shuffler) {
      // The shuffle has no cell to aim at: its step ends once it has been applied.
      if (tutorial) tutorial->HideTemporary();
    } else if (game && game->tutorialAssistant) {
      game->tutorialAssistant->Hide();
    }
  }
}

void IngameBoosterButton::PlayTween() {
  if (!tweenAnim) return;
  tweenAnim->SetEnabled(true);
  tweenAnim->Rewind();
  tweenAnim->Restart();
}

std::string IngameBoosterButton::boosterCount() const { return textItemCount ? textItemCount->Text() : std::string(); }

// Points at the image's sprite rather than a copy, so ask again instead of keeping it.
const Sprite* IngameBoosterButton::boosterSprite() const {
  return imageItemIcon ? &imageItemIcon->GetSprite() : nullptr;
}
