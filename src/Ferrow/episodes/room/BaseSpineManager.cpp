/*
 * Drives the skeleton that draws a room: it merges prop skins, plays builds, runs the props'
 * loops, places tap points and fits the room to the screen. A build goes from OnClickBuildUp, past
 * an optional dialogue or picker, to SetCharAnimation, whose completion handler chooses the
 * follow-up. A saved build goes on through WaitHandeler and GetDialogData to a reward or the
 * episode's end. The other SetCharAnimation replays saved rows as one chain. LoadData has to
 * supply the skeleton first; buildNum, animDelay, completedBuild and cleanEffect carry a build
 * across these delayed steps.
 */
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"

#include <charconv>

#include <fmt/format.h>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/episodes/room/BtnBone.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/lobby/widgets/EpisodeProbEffect.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Time.h"
#include "Platform/device/Input.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Collider.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/controls/ScrollView.h"

namespace {

/// The prop number of an episode's end dialogue.
constexpr int kEndDialogProp = 100;

constexpr const char* kTestScene = "TestScene";
// The skin that SkinName gives for prop 0. SweepMess takes it off, and PropsBounds leaves it out
// of the room's size.
constexpr const char* kMessSkin = "LV00_01";
/// The pager's home page, where the room is.
constexpr int kHomeTab = 2;

// The current room for the whole process: set in Start, cleared in OnDestroy, so Instance() can be
// null.
struct RoomState {
  Ref<BaseSpineManager> instance;
};
ProcessState<RoomState> room;

/// A design text, empty when the row leaves it out.
std::string_view Txt(const SpecText& text) { return text ? std::string_view(*text) : std::string_view(); }

bool InTestScene() { return Scenes::Active().name == kTestScene; }

/// Whether a popup other than the episode album is up, which holds the room's taps.
bool IsOtherPopupOpen() {
  const PopupManager* popups = PopupManager::Find();
  if (!popups || !popups->IsOpendedPopup()) return false;
  return popups->GetCurrentPopupType() != E_Popup::PopupEpisodeAnimation;
}

}  // namespace

BaseSpineManager* BaseSpineManager::Instance() { return room->instance.Get(); }

// Variation 0 means no look was chosen and shares the first look's skin: (3, 0) and (3, 1) both
// give LV03_01, (3, 2) gives LV03_02. The zeros are literal, not padding.
std::string BaseSpineManager::SkinName(int prob, int variation) {
  return variation != 0 ? fmt::format("LV0{}_0{}", prob, variation) : fmt::format("LV0{}_01", prob);
}

// Takes no variation: the looks of a prop share one build animation.
std::string BaseSpineManager::BuildAnimationName(int prob) { return fmt::format("LV0{}_01", prob); }

// Joins the digits into a track number: prop 3, entry 2 gives "312", track 312, and prop 0, entry
// 2 gives "012", track 12. Idle, touch and click animations of one entry share the track, so a
// later one replaces the earlier.
int BaseSpineManager::InteractionTrack(int prob, int entry) {
  const std::string digits = fmt::format("{}1{}", prob, entry);
  int track = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), track);
  return track;
}

