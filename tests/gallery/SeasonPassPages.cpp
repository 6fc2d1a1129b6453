#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/events/VIPPassPopups.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Log.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

namespace {

/// 10 May 2024, with three weeks of the season left.
constexpr std::int64_t kNow = 1'715'342'400;

int KeysToReach(int step) {
  int keys = 0;
  const auto& steps = *SpecDataManager::Instance().specData.season_pass;
  for (int i = 0; i <= step && i < static_cast<int>(steps.size()); ++i)
    keys += steps[static_cast<std::size_t>(i)].goal_value;
  return keys;
}

/// A player on `step` with `extraKeys` toward the next, every reached step's rows written and the first `claimed`
/// free rewards claimed.
void StandOn(int step, int extraKeys, bool isVip, int claimed) {
  UserData record;
  record.gid = 60;
  record.coin = 2400;
  PlayerDataManager::state->userData = std::make_shared<UserData>(std::move(record));
  PlayerDataManager::IsResetSeasonData();
  UserData& live = *PlayerDataManager::state->userData;
  live.season_pass_step = 0;
  for (int i = 1; i <= step; ++i) PlayerDataManager::GainSeasonPass(1, true);
  live.season_pass_key = KeysToReach(step) + extraKeys;
  if (isVip) {
    PlayerDataManager::UpdateSeasonPassData(0, 1, 1);
    PlayerDataManager::SetSeasonPass(1);
  }
  for (int i = 0; i < claimed; ++i) PlayerDataManager::UpdateSeasonPassData(i, 0, 1);
  PlayerDataManager::state->currentSeasonLevel = step;
}

void ShootPass(Gallery& gallery, const char* name) {
  auto* popup = PopupManager::Instance().Open<PopupSeasonPass>(E_Popup::PopupVIPPass);
  popup->Init(true, PlayerDataManager::SeasonPassKey(), true);
  StepSeconds(2.0f);
  gallery.Shoot(name);
  PopupManager::Instance().DeleteAllPopup();
  StepSeconds(0.2f);
}

void Setup() {
  Clock::Set(DateTime::FromUnixSeconds(kNow));
  LoadPopupCatalogue();
  SpecDataManager::Instance().LoadLocalSpecData();
  SceneControlManager::Instance().currentSceneType = E_SCENE::Lobby;
}

}  // namespace

/// The pass at the start, middle and end of a month's track, with and without the VIP pass.
GALLERY_PAGE(SeasonPassTrack) {
  Setup();
  const int last = static_cast<int>(SpecDataManager::Instance().specData.season_pass->size()) - 1;
  StandOn(0, 2, false, 0);
  ShootPass(gallery, "season_pass_start");
  StandOn(0, 2, true, 0);
  ShootPass(gallery, "season_pass_start_vip");
  StandOn(12, 3, false, 10);
  ShootPass(gallery, "season_pass_middle");
  StandOn(12, 3, true, 10);
  PlayerDataManager::UpdateSeasonPassData(4, 1, 1);
  ShootPass(gallery, "season_pass_middle_vip");
  // 735 keys past the last step bank more than the display's 5000 coins.
  StandOn(last, 735, false, last + 1);
  ShootPass(gallery, "season_pass_end");
  StandOn(last, 735, true, last + 1);
  ShootPass(gallery, "season_pass_end_vip");
}

/// A free and a VIP claim of step 12: what each paid shows over its icon, one reward after another.
GALLERY_PAGE(SeasonPassClaim) {
  Setup();
  StandOn(12, 3, true, 10);
  auto* popup = PopupManager::Instance().Open<PopupSeasonPass>(E_Popup::PopupVIPPass);
  popup->Init(true, PlayerDataManager::SeasonPassKey(), true);
  StepSeconds(2.0f);
  for (const auto& item : popup->dynamicContent->childItems)
    if (auto* slot = dynamic_cast<SeasonPassSlot*>(item.Get()); slot && slot->idx == 12) {
      slot->OnClickNormalClaim();
      slot->OnClickPassClaim();
    }
  StepSeconds(0.5f);
  gallery.Shoot("season_pass_claim_flyout");
  PopupManager::Instance().DeleteAllPopup();
  StepSeconds(0.2f);
}

