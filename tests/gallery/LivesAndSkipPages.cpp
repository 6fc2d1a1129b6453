#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

namespace {

constexpr std::int64_t kNow = 1'715'767'200;

}  // namespace

/// The lives popup: a refill the player can pay for, one they cannot, and the team tab outside a team, inside one
/// with nothing waiting, and in a level, where it leads nowhere.
GALLERY_PAGE(LivesPopup) {
  Clock::Set(DateTime::FromUnixSeconds(kNow));
  LoadPopupCatalogue();
  SpecDataManager& spec = SpecDataManager::Instance();
  spec.specData.shop_coin = std::vector<SpecShopCoin>{{.id = ShopCoin::Life_Max, .price = 900}};
  spec.onCompleteLoadSpecData();
  UserData record;
  record.gid = 12;
  record.life = 2;
  record.coin = 1500;
  record.life_expire_timestamp = kNow - 754;
  PlayerDataManager::state->userData = std::make_shared<UserData>(std::move(record));
  SceneControlManager::Instance().currentSceneType = E_SCENE::Lobby;
  PopupManager& popups = PopupManager::Instance();

  PopupMoreLives* popup = PopupMoreLives::Open();
  StepSeconds(0.5f);
  gallery.Shoot("popup_more_lives_refill");

  PlayerDataManager::state->userData->coin = 300;
  StepSeconds(0.2f);
  gallery.Shoot("popup_more_lives_refill_short_of_coins");

  popup->OnCilckBtnHeart(PopupMoreLives::kTabGuild);
  StepSeconds(0.2f);
  gallery.Shoot("popup_more_lives_team_join");

  PlayerDataManager::state->guild_id = 7;
  popup->OnCilckBtnHeart(PopupMoreLives::kTabGuild);
  StepSeconds(0.2f);
  gallery.Shoot("popup_more_lives_team_empty");
  popups.DeleteAllPopup();

  PlayerDataManager::state->guild_id = 0;
  PlayerDataManager::state->userData->life = 0;
  SceneControlManager::Instance().currentSceneType = E_SCENE::Game;
  PopupMoreLives::Open()->OnCilckBtnHeart(PopupMoreLives::kTabGuild);
  StepSeconds(0.5f);
  gallery.Shoot("popup_more_lives_team_in_level");
  popups.DeleteAllPopup();
}

/// The skip-level offer and the loading popup that follows when it is taken.
GALLERY_PAGE(SkipLevelPopup) {
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  PopupManager& popups = PopupManager::Instance();
  popups.Open(E_Popup::PopupSkipLevel);
  StepSeconds(0.5f);
  gallery.Shoot("popup_skip_level");
  popups.DeleteAllPopup();

  popups.Open(E_Popup::PopupSkipLevel_Loading);
  StepSeconds(0.8f);
  gallery.Shoot("popup_skip_level_loading");
  popups.DeleteAllPopup();
}