// Reads a comma list of numbers and drops what is not a whole number, and zeros: "1, 2,x,0" gives
// 1 and 2. An empty list gives no entries, so callers need no check of their own.
std::vector<int> BaseSpineManager::ListEntries(std::string_view list) {
  std::vector<int> entries;
  size_t start = 0;
  while (start <= list.size()) {
    // After the last piece find returns npos; capping it at the size makes the next start one past
    // the end, which stops the loop.
    const size_t comma = std::min(list.find(',', start), list.size());
    std::string_view piece = list.substr(start, comma - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The end check turns away a piece such as "3a", which from_chars would accept as 3.
    if (error == std::errc() && end == piece.data() + piece.size() && value != 0) entries.push_back(value);
    start = comma + 1;
  }
  return entries;
}

void BaseSpineManager::Start() {
  room->instance = this;
  probSkin = Skin{};
}

void BaseSpineManager::OnDestroy() {
  // A newer room may have started before this one goes; its registration must stay.
  if (room->instance.Get() == this) room->instance = nullptr;
}

std::vector<SpecEpisodeJobData> BaseSpineManager::CurrentJobs() const {
  // The job manager's list comes first; the spec table serves while there is no manager.
  if (const EpisodeJobManager* jobs = EpisodeJobManager::Find()) return jobs->listCurrentEpisodeJob;
  return SpecDataManager::Instance().GetEpisodeJobSpecList(PlayerDataManager::CurrentEpisode());
}

// Moves the loaded object under the spawn parent, with neutral position and scale and the parent's
// layer. The skeleton then comes from buildPrefab; without one, skeletonGraphic keeps its former
// value.
void BaseSpineManager::LoadData(Node* objData, int /*episodeNo*/, int /*currentLevel*/) {
  if (objData && rectSpawnParent) {
    Node& spawned = *objData;
    spawned.SetParent(&rectSpawnParent->GetNode());
    spawned.SetLocalPosition(Vec3(0));
    spawned.SetLocalScale(1);
    spawned.layer = rectSpawnParent->GetNode().layer;
  }
  if (buildPrefab) skeletonGraphic = &buildPrefab->GetOrAdd<Skeleton>();
  SetInitEffectParent();
}

// Skins.

bool BaseSpineManager::CheckVariation(int currentLevel) const {
  // A prop has looks to choose from when its second skin exists, such as LV03_02 for prop 3.
  const Skeleton* skeleton = skeletonGraphic.Get();
  if (!skeleton || !skeleton->Data()) return false;
  return skeleton->FindSkin(fmt::format("LV0{}_0{}", currentLevel, 2)) != nullptr;
}

// Adding only changes the merged skin; SetSkin is what hands the result to the skeleton.
void BaseSpineManager::AddSkin(Skeleton* skeleton, const Skin& source, Skin& target) {
  target.Add(source);
  if (skeleton) skeleton->SetSkin(target);
}

// Adds a prop's skin and, unless isPreAllClear, its tap points. A null `skin` means the room's own
// probSkin, a null `parent` the room's trBoneParents, and episode 0 the current one. A skin name
// the skeleton lacks ends the call before any point is made.
void BaseSpineManager::ChangeProbSkin(Skeleton* skeleton, std::string_view name, int idx, int variation, Skin* skin,
                                      Node* parent, int currentEpisode, bool isPreAllClear) {
  if (!skeleton) return;
  const Skin* source = skeleton->FindSkin(name);
  if (!source) return;
  Skin& target = skin ? *skin : probSkin;
  AddSkin(skeleton, *source, target);
  // The replay passes true here and makes the points later, in SetUpReplayedRow, once the row's
  // animation is over.
  if (isPreAllClear) return;
  const std::vector<SpecEpisodeJobData> jobs = CurrentJobs();
  for (const SpecEpisodeJobData& job : jobs) {
    if (job.prob_id != idx) continue;
    Node* boneParent = parent ? parent : trBoneParents.Get();
    const int episode = currentEpisode != 0 ? currentEpisode : PlayerDataManager::CurrentEpisode();
    CreateBoneList(ListEntries(Txt(job.click)), skeleton, idx, variation, boneParent, episode, false, false);
    CreateBoneList(ListEntries(Txt(job.touch)), skeleton, idx, variation, boneParent, episode, false, false);
    break;
  }
}

// The room's own skeleton takes the look first, whether or not a second one is passed or has that
// skin.
void BaseSpineManager::SetVariationSkin(Skeleton* skeleton, int currentLevel, int variation, Skin* skin) {
  const std::string name = SkinName(currentLevel, variation);
  ChangeProbSkin(skeletonGraphic.Get(), name, currentLevel, variation, &probSkin);
  if (!skeleton) return;
  const Skin* source = skeleton->FindSkin(name);
  if (!source) return;
  AddSkin(skeleton, *source, skin ? *skin : probSkin);
}

void BaseSpineManager::RemoveSkin(Skeleton* skeleton, std::string_view name, Skin* skin) {
  if (!skeleton) return;
  Skin& target = skin ? *skin : probSkin;
  // A name the skeleton does not know removes nothing, yet the merged skin is still set again.
  if (const Skin* source = skeleton->FindSkin(name)) target.Remove(*source);
  skeleton->SetSkin(target);
}

void BaseSpineManager::ClearSkin() {
  probSkin.Clear();
  if (Skeleton* skeleton = skeletonGraphic.Get()) skeleton->SetSkin(probSkin);
}

void BaseSpineManager::DialogSkipRemove(int probid) {
  // Only prop 0 leaves something behind when its dialogue is skipped: the mess that its build
  // would have swept.
  if (probid == 0) SweepMess();
}

void BaseSpineManager::SweepMess() {
  RemoveSkin(skeletonGraphic.Get(), kMessSkin);
  // Noted under a key made from the current episode, so one episode's sweep does not count for the
  // next.
  Preferences::SetInt(EpisodeJobManager::MessSweptKey(PlayerDataManager::CurrentEpisode()), 1);
}

void BaseSpineManager::SearchAnimation(Skeleton* skeleton, std::string_view animName, int idx) {
  // `idx` is the track, and the animation loops on it.
  if (skeleton && skeleton->HasAnimation(animName)) skeleton->Play(idx, animName, true);
}

// Builds.

void BaseSpineManager::OnClickBuildUp(int currentLevel, int variation) {
  // Three ways on, in this order: a dialogue before the build, the look picker, the build itself.
  // The first two return early, and the build follows from their own end.
  const int episode = PlayerDataManager::CurrentEpisode();
  if (const std::optional<SpecDialogData> pre = SpecDataManager::Instance().GetDialogPreSpec(episode, currentLevel)) {
    // The dialogue ends long after this call returns, so EndPreDialog reads the prop and look from
    // these fields.
    endDialogLevel = currentLevel;
    endDialogVariation = variation;
    if (auto* dialog = PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog)) {
      const Ref<BaseSpineManager> self = this;
      dialog->Init(
          pre->step,
          [self] {
            if (self) self->EndPreDialog();
          },
          0, false, false, true);
    }
    return;
  }
  // A prop with looks goes to the picker, whose save starts the build.
  if (OpenPicker(currentLevel)) return;
  // Speeds the game up for the build in auto step 2; WaitHandeler sets the scale back to 1 under
  // the same condition.
  if (PlayerDataManager::state->dialogAutoStep == 2)
    Time::SetScale(static_cast<float>(OptionDataManager::Default_Speed_Value()));
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SettingProbBtn();
  StartRoutine(SetCharAnimation(currentLevel, variation, true, false, false, 1));
}