/// The track's first-time tutorial: its three taps over the free reward, the key gauge and the VIP reward.
GALLERY_PAGE(SeasonPassTutorial) {
  Setup();
  StandOn(1, 0, false, 0);
  auto* popup = PopupManager::Instance().Open<PopupSeasonPass>(E_Popup::PopupVIPPass);
  popup->Init(true, PlayerDataManager::SeasonPassKey(), true, true);
  StepSeconds(2.5f);
  for (const char* name : {"season_pass_tutorial_1", "season_pass_tutorial_2", "season_pass_tutorial_3"}) {
    gallery.Shoot(name);
    popup->OnTutorialTap();
    StepSeconds(0.5f);
  }
  PopupManager::Instance().DeleteAllPopup();
  StepSeconds(0.2f);
}

/// Steps reached since the pass was last seen play one after another: the keys count up, each step's bar fills and
/// the track moves on, and the popup ends in its list.
GALLERY_PAGE(SeasonPassSteps) {
  Setup();
  StandOn(5, 1, false, 3);
  PlayerDataManager::state->currentSeasonLevel = 3;
  auto* popup = PopupManager::Instance().Open<PopupSeasonPass>(E_Popup::PopupVIPPass);
  popup->Init(false, 2, true);
  StepSeconds(1.4f);
  gallery.Shoot("season_pass_steps_counting");
  StepSeconds(2.2f);
  gallery.Shoot("season_pass_steps_second");
  StepSeconds(4.0f);
  gallery.Shoot("season_pass_steps_done");
  if (PlayerDataManager::state->currentSeasonLevel != 5)
    Log::Error("the step animation stopped at step {}", PlayerDataManager::state->currentSeasonLevel);
  PopupManager::Instance().DeleteAllPopup();
}

/// The VIP pass's purchase, its thanks and the pass's other popups.
GALLERY_PAGE(SeasonPassPopups) {
  Setup();
  StandOn(3, 1, false, 0);
  PopupManager& popups = PopupManager::Instance();
  PopupVIPPassActivate::Open(nullptr, false, {}, nullptr);
  StepSeconds(0.6f);
  gallery.Shoot("vip_pass_activate");
  popups.DeleteAllPopup();
  PopupVIPPassActivate::Open(nullptr, true, {{ItemType::LifeUnlimitedSec, 1800}}, nullptr);
  StepSeconds(0.6f);
  gallery.Shoot("vip_pass_activate_from_level");
  popups.DeleteAllPopup();

  auto* info = popups.Open<PopupVIPPassInfo>(E_Popup::PopupVIPPassInfo);
  info->Init();
  StepSeconds(0.7f);
  gallery.Shoot("vip_pass_info_playing");
  StepSeconds(2.0f);
  gallery.Shoot("vip_pass_info");
  popups.DeleteAllPopup();

  for (const auto& [kind, name] :
       {std::pair{E_Popup::PopupVIPPassStart, "vip_pass_start"}, std::pair{E_Popup::PopupVIPPassEnd, "vip_pass_end"},
        std::pair{E_Popup::PopupVIPPassActRewards, "vip_pass_activation_rewards"},
        std::pair{E_Popup::PopupShopPurchaseOK_VIPPass, "vip_pass_thanks_in_level"}}) {
    popups.Open(kind);
    StepSeconds(0.6f);
    gallery.Shoot(name);
    popups.DeleteAllPopup();
  }
}

/// The spring skins of the pass, its purchase and its start, which wear blossoms.
GALLERY_PAGE(SeasonPassSpring) {
  Setup();
  StandOn(3, 1, false, 0);
  PopupManager& popups = PopupManager::Instance();
  auto* pass = popups.Open<PopupSeasonPass>(E_Popup::PopupVIPPass_Event);
  pass->Init(true, PlayerDataManager::SeasonPassKey(), true);
  StepSeconds(2.0f);
  gallery.Shoot("season_pass_spring");
  popups.DeleteAllPopup();
  // The purchase shows its price once set up, as every opener of it does.
  if (auto* activate = popups.Open<PopupVIPPassActivate>(E_Popup::PopupVIPPassActivate_Event))
    activate->Init(nullptr, false, {}, nullptr);
  StepSeconds(0.6f);
  gallery.Shoot("vip_pass_activate_spring");
  popups.DeleteAllPopup();
  popups.Open(E_Popup::PopupVIPPassStart_Event);
  StepSeconds(0.6f);
  gallery.Shoot("vip_pass_start_spring");
  popups.DeleteAllPopup();
}
