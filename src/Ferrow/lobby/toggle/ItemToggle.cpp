#include "Ferrow/lobby/toggle/ItemToggle.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/player/TickTimeManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/level/PopupIngamePurchaseBooster.h"
#include "Ferrow/lobby/MNRes.h"
#include "Platform/animation/TweenAnimation.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/controls/Toggle.h"

REGISTER_COMPONENT(ItemToggle);

namespace {

void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

}  // namespace

bool ItemToggle::IsOn() const { return toggle && toggle->IsOn(); }

void ItemToggle::SetIsOn(bool value) {
  if (toggle) toggle->SetIsOn(value);
}

void ItemToggle::Start() {
  if (imageItem)
    if (const Sprite* sprite = MNRes::Instance().GetRewardSprite(itemType)) imageItem->SetSprite(*sprite);
  PlayerDataManager::AddEvent(PlayerDataManager::EventType::ItemChanged, this, &ItemToggle::RefreshCount);
  if (PlayerDataManager::GetUnlimitedType(itemType) != ItemType::None)
    TickTimeManager::AddEvent(this, &ItemToggle::RefreshTimer);
  isSubscribed = true;
}

void ItemToggle::OnDestroy() {
  if (!isSubscribed) return;
  PlayerDataManager::RemoveEvent(PlayerDataManager::EventType::ItemChanged, this, &ItemToggle::RefreshCount);
  TickTimeManager::RemoveEvent(this, &ItemToggle::RefreshTimer);
}

void ItemToggle::OnEnable() {
  RefreshCount();
  RefreshTimer();
  if (PlayerDataManager::CheckPreBoosterUnlockLevel(itemType)) SetFreeTutorial();
}

void ItemToggle::RefreshCount() {
  const bool unlocked = PlayerDataManager::IsLevelLimitClearItem(itemType);
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::optional<SpecItem> row = tables ? tables->GetItemData(itemType) : std::nullopt;
  const bool locked = !unlocked && row.has_value();
  if (PlayerDataManager::CheckPreBoosterUnlockLevel(itemType)) {
    Show(panelLock, locked);
    return;
  }
  const std::int64_t owned = PlayerDataManager::GetItemCount(itemType);
  Show(imageBuy, unlocked && owned <= 0);
  Show(panelItemCount, unlocked && owned > 0);
  Show(panelLock, locked);
  if (textItemCount) textItemCount->SetText(std::to_string(owned));
  if (row && textLevelLimit && textLevelLimit->GetNode().IsActiveInHierarchy())
    textLevelLimit->SetArguments(row->unlock_level);
}

bool ItemToggle::IsUnlimitedRunning() const {
  return PlayerDataManager::GetUnlimitedItemRemainSec(itemType) > 0 && PlayerDataManager::CanUseItem(itemType);
}

void ItemToggle::RefreshTimer() {
  if (PlayerDataManager::CheckPreBoosterUnlockLevel(itemType)) return;
  if (IsUnlimitedRunning()) {
    Show(imageBuy, false);
    Show(panelUnlimited, true);
    Show(textFree, false);
    if (textUnlimitedTime) {
      textUnlimitedTime->GetNode().SetActive(true);
      Modules::GameUtils::SetLocalizedTimeFormat(*textUnlimitedTime,
                                                 PlayerDataManager::GetUnlimitedItemRemainSec(itemType));
    }
    if (!IsOn()) SetIsOn(true);
  } else {
    Show(panelUnlimited, false);
  }
  // Time that runs out while the popup is open leaves the pick standing, and its mark comes back.
  RefreshCheck();
}

void ItemToggle::SetFreeTutorial() {
  // A gift needs neither a count nor a way to buy it.
  Show(imageBuy, false);
  Show(panelItemCount, false);
  Show(panelUnlimited, true);
  Show(textFree, true);
  if (textUnlimitedTime) textUnlimitedTime->GetNode().SetActive(false);
  SetIsOn(true);
  PlayItemTweens(true);
}

void ItemToggle::OnValueChange(bool isOn) {
  Audio::PlaySound("button_click");
  Haptics::Play(HapticPreset::UIInteract);
  if (PlayerDataManager::CheckPreBoosterUnlockLevel(itemType)) {
    // The gift of the unlock level cannot be refused.
    if (!isOn) SetIsOn(true);
    return;
  }
  if (isOn) {
    if (!PlayerDataManager::CanUseItem(itemType)) {
      SetIsOn(false);
      if (PlayerDataManager::IsLevelLimitClearItem(itemType)) {
        // The lobby's coin counter follows every change of the coins by itself, so the sale only switches this on.
        PopupIngamePurchaseBooster::OpenForShopRow(shopCoin, [self = Ref(this)] {
          if (self) self->SetIsOn(true);
        });
      } else {
        // The switch's face takes the taps over its lock, so a tap on a locked switch is the lock's.
        OnClickLock();
      }
    }
    PlayItemTweens(true);
  } else {
    if (IsUnlimitedRunning()) SetIsOn(true);
    PlayItemTweens(false);
  }
  RefreshCheck();
}

void ItemToggle::RefreshCheck() { Show(iconCheck, IsOn() && !IsUnlimitedRunning()); }

void ItemToggle::PlayItemTweens(bool isPlaying) {
  for (const Ref<TweenAnimation>& tween : itemTweens) {
    if (!tween) continue;
    if (isPlaying) {
      tween->SetEnabled(true);
      tween->Restart();
    } else {
      tween->Rewind();
      tween->Pause();
    }
  }
  // The shine stays once it has started, so that a pre-booster that was picked keeps catching the eye.
  if (isPlaying) Show(shine, true);
}

void ItemToggle::OnClickLock() {
  // The start popup owns the info bubble; a switch elsewhere (the gallery, a test) has none to show.
  if (auto* popup = GetNode().GetInParents<PopupGameStart>()) popup->CheckBubblePos(*this);
}

void ItemToggle::CreateBubble(Node* /*bubble*/, Vec3 /*position*/) {
  if (!tweenAnim) return;
  tweenAnim->SetEnabled(true);
  tweenAnim->Rewind();
  tweenAnim->Restart();
}