void BaseSpineManager::EndPreDialog() {
  if (OpenPicker(endDialogLevel)) return;
  StartRoutine(SetCharAnimation(endDialogLevel, endDialogVariation, true, false, false, 1));
}

// Plays one build. isEdtor and isSave choose what follows it, isEdtor first. With isRemoveSkin the
// old look, preProb_id, is taken off before the new one goes on.
Routine BaseSpineManager::SetCharAnimation(int currentLevel, int variation, bool isSave, bool isRemoveSkin,
                                           bool isEdtor, int preProb_id) {
  co_await EndOfFrame();
  const int episode = PlayerDataManager::CurrentEpisode();
  const std::string skinName = SkinName(currentLevel, variation);
  if (isRemoveSkin) {
    // Look 0 is drawn with skin 01, as in SkinName, so that is the skin to remove.
    const int shown = preProb_id == 0 ? 1 : preProb_id;
    RemoveSkin(skeletonGraphic.Get(), fmt::format("LV0{}_0{}", currentLevel, shown));
    co_await EndOfFrame();
  }
  // Read only after the waits, since the skeleton may be gone by then.
  Skeleton* skeleton = skeletonGraphic.Get();
  if (!skeleton) co_return;
  ChangeProbSkin(skeleton, skinName, currentLevel, variation);
  SetSoundEpisode(episode, currentLevel);
  // The completion handler, SetEndEditorBuild and GetDialogData read this later to know which prop
  // was built.
  buildNum = currentLevel;
  const std::string animation = BuildAnimationName(currentLevel);
  // Each prop of an episode builds on its own track, so a new build does not replace the pose of
  // an earlier one: episode 5, prop 3 uses track 8.
  TrackEntryPtr entry = skeleton->Play(episode + currentLevel, animation, false);
  // No blend from whatever the track showed before; the build starts on its first pose.
  entry->mixSeconds = 0;
  // Cleared for each build, so that the follow-up neither waits for nor hands back the effect of
  // an earlier sweep. Only prop 0 sets both again.
  cleanEffect = nullptr;
  animDelay = 0;
  if (currentLevel == 0) {
    animDelay = kCleanBuildDelaySeconds;
    CleanEffect();
  }
  const Ref<BaseSpineManager> self = this;
  const int prob = currentLevel;
  // Runs when the build animation completes, possibly after the room is gone, hence the check of
  // `self`. It starts exactly one follow-up, then sweeps the mess after prop 0 and starts the
  // built prop's idle loops.
  entry->onComplete.Subscribe(this, [self, prob, variation, isSave, isEdtor, animation] {
    if (!self) return;
    self->completedBuild = animation;
    if (isEdtor) {
      self->HandleEditorBuild();
    } else if (isSave) {
      self->HandleAnimationEndEvent();
    } else {
      self->DialogAnimationEnd();
    }
    if (prob == 0) self->SweepMess();
    for (const SpecEpisodeJobData& job : self->CurrentJobs()) {
      if (job.prob_id != self->buildNum) continue;
      self->SettingIdlaAnim(ListEntries(Txt(job.idle_anim)), prob, variation, BuildAnimationName(prob),
                            self->skeletonGraphic.Get());
      break;
    }
  });
}

