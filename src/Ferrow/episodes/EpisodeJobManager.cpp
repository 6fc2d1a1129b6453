/*
 * Runs the player's current episode in the lobby: it matches the spec tables' jobs against the
 * saved build rows, works out which jobs are open, stores new builds and dresses the room to fit.
 * GetJobData has to run before GetEpisodeData, because the room dressing and the progress counts
 * look rows up in the job list. A saved row is a shared pointer, held by both the player's list
 * and listProbInfodData, so a change made through one shows in the other. The clear sequence is a
 * chain of CompleteEpisodeStep methods that normally hand over through callbacks of the lobby, a
 * popup or the room. CompleteEpisode then moves jobs, rows, room and counters to the next episode.
 * Deferred callbacks hold a Ref and test it, since the manager may be gone when they run.
 */
#include "Ferrow/episodes/EpisodeJobManager.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/AddressableLoader.h"
#include "Ferrow/episodes/PopupEpisodeClear.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/episodes/room/BtnBone.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Log.h"
#include "Platform/core/Record.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Template.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/controls/ScrollView.h"

REGISTER_COMPONENT(EpisodeJobManager);

namespace {

constexpr std::string_view kInteractionKey = "episodeInteraction";
// Pseudo prop of the row that marks an episode as begun. It is saved like a build but left out of
// BuiltCount, and a job that names -1 as its predecessor is open from the start.
constexpr int kStartProp = -1;
// Dialogue index of the episode's ending. It lies outside the 1 to 49 range that InitProb draws as
// props.
constexpr int kEndProp = 100;
constexpr float kSlideSeconds = 0.8f;
constexpr float kSlideDelaySeconds = 0.2f;
constexpr const char* kEmptyRoomSkin = "BE";
constexpr const char* kMessSkin = "LV00_01";
/// Set once the first episode's intro has played; its end clears the mess.
constexpr const char* kInitDialogKey = "InitDialog";

bool InTestScene() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == E_SCENE::TestScene;
}

// Keeps empty pieces, so "3,,5" gives "3", "" and "5", and an empty text gives one empty piece
// instead of none. SearchNextBuildIndex relies on that: a job with no predecessor text gets a
// piece that ReadInt refuses, and is not offered.
std::vector<std::string> SplitCommas(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // On the last piece comma is npos, and the huge count that results makes substr take the rest
    // of the text.
    pieces.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return pieces;
}

// Accepts a whole decimal number with blanks around it: " 12 " gives 12, while "12x", "" and a
// value too large for int give nullopt. No exception is thrown, so a bad table cell only closes
// its job.
std::optional<int> ReadInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// The returned reference points into the list and holds only until the list next grows.
ProbInteraction& EpisodeProbInteration::SaveInteraction(std::vector<ProbInteraction>& list,
                                                        PacketProbInteraction& packet, int episode, int idx, int bone,
                                                        bool interaction) const {
  list.push_back({episode, idx, bone, interaction});
  SetUpdateData(list, packet);
  return list.back();
}

// The packet takes a full copy of the list, so it has to be refreshed after each change to the
// list and before SaveToString.
void EpisodeProbInteration::SetUpdateData(std::vector<ProbInteraction>& list, PacketProbInteraction& packet) const {
  packet.interactionInfo = list;
}

std::string EpisodeProbInteration::SaveToString(const PacketProbInteraction& packet) const {
  return Platform::ToJson(packet);
}

void EpisodeJobManager::Awake() { MonoSingleton::Awake(); }

void EpisodeJobManager::OnDestroy() { MonoSingleton::OnDestroy(); }

// Loads what comes from tables and preferences. The build rows come separately through
// GetEpisodeData, which needs the job list filled here.
void EpisodeJobManager::Init() {
  GetMaxEpisode();
  GetJobData();
  GetInteractionData();
}

// With no tables or no version row the maximum becomes 0.
void EpisodeJobManager::GetMaxEpisode() {
  const SpecDataManager* tables = SpecDataManager::Find();
  const auto version = tables ? tables->GetVersionSpec() : std::nullopt;
  *MaxEpisode = version ? version->max_episode : 0;
}

// Fills the job list and counts its distinct props. Two jobs of one prop count once, because the
// save holds one row per episode and prop: jobs for props 1, 2, 2 and 3 give a maxProbCount of 3.
void EpisodeJobManager::GetJobData() {
  listCurrentEpisodeJob.clear();
  const SpecDataManager* tables = SpecDataManager::Find();
  if (tables) listCurrentEpisodeJob = tables->GetEpisodeJobSpecList(PlayerDataManager::CurrentEpisode());
  std::set<int> props;
  for (const SpecEpisodeJobData& job : listCurrentEpisodeJob) props.insert(job.prob_id);
  maxProbCount = static_cast<int>(props.size());
}

// Rebuilds the current episode's rows with the start row at index 0, then dresses the room.
// SetResetData depends on that position, as it compares the row at index 1 with the first job.
void EpisodeJobManager::GetEpisodeData(const std::vector<std::shared_ptr<UserEpisodeData>>& data) {
  listProbInfodData.clear();
  const int episode = PlayerDataManager::CurrentEpisode();
  // A start row belongs to every episode the player has reached, not only to a wholly empty save: an episode that
  // lacks one would offer no job at all.
  std::shared_ptr<UserEpisodeData> start = FindRow(episode, kStartProp);
  if (!start) {
    InitSaveEpisodeData();
    start = FindRow(episode, kStartProp);
    // Saving the start row has already pushed it into this list through SaveBuildIndex, so the
    // list is emptied again before the ordered fill below.
    listProbInfodData.clear();
  }
  // The start row first, then the others in save order; a second start row of the same episode is left out.
  listProbInfodData.push_back(start);
  for (const auto& row : data)
    if (row && row->episode_id == episode && row != start && row->prop_id != kStartProp)
      listProbInfodData.push_back(row);
  InitSetProbData();
}

