#include "Ferrow/level/InGameItemButton.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/BoosterControllerUI.h"
#include "Ferrow/level/BoosterEnabler.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/InGameItemPanelController.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Ferrow/lobby/MNRes.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(InGameItemButton);

void InGameItemButton::Awake() {
  if (button) button->onClick.Subscribe(this, &InGameItemButton::OnClick);
  if (!boosterEnabler) boosterEnabler = BoosterEnabler::Find();
  UpdateState();
}

void InGameItemButton::UpdateState() {
  const std::int64_t count = PlayerDataManager::GetItemCount(type);
  isUseable = count > 0;
  if (text) text->SetText(count > 0 ? std::to_string(count) : std::string());
  if (countBackgroundImage) countBackgroundImage->SetSprite(isUseable ? enableCountSprite : disableCountSprite);
  if (boosterImage)
    if (const Sprite* sprite = MNRes::Instance().GetRewardSprite(type)) boosterImage->SetSprite(*sprite);
  Lock(false);
}

void InGameItemButton::Lock(bool isActive) {
  if (lockImage) lockImage->SetActive(isActive);
  if (boosterImage) boosterImage->GetNode().SetActive(!isActive);
  if (boosterCounter) boosterCounter->SetActive(!isActive);
}

void InGameItemButton::OnClick() {
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  if (!game || game->state != Pebblegrid::GameState::Play || !isUseable) return;
  // Stock can come from a reward before the level that unlocks the booster; the bar refuses it until then, and so
  // does its lifted copy.
  if (lockImage && lockImage->IsActiveSelf()) return;
  if (!boosterEnabler) boosterEnabler = BoosterEnabler::Find();
  if (!boosterEnabler) return;
  // The spotlight that lifted this copy holds the board while it shows; the aim needs it back.
  if (auto* panel = Scenes::Find<InGameItemPanelController>()) panel->Hide();
  // Asked only now that the spotlight's own lock is gone. Whatever else still holds the board keeps the booster
  // panel from opening for an aim that would not start.
  if (!boosterEnabler->IsBoosterUseable()) return;
  if (type == ItemType::BoosterShuffle && !BoosterEnabler::IsShuffleBoosterUseable()) {
    boosterEnabler->ShowShuffleBoosterNonUseable();
    return;
  }
  Audio::PlaySound("button_click");
  if (barButton && barButton->boosterUI) barButton->boosterUI->ShowBoosterUI(barButton->itemType, *barButton);
  boosterEnabler->Select(index);
}