void BaseSpineManager::SetCharAnimation(Skeleton* skeleton, std::vector<std::shared_ptr<UserEpisodeData>> rows,
                                        Skin* skin, std::function<void(Action)> endAction, Node* skinParent,
                                        Node* boneParent, int currentEpisode, bool isPopup) {
  (void)skinParent;
  // Replays an episode's props one after the other on a single track. Skins go on as their
  // animations start; points and loops are set up as each animation is over.
  if (!skeleton) return;
  const int episode = currentEpisode == 0 ? PlayerDataManager::CurrentEpisode() : currentEpisode;
  struct Row {
    int prob = 0;
    int variation = 0;
  };
  std::vector<Row> taken;
  // The first episode's replay opens with prop 0 whether or not a row was saved for it. The loop
  // below skips such a row, or it would play twice.
  if (episode == 1) taken.push_back({0, 0});
  for (const std::shared_ptr<UserEpisodeData>& row : rows) {
    // Empty rows, and those with prop number -1 or from 50 up, take no part in the replay.
    if (!row || row->prop_id == -1 || row->prop_id >= 50) continue;
    if (episode == 1 && row->prop_id == 0) continue;
    taken.push_back({row->prop_id, row->variation});
  }
  if (!InTestScene()) {
    // The look saved for the player takes the place of the one in the rows passed in.
    for (Row& row : taken)
      for (const std::shared_ptr<UserEpisodeData>& saved : PlayerDataManager::GetEpisodeListData())
        if (saved && saved->episode_id == episode && saved->prop_id == row.prob) row.variation = saved->variation;
  }
  if (taken.empty()) {
    // A replay with nothing to show still ends, or whoever waits on it would wait for ever.
    if (endAction) endAction({});
    Time::SetScale(1);
    return;
  }
  Skin& target = skin ? *skin : probSkin;
  const Ref<BaseSpineManager> self = this;
  const Ref<Skeleton> view = skeleton;
  const Ref<Node> points = boneParent;
  // Each row is set up once, in row order: row k when its animation ends, the last when it completes.
  auto setUp = std::make_shared<std::vector<bool>>(taken.size(), false);
  // The handlers outlive this call, so the rows are copied into the lambda, while the flags are
  // shared between all of its copies.
  auto setUpRow = [self, view, points, episode, isPopup, taken, setUp](size_t k) {
    if (!self || !view || (*setUp)[k]) return;
    (*setUp)[k] = true;
    self->SetUpReplayedRow(view.Get(), episode, taken[k].prob, taken[k].variation, points.Get(), isPopup);
  };
  const Row first = taken.front();
  self->ChangeProbSkin(skeleton, SkinName(first.prob, first.variation), first.prob, first.variation, &target, nullptr,
                       episode, true);
  // The rows form a queue on track 0, so each animation waits for the one before it.
  TrackEntryPtr entry = skeleton->Play(0, BuildAnimationName(first.prob), false);
  entry->mixSeconds = 0;
  SetSoundEpisode(episode, first.prob);
  // The handlers keep this bare pointer, so a skin passed in has to live as long as the replay.
  Skin* targetPtr = &target;
  // The first animation is interrupted when the second takes over, and that is when the mess goes.
  entry->onInterrupt.Subscribe(this, [self, view, targetPtr] {
    if (self && view) self->RemoveSkin(view.Get(), kMessSkin, targetPtr);
  });
  std::vector<TrackEntryPtr> entries{entry};
  for (size_t k = 1; k < taken.size(); ++k) {
    TrackEntryPtr next = skeleton->Queue(0, BuildAnimationName(taken[k].prob), false);
    next->mixSeconds = 0;
    const Row row = taken[k];
    // Sounds count from 1 for the first real prop. With rows 1, 2, 3 the second plays sound 2;
    // with 0, 1, 2 the second plays sound 1.
    const int sound = first.prob != 0 ? static_cast<int>(k) + 1 : static_cast<int>(k);
    // Done at the start of the animation, not when it is queued; otherwise all the props would
    // stand there from the beginning.
    next->onStart.Subscribe(this, [self, view, targetPtr, row, episode, sound] {
      if (!self || !view) return;
      self->SetSoundEpisode(episode, sound);
      self->ChangeProbSkin(view.Get(), SkinName(row.prob, row.variation), row.prob, row.variation, targetPtr, nullptr,
                           episode, true);
    });
    entries.push_back(next);
  }
  // The last entry is left out: nothing follows on the track to end it, so its completion is used
  // instead.
  for (size_t k = 0; k + 1 < entries.size(); ++k) entries[k]->onEnd.Subscribe(this, [setUpRow, k] { setUpRow(k); });
  const size_t last = entries.size() - 1;
  entries[last]->onComplete.Subscribe(this, [endAction, setUpRow, last] {
    // May close the view that was replayed; setUpRow then finds its references empty and does
    // nothing.
    if (endAction) endAction({});
    setUpRow(last);
    Time::SetScale(1);
  });
}

void BaseSpineManager::SetUpReplayedRow(Skeleton* skeleton, int episode, int prob, int variation, Node* boneParent,
                                        bool isPopup) {
  // A prop without a job row has no points or loops to set up.
  const std::optional<SpecEpisodeJobData> job = SpecDataManager::Instance().GetEpisodeJobSpec(episode, prob);
  if (!job) return;
  Node* parent = boneParent ? boneParent : trBoneParents.Get();
  // The points come first because creating them with resetInteraction turns saved states to false.
  // SettingTouchAnim then starts a touched prop in its _off animation rather than where the player
  // left it.
  CreateBoneList(ListEntries(Txt(job->click)), skeleton, prob, variation, parent, episode, true, isPopup);
  CreateBoneList(ListEntries(Txt(job->touch)), skeleton, prob, variation, parent, episode, true, isPopup);
  SettingIdlaAnim(ListEntries(Txt(job->idle_anim)), prob, variation, BuildAnimationName(prob), skeleton);
  // The touch and click functions add "_01" to the name themselves, so they get LV03 where the
  // idle one gets LV03_01.
  SettingTouchAnim(ListEntries(Txt(job->touch)), prob, variation, fmt::format("LV0{}", prob), skeleton, episode);
  SettingClickAnim(ListEntries(Txt(job->click)), prob, variation, fmt::format("LV0{}", prob), skeleton, episode);
}

void BaseSpineManager::EditorBuildUp(int probId) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  for (const SpecEpisodeJobData& job : CurrentJobs())
    if (job.prob_id == probId) {
      lobby->SetProbMenu(job, true);
      return;
    }
  // No job for the prop: the HUD comes back.
  lobby->isEdnUi = false;
  lobby->EndTweenUi({}, false);
}