// Returns copies, so a caller may change these rows without touching the save. FindRow, by
// contrast, hands out the saved row itself.
std::vector<std::shared_ptr<UserEpisodeData>> EpisodeJobManager::GetEpisodeData(int episode) const {
  std::vector<std::shared_ptr<UserEpisodeData>> rows;
  for (const auto& row : PlayerDataManager::GetEpisodeListData())
    if (row && row->episode_id == episode) rows.push_back(std::make_shared<UserEpisodeData>(*row));
  return rows;
}

void EpisodeJobManager::InitSetProbData() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->InitProbData();
  DressRoom();
}

// Starts the asynchronous dressing and keeps its task in roomSetUp. The call returns before the
// room is loaded, so hasRoomSetUp says that dressing was begun, not that it is done.
void EpisodeJobManager::DressRoom() {
  roomSetUp = InitProb();
  hasRoomSetUp = true;
}

// Loads the episode's skeleton data and puts the bare room on show. The room is looked up only
// after the wait, so that one which came or went during the load is handled. A failed load leaves
// the skeleton without data, which is what InitProb and OnBuildUpAction test for.
Task<> EpisodeJobManager::SetSpine() {
  const int episode = PlayerDataManager::CurrentEpisode();
  std::shared_ptr<const SkeletonData> data = co_await AddressableLoader::LoadEpisodeAsync(episode);
  BaseSpineManager* room = BaseSpineManager::Instance();
  if (!room || !room->skeletonGraphic) co_return;
  Skeleton& skeleton = *room->skeletonGraphic;
  // The room of another episode goes, and nothing else holds it.
  if (skeleton.Data() && skeleton.Data() != data.get()) AddressableLoader::UnloadAllEpisodeSkeletonDataAsset();
  // The collected prop skin and the old data go before the new data comes, so nothing of the
  // former room is carried into the new one.
  room->probSkin.Clear();
  skeleton.SetData(nullptr);
  if (!data) {
    Log::Warning("The room of episode {} does not load", episode);
    co_return;
  }
  skeleton.skin = kEmptyRoomSkin;
  skeleton.SetData(std::move(data));
  room->SearchAnimation(&skeleton, kEmptyRoomSkin, 0);
  room->ChangeProbSkin(&skeleton, kEmptyRoomSkin, 0, 0);
}

// Dresses the room from the rows: the mess first, then each saved prop with its skin and its idle,
// touch and click animations. Everything after the wait is read afresh, since the manager, the
// room and the episode can all have changed while the skeleton loaded.
Task<> EpisodeJobManager::InitProb() {
  const Ref<EpisodeJobManager> self = this;
  co_await SetSpine();
  // The manager can be destroyed during the load; without this test the members below would be
  // read through a dead object.
  if (!self) co_return;
  BaseSpineManager* room = BaseSpineManager::Instance();
  Skeleton* skeleton = room ? room->skeletonGraphic.Get() : nullptr;
  if (!skeleton || !skeleton->Data()) co_return;
  const int episode = PlayerDataManager::CurrentEpisode();
  if (episode > PlayerDataManager::maxEpisode()) co_return;
  // The mess before the first build: episode 1 clears it with the intro, the others with their first prop.
  if (episode == 1) {
    if (Preferences::GetInt(kInitDialogKey) != 0 || PlayerDataManager::Level() >= 3)
      room->RemoveSkin(skeleton, kMessSkin);
    else
      room->ChangeProbSkin(skeleton, kMessSkin, 1, 0);
  } else {
    // A later episode's intro may sweep the mess before its first build; a restart shows the room as it was left.
    const auto drawn =
        std::ranges::count_if(listProbInfodData, [](const auto& row) { return row && row->prop_id < 50; });
    // The start row has prop -1 and so is counted in drawn. A value of 1 therefore means no prop
    // is built yet, and 2 means the first one stands.
    if (drawn < 2 && Preferences::GetInt(MessSweptKey(episode)) == 0)
      room->ChangeProbSkin(skeleton, kMessSkin, 0, 0);
    else
      room->RemoveSkin(skeleton, kMessSkin);
  }
  for (const std::shared_ptr<UserEpisodeData>& row : listProbInfodData) {
    // Only props 1 to 49 are drawn; the start row and story jobs numbered 50 and above have no
    // skin to put on.
    if (!row || row->prop_id == kStartProp || row->prop_id < 1 || row->prop_id > 49) continue;
    const int prop = row->prop_id;
    const int variation = row->variation;
    room->ChangeProbSkin(skeleton, BaseSpineManager::SkinName(prop, variation), prop, variation);
    const auto job = std::ranges::find(listCurrentEpisodeJob, prop, &SpecEpisodeJobData::prob_id);
    // A saved prop whose job has left the tables keeps the skin set above but gets no animations,
    // since their lists come from the job.
    if (job == listCurrentEpisodeJob.end()) continue;
    const auto list = [](const SpecText& text) {
      return BaseSpineManager::ListEntries(text ? std::string_view(*text) : std::string_view());
    };
    // The zero is a fixed part of the stem, not padding: prop 3 gives "LV03" and prop 12 gives
    // "LV012".
    const std::string stem = fmt::format("LV0{}", prop);
    room->SettingIdlaAnim(list(job->idle_anim), prop, variation, BaseSpineManager::BuildAnimationName(prop), skeleton);
    room->SettingTouchAnim(list(job->touch), prop, variation, stem, skeleton, episode);
    room->SettingClickAnim(list(job->click), prop, variation, stem, skeleton, episode);
  }
}

