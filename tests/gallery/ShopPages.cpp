#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/shop/BottomPack.h"
#include "Ferrow/shop/PopupIAPBundle.h"
#include "Ferrow/shop/PopupShop.h"
#include "Ferrow/shop/PopupShopPinata.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Scenes.h"
#include "Platform/services/InAppStore.h"
#include "Platform/ui/kit/Compose.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

namespace {

UIManagerLobby& Lobby(int level = 20) {
  LoadPopupCatalogue();
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::LoadLocalData();
  for (int i = 1; i < level; ++i) PlayerDataManager::LevelClear(i);
  *UIManagerLobby::isGetStar = false;
  GameScenes::Register();
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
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
