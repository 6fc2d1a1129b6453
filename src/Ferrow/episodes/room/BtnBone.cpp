/*
 * Turns a tap on a room point into an animation, a saved state change or a dialogue. Init stores
 * which prop and bone the point stands for and SetBone ties its node to that bone; Stem then joins
 * the same numbers into the name that both the follower and the tap handler search by. OnClickBtn
 * picks its branch from the animation names found in the skeleton, and keeps on/off and click
 * states through EpisodeJobManager, so they live outside the component.
 */
#include "Ferrow/episodes/room/BtnBone.h"
#include "Platform/scene/ComponentRegistry.h"

#include <fmt/format.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/BoneFollower.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/scene/Collider.h"
#include "Platform/scene/Node.h"

REGISTER_COMPONENT(BtnBone);

// An empty result covers both a missing job manager and a point with no saved row, which keeps it
// distinct from a saved false.
std::optional<bool> BtnBone::SavedInteraction(int episode, int prob, int bone) {
  const EpisodeJobManager* jobs = EpisodeJobManager::Find();
  if (!jobs) return std::nullopt;
  const std::optional<ProbInteraction> saved = jobs->GetProbInteractionData(episode, prob, bone);
  if (!saved) return std::nullopt;
  return saved->interaction;
}

void BtnBone::SaveInteraction(int episode, int prob, int bone, bool isOn) {
  if (EpisodeJobManager* jobs = EpisodeJobManager::Find()) jobs->SaveInteractionData(episode, prob, bone, isOn);
}

// The fields must be set before SetBone runs, because the bone name is built from them.
void BtnBone::Init(Skeleton* skeleton, int idxValue, int boneValue, int /*variationValue*/, int episode,
                   bool isPopupValue) {
  spineGraphic = skeleton;
  idx = idxValue;
  bone = boneValue;
  variation = 1;
  currentEpisode = episode;
  isPopup = isPopupValue;
  SetBone();
}

// With idx 3, variation 1 and bone 2 this gives "LV03_01_02".
std::string BtnBone::Stem() const { return fmt::format("LV0{}_0{}_0{}", idx, variation == 0 ? 1 : variation, bone); }

void BtnBone::SetBone() {
  if (variation == 0) variation = 1;
  Node& node = GetNode();
  BoneFollower& follower = node.GetOrAdd<BoneFollower>();
  node.GetOrAdd<BoxCollider>().SetEnabled(true);
  boneSpin = follower;
  if (Skeleton* skeleton = spineGraphic.Get()) follower.Follow(skeleton, Stem());
}

void BtnBone::OnClickBtn() {
  if (PlayerDataManager::state->isLockInteration) return;
  if (const UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->isBuilding) return;
  // An open popup swallows the tap unless the current one is PopupEpisodeAnimation, where points
  // stay tappable.
  if (const PopupManager* popups = PopupManager::Find();
      popups && popups->IsOpendedPopup() && popups->GetCurrentPopupType() != E_Popup::PopupEpisodeAnimation)
    return;
  Skeleton* skeleton = spineGraphic.Get();
  if (!skeleton || !skeleton->Data()) return;
  if (variation == 0) variation = 1;
  const std::string stem = Stem();
  std::vector<std::string> names;
  names.reserve(skeleton->Data()->animations.size());
  for (const SkeletonData::Animation& animation : skeleton->Data()->animations) names.push_back(animation.name);
  std::string found = EpisodeJobManager::FindAnimation(names, stem, true);
  if (found.empty()) return;
  // "dialog", "click" and "on" (for on and off alike) say what the point is; a touch gives its idle twin or nothing.
  const std::string marker = EpisodeJobManager::FindEndAnimation(names, found);
  // This view may point into marker, so marker must outlive it and stay unchanged.
  const std::string_view ending =
      marker == "dialog" || marker == "click" || marker == "on" ? std::string_view(marker) : std::string_view("touch");
  if (ending == "dialog") {
    if (auto* dialog = PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog))
      dialog->Init(idx, {}, 0, false, false, false, false, 0, true, currentEpisode);
    return;
  }
  bool loops = false;
  const bool isOnOff = ending == "on";
  if (isOnOff) {
    const std::optional<bool> saved = SavedInteraction(currentEpisode, idx, bone);
    // A point with no saved state counts as off, so its first tap turns it on.
    const bool turnOn = !saved || !*saved;
    found = stem + (turnOn ? "_on" : "_off");
    SaveInteraction(currentEpisode, idx, bone, turnOn);
    if (const BaseSpineManager* room = BaseSpineManager::Instance())
      loops = room->SettingLoopAnim(std::to_string(bone), idx);
  } else if (ending == "click") {
    SaveInteraction(currentEpisode, idx, bone, true);
  }
  // The touch animation and its idle loop share this track, so the idle takes the touch's place.
  const int track = BaseSpineManager::InteractionTrack(idx, bone);
  TrackEntryPtr entry = skeleton->Play(track, found, loops);
  entry->mixSeconds = 0;
  if (BaseSpineManager* room = BaseSpineManager::Instance()) room->boneClick = false;
  if (ending != "touch") return;
  const Ref<Skeleton> view = skeleton;
  const int prob = idx;
  const int episode = currentEpisode;
  const std::string idleName = stem + "_idle";
  // The values are captured as copies, so a later Init of this point cannot change which idle
  // follows.
  entry->onComplete.Subscribe(this, [view, prob, episode, idleName, track] {
    if (!view || !view->HasAnimation(idleName)) return;
    const std::optional<SpecEpisodeJobData> job = SpecDataManager::Instance().GetEpisodeJobSpec(episode, prob);
    // A missing list or one holding just "0" yields no entries, and then no idle loop starts.
    if (!job || BaseSpineManager::ListEntries(job->idle_anim ? *job->idle_anim : std::string()).empty()) return;
    view->Play(track, idleName, true);
  });
}