std::string EpisodeJobManager::MessSweptKey(int episode) { return fmt::format("EpisodeMessSwept_{}", episode); }

void EpisodeJobManager::InitSaveEpisodeData() {
  ChageProbData(PlayerDataManager::CurrentEpisode(), kStartProp, 0, 0, true);
}

// Searches the player's whole list, not only the current episode, and returns the saved row
// itself, so writing to the result changes the save. It gives nullptr when the prop is not saved.
std::shared_ptr<UserEpisodeData> EpisodeJobManager::FindRow(int episode, int prop) const {
  for (const auto& row : PlayerDataManager::GetEpisodeListData())
    if (row && row->episode_id == episode && row->prop_id == prop) return row;
  return nullptr;
}

// A job is open when every prop in its comma-separated predecessor list is saved and its own prop
// is not. With rows -1, 1 and 2, a job for prop 3 that needs "1,2" is open, and one for prop 4
// that needs "1,3" waits. The search can renumber saved rows through SetResetData, so counts such
// as BuiltCount should be read after it.
std::vector<SpecEpisodeJobData> EpisodeJobManager::SearchNextBuildIndex() {
  // One repair pass per search: a repair that cannot settle the rows must not search forever.
  for (int pass = 0;; ++pass) {
    const auto isSaved = [this](int prop) {
      return std::ranges::any_of(listProbInfodData, [prop](const auto& row) { return row && row->prop_id == prop; });
    };
    std::vector<SpecEpisodeJobData> open;
    for (const SpecEpisodeJobData& job : listCurrentEpisodeJob) {
      bool ready = true;
      for (const std::string& piece : SplitCommas(job.precede_build_id.value_or(""))) {
        const std::optional<int> prop = ReadInt(piece);
        if (!prop || !isSaved(*prop)) {
          ready = false;
          break;
        }
      }
      if (ready && !isSaved(job.prob_id)) open.push_back(job);
    }
    // The first pass lets SetResetData repair the rows. If it did, the list just built is out of
    // date and is worked out once more from the new rows.
    if (pass > 0 || !SetResetData(open)) return open;
  }
}

// Renumbers the saved builds to the table's job order when the first saved build is not the first
// job's prop, and reports whether it did. For jobs 3, 5, 7 and rows -1, 4, 6, the rows become -1,
// 3, 5: the number of builds is kept, their props are not. A complete episode, or one with only
// its start row, is left alone. The rows are the save's own objects, so the new numbers apply
// there too.
bool EpisodeJobManager::SetResetData(const std::vector<SpecEpisodeJobData>& /*list*/) {
  if (IsCheckCompleteEpisode() || listProbInfodData.size() < 2 || listCurrentEpisodeJob.empty()) return false;
  if (listProbInfodData[1]->prop_id == listCurrentEpisodeJob.front().prob_id) return false;
  for (size_t i = 1; i < listProbInfodData.size(); ++i) {
    // Row i takes the prop of job i - 1, because index 0 is the start row.
    UserEpisodeData& row = *listProbInfodData[i];
    // More saved rows than jobs: the rows past the job order keep their numbers.
    if (row.prop_id != kStartProp && i - 1 < listCurrentEpisodeJob.size())
      row.prop_id = listCurrentEpisodeJob[i - 1].prob_id;
  }
  // A row that now names a prop an earlier row names (one kept past the job order, or two jobs of one prop) would be
  // a second build of it under the same key: it goes, from the save too.
  std::set<int> props;
  // For jobs 3, 5 and rows -1, 9, 8, 3, the loop above gives -1, 3, 5, 3. The last row is then a
  // double and ends up here.
  std::vector<std::shared_ptr<UserEpisodeData>> doubles;
  std::erase_if(listProbInfodData, [&](const std::shared_ptr<UserEpisodeData>& row) {
    if (props.insert(row->prop_id).second) return false;
    doubles.push_back(row);
    return true;
  });
  if (!doubles.empty())
    std::erase_if(PlayerDataManager::GetEpisodeListData(),
                  [&](const auto& row) { return std::ranges::find(doubles, row) != doubles.end(); });
  // The room was dressed from the old prop numbers, so it has to be built again from the new ones.
  DressRoom();
  return true;
}

// Updates the row for this episode and prop, or adds one if there is none, which keeps the pair
// unique in the save. An existing row takes the new variation and the player's present level. The
// save is written either way.
void EpisodeJobManager::ChageProbData(int episodNo, int probIndex, int /*state*/, int variation, bool isInit) {
  if (std::shared_ptr<UserEpisodeData> row = FindRow(episodNo, probIndex)) {
    row->build_state = 1;
    row->variation = variation;
    row->build_gid = PlayerDataManager::Level();
  } else {
    auto fresh = std::make_shared<UserEpisodeData>();
    fresh->episode_id = episodNo;
    fresh->prop_id = probIndex;
    fresh->build_state = 1;
    fresh->build_gid = PlayerDataManager::Level();
    fresh->variation = variation;
    SaveBuildIndex(std::move(fresh), episodNo);
  }
  PlayerDataManager::SaveUserData(true);
  // The first start row is saved while the row list is still being put together, so the progress
  // bar is left for the later set-up.
  if (!isInit) SetLobbyProbSlider();
}

void EpisodeJobManager::SaveBuildIndex(std::shared_ptr<UserEpisodeData> data, int epsiode) {
  // Both lists receive the same pointer, not copies, so later changes to the row reach the room's
  // list and the save together. Rows of another episode stay out of the current list.
  if (epsiode == PlayerDataManager::CurrentEpisode()) listProbInfodData.push_back(data);
  PlayerDataManager::GetEpisodeListData().push_back(std::move(data));
  if (MNEpisode* page = MNEpisode::Find()) page->UpdateAreaSlot(epsiode);
}