// True only when the menu was opened, which tells the caller to leave the build to the picker.
// Without a lobby, with isVariation off or with no job for the prop, the caller builds at once.
bool BaseSpineManager::OpenPicker(int currentLevel) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby || !lobby->isVariation) return false;
  for (const SpecEpisodeJobData& job : CurrentJobs())
    if (job.prob_id == currentLevel) {
      lobby->SetProbMenu(job, false);
      return true;
    }
  return false;
}

// Follow-ups.

void BaseSpineManager::HandleAnimationEndEvent() {
  // Drops the dialogue of an earlier build; WaitHandeler looks up the one for this build.
  dialogSpecData.reset();
  StartRoutine(WaitHandeler(animDelay));
  SetEndEditorBuild();
}

void BaseSpineManager::DialogAnimationEnd() {
  SetEndEditorBuild();
  if (PopupManager* popups = PopupManager::Find()) {
    // Only the dialogue that waits on this build goes on; one opened since, after a skip, has its own lines to play.
    if (auto* dialog = dynamic_cast<PopupDialog*>(popups->GetCurrentPopup()); dialog && dialog->isDialogProbInstall) {
      // Cleared before moving on, so the dialogue no longer counts as waiting for a build.
      dialog->isDialogProbInstall = false;
      dialog->NextDialog();
    }
  }
  // The effect came from ObjectGenerator and goes back to it instead of being destroyed.
  if (Node* effect = cleanEffect.Get()) ObjectGenerator::Instance().UnActiveObject(effect);
  cleanEffect = nullptr;
}

void BaseSpineManager::HandleEditorBuild() {
  const Ref<BaseSpineManager> self = this;
  // With a lobby the pages are released only after the closing tween, without one at once.
  if (UIManagerLobby* lobby = UIManagerLobby::Find())
    lobby->EndTweenUi(
        [self] {
          if (self) self->SetEndEditorBuild();
        },
        false);
  else
    SetEndEditorBuild();
}

void BaseSpineManager::SetEndEditorBuild() {
  // The effects and the pager belong to the lobby; in other scenes there is nothing to do.
  if (!SceneControlManager::IsCurrent(E_SCENE::Lobby)) return;
  // Effects count from 0 and props from 1: build 3 turns on effect 2, and the sweep passes -1.
  if (effectData) effectData->ActiveOnEffect(buildNum - 1);
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby || !lobby->mnScroll) return;
  lobby->mnScroll->OnClickTab(kHomeTab);
  // Lets the player page again, once the pager is back on the room.
  if (ScrollView* pages = lobby->mnScroll->GetNode().Get<ScrollView>()) pages->SetEnabled(true);
  lobby->mnScroll->SetEnabled(true);
}

Routine BaseSpineManager::WaitHandeler(float timer) {
  // Zero for ordinary builds; after the sweep it leaves time for the cleaning effect, which is
  // then handed back.
  co_await Seconds(timer);
  if (PlayerDataManager::state->dialogAutoStep == 2) Time::SetScale(1);
  if (Node* effect = cleanEffect.Get()) ObjectGenerator::Instance().UnActiveObject(effect);
  cleanEffect = nullptr;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (completedBuild == "LV00") {
    if (lobby) lobby->SetEventSystem(true);
    co_return;
  }
  // Looked up after the delay and kept in the field, from which GetDialogData takes it.
  dialogSpecData = SpecDataManager::Instance().GetDialogNextSpec(PlayerDataManager::CurrentEpisode(), buildNum);
  // With a dialogue to come the input returns at once and the HUD stays away. Otherwise the HUD
  // comes back first, and GetDialogData runs when its tween ends.
  if (dialogSpecData || InTestScene()) {
    if (lobby) lobby->SetEventSystem(true);
    GetDialogData();
  } else {
    const Ref<BaseSpineManager> self = this;
    if (lobby)
      lobby->EndTweenUi(
          [self] {
            if (self) self->GetDialogData();
          },
          false);
    else
      GetDialogData();
  }
}

void BaseSpineManager::GetDialogData() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  EpisodeJobManager* jobs = EpisodeJobManager::Find();
  // Both answers are taken now and copied into endAction, so what follows a long dialogue depends
  // on the state right after the build.
  const bool isComplete = jobs && jobs->IsCheckCompleteEpisode();
  const bool isReward = jobs && jobs->IsCheckRewardBox(buildNum);
  if (jobs) jobs->EndLevelTutorial();
  // What follows the build, after its dialogue when it has one: the episode's end, a milestone, or the story
  // character's bonus.
  const Ref<BaseSpineManager> self = this;
  Action endAction = [self, isComplete, isReward] {
    // The end of the episode outranks a milestone, and a milestone the bonus: a last build that
    // also fills a reward box only completes the episode.
    EpisodeJobManager* manager = EpisodeJobManager::Find();
    if (isComplete && manager)
      manager->OnActionCompleteEpisode();
    else if (isReward && manager)
      manager->OpenPopupJobGetReward();
    else if (self)
      self->GetOskel();
  };
  if (lobby && lobby->isStartTutorial) lobby->isStartTutorial = false;
  // The episode's end runs by itself: nothing the player taps may close the list that grants its reward.
  if (isComplete && lobby) lobby->SetEventSystem(false);
  if (!dialogSpecData) {
    // The last build of an episode ends on the episode's own end dialogue even when the prop has none of its own.
    if (isComplete && jobs && !InTestScene() && jobs->GetBuildProbDialog(kEndDialogProp)) {
      jobs->EndEpisodeDialog();
      return;
    }
    // Nothing to say, so the follow-up runs directly.
    endAction();
    return;
  }
  if (PlayerDataManager::state->isDialogSkip) {
    // A skipped ending leaves no skip behind it for the next episode's intro.
    if (isComplete) PlayerDataManager::state->isDialogSkip = false;
    // Without the dialogue to run it, the follow-up is handed to the HUD's tween, or called
    // directly when there is no lobby. The test scene runs neither.
    if (!InTestScene() && lobby)
      lobby->EndTweenUi(std::move(endAction), isReward && !isComplete);
    else if (!InTestScene())
      endAction();
    return;
  }
  if (auto* dialog = PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog))
    dialog->Init(dialogSpecData->step, std::move(endAction), isComplete ? kEndDialogProp : 0, false, false, false,
                 false, 0, false, 0, isReward);
}

