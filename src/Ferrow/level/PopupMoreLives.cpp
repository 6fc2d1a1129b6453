#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/shop/BottomPack.h"
#include "Ferrow/shop/PopupShop.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/lives/GuildFreeHeartSlot.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/popups/PopupNotifications.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Event.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/kit/Theme.h"

namespace {

/// The label of the chosen tab, and of the others.
constexpr Color kTabLabelSelected = Color::Hex(0xFFF5E1);
constexpr Color kTabLabelUnselected = Color::Hex(0xFFF5E1);
constexpr std::string_view kRefillSound = "life_appear_refill";
/// The refilled life sets off from the middle of the fly-in layer, where the popup stood, and lands small.
constexpr Vec3 kPopupCentre{0, 0, 0};
constexpr float kLifeEndScale = 0.5f;

bool IsScene(E_SCENE scene) {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == scene;
}

/// The art registry's text materials of a tab label, in the device's language: the chosen tab, and the others.
constexpr int kTabMaterialSelected = 0;
constexpr int kTabMaterialUnselected = 1;

/// A tab label takes the colour of its material; without the registry, the tab's own colour. Both faces are
/// coloured, so the pale label reads on either only with an outline, as the kit's tabs do.
void PaintTab(Label& label, int material, Color fallback) {
  const MNRes* resources = MNRes::Find();
  const TextStyle* registered = resources ? resources->ChangeMaterial(material) : nullptr;
  TextStyle style = label.Style();
  style.color = registered ? registered->color : fallback;
  const TextStyle outlined =
      Kit::Theme::Resized(Kit::Theme::Outlined(Kit::TypeSize::Body, Kit::Tone::Quiet), style.size);
  style.outlineWidth = outlined.outlineWidth;
  style.outlineColor = outlined.outlineColor;
  style.shadowOffset = outlined.shadowOffset;
  style.shadowColor = outlined.shadowColor;
  label.SetStyle(style);
}

void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

bool IsInGuild() { return PlayerDataManager::state->guild_id != 0; }

/// Whether something can take the player to the team page.
bool CanReachGuildPage() {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  return SceneControlManager::IsCurrent(E_SCENE::Lobby) && lobby && lobby->mnScroll;
}

void OpenGuildPage(bool isChat) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby || !lobby->mnScroll) return;
  lobby->mnScroll->OnClickTab(ScrollManager::kTeamTab);
  if (isChat && IsInGuild()) lobby->OnCilckChatBtnGuild(0);
}

}  // namespace