// Starts a job: the HUD is asked to slide away first, and the dialogue or build runs as its
// callback. The test scene, or a missing lobby, runs it directly. The job noti is refreshed last,
// once the save holds the new row.
void EpisodeJobManager::OnClickBtnBuild(const SpecEpisodeJobData& data, bool isVariation, bool isSave) {
  const int prop = data.prob_id;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  const Ref<EpisodeJobManager> self = this;
  if (data.job_type() == EpisodeJobType::Dialog) {
    if (!InTestScene() && lobby)
      lobby->SetTweenUi(
          [self](int num) {
            if (self) self->BuildDialog(num);
          },
          prop, false, std::nullopt, kSlideSeconds, kSlideDelaySeconds, true);
    else
      BuildDialog(prop);
    // Saved here and not at the end of the dialogue, so leaving the game in the middle does not
    // lose the job.
    if (isSave) ChageProbData(PlayerDataManager::CurrentEpisode(), prop, 0, 0, false);
  } else {
    if (!InTestScene() && lobby)
      lobby->SetTweenUi(
          [self](int num) {
            if (self) self->OnBuildUpAction(num);
          },
          prop, isVariation, data, kSlideSeconds, kSlideDelaySeconds, true);
    else
      OnBuildUpAction(prop);
    // A prop with looks to choose from is not saved on the click, since its variation is not known
    // yet.
    if (isSave && !isVariation) ChageProbData(PlayerDataManager::CurrentEpisode(), prop, 0, 0, false);
  }
  if (lobby) lobby->RefreshJobNoti();
}

void EpisodeJobManager::BuildDialog(int buildNum) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby) lobby->SetEventSystem(true);
  // The tutorial flag is read and cleared before the dialogue opens, and its old value travels in
  // the callback. That way the level tutorial follows this one dialogue only.
  const bool endsTutorial = lobby && lobby->isStartTutorial;
  if (endsTutorial) lobby->isStartTutorial = false;
  const Ref<EpisodeJobManager> self = this;
  const std::optional<SpecDialogData> row = GetBuildProbDialog(buildNum);
  if (row) {
    if (auto* dialog = PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog)) {
      dialog->Init(row->step, [self, endsTutorial] {
        if (!self) return;
        self->CheckText();
        if (endsTutorial) self->EndLevelTutorial();
      });
      return;
    }
  }
  // The HUD came out for the dialogue; with none to play it comes back, and what follows the dialogue follows it.
  if (lobby)
    lobby->EndTweenUi(
        [self, endsTutorial] {
          if (!self) return;
          self->CheckText();
          if (endsTutorial) self->EndLevelTutorial();
        },
        false);
}

// Shows the build of the given prop. Its row is saved elsewhere, so this decides only how the
// build appears: in the room, in the picker, or with no animation at all.
void EpisodeJobManager::OnBuildUpAction(int order) {
  // The room builds the prop, or opens the picker for a prop with looks, and plays what follows the build.
  if (BaseSpineManager* room = BaseSpineManager::Instance();
      room && room->skeletonGraphic && room->skeletonGraphic->Data()) {
    room->OnClickBuildUp(order, 0);
    return;
  }
  // Without a room to show it the build has no animation.
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  const auto job = std::ranges::find(listCurrentEpisodeJob, order, &SpecEpisodeJobData::prob_id);
  if (lobby->isVariation && job != listCurrentEpisodeJob.end()) {
    lobby->SetProbMenu(*job, false);
    return;
  }
  lobby->SettingProbBtn();
  EndBuildWithoutRoom();
}

// Does what would follow a build animation: closes the start tutorial, sets up the level tutorial
// and brings the HUD back. CheckText waits for the HUD, so the list it may open does not appear
// while the bar still moves.
void EpisodeJobManager::EndBuildWithoutRoom() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  lobby->isStartTutorial = false;
  EndLevelTutorial();
  const Ref<EpisodeJobManager> self = this;
  lobby->EndTweenUi(
      [self] {
        if (self) self->CheckText();
      },
      false);
}

// Decides what follows a finished dialogue or build, in this order: the ending dialogue, the
// complete list, then the reward list. Completion is tested first, because the last job may carry
// a reward group too, and the reward list would then hide the ending.
void EpisodeJobManager::CheckText() {
  // An area finished by a story job still plays its ending, which then opens the complete list.
  if (IsCheckCompleteEpisode() && GetBuildProbDialog(kEndProp))
    EndEpisodeDialog();
  else if (IsCheckCompleteEpisode())
    OpenPopupJob();
  else if (IsCheckRewardBox(0))
    OpenPopupJobGetReward();
}

namespace {

// Gives nullptr both when nothing opens and when the popup is of another type; each caller then
// leaves without filling it.
PopupJobList* OpenJobList() {
  return dynamic_cast<PopupJobList*>(PopupManager::Instance().Open(E_Popup::PopupJobList, {}, false, false, -1, true));
}

}  // namespace

void EpisodeJobManager::OpenPopupJob() {
  // The complete list grants the episode's reward and starts its clear on its own; a dialogue that ended just before
  // gave input back, and a skip of it must not reach the next episode's intro.
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(false);
  PlayerDataManager::state->isDialogSkip = false;
  PopupJobList* popup = OpenJobList();
  if (!popup) return;
  popup->InitData(SearchNextBuildIndex(), true, false, false);
  popup->SetProgress(BuiltCount(), maxProbCount, listCurrentEpisodeJob);
}

