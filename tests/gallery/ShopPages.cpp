#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/shop/BottomPack.h"
#include "Ferrow/shop/BundleInfoManager.h"
#include "Ferrow/shop/PopupIAPBundle.h"
#include "Ferrow/shop/PopupShop.h"
#include "Ferrow/shop/PopupShopPinata.h"
#include "Ferrow/shop/PopupShopPurchaseOK.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/core/Clock.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/services/InAppStore.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/kit/Compose.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

UIManagerLobby& Lobby(int level = 20) {
  LoadPopupCatalogue();
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::LoadLocalData();
  for (int i = 1; i < level; ++i) PlayerDataManager::LevelClear(i);
  *UIManagerLobby::isGetStar = false;
  GameScenes::Register();
  OpenLobbyScene();
  StepSeconds(2);
  return *UIManagerLobby::Find();
}

constexpr std::pair<Vec2, const char*> kShapes[] = {
    {{720, 1280}, "720x1280"}, {{1080, 2400}, "1080x2400"}, {{768, 1024}, "768x1024"}};

}  // namespace

GALLERY_PAGE(ShopPage) {
  for (const auto& [size, name] : kShapes) {
    Screen::SetSize(size);
    UIManagerLobby& lobby = Lobby();
    gallery.Shoot(std::string("shop_banner_home_") + name);
    lobby.mnScroll->OnClickTab(ScrollManager::kShopTab);
    StepSeconds(1.5f);
    gallery.Shoot(std::string("shop_page_") + name);
    lobby.mnScroll->OnClickTab(ScrollManager::kHomeTab);
    StepSeconds(0.5f);
    PopupShop::Open(0);
    StepSeconds(2);
    gallery.Shoot(std::string("shop_popup_folded_") + name);
    if (PopupShop* shop = dynamic_cast<PopupShop*>(PopupManager::Instance().GetCurrentPopup())) shop->OnClickMore();
    StepSeconds(2);
    gallery.Shoot(std::string("shop_popup_unfolded_") + name);
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
  }
}

GALLERY_PAGE(ShopBundlePopups) {
  Lobby();
  for (const E_Popup kind :
       {E_Popup::IAP_WarmWelcomeBundle, E_Popup::IAP_WonderfulWeekendBundle, E_Popup::IAP_EpisodeClearBundle,
        E_Popup::IAP_EasterEggBundle, E_Popup::IAP_BraceYourself, E_Popup::IAP_DontGiveUpNow}) {
    PopupManager::Instance().Open(kind);
    StepSeconds(1);
    gallery.Shoot("shop_bundle_" + std::string(EnumName(kind)));
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
  }
}

// The store's own sheet, as a player sees it before paying. (Over the shop, the dimmed slot names beneath fail the
// contrast check, which does not know they are dimmed.)
GALLERY_PAGE(ShopPurchaseSheet) {
  for (const auto& [size, name] : {kShapes[0], kShapes[1]}) {
    Screen::SetSize(size);
    Lobby();
    Platform::SimulatedInAppStore& store = Platform::InAppStore::Simulate();
    store.Initialize({"box_of_treats"});
    StepFrames(3);
    store.InitiatePurchase("box_of_treats", "1");
    StepSeconds(1);
    gallery.Shoot(std::string("shop_purchase_sheet_") + name);
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
  }
}

GALLERY_PAGE(ShopPinata) {
  Lobby();
  Node& node = Kit::TemplateOf<PopupShopPinata>("PopupShopPinata").Instantiate(&Kit::MakeCanvas("PinataCanvas"));
  PopupShopPinata& pinata = *node.Get<PopupShopPinata>();
  node.SetActive(true);
  PinataData coins{.rewards = {{.item_id = 2, .reward_count = 300}, {.item_id = 2, .reward_count = 150}},
                   .boxType = BoxType::Coin};
  PinataData common{.rewards = {{.item_id = 5, .reward_count = 1}, {.item_id = 11, .reward_count = 1800}},
                    .boxType = BoxType::Common};
  pinata.Init({coins, common}, {}, false);
  StepSeconds(1.6f);
  gallery.Shoot("shop_pinata_hit");
  StepSeconds(4);
  gallery.Shoot("shop_pinata_broken");
}

GALLERY_PAGE(ShopStrips) {
  for (const auto& [size, name] : {kShapes[0], kShapes[1]}) {
    Screen::SetSize(size);
    Lobby();
    PopupMoreLives::Open();
    StepSeconds(1.5f);
    gallery.Shoot(std::string("shop_strip_morelives_") + name);
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
    if (auto* start = PopupManager::Instance().Open<PopupGameStart>(E_Popup::PopupGameStart))
      start->InitGameStartData(PlayerDataManager::Level());
    StepSeconds(1.5f);
    gallery.Shoot(std::string("shop_strip_start_") + name);
    // The biggest bundle that a strip sells: six rewards besides the coins.
    if (auto* start = dynamic_cast<PopupGameStart*>(PopupManager::Instance().GetCurrentPopup()))
      if (BottomPackContainer* strips = start->bottomPackContainer.Get())
        if (auto* bundle = strips->GetBottomPack<CommonBundleBottomPack>()) {
          for (const Ref<BottomPack>& pack : strips->bottomPacks)
            if (pack) pack->GetNode().SetActive(false);
          bundle->SetInAppId(InAppID::CoinPackage5);
          if (bundle->Refresh("PopupGameStart", false)) bundle->GetNode().SetActive(true);
          StepFrames(2);
          gallery.Shoot(std::string("shop_strip_bundle_") + name);
        }
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
  }
}