void BaseSpineManager::GetOskel() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby || !lobby->isOskelSelect) return;
  // Cleared before the coins are given, so one choice pays only once.
  lobby->isOskelSelect = false;
  // The callback runs after the coin routine, when the lobby may be gone.
  const Ref<UIManagerLobby> owner = lobby;
  lobby->StartRoutine(lobby->GetClearCoin(OptionDataManager::Default_OskelSelect_Gold(), [owner] {
    if (owner) owner->LevelBtnTutorial();
  }));
}

void BaseSpineManager::CleanEffect() {
  const Template effect = MNRes::Instance().GetLobbyEffectData(LobbyEffectType::Clean);
  // Without an effect cleanEffect stays empty, and the code that hands it back skips that step.
  if (!effect) return;
  Node* layer = ItemGetTween::Instance().trParentPos.Get();
  Node* made = ObjectGenerator::Instance().GenerateObject(effect, layer);
  if (!made) return;
  // A pooled object can still have the place and scale of its last use.
  made->SetLocalPosition(Vec3(0));
  made->SetLocalScale(1);
  cleanEffect = made;
}

// Loops and points.

void BaseSpineManager::SettingIdlaAnim(const std::vector<int>& idle, int prob, int /*variation*/,
                                       std::string_view animName, Skeleton* skeleton) {
  if (!skeleton || !skeleton->Data()) return;
  // Takes the part before a slash, or the whole name when there is none.
  const std::string_view base = animName.substr(0, animName.find('/'));
  // For LV03_01 and entry 2, looks for LV03_01_02_idle, _on or _off and loops it on track 312. The
  // first match in the skeleton's own order wins; the entry has a single track, so the search
  // stops there.
  for (const int entry : idle) {
    const std::string stem = fmt::format("{}_0{}", base, entry);
    for (const SkeletonData::Animation& animation : skeleton->Data()->animations) {
      if (animation.name == stem + "_idle" || animation.name == stem + "_on" || animation.name == stem + "_off") {
        skeleton->Play(InteractionTrack(prob, entry), animation.name, true);
        break;
      }
    }
  }
}

void BaseSpineManager::SettingTouchAnim(const std::vector<int>& touch, int prob, int /*variation*/,
                                        std::string_view animName, Skeleton* skeleton, int episode) {
  if (!skeleton) return;
  for (const int bone : touch) {
    // Without a saved state the point has not been used, and its prop stays still. Otherwise the
    // state picks the animation: prop 3, point 2, saved true, plays LV03_01_02_on.
    const std::optional<bool> saved = BtnBone::SavedInteraction(episode, prob, bone);
    if (!saved) continue;
    const std::string name = fmt::format("{}_01_0{}{}", animName, bone, *saved ? "_on" : "_off");
    if (!skeleton->HasAnimation(name)) continue;
    skeleton->Play(InteractionTrack(prob, bone), name, SettingLoopAnim(std::to_string(bone), prob));
  }
}

void BaseSpineManager::SettingClickAnim(const std::vector<int>& click, int prob, int /*variation*/,
                                        std::string_view animName, Skeleton* skeleton, int episode) {
  if (!skeleton) return;
  for (const int bone : click) {
    // Here only the presence of a saved state counts, not its value, so the click animation also
    // plays after a reset to false. It plays once and does not loop.
    if (!BtnBone::SavedInteraction(episode, prob, bone)) continue;
    const std::string name = fmt::format("{}_01_0{}_click", animName, bone);
    if (skeleton->HasAnimation(name)) skeleton->Play(InteractionTrack(prob, bone), name, false);
  }
}

bool BaseSpineManager::SettingLoopAnim(std::string_view bone, int prob) const {
  const std::vector<SpecEpisodeJobData> jobs = CurrentJobs();
  for (const SpecEpisodeJobData& job : jobs) {
    if (job.prob_id != prob) continue;
    const std::string_view loop = Txt(job.loop);
    // An empty list means that each point of the prop loops, while a prop without a job loops
    // none.
    if (loop.empty()) return true;
    size_t start = 0;
    while (start <= loop.size()) {
      const size_t comma = std::min(loop.find(',', start), loop.size());
      const std::string_view piece = loop.substr(start, comma - start);
      if (piece != "0" && piece.find(bone) != std::string_view::npos) return true;
      start = comma + 1;
    }
    return false;
  }
  return false;
}