// Input is switched off before the list opens, as for the complete list.
void EpisodeJobManager::OpenPopupJobGetReward() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(false);
  PopupJobList* popup = OpenJobList();
  if (!popup) return;
  popup->InitData(SearchNextBuildIndex(), false, false, true);
  // The progress is read after the search above, which may have renumbered or dropped rows.
  popup->SetProgress(BuiltCount(), maxProbCount, listCurrentEpisodeJob);
}

void EpisodeJobManager::OnCliCkBuildPopup() {
  if (IsCheckCompleteEpisode()) return;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  PopupJobList* popup = OpenJobList();
  if (!popup) return;
  // The tutorial flag goes to the list before EndTutorial is called below, so the list is told the
  // state in which it was opened.
  popup->InitData(SearchNextBuildIndex(), false, lobby && lobby->isStartTutorial, false);
  popup->SetProgress(BuiltCount(), maxProbCount, listCurrentEpisodeJob);
  if (lobby) lobby->EndTutorial();
}

void EpisodeJobManager::OnActionCompleteEpisode() {
  if (IsCheckCompleteEpisode()) OpenPopupJob();
}

void EpisodeJobManager::EndLevelTutorial() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetLevelTutorial();
}

void EpisodeJobManager::EndEpisodeDialog() {
  const std::optional<SpecDialogData> row = GetBuildProbDialog(kEndProp);
  if (!row) return;
  const Ref<EpisodeJobManager> self = this;
  // The complete list opens from the dialogue's callback, so the ending plays out before the
  // reward and the clear begin.
  if (auto* dialog = PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog))
    dialog->Init(row->step, [self] {
      if (self) self->OpenPopupJob();
    });
}

void EpisodeJobManager::OnClickInfo() {
  if (auto* info = PopupManager::Instance().Open<PopupJopListInfo>(E_Popup::PopupJopListInfo)) info->Init({});
}

// Counts the open jobs the player could pay for one after another, in table order. With 5 stars
// and jobs costing 3, 4 and 2, the first leaves 2, the second is passed over and the third still
// fits, so the result is 2.
int EpisodeJobManager::CheckNoti() {
  if (InTestScene()) return 0;
  int balance = PlayerDataManager::Star();
  int count = 0;
  for (const SpecEpisodeJobData& job : SearchNextBuildIndex()) {
    if (job.star > balance) continue;
    balance -= job.star;
    ++count;
  }
  return count;
}

// Aims the progress bar at the next job with a reward group, or at the whole episode when none
// lies ahead. With 3 builds done and rewards at jobs 2 and 5, job 2 is behind, so the bar shows 3
// of 5 with the box of job 5.
void EpisodeJobManager::SetLobbyProbSlider() {
  const int built = BuiltCount();
  int maximum = maxProbCount;
  int group = 0;
  for (size_t i = 0; i < listCurrentEpisodeJob.size(); ++i) {
    const int position = static_cast<int>(i) + 1;
    // At least 1 is required, so a reward at the position just reached does not count as the next
    // one.
    const int ahead = position - built;
    if (listCurrentEpisodeJob[i].reward_group_id != 0 && ahead >= 1 && ahead <= 98) {
      maximum = position;
      group = listCurrentEpisodeJob[i].reward_group_id;
      break;
    }
  }
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  lobby->SetSldBoxImage(group);
  lobby->SetProbSld(static_cast<float>(built), static_cast<float>(maximum));
}

int EpisodeJobManager::BuiltCount() const {
  // A saved prop whose job the tables no longer hold stays drawn, but it is not one of this episode's builds.
  return static_cast<int>(std::ranges::count_if(listProbInfodData, [this](const auto& row) {
    return row && row->prop_id != kStartProp &&
           std::ranges::find(listCurrentEpisodeJob, row->prop_id, &SpecEpisodeJobData::prob_id) !=
               listCurrentEpisodeJob.end();
  }));
}

// An episode with no jobs counts as complete, since 0 <= 0. SetProbValue agrees and gives 1.
bool EpisodeJobManager::IsCheckCompleteEpisode() const { return maxProbCount <= BuiltCount(); }

bool EpisodeJobManager::IsCompleteAllEpisode() const {
  return PlayerDataManager::CurrentEpisode() >= *MaxEpisode && IsCheckCompleteEpisode();
}

// Reads only the tables and the player's save, so unlike IsCompleteAllEpisode it does not need
// Init or GetEpisodeData to have run. Without a version row the answer is false.
bool EpisodeJobManager::IsCompleteAllEpisodeSaved() {
  const SpecDataManager* tables = SpecDataManager::Find();
  const auto version = tables ? tables->GetVersionSpec() : std::nullopt;
  const int episode = PlayerDataManager::CurrentEpisode();
  if (!version || episode < version->max_episode) return false;
  std::set<int> props;
  for (const SpecEpisodeJobData& job : tables->GetEpisodeJobSpecList(episode)) props.insert(job.prob_id);
  std::set<int> built;
  for (const auto& row : PlayerDataManager::GetEpisodeListData())
    if (row && row->episode_id == episode && row->prop_id != kStartProp) built.insert(row->prop_id);
  // This subset test needs both ranges sorted, which std::set guarantees. Saved props without a
  // job do no harm, as only the jobs' props have to be present.
  return std::ranges::includes(built, props);
}

// Tells whether the build just reached carries a reward. It goes by the number of builds, not by
// which prop was built: after 4 builds it looks at the fourth job, index 3.
bool EpisodeJobManager::IsCheckRewardBox(int /*probId*/) const {
  if (InTestScene()) return false;
  const int built = BuiltCount();
  if (built < 1) return false;
  const SpecDataManager* tables = SpecDataManager::Find();
  if (!tables) return false;
  const auto jobs = tables->GetEpisodeJobSpecList(PlayerDataManager::CurrentEpisode());
  return built <= static_cast<int>(jobs.size()) && jobs[built - 1].reward_group_id != 0;
}