PopupMoreLives::PopupMoreLives() {
  popupName = kPopupName;
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

PopupMoreLives* PopupMoreLives::Open() {
  auto* popup =
      dynamic_cast<PopupMoreLives*>(PopupManager::Instance().Open(E_Popup::PopupMoreLives, {}, false, false, -1));
  if (popup) popup->Init();
  return popup;
}

std::optional<int> PopupMoreLives::RefillPrice() {
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::optional<SpecShopCoin> row = tables ? tables->GetCoinShopData(ShopCoin::Life_Max) : std::nullopt;
  if (!row) return std::nullopt;
  return row->Price();
}

int PopupMoreLives::WaitingFreeLives() {
  // The free lives that team mates have sent and the player has not taken yet.
  const GuildManager* guild = GuildManager::Find();
  return guild ? static_cast<int>(guild->heartList.size()) : 0;
}

Task<> PopupMoreLives::ClosePopupWithCheckingPushPermissionAsync() {
  if (!PopupNotifications::IsOpenableAtPopupMoreLives()) co_return;
  auto* prompt = PopupManager::Instance().Open<PopupNotifications>(E_Popup::PopupNotifications);
  if (!prompt) co_return;
  auto isClosed = std::make_shared<bool>(false);
  // In the lobby the gift comes at once; elsewhere the prompt leaves it for the lobby to grant on the next visit.
  Action reward;
  if (UIManagerLobby::Find())
    reward = [] {
      if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->GetNotification();
    };
  prompt->Init(PopupNotificationsType::Heart, [isClosed](bool) { *isClosed = true; }, std::move(reward));
  // A scene switch takes the prompt away without an answer; that ends the wait too.
  const Lease<Popup> open = Lease<Popup>(prompt);
  co_await Until([isClosed, open] { return *isClosed || !open; });
}

void PopupMoreLives::OnPopupOpen() {
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
}

void PopupMoreLives::Init() {
  price = RefillPrice();
  if (txtPrice) txtPrice->SetText(price ? Text::Number(*price, "N0") : "-");

  if (bottomPackContainer) {
    using Strips = BottomPackContainer;
    bottomPackContainer->Initialize(
        popupName, false,
        {&Strips::CheckPurchaseUserDuplicatedHistory_MoreLivesPopup,
         &Strips::CheckPurchaseUserLastHistory_MoreLivesPopup, &Strips::CheckSpecialBundle_MoreLivesPopup});
    // Whatever is bought on this popup's strip also brings half an hour of unlimited lives.
    bottomPackContainer->AddMoreRewardInfo({{ItemType::LifeUnlimitedSec, kStripUnlimitedLifeSeconds}});
    bottomPackContainer->UpdateBottomPacks(false);
  }

  for (const Ref<Node>& layout : pnLayouts) Show(layout, true);
  CheckNoti();
  const bool showGuildButtons = !IsScene(E_SCENE::Game) && CanReachGuildPage();
  Show(btnJoinGuild, showGuildButtons);
  Show(btnRequestHeart, showGuildButtons);
  SettingUI();
  Update();
}

void PopupMoreLives::CheckNoti() {
  const int waiting = WaitingFreeLives();
  Show(objNoti, waiting > 0);
  if (waiting > 0 && txtNotiCount) txtNotiCount->SetText(Text::Number(waiting));
}

void PopupMoreLives::SettingUI() {
  const int waiting = WaitingFreeLives();
  const bool isShort = PlayerDataManager::Life() < PlayerDataManager::SeasonPassMoreLife() &&
                       PlayerDataManager::RemainUnlimitedLifeSecond() <= 0;
  // With lives to take from the team and none to buy, the team's lives come first.
  const bool guildFirst = IsInGuild() && waiting > 0 && !isShort;
  Show(pnLayouts[0], !guildFirst);
  Show(pnLayouts[1], guildFirst);
  if (guildFirst && txtTotalCount) txtTotalCount->SetText(Text::Number(waiting));
  OnCilckBtnHeart(guildFirst ? kTabGuild : kTabRefill);
}

void PopupMoreLives::OnCilckBtnHeart(int idx) {
  if (idx < 0 || idx >= static_cast<int>(txtTabs.size())) return;
  for (std::size_t tab = 0; tab < txtTabs.size(); ++tab) {
    Show(pnTabContents[tab], false);
    Show(objTabMarks[tab], false);
    if (txtTabs[tab]) PaintTab(*txtTabs[tab], kTabMaterialUnselected, kTabLabelUnselected);
  }
  if (txtTabs[idx]) PaintTab(*txtTabs[idx], kTabMaterialSelected, kTabLabelSelected);
  Show(objTabMarks[idx], true);
  Show(pnTabContents[idx], true);
  // In this layout the list toggle follows the tabs: its arrow points at the chosen tab.
  OnClickToggle(idx);
  if (idx != kTabGuild) return;

  for (const Ref<Node>& panel : pnFreeLifes) Show(panel, false);
  const int waiting = WaitingFreeLives();
  if (waiting == 0 && IsInGuild()) {
    Show(pnFreeLifes[kFreeLifeEmpty], true);
  } else if (waiting == 0) {
    Show(pnFreeLifes[kFreeLifeJoin], true);
    Show(btnJoinTeam, !IsScene(E_SCENE::Game) && CanReachGuildPage());
  } else {
    Show(pnFreeLifes[kFreeLifeList], true);
    RebuildFreeLifeList();
  }
}

void PopupMoreLives::RebuildFreeLifeList() {
  ObjectGenerator& pool = ObjectGenerator::Instance();
  for (const Lease<Node>& slot : slotList)
    if (slot) pool.UnActiveObject(slot.Get());
  slotList.clear();
  if (!slotTemplate) return;
  const int waiting = WaitingFreeLives();
  for (int index = 0; index < waiting; ++index) {
    Node* slot = pool.GenerateObject(slotTemplate, trListParent.Get());
    if (!slot) continue;
    slot->SetLocalPosition(Vec3(0));
    slot->SetLocalScale(1);
    if (auto* row = slot->Get<GuildFreeHeartSlot>()) row->Init(index);
    slotList.emplace_back(slot);
    slot->SetActive(true);
  }
}

void PopupMoreLives::OnClickToggle(int idx) {
  if (idx < 0 || idx >= static_cast<int>(pnLists.size())) return;
  for (std::size_t list = 0; list < pnLists.size(); ++list) {
    Show(pnLists[list], false);
    Show(objListArrows[list], false);
  }
  Show(pnLists[idx], true);
  Show(objListArrows[idx], true);
  if (trBadge) RectTransform::Of(*trBadge).SetAnchoredPosition(idx == 1 ? kBadgePosRaised : kBadgePos);
}

void PopupMoreLives::Update() {
  if (!PlayerDataManager::state->userData) return;
  if (txtLife) txtLife->SetText(Text::Number(PlayerDataManager::Life()));
  if (txtTimer) Modules::GameUtils::SetLocalizedTimeFormat(*txtTimer, PlayerDataManager::RemainLifeRecoverSecond());
  if (btnGetLife) {
    const bool isShort = PlayerDataManager::Life() < PlayerDataManager::SeasonPassMoreLife();
    // A refill the player cannot pay for leads to the shop, so only a missing price locks it.
    const bool canPay = price.has_value();
    btnGetLife->SetInteractable(isShort && canPay);
  }
}

void PopupMoreLives::OnClickGetLife() {
  if (!price) return;
  const int missing = PlayerDataManager::SeasonPassMoreLife() - PlayerDataManager::Life();
  // The lives may have come back while the popup stood open: a refill of nothing costs nothing.
  if (missing <= 0) {
    OnPopupClose();
    return;
  }
  const int shortfall = PlayerDataManager::Coin() - *price;
  const bool isLobby = IsScene(E_SCENE::Lobby);
  if (shortfall < 0) {
    if (!isLobby) {
      PopupShop::Open(shortfall);
      return;
    }
    OnPopupClose();
    PopupManager& popups = PopupManager::Instance();
    while (popups.IsOpendedPopup()) popups.Close();
    if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->mnScroll)
      lobby->mnScroll->OnClickTab(ScrollManager::kShopTab);
    return;
  }

  OnPopupClose();
  AppEventManager::StartTransaction();
  // The lives go in before the coins go out, so that the one save that the spend makes holds both.
  PlayerDataManager::GetSaveItem(ItemType::Life, missing, EarnedBy::LifeShop, "PurchaseByCoin", "PopLifeShop");
  PlayerDataManager::ConsumeCoin(*price, ConsumeBy::LifeShop, "PopLifeShop", "PopLifeShop");
  AppEventManager::EndTransaction();

  if (!isLobby) return;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby) lobby->SetCurrenctText(ItemType::Coin);
  Audio::PlaySound(kRefillSound);
  if (!lobby) return;
  FlyOptions options;
  options.endScale = kLifeEndScale;
  lobby->FlyHome(ShowGetItemType::Beizer, ItemType::Life, 1, kPopupCentre, lobby->GetRewardItemPos(ItemType::Life),
                 std::move(options));
}

void PopupMoreLives::OnClickJoinGuild() {
  OnPopupClose();
  OpenGuildPage(false);
}

void PopupMoreLives::OnClickRequestHeart() {
  OnPopupClose();
  OpenGuildPage(true);
}

void PopupMoreLives::OnClickClose() { OnPopupClose(); }

void PopupMoreLives::OnPopupShow() {
  Popup::OnPopupShow();
  LiftLobbyCounters(false);
}

void PopupMoreLives::OnCloseAnimationStart() { LiftLobbyCounters(true); }

void PopupMoreLives::LiftLobbyCounters(bool isClose) {
  if (!IsScene(E_SCENE::Lobby)) return;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  lobby->GetCurrenctPos(ItemType::Coin, isClose);
  lobby->GetCurrenctPos(ItemType::Life, isClose);
}
