/*
 * Shows one waiting life and takes it when its button is tapped. Init picks a row of
 * GuildManager's heartList, SettingUI copies its name and request keys into the slot, and
 * OnClickAddHeart checks lives and connection before it sends those keys to the server. Only the
 * success callback, OnSuccess, adds the life, saves, removes the entry from the shared list and
 * gives the slot back to the pool.
 */
#include "Ferrow/guild/lives/GuildFreeHeartSlot.h"

#include "Ferrow/common/alert/SimpleAlert.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(GuildFreeHeartSlot);

namespace {

constexpr float kToastHeight = 120;
constexpr float kLifeEndScale = 0.5f;

bool IsLobby() { return SceneControlManager::IsCurrent(E_SCENE::Lobby); }

void Toast(Node& near, std::string_view term) {
  SimpleAlert::Instance().ShowAlert(near, Localization::Get(term), kToastHeight);
}

}  // namespace

void GuildFreeHeartSlot::Init(int index) {
  // Slots come from a pool, so the flag left by an earlier take must be cleared or the button
  // would stay dead.
  isClick = false;
  idx = index;
  SettingUI();
}

void GuildFreeHeartSlot::SettingUI() {
  const auto& waiting = GuildManager::Instance().heartList;
  // With two lives waiting, index 2 or -1 returns here, and the slot keeps its old content and
  // active state.
  if (idx < 0 || idx >= static_cast<int>(waiting.size())) return;
  const GetHelpList& row = waiting[static_cast<std::size_t>(idx)];
  if (btn) {
    // SettingUI can run again on the same slot; without the reset each run would add another
    // handler and one tap would call it several times.
    btn->onClick = {};
    btn->onClick.Subscribe(this, &GuildFreeHeartSlot::OnClickAddHeart);
  }
  // A mate's name, shown as it stands.
  if (txtName) txtName->SetText(row.nickname);
  // The request keys are copied because the list shrinks as lives are taken, so idx may later
  // point at another mate's life.
  timeStemp = row.request_timestamp;
  messageType = row.message_type;
  sender_uid = row.sender_uid;
  GetNode().SetActive(true);
}

void GuildFreeHeartSlot::OnClickAddHeart() {
  if (isClick) return;
  // The flag stays set once a request is sent, so further taps do nothing until Init; the two
  // early exits below clear it to let the player try again.
  isClick = true;
  // Full lives take no life, in whichever scene the popup is open: a life taken then would be lost.
  if (PlayerDataManager::RemainUnlimitedLifeSecond() > 0 ||
      PlayerDataManager::Life() >= PlayerDataManager::SeasonPassMoreLife()) {
    Toast(GetNode(), "Message_Full_Lives");
    isClick = false;
    return;
  }
  const IRVManager* net = IRVManager::Find();
  if (net && net->CurrentNetStatus() == NetStatus::Offline && IsLobby()) {
    Toast(GetNode(), "Message_NoInternet_Default");
    isClick = false;
    return;
  }
  // The answer arrives later, when the slot may be gone, so the callback tests its reference
  // before using it.
  const Ref<GuildFreeHeartSlot> self = this;
  NetworkRequest::RequestGuildGetHeartReceiveReqest(timeStemp, messageType, sender_uid,
                                                    [self] {
                                                      if (self) self->OnSuccess();
                                                    },
                                                    {});
}

void GuildFreeHeartSlot::OnSuccess() {
  auto& waiting = GuildManager::Instance().heartList;
  // The life of this sender for this request: two mates' lives for one request are two rows.
  const auto row = std::ranges::find_if(waiting, [this](const GetHelpList& life) {
    return life.request_timestamp == timeStemp && life.sender_uid == sender_uid;
  });
  // No matching entry means this life was already removed, so a repeated answer adds nothing.
  if (row == waiting.end()) return;
  PlayerDataManager::GetSaveItem(ItemType::Life, 1, EarnedBy::Guild, "SquadRequest", "SquadRequest");
  PlayerDataManager::SaveUserData(true);
  UIManagerLobby* lobby = IsLobby() ? UIManagerLobby::Find() : nullptr;
  if (lobby) {
    Audio::PlaySound("life_appear_refill");
    FlyOptions options;
    options.endScale = kLifeEndScale;
    // The start point is read while the slot still stands in its place, before it goes back to the
    // pool.
    const Vec2 from = lobby->GetRelativePositionCam(GetNode().Position(), lobby->uiCamera.Get());
    lobby->FlyHome(ShowGetItemType::Beizer, ItemType::Life, 1, {from.x, from.y, 0},
                   lobby->GetRewardItemPos(ItemType::Life), std::move(options));
  }
  // Erased before the CheckNoti calls, so that they run with this life already out of the list.
  // The iterator must stay valid until here, so nothing above may change heartList.
  waiting.erase(row);
  PopupMoreLives* popup = dynamic_cast<PopupMoreLives*>(PopupManager::Instance().GetCurrentPopup());
  if (popup) popup->CheckNoti();
  if (lobby) lobby->CheckNoti();
  if (popup) std::erase_if(popup->slotList, [this](const Lease<Node>& slot) { return slot.Get() == &GetNode(); });
  ObjectGenerator::Instance().UnActiveObject(&GetNode());
}