// Progress from 0 to 1, for example 0.25 for 3 of 12 props. The zero case avoids a division by
// zero and reads as complete.
float EpisodeJobManager::SetProbValue() const {
  return maxProbCount == 0 ? 1.0f : static_cast<float>(BuiltCount()) / static_cast<float>(maxProbCount);
}

std::optional<SpecDialogData> EpisodeJobManager::GetBuildProbDialog(int idx) const {
  const SpecDataManager* tables = SpecDataManager::Find();
  if (!tables) return std::nullopt;
  return tables->GetDialogSpec(PlayerDataManager::CurrentEpisode(), idx);
}

// Restores the room's stored switches. An empty or unreadable text leaves an empty packet, so a
// damaged preference costs the switch positions but does not stop the start.
void EpisodeJobManager::GetInteractionData() {
  const std::string text = Preferences::GetString(kInteractionKey);
  mainProbInteration = {};
  if (text.empty()) return;
  try {
    mainProbInteration = Platform::FromJson<PacketProbInteraction>(text, std::string(kInteractionKey));
  } catch (const std::exception& error) {
    Log::Warning("The room's stored switches could not be read and start afresh: {}", error.what());
    mainProbInteration = {};
    return;
  }
  for (const ProbInteraction& entry : mainProbInteration.interactionInfo) probInterationList.push_back(entry);
}

// An entry is identified by episode, prop index and bone together. No result means the switch was
// never stored, which callers can tell apart from one stored as off.
std::optional<ProbInteraction> EpisodeJobManager::GetProbInteractionData(int episode, int idx, int bone) const {
  for (const ProbInteraction& entry : probInterationList)
    if (entry.episode == episode && entry.idx == idx && entry.bone == bone) return entry;
  return std::nullopt;
}

// Changes the entry of this switch or adds one, then writes the whole list to the preferences as
// JSON.
void EpisodeJobManager::SaveInteractionData(int episode, int idx, int bone, bool interaction) {
  const auto found = std::ranges::find_if(probInterationList, [&](const ProbInteraction& entry) {
    return entry.episode == episode && entry.idx == idx && entry.bone == bone;
  });
  if (found != probInterationList.end())
    found->interaction = interaction;
  else
    probInterationData.SaveInteraction(probInterationList, mainProbInteration, episode, idx, bone, interaction);
  // Needed for the entry changed in place: the packet holds its own copy and would otherwise store
  // the old position.
  probInterationData.SetUpdateData(probInterationList, mainProbInteration);
  Preferences::SetString(kInteractionKey, probInterationData.SaveToString(mainProbInteration));
}

std::optional<std::vector<std::string>> EpisodeJobManager::SearchProbIdleData(const std::string& text) {
  // Without this test SplitCommas would return one empty name, and the caller could not tell it
  // from a real entry.
  if (text.empty()) return std::nullopt;
  return SplitCommas(text);
}

// Returns the first animation that is the name plus one allowed suffix, or an empty string. The
// order of the animations decides, not that of the suffixes: for "A" with "A_off" listed before
// "A_on", the result is "A_off".
std::string EpisodeJobManager::FindAnimation(const std::vector<std::string>& animations, const std::string& name,
                                             bool isSetAnim) {
  static const std::vector<std::string> kSet{"_touch", "_dialog", "_click", "_on", "_off"};
  static const std::vector<std::string> kIdle{"_idle", "_on", "_off"};
  const auto& suffixes = isSetAnim ? kSet : kIdle;
  for (const std::string& animation : animations)
    for (const std::string& suffix : suffixes)
      if (animation == name + suffix) return animation;
  return {};
}

// Works out what follows an animation from its last word. "A_touch" gives "A_idle" if the skeleton
// has it. "A_dialog" and "A_click" give just "dialog" and "click", and both "A_on" and "A_off"
// give "on", so the result is not always a full animation name.
std::string EpisodeJobManager::FindEndAnimation(const std::vector<std::string>& animations, const std::string& name) {
  const size_t cut = name.rfind('_');
  const std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
  if (last == "touch") {
    const std::string idle = name.substr(0, cut + 1) + "idle";
    return std::ranges::find(animations, idle) != animations.end() ? idle : std::string();
  }
  if (last == "dialog" || last == "click") return last;
  if (last == "on" || last == "off") return "on";
  return {};
}

// Builds the track number by joining digits, not by adding: index 3 and bone 2 give "3", "1", "2"
// and so track 312.
int EpisodeJobManager::SetSpineAnimTrack(int idx, int /*variation*/, int bone) {
  return std::stoi(std::to_string(idx) + "1" + std::to_string(bone));
}

// For the name "A" and bone 2 this gives "A_01_02_on" or "A_01_02_off", depending on the stored
// switch. With no stored entry the name is empty.
std::string EpisodeJobManager::SetInitOnOffAnim(const std::optional<ProbInteraction>& data, int /*probIdx*/,
                                                int /*variation*/, const std::string& animName) {
  if (!data) return {};
  return animName + "_0" + "1" + "_0" + std::to_string(data->bone) + (data->interaction ? "_on" : "_off");
}

std::string EpisodeJobManager::SetInitClickAnim(const std::optional<ProbInteraction>& data, int /*probIdx*/,
                                                int variation, const std::string& animName) {
  if (!data) return {};
  // Variation 0 shares the names of variation 1, so "A" with variation 0 and bone 2 gives
  // "A_01_02_click".
  return animName + "_0" + std::to_string(variation == 0 ? 1 : variation) + "_0" + std::to_string(data->bone) +
         "_click";
}