void BaseSpineManager::CreateBoneList(const std::vector<int>& list, Skeleton* skeleton, int prob, int variation,
                                      Node* parent, int episode, bool resetInteraction, bool isPopup) {
  for (const int bone : list)
    CreateBtnBone(skeleton, prob, bone, variation, parent, episode, resetInteraction, isPopup);
}

void BaseSpineManager::CreateBtnBone(Skeleton* skeleton, int prob, int bone, int variation, Node* parent, int episode,
                                     bool resetInteraction, bool isPopup) {
  // No points are placed while the player can enter the league, except in the test scene.
  if (!InTestScene() && PlayerDataManager::IsLeagueEnterable()) return;
  if (!btnBone || !skeleton) return;
  // Only a state that exists is set to false; a point never used stays without one, which
  // SettingTouchAnim and SettingClickAnim tell apart.
  if (resetInteraction && BtnBone::SavedInteraction(episode, prob, bone))
    BtnBone::SaveInteraction(episode, prob, bone, false);
  Node* made = ObjectGenerator::Instance().GenerateObject(btnBone, parent ? parent : trBoneParents.Get());
  if (!made) return;
  made->SetLocalScale(1);
  // A reused object may already carry its BtnBone; only a new one gets it added.
  BtnBone& button = made->GetOrAdd<BtnBone>();
  button.Init(skeleton, prob, bone, variation, episode, isPopup);
  (isPopup ? btnPopupAnimBoneList : btnBoneList).push_back(&button);
}

void BaseSpineManager::SetInitEffectParent() {
  if (!trProbEffectParent) return;
  const std::vector<Node*> children = trProbEffectParent->Children();
  if (!children.empty()) children.front()->Destroy();
  // Emptied before the early returns, so an episode without an effect does not keep the one just
  // destroyed.
  effectData = nullptr;
  const Template* effect = MNRes::Instance().GetEpisodeEffect(PlayerDataManager::CurrentEpisode());
  if (!effect || !*effect) return;
  Node& made = effect->Instantiate(trProbEffectParent.Get());
  made.SetLocalPosition(Vec3(0));
  made.SetLocalScale(1);
  effectData = made.Get<EpisodeProbEffect>();
}

void BaseSpineManager::SetUserSalonData(bool preview, int groupNo, int index) {
  if (groupNo < 1 || groupNo > MAX_GROUP_COUNT) return;
  // Groups count from 1 and the arrays from 0: group 1 is kept at index 0. A preview changes only
  // the preview array; a final choice changes both and is saved.
  userPreviewSalonData[groupNo - 1] = index;
  if (preview) return;
  userSalonData[groupNo - 1] = index;
  SaveUserSalonData();
}

void BaseSpineManager::SetSoundEpisode(int epi, int build) {
  // Episode 2, build 3 plays ep2_task_3_complete.
  Audio::PlaySound(fmt::format("ep{}_task_{}_complete", epi, build));
}

// Placement.

Rect BaseSpineManager::PropsBounds(const SkeletonData& data) {
  // The rest pose, bone by bone; a parent always comes before its children.
  std::vector<Affine> rest(data.bones.size());
  std::vector<float> alpha(data.bones.size());
  for (size_t index = 0; index < data.bones.size(); ++index) {
    const SkeletonData::Bone& bone = data.bones[index];
    rest[index] = Affine::From(bone.position, bone.rotation, bone.scale);
    // An inactive bone counts as fully transparent. Multiplying by the parent's alpha passes that
    // down, so whatever hangs below a hidden bone is left out too.
    alpha[index] = bone.active ? bone.color.a : 0;
    if (bone.parent) {
      rest[index] = rest[*bone.parent] * rest[index];
      alpha[index] *= alpha[*bone.parent];
    }
  }
  std::optional<Rect> box;
  // Takes in the skins of all props and looks, built or not, so the box does not change while the
  // room fills up.
  for (const auto& [name, skin] : data.skins) {
    if (name == "BE" || name == kMessSkin) continue;
    for (const auto& [boneName, attachment] : skin.attachments) {
      const std::optional<size_t> bone = data.FindBone(boneName);
      if (!bone || alpha[*bone] <= 0 || !attachment.sprite) continue;
      const Rect part = rest[*bone].Bounds(attachment.Bounds());
      box = box ? Rect::FromCorners(glm::min(box->Min(), part.Min()), glm::max(box->Max(), part.Max())) : part;
    }
  }
  // With nothing visible the box is empty, and FitProps then leaves the room alone.
  return box.value_or(Rect{});
}

Rect BaseSpineManager::CurrentPropsBounds() {
  const Skeleton* skeleton = skeletonGraphic.Get();
  if (!skeleton || !skeleton->Data()) return {};
  const SkeletonData* data = skeleton->Data();
  // Measured once for each skeleton data and kept. propsBoundsData also tells FitProps which data
  // the box belongs to.
  if (propsBoundsData != data) {
    propsBounds = PropsBounds(*data);
    propsBoundsData = data;
  }
  return propsBounds;
}

