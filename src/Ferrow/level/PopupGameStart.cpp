/*
 * Fills the start popup in two stages and ties its closing to the scene it was opened in. Opening
 * picks the analytics name, listens for purchases and chooses between the ranking strip and the
 * offer slot; the fill that follows needs the level and sets the offers, labels, difficulty looks
 * and purchase analytics. A purchase picks the strip again for as long as the subscription made at
 * opening lasts. The info bubble has its own small cycle, driven by one flag that the per-frame
 * update clears.
 */
#include "Ferrow/level/PopupGameStart.h"

#include "Ferrow/events/WinStreakStartPopupBottom.h"
#include "Ferrow/shop/BottomPack.h"
#include "Ferrow/shop/IAPManager.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/GameStartPanel.h"
#include "Ferrow/lobby/toggle/ItemToggle.h"
#include "Ferrow/lobby/widgets/LevelTextLocalizer.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Time.h"
#include "Platform/device/Input.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(PopupGameStart);

PopupGameStart::PopupGameStart() {
  // Only a starting value: each opening names the popup again by scene.
  popupName = "popReady";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupGameStart::OnPopupOpen() {
  popupName = SceneControlManager::IsCurrent(E_SCENE::Lobby) ? "popReady" : "popFail";
  AppEventManager::OnPopupOpenCheck();
  // Paired with the unsubscribe in `OnPopupClose`; a new way of closing must drop it too, or the
  // pooled popup goes on reacting to purchases.
  IAPManager::OnPurchaseSuccess().Subscribe(this, &PopupGameStart::OnPurchaseSuccess);
  SetWinStreak();
  // A pooled popup may have been closed with its bubble still up, and a flag left set would block
  // the next one.
  isShowBubble = false;
  if (objBubble) objBubble->SetActive(false);
}

void PopupGameStart::SetWinStreak() {
  const bool isRanked = WinStreakStartPopupBottom::IsShowAble();
  if (winStreakBottom) {
    // Old entries are cleared even when the strip is about to be hidden, and `Init` runs only
    // after the node has been switched on.
    winStreakBottom->RemoveAllData();
    winStreakBottom->GetNode().SetActive(isRanked);
    if (isRanked) winStreakBottom->Init();
  }
  if (objOfferSlot) objOfferSlot->SetActive(!isRanked);
}

void PopupGameStart::InitGameStartData(int gid) {
  SpecDataManager* tables = SpecDataManager::Find();
  const std::optional<Pebblegrid::GameJsonData> record = tables ? tables->GetMapData() : std::nullopt;
  // Without tables or a record for the level, the decorations fall back to those of difficulty 0.
  const int difficulty = record ? record->difficulty : 0;
  const BottomPack* strip = nullptr;
  if (bottomPackContainer) {
    using Strips = BottomPackContainer;
    // In the lobby the strip follows the ready popup's candidates, after a failed attempt the fail popup's.
    const bool inLobby = SceneControlManager::IsCurrent(E_SCENE::Lobby);
    // The hard-level bundle is a candidate in both scenes and heads the list; the three added
    // after it depend on the scene.
    std::vector<Strips::Check> checks{&Strips::CheckHardLevelBundle};
    if (inLobby)
      checks.insert(checks.end(),
                    {&Strips::CheckPurchaseUserDuplicatedHistory_ReadyPopup,
                     &Strips::CheckPurchaseUserLastHistory_ReadyPopup, &Strips::CheckSpecialBundle_ReadyPopup});
    else
      checks.insert(checks.end(),
                    {&Strips::CheckPurchaseUserDuplicatedHistory_FailPopup,
                     &Strips::CheckPurchaseUserLastHistory_FailPopup, &Strips::CheckSpecialBundle_FailPopup});
    bottomPackContainer->Initialize(inLobby ? "popReady" : "popFail", false, std::move(checks));
    strip = bottomPackContainer->UpdateBottomPacks(true);
  }
  if (commonPanel) commonPanel->InitGameStartData(gid);
  for (LevelTextLocalizer* label : GetNode().GetAllInChildren<LevelTextLocalizer>(Include::Inactive))
    label->Initialize(gid);
  // The popup is pooled, so its looks follow the level at every filling, not only when it wakes.
  for (ImageByDifficulty* look : GetNode().GetAllInChildren<ImageByDifficulty>(Include::Inactive)) look->Refresh();
  // With difficulty 2, the objects under key 2 go on and those under other keys go off. Keys are
  // visited in ascending order, so an object listed under two of them keeps what the higher key
  // sets; list each object once.
  for (const auto& [key, objects] : gameObjectByDifficulty)
    for (const Ref<Node>& object : objects.ObjectList)
      if (object) object->SetActive(static_cast<int>(key) == difficulty);
  // The popup's purchase analytics follow the strip it shows, or report nothing without one.
  const IAPProduct* product = strip ? IAPManager::FindProduct(strip->InAppId) : nullptr;
  // A strip whose product cannot be found still counts as having a purchase, but leaves the
  // product key empty.
  appEventPopupType = strip ? PopupTypeForIAPAppEvent::HasInAppPurchase : PopupTypeForIAPAppEvent::None;
  openTime = static_cast<float>(Platform::Time::RealNow());
  productId = product ? product->marketProductKey() : std::string();
  imageNameHash = strip ? strip->imageNameHash : std::string();
}

void PopupGameStart::OnPurchaseSuccess(InAppID, std::vector<std::pair<std::string, std::string>>) {
  if (bottomPackContainer) bottomPackContainer->UpdateBottomPacks(false);
}

void PopupGameStart::OnPopupClose() {
  const PopupManager* popups = PopupManager::Find();
  // A request that comes while another popup is on top is dropped whole: the subscription stays
  // and the level is not left.
  if (!popups || popups->GetCurrentPopup() != this) return;
  IAPManager::OnPurchaseSuccess().Unsubscribe(this, &PopupGameStart::OnPurchaseSuccess);
  Popup::OnPopupClose();
  if (SceneControlManager::IsCurrent(E_SCENE::Game)) GoToLobby();
}

void PopupGameStart::GoToLobby() {
  if (FerrowIngameManager* game = FerrowIngameManager::Find()) game->GameQuit();
}

void PopupGameStart::OpenRetry(Action closeEvent) {
  auto* popup = PopupManager::Instance().Open<PopupGameStart>(E_Popup::PopupGameStart, std::move(closeEvent));
  // The level is looked up only once the popup is open; if opening fails, there is nothing to
  // fill.
  if (popup)
    popup->InitGameStartData(PlayerDataManager::IsLeagueEnter() ? PlayerDataManager::LeagueLevel()
                                                                : PlayerDataManager::Level());
}

void PopupGameStart::CheckBubblePos(ItemToggle& item) {
  if (isShowBubble) return;
  if (objBubble) {
    // The bubble stays above the row of switches and moves across to the one it tells of.
    Vec3 position = objBubble->Position();
    position.x = item.GetNode().Position().x;
    objBubble->SetPosition(position);
    objBubble->SetActive(true);
  }
  // The text key is built from the item's enum name, so renaming an item type also needs a new
  // text entry.
  if (txtBubble) txtBubble->SetText(Localization::Get("Popup_Purchase_" + std::string(EnumName(item.GetItemType()))));
  item.CreateBubble(objBubble ? &*objBubble : nullptr, item.GetNode().Position());
  // Set even when no bubble node is bound, so further requests are ignored until the next touch.
  isShowBubble = true;
}

void PopupGameStart::Update() {
  // The tap that opened the bubble has already ended; the next touch anywhere puts it away.
  if (!isShowBubble || !Input::IsPointerDown()) return;
  if (objBubble) objBubble->SetActive(false);
  isShowBubble = false;
}