namespace {

constexpr std::string_view kClearSound = "ep_area_complete_popup_bgm";
constexpr float kUnlockIntroDelaySeconds = 1.5f;

// Switches both the scroll view and the pager itself, so the player cannot leave the page while
// the replay runs. Step 4 locks and step 5 unlocks, and the two calls have to stay paired.
void SetPagerLocked(bool locked) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby || !lobby->mnScroll) return;
  if (lobby->mnScroll->scrollView) lobby->mnScroll->scrollView->SetEnabled(!locked);
  lobby->mnScroll->SetEnabled(!locked);
}

}  // namespace

// Starts the clear sequence: the pager goes to the home tab, input is switched off and the HUD
// slides out. Step 4 gives input back for the replay, step 5 takes it again, and UnLockAlbum
// returns it for good.
void EpisodeJobManager::CompleteEpisodeStep_1() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  if (lobby->mnScroll) lobby->mnScroll->OnClickTab(ScrollManager::kHomeTab);
  lobby->SetEventSystem(false);
  const Ref<EpisodeJobManager> self = this;
  lobby->SetTweenUi(
      [self](int num) {
        if (self) self->CompleteEpisodeStep_2(num);
      },
      0, false, std::nullopt, kSlideSeconds, kSlideDelaySeconds, true);
}

void EpisodeJobManager::CompleteEpisodeStep_2(int /*num*/) {
  DestoryBone();
  Audio::PlaySound(kClearSound);
  const Ref<EpisodeJobManager> self = this;
  auto* popup = PopupManager::Instance().Open<PopupEpisodeClear>(E_Popup::PopupEpisodeClear);
  if (!popup) {
    // If the banner does not open, nothing would ever call back, so the sequence goes on by
    // itself.
    CompleteEpisodeStep_3();
    return;
  }
  popup->InitData([self] {
    if (self) self->CompleteEpisodeStep_3();
  });
}

void EpisodeJobManager::CompleteEpisodeStep_3() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  const Ref<EpisodeJobManager> self = this;
  lobby->SetTweenUi(
      [self](int num) {
        if (self) self->CompleteEpisodeStep_4(num);
      },
      0, false, std::nullopt, kSlideSeconds, kSlideDelaySeconds, true);
}

// Replays the episode's builds in the room, with input on for the speed popup and the pager
// locked.
void EpisodeJobManager::CompleteEpisodeStep_4(int /*defalut*/) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby) lobby->SetEventSystem(true);
  SetPagerLocked(true);
  PopupManager::Instance().Open(E_Popup::PopupEpisodeClearAnimSpeed, {}, false, false, 0, false);
  if (lobby) lobby->SetBuildBtn();
  // The room plays every build of the episode again, and the sequence goes on when the last has played.
  const Ref<EpisodeJobManager> self = this;
  const auto next = [self](Action callback) {
    if (self) self->CompleteEpisodeStep_5(std::move(callback));
  };
  BaseSpineManager* room = BaseSpineManager::Instance();
  if (!room || !room->skeletonGraphic || !room->skeletonGraphic->Data()) {
    // Without a room there is no replay to end, so the next step is called at once; otherwise the
    // pager would stay locked.
    next({});
    return;
  }
  room->SetCharAnimation(room->skeletonGraphic.Get(), listProbInfodData, &room->probSkin, next, nullptr, nullptr, 0,
                         false);
}

void EpisodeJobManager::CompleteEpisodeStep_5(Action /*callback*/) {
  // Time goes back to normal speed whatever the replay ran at, so the rest of the lobby is not
  // sped up.
  Time::SetScale(1);
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby) lobby->SetEventSystem(false);
  SetPagerLocked(false);
  // Closes the speed popup only if it is the one on top, so that no other popup is shut in its
  // place.
  if (PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupEpisodeClearAnimSpeed)
    PopupManager::Instance().Close();
  const Ref<EpisodeJobManager> self = this;
  if (!lobby) return;
  // The HUD was slid out twice, for the banner and for the replay; it comes back once to its rest.
  lobby->isEdnUi = false;
  lobby->EndTweenUi(
      [self] {
        if (self) self->UnLockAlbum();
      },
      false);
}

// Ends the sequence once the HUD is back: the lobby opens its clear popup, and input and the
// room's interaction lock are released.
void EpisodeJobManager::UnLockAlbum() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby) {
    lobby->EpisodeClearOpenPopup();
    lobby->SetEventSystem(true);
  }
  PlayerDataManager::state->isLockInteration = false;
}

// Removes the room's touch buttons and empties their list. Entries whose button has already gone
// are skipped.
void EpisodeJobManager::DestoryBone() {
  BaseSpineManager* room = BaseSpineManager::Instance();
  if (!room) return;
  // Off at once: the node goes at the end of the frame, and a room with other bones may come before that.
  for (const Ref<BtnBone>& button : room->btnBoneList)
    if (button) {
      button->GetNode().SetActive(false);
      button->GetNode().Destroy();
    }
  room->btnBoneList.clear();
}

