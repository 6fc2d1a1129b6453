/*
 * Holds the three popups around the end of an episode. The clear banner plays for a fixed time,
 * empties the lobby's room, closes itself and only then calls the action it was given. The speed
 * popup turns the stored step, 0 or 1, into a time scale and a label, through static functions
 * that other popups can call as well. The unlock popup shows the next episode and hands the actual
 * advance to the job manager.
 */
#include "Ferrow/episodes/PopupEpisodeClear.h"

#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonGraphic.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(PopupEpisodeClear);
REGISTER_COMPONENT(PopupEpisodeClearAnimSpeed);
REGISTER_COMPONENT(PopupEpisodeUnlock);

namespace {

constexpr float kBannerSeconds = 3.5f;
constexpr float kAfterEmptySeconds = 0.1f;
constexpr std::string_view kClearAutoKey = "EpisodeClearAnimAuto";
constexpr std::string_view kUnlockSound = "ep_new_area_unlock";

/// The time scale of a replay's speed step.
float SpeedOf(int step) { return step == 1 ? static_cast<float>(OptionDataManager::Default_Speed_Value()) : 1.0f; }

}  // namespace

PopupEpisodeClear::PopupEpisodeClear() {
  popupName = "PopupEpisodeClear";
  openSoundID = "popup_appear";
}

void PopupEpisodeClear::OnPopupOpen() {
  Popup::OnPopupOpen();
  // Tracks and pose are cleared first, so a popup that is opened again plays its burst from the
  // beginning and not on top of the last one.
  if (skeletonGraphic) {
    skeletonGraphic->GetNode().SetActive(true);
    Skeleton& burst = skeletonGraphic->GetSkeleton();
    burst.ClearTracks();
    burst.Reset();
    burst.SetSkin("default");
    burst.Play(0, "start");
  }
  AppEventManager::OnPopupOpenCheck();
}

void PopupEpisodeClear::InitData(Action onComplete) {
  OnEpisodeComplete = std::move(onComplete);
  StartRoutine(CompleteAnimation());
}

Routine PopupEpisodeClear::CompleteAnimation() {
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kBannerSeconds);
  // The room empties, its mess back, for the replay of every build.
  if (BaseSpineManager* room = BaseSpineManager::Instance(); room && room->skeletonGraphic) {
    Skeleton* skeleton = room->skeletonGraphic.Get();
    // The built looks and the pose go first; the bare room and its mess are put on afterwards,
    // since clearing later would take them off again.
    room->ClearSkin();
    skeleton->Reset();
    room->ChangeProbSkin(skeleton, "BE", 0, 0);
    room->ChangeProbSkin(skeleton, "LV00_01", 1, 0);
    room->SearchAnimation(skeleton, "BE", 100);
  }
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kAfterEmptySeconds);
  // The action is copied out before the close, so the call does not depend on the popup's member
  // once the popup has closed.
  const Action complete = OnEpisodeComplete;
  OnPopupClose();
  if (complete) complete();
}

PopupEpisodeClearAnimSpeed::PopupEpisodeClearAnimSpeed() { popupName = "PopupEpisodeClearAnimSpeed"; }

void PopupEpisodeClearAnimSpeed::OnPopupOpen() {
  Popup::OnPopupOpen();
  Init();
}

void PopupEpisodeClearAnimSpeed::Init() {
  Time::SetScale(SpeedOf(PlayerDataManager::state->episodeClearAutoStep));
  SettingAuto();
}

void PopupEpisodeClearAnimSpeed::OnClickAuto() {
  NextSpeedStep();
  SettingAuto();
}

void PopupEpisodeClearAnimSpeed::SettingAuto() { ApplySpeedStep(localAutoTwice.Get()); }

void PopupEpisodeClearAnimSpeed::NextSpeedStep() {
  int& step = PlayerDataManager::state->episodeClearAutoStep;
  // Any stored value other than 0 goes back to 0, so the step cannot leave the pair 0 and 1. It is
  // written to the preferences at once, not when the popup closes.
  step = step == 0 ? 1 : 0;
  Preferences::SetInt(kClearAutoKey, step);
}

// Scale and label come from the same step, so they cannot disagree: with a default speed of 2,
// step 1 gives scale 2 and "X2", and step 0 gives 1 and "X1". A null label still gets the scale
// set.
void PopupEpisodeClearAnimSpeed::ApplySpeedStep(Label* label) {
  const int step = PlayerDataManager::state->episodeClearAutoStep;
  Time::SetScale(SpeedOf(step));
  const std::string level = step == 1 ? "X" + std::to_string(OptionDataManager::Default_Speed_Value()) : "X1";
  if (label) label->SetText(Localization::Format("Popup_Dialog_Button_Auto", level));
}

void PopupEpisodeClearAnimSpeed::OnPopupClose() {
  // Without this the fast step would go on speeding up the game after the replay.
  Time::SetScale(1);
  Popup::OnPopupClose();
}

PopupEpisodeUnlock::PopupEpisodeUnlock() {
  popupName = "PopupEpisodeUnlock";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupEpisodeUnlock::OnPopupOpen() {
  isClick = false;
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
}

void PopupEpisodeUnlock::Init() {
  const SpecDataManager* tables = SpecDataManager::Find();
  const auto version = tables ? tables->GetVersionSpec() : std::nullopt;
  const int episode = PlayerDataManager::CurrentEpisode();
  // In the last episode there is no next one to show: with a max_episode of 10, a player in
  // episode 10 leaves picture and title untouched, while one in episode 9 sees those of 10.
  if (!version || episode >= version->max_episode) return;
  if (const MNRes* res = MNRes::Find(); res && imgBg)
    if (const auto* thumbs = res->GetEpisodeThum(episode + 1); thumbs && thumbs->size() > 1)
      imgBg->SetSprite((*thumbs)[1]);
  if (txtTitle) txtTitle->SetText(tables->GetLocalizeString("EPISODE_NAME_" + std::to_string(episode + 1)));
}

void PopupEpisodeUnlock::OnClickUnLock() {
  if (isClick) return;
  // Set before the close, so a second tap during the closing cannot advance the episode twice.
  // OnPopupOpen clears it for the next use.
  isClick = true;
  OnPopupClose();
  AppEventManager::SendAppEventEpisode_Open();
  AppEventManager::SendAppEventHistoryStateInfo();
  Audio::PlaySound(kUnlockSound);
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(false);
  // The episode advances, its jobs and room are set up, and only then the page and the job button follow it.
  if (EpisodeJobManager* jobs = EpisodeJobManager::Find()) jobs->CompleteEpisode();
}