// Without a skeleton there is nothing to fit, which counts as fitted. New skeleton data reads as
// not fitted until FitProps has run through.
bool BaseSpineManager::IsFittedToItsRoom() const {
  const Skeleton* skeleton = skeletonGraphic.Get();
  return !skeleton || !skeleton->Data() || skeleton->Data() == fittedData;
}

void BaseSpineManager::FitProps(Rect band) {
  RectTransform* box = rectSpawnParent.Get();
  RectTransform* page = box ? box->Parent() : nullptr;
  const Rect props = CurrentPropsBounds();
  // Returning here leaves fittedData as it was, so the room still counts as not fitted and can be
  // tried again.
  if (!page || props.IsEmpty() || band.IsEmpty()) return;
  const Affine& toWorld = page->GetNode().LocalToWorld();
  const Vec2 low = toWorld.InversePoint(band.Min()), high = toWorld.InversePoint(band.Max());
  // Sorted again after the conversion, since the page's transform could swap the corners.
  const Rect inPage = Rect::FromCorners(glm::min(low, high), glm::max(low, high));
  // Across, the room stays centred, so its props' wider side decides.
  const float halfWidth = std::max(-props.x, props.x + props.width);
  const float width = std::min(inPage.width, page->Width());
  // The tightest limit wins, and the room is never enlarged. With halfWidth 500, width 800, props
  // 1200 high and a band 900 high, the limits are 1, 0.8 and 0.75, so the scale is 0.75.
  roomScale = std::min({1.f, width / 2 / halfWidth, inPage.height / props.height});
  fittedData = propsBoundsData;
  // The bounds were not empty, so the skeleton and its data exist here. The backdrop takes the
  // colour of the bone of that name, if there is one.
  if (imgBackdrop)
    if (const std::optional<size_t> backdrop = skeletonGraphic->Data()->FindBone("backdrop"))
      imgBackdrop->color = skeletonGraphic->Data()->bones[*backdrop].color;
  // For a floor at -600, a page centre at 0, scale 0.8 and props.y -500, the box goes to -200. The
  // props' lower edge lies 400 below that, at -600, on the floor.
  box->GetNode().SetLocalScale(roomScale);
  // The props stand on the band's floor, so that a tall screen leaves its spare height to the wall above them, where
  // the lobby's side buttons are. The box is anchored at the page's centre; the skeleton's origin is the box's centre.
  box->SetAnchoredPosition({0, inPage.y - page->LocalRect().Center().y - roomScale * props.y});
}

// Taps.

void BaseSpineManager::Update() {
  const bool isReleased = Input::IsPointerUp();
  if (!isReleased) return;
  if (!InTestScene()) {
    // Outside the test scene a missing pager or a running dialogue holds back the taps.
    const UIManagerLobby* lobby = UIManagerLobby::Find();
    if (!lobby || !lobby->mnScroll || lobby->mnScroll->isDialog) return;
  }
  DispatchTap(Input::PointerPosition());
}

void BaseSpineManager::DispatchTap(Vec2 screenPoint) {
  if (BtnBone* button = PointAt(screenPoint)) {
    // Set before the button's handler runs, so that code called from it already sees the tap as
    // taken.
    boneClick = true;
    button->OnClickBtn();
  }
}

BtnBone* BaseSpineManager::PointAt(Vec2 screenPoint) const {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  // No point answers during a build, under a popup other than the episode album, or while
  // isClosePopup is set.
  if (lobby && lobby->isBuilding) return nullptr;
  if (IsOtherPopupOpen()) return nullptr;
  if (const PopupManager* popups = PopupManager::Find(); popups && popups->isClosePopup) return nullptr;
  const Camera* camera = nullptr;
  const PopupManager* popups = PopupManager::Find();
  const bool isEpisodeView =
      popups && popups->IsOpendedPopup() && popups->GetCurrentPopupType() == E_Popup::PopupEpisodeAnimation;
  if (isEpisodeView)
    camera = popups->GetPopupCamera();
  else if (lobby)
    camera = lobby->uiCamera.Get();
  // With neither a camera nor a room view, the screen point itself serves as the world point.
  Vec2 world = screenPoint;
  if (camera) {
    world = Vec2(camera->ScreenToWorldPoint(Vec3(screenPoint, 0)));
  } else if (const Node* view = buildPrefab.Get()) {
    // The lobby's canvas has no camera: the point goes through the room's own placement on the screen.
    const Vec2 local = Canvas::LocalToScreen(*view).InversePoint(screenPoint);
    world = Vec2(view->TransformPoint(Vec3(local, 0)));
  }
  // Colliders without a BtnBone are passed over, so they do not block a point beneath them; the
  // first fitting point takes the tap.
  for (Collider* hit : Collider::AllAt(world)) {
    // Over the episode view only its own points answer, not the lobby room's beneath it.
    if (BtnBone* button = hit->GetNode().Get<BtnBone>(); button && (!isEpisodeView || button->isPopup)) return button;
  }
  return nullptr;
}