// Closes the current episode and opens the next. Whether there is a next one is seen by comparing
// the current episode before and after EpisodeClear. Input stays as it was until CompleteEpisode_2
// switches it on after the delay.
void EpisodeJobManager::CompleteEpisode() {
  const int finished = PlayerDataManager::CurrentEpisode();
  PlayerDataManager::EpisodeClear(finished);
  const int opened = PlayerDataManager::CurrentEpisode();
  // Past the last episode of this version there is nothing to open.
  if (opened == finished) {
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(true);
    return;
  }
  // The old room's touch points go before the new room comes, whose bones they would look for.
  DestoryBone();
  ChageProbData(opened, kStartProp, 0, 0, false);
  // The new episode's jobs first, so that its rows, its room and its counters are the new episode's.
  GetJobData();
  GetEpisodeData(PlayerDataManager::GetEpisodeListData());
  // Cleared first, so that if no new effect can be made, CompleteEpisode_2 does not put away an
  // old one.
  endEffect = nullptr;
  EpisodeClearEffect();
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby) {
    lobby->InitProbData();
    if (MNEpisode* page = MNEpisode::Find()) page->ClearEpisode();
    lobby->SettingProbBtn();
    lobby->RefreshJobNoti();
  }
  if (BaseSpineManager* room = BaseSpineManager::Instance()) room->SetInitEffectParent();
  StartRoutine(CompleteEpisode_2());
}

// Leaves the unlock effect on show for 1.5 seconds, then gives input back, starts the new
// episode's intro and returns the effect to the pool.
Routine EpisodeJobManager::CompleteEpisode_2() {
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kUnlockIntroDelaySeconds);
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby) {
    lobby->SetEventSystem(true);
    lobby->InitEpisodeDialog();
  }
  if (endEffect) {
    ObjectGenerator::Instance().UnActiveObject(endEffect.Get());
    endEffect = nullptr;
  }
}

// Shows the unlock effect under the reward flights' parent. If any part is missing the effect is
// left out, and the opening of the episode goes on without it.
void EpisodeJobManager::EpisodeClearEffect() {
  const MNRes* res = MNRes::Find();
  const ItemGetTween* flights = ItemGetTween::Find();
  if (!res || !flights || !flights->trParentPos) return;
  const Template effect = res->GetLobbyEffectData(LobbyEffectType::UnlockArea);
  if (!effect) return;
  Node* made = ObjectGenerator::Instance().GenerateObject(effect, flights->trParentPos.Get());
  if (!made) return;
  // Position and scale are set outright, so the effect starts at its parent's origin and full size
  // whatever the generated node carried.
  made->SetLocalPosition({0, 0, 0});
  made->SetLocalScale(1);
  endEffect = made;
}

// Plays a whole episode on a given skeleton, such as one outside the lobby room. The rows are made
// only for this call and do not enter the save.
void EpisodeJobManager::EpisodeAllAnimation(Skeleton* skeleton, Skin* skin, int idx, Node* trParent,
                                            Node* trBoneParent) {
  BaseSpineManager* room = BaseSpineManager::Instance();
  const SpecDataManager* tables = SpecDataManager::Find();
  if (!room || !tables) return;
  // Every job of the episode, as if all were built; the replay takes the player's own looks where there are some.
  std::vector<std::shared_ptr<UserEpisodeData>> rows;
  for (const SpecEpisodeJobData& job : tables->GetEpisodeJobSpecList(idx))
    rows.push_back(std::make_shared<UserEpisodeData>(
        UserEpisodeData{job.episode_id, job.prob_id, 0, PlayerDataManager::Level(), 1}));
  room->SetCharAnimation(skeleton, std::move(rows), skin, {}, trParent, trBoneParent, idx, true);
}

void EpisodeJobManager::CompleteEpisodeCheat() {
  // Every built prop of every episode is forgotten; the episode the player now stands in starts afresh.
  PlayerDataManager::CheateGetEpisodeListData();
  // Emptied before the new start row is saved, since ChageProbData adds that row to this list.
  listProbInfodData.clear();
  DestoryBone();
  ChageProbData(PlayerDataManager::CurrentEpisode(), kStartProp, 0, 0, false);
  GetJobData();
  // Through the fade, as every way into the lobby: the lobby it opens is told it shows, and reads the rows and dresses
  // the room of the episode.
  SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default);
}

// Makes rows for a start and every job of the episode without saving them. Without tables only the
// start row is returned.
std::vector<std::shared_ptr<UserEpisodeData>> EpisodeJobManager::TestGetEpisodeData(int episode) {
  std::vector<std::shared_ptr<UserEpisodeData>> rows;
  rows.push_back(std::make_shared<UserEpisodeData>(UserEpisodeData{episode, kStartProp, 0, 0, 0}));
  const SpecDataManager* tables = SpecDataManager::Find();
  if (!tables) return rows;
  for (const SpecEpisodeJobData& job : tables->GetEpisodeJobSpecList(episode))
    rows.push_back(std::make_shared<UserEpisodeData>(UserEpisodeData{episode, job.prob_id, 0, 0, 0}));
  return rows;
}

// Builds every job but the last, so the episode is one step from complete. Props already saved are
// skipped and not replayed: with 5 jobs and the first built, it saves and plays jobs 2, 3 and 4.
void EpisodeJobManager::EpisodeAllWithoutLast() {
  if (listCurrentEpisodeJob.empty()) return;
  const int episode = PlayerDataManager::CurrentEpisode();
  std::vector<std::shared_ptr<UserEpisodeData>> rows;
  // Written as i + 1 < size and not i < size - 1, because size is unsigned and an empty list would
  // wrap to a huge number.
  for (size_t i = 0; i + 1 < listCurrentEpisodeJob.size(); ++i) {
    const int prop = listCurrentEpisodeJob[i].prob_id;
    if (FindRow(episode, prop)) continue;
    ChageProbData(episode, prop, 0, 0, false);
    rows.push_back(FindRow(episode, prop));
  }
  if (BaseSpineManager* room = BaseSpineManager::Instance(); room && room->skeletonGraphic)
    room->SetCharAnimation(room->skeletonGraphic.Get(), rows, &room->probSkin, {}, nullptr, nullptr, 0, false);
}
