/*
 * Replays the builds of an episode inside a popup, in a skeleton that belongs to the popup and not
 * to the lobby's room. Opening raises an opaque fade and applies the stored replay speed. Init
 * then loads the room, puts the empty room on the skeleton and passes it, with the popup's own
 * skin, to the job manager, which replays the jobs. The speed acts through the time scale, so
 * closing has to set it back to 1.
 */
#include "Ferrow/episodes/PopupEpisodeAnimation.h"

#include "Ferrow/data/startup/AddressableLoader.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/PopupEpisodeClear.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/episodes/room/BtnBone.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(PopupEpisodeAnimation);

namespace {

constexpr std::string_view kEmptyRoom = "BE";
/// The track of the empty room's own loop, apart from the builds' track 0.
constexpr int kRoomLoopTrack = 100;
constexpr float kFadeSeconds = 0.5f;

}  // namespace

PopupEpisodeAnimation::PopupEpisodeAnimation() {
  popupName = "PopupEpisodeAnimation";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupEpisodeAnimation::OnPopupOpen() {
  if (loading) loading->SetActive(true);
  if (imgFade) {
    // An earlier Init may have faded the image to 0 and switched its node off, so both are
    // restored before the popup shows.
    imgFade->color.a = 1;
    imgFade->GetNode().SetActive(true);
  }
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
  InitLocal();
}

void PopupEpisodeAnimation::InitLocal() { SettingAuto(); }

void PopupEpisodeAnimation::OnClickAuto() {
  PopupEpisodeClearAnimSpeed::NextSpeedStep();
  SettingAuto();
}

void PopupEpisodeAnimation::SettingAuto() { PopupEpisodeClearAnimSpeed::ApplySpeedStep(localAutoTwice.Get()); }

void PopupEpisodeAnimation::OnPopupClose() {
  Time::SetScale(1);
  Popup::OnPopupClose();
}

Task<> PopupEpisodeAnimation::Init(int idx) {
  std::shared_ptr<const SkeletonData> data;
  // A failed load only leaves the data null: the old room is still cleared below and the fade
  // still lifts.
  try {
    data = co_await AddressableLoader::LoadEpisodeAsync(idx);
  } catch (const std::exception& error) {
    Log::Warning("The room of episode {} does not load for its view: {}", idx, error.what());
  }
  Skeleton* skeleton = skeletonGraphic.Get();
  BaseSpineManager* room = BaseSpineManager::Instance();
  if (!skeleton || !room) co_return;
  skeleton->SetData(nullptr);
  skin = Skin{};
  // The points of an earlier view go with it.
  for (const Ref<BtnBone>& point : room->btnPopupAnimBoneList)
    if (point) point->GetNode().Destroy();
  room->btnPopupAnimBoneList.clear();
  if (data) {
    skeleton->skin = std::string(kEmptyRoom);
    skeleton->SetData(std::move(data));
    room->ChangeProbSkin(skeleton, kEmptyRoom, 0, 0, &skin);
    room->SearchAnimation(skeleton, kEmptyRoom, kRoomLoopTrack);
    if (EpisodeJobManager* jobs = EpisodeJobManager::Find())
      jobs->EpisodeAllAnimation(skeleton, &skin, idx, trParent.Get(), trBoneParent.Get());
  }
  // Without its room the view still lifts its fade, so that its close button can be reached.
  if (!imgFade) co_return;
  if (loading) loading->SetActive(false);
  // The tween's callback holds its own reference and tests it, because the popup may be gone
  // before the half second is over.
  const Ref<Image> fade = imgFade;
  Tweens::Fade(*imgFade, 0, kFadeSeconds).OnComplete([fade] {
    if (fade) fade->GetNode().SetActive(false);
  });
}