// The thanks of a bundle, with every line it lists, and the failure popup.
GALLERY_PAGE(ShopResultPopups) {
  for (const auto& [size, name] : {kShapes[0], kShapes[1]}) {
    Screen::SetSize(size);
    Lobby();
    SpecDataManager& spec = SpecDataManager::Instance();
    for (const int shopId : {14, 5}) {
      if (auto* thanks = PopupManager::Instance().Open<PopupShopPurchaseOK>(E_Popup::PopupShopPurchaseOK))
        thanks->Init(spec.GetRewardDataList(spec.GetShopData(shopId)->reward_group_id), false, false, {}, false, false);
      StepSeconds(1);
      gallery.Shoot("shop_thanks_" + std::to_string(shopId) + "_" + name);
      PopupManager::Instance().DeleteAllPopup();
      StepFrames(2);
    }
    PopupManager::Instance().Open(E_Popup::PopupShopPurchaseFail);
    StepSeconds(1);
    gallery.Shoot(std::string("shop_failure_") + name);
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
  }
}

// Each of the lobby's four offer banners in its slot, its offer made due: a Saturday of the Easter week, the
// episode-clear offer's three hours just begun; then the welcome offer bought, the weekend over (its rows dropped),
// the episode-clear hours run out.
GALLERY_PAGE(ShopBanners) {
  Clock::SetZone(TimeZone::Fixed({}));
  Clock::Set(DateTime(2027, 3, 27, 12));
  LocalUserDataManager::SetTimer("EPISODE_CLEAR_BUNDLE_TIMER", Clock::UtcNow() + TimeSpan::FromMinutes(180));
  Preferences::SetInt("InitGuildDialog", 1);
  UIManagerLobby& lobby = Lobby(23);
  struct Due {
    const char* banner;
    int boughtShopId;
  };
  for (const Due& due : {Due{"welcome", 0}, Due{"weekend", 14}, Due{"episode_clear", 18}, Due{"easter", 21}}) {
    // The shop rows of the banners before this one count as sold out on the device.
    if (due.boughtShopId == 18)
      BundleInfoManager::Instance().GetBundleInfo<WeekendBundleInfo>()->specPeriods.clear();
    else if (due.boughtShopId == 21)
      Clock::Advance(TimeSpan::FromHours(4));
    else if (due.boughtShopId != 0)
      LocalUserDataManager::UpdateShopPurchaseData(due.boughtShopId, 1);
    lobby.InitBundleBanner();
    StepSeconds(1);
    gallery.Shoot(std::string("shop_banner_") + due.banner);
  }
}

namespace {

/// The start popup of the player's level with only the strip of class `Strip` under it, when its rule lets it show.
template <class Strip>
void ShootStrip(Gallery& gallery, const char* name) {
  auto* start = PopupManager::Instance().Open<PopupGameStart>(E_Popup::PopupGameStart);
  start->InitGameStartData(PlayerDataManager::Level());
  StepSeconds(1.5f);
  BottomPackContainer* strips = start->bottomPackContainer.Get();
  if (Strip* strip = strips ? strips->GetBottomPack<Strip>() : nullptr) {
    for (const Ref<BottomPack>& pack : strips->bottomPacks)
      if (pack) pack->GetNode().SetActive(false);
    if (strip->Refresh("PopupGameStart", false)) strip->GetNode().SetActive(true);
    StepFrames(3);
  }
  gallery.Shoot(std::string("shop_strip_") + name);
  PopupManager::Instance().DeleteAllPopup();
  StepFrames(2);
}

}  // namespace

// The strips of the timed offers (a Saturday of the Easter week, the episode-clear hours just begun), the hard
// level's (level 20 is hard) and the VIP pass's (once the season is introduced) under the level's start popup.
GALLERY_PAGE(ShopOfferStrips) {
  Clock::SetZone(TimeZone::Fixed({}));
  Clock::Set(DateTime(2027, 3, 27, 12));
  LocalUserDataManager::SetTimer("EPISODE_CLEAR_BUNDLE_TIMER", Clock::UtcNow() + TimeSpan::FromMinutes(180));
  // The team page's tutorial from level 21 is not what these pages show.
  Preferences::SetInt("InitGuildDialog", 1);
  Lobby(20);
  ShootStrip<HardLevelBundleBottomPack>(gallery, "hard_level");
  Lobby(23);
  ShootStrip<WelcomeBundleBottomPack>(gallery, "welcome");
  ShootStrip<WeekendBundleBottomPack>(gallery, "weekend");
  ShootStrip<EpisodeClearBundleBottomPack>(gallery, "episode_clear");
  ShootStrip<EasterBundleBottomPack>(gallery, "easter");
  Preferences::SetInt("InitFirstSeason", 1);
  Lobby(36);
  ShootStrip<VIPPassBottomPack>(gallery, "vip_pass");
}
