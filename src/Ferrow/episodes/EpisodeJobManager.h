#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/player/UserRows.h"
#include "Ferrow/data/spec/SpecDialogRows.h"
#include "Ferrow/data/spec/SpecEpisodeRows.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/core/Describe.h"
#include "Platform/core/Event.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"

namespace Platform {
class Skeleton;
}  // namespace Platform

/// The on/off state of one tappable part of a built prop.
struct ProbInteraction {
  int episode = 0;
  /// The prop number.
  int idx = 0;
  int bone = 0;
  /// True while the part is on.
  bool interaction = false;

  DESCRIBE(ProbInteraction, episode, idx, bone, interaction)
};

/// What is kept under "episodeInteraction".
struct PacketProbInteraction {
  std::vector<ProbInteraction> interactionInfo;

  DESCRIBE(PacketProbInteraction, interactionInfo)
};

/// Appends interactions to the manager's list and writes the stored record.
class EpisodeProbInteration {
public:
  ProbInteraction& SaveInteraction(std::vector<ProbInteraction>& list, PacketProbInteraction& packet, int episode,
                                   int idx, int bone, bool interaction) const;
  void SetUpdateData(std::vector<ProbInteraction>& list, PacketProbInteraction& packet) const;
  std::string SaveToString(const PacketProbInteraction& packet) const;
};

/// The jobs of the player's current episode and the player's progress through them. An episode is one room of the
/// story: each job is bought with stars and builds a prop of the room or plays a dialogue. The manager keeps the
/// episode's job order and the player's saved rows of that episode (the same row objects as in the save record; row 0
/// is the episode's start row), decides which jobs are open, saves a bought job, starts its build, opens the job list,
/// counts what the stars can pay for and tells when the episode is done.
///
/// It is a component of the Lobby scene, made afresh with each visit.
class EpisodeJobManager : public MonoSingleton<EpisodeJobManager> {
public:
  /// The last episode this version offers, read by `Init`.
  static inline ProcessState<int> MaxEpisode;

  int maxProbCount = 0;
  std::vector<std::shared_ptr<UserEpisodeData>> listProbInfodData;
  std::vector<SpecEpisodeJobData> listCurrentEpisodeJob;
  std::vector<ProbInteraction> probInterationList;
  PacketProbInteraction mainProbInteration;
  EpisodeProbInteration probInterationData;
  /// The area-unlock effect, between the unlock and its removal.
  Ref<Node> endEffect;

  // Set-up.

  void Init();
  void GetMaxEpisode();
  /// The current episode's jobs in job order, and how many distinct props they build.
  void GetJobData();
  /// Rebuilds the player's rows of the current episode from the whole save list, creating the start row where the
  /// episode has none, and sets the room up.
  void GetEpisodeData(const std::vector<std::shared_ptr<UserEpisodeData>>& data);
  /// A fresh list of the player's rows of one episode.
  std::vector<std::shared_ptr<UserEpisodeData>> GetEpisodeData(int episode) const;
  void InitSetProbData();
  /// Loads the episode's room and dresses it with every saved prop: its look, idle loops and saved switches.
  Task<> InitProb();
  /// The room has been dressed at least once and no dressing is under way: it stands as the save says.
  bool IsRoomSetUp() const { return hasRoomSetUp && roomSetUp.IsDone(); }
  /// The room's skeleton afresh with the current episode's data, wearing the empty room.
  Task<> SetSpine();
  void InitSaveEpisodeData();

  // Open jobs and the save repair.

  /// The jobs whose prerequisites are all built and which are not built themselves, in job order.
  std::vector<SpecEpisodeJobData> SearchNextBuildIndex();
  /// Renumbers the built rows in job order when the first of them is not the first job's prop. True when it did.
  bool SetResetData(const std::vector<SpecEpisodeJobData>& list);

  // Saving and building.

  void ChageProbData(int episodNo, int probIndex, int state, int variation, bool isInit);
  void SaveBuildIndex(std::shared_ptr<UserEpisodeData> data, int epsiode);
  /// Starts a bought job: the HUD slides out and the room builds the prop or the dialogue plays.
  void OnClickBtnBuild(const SpecEpisodeJobData& data, bool isVariation, bool isSave);
  void BuildDialog(int buildNum);
  void OnBuildUpAction(int order);
  /// A saved look was built; what follows the build follows it.
  void EndVariationBuild() { EndBuildWithoutRoom(); }
  /// What follows a dialogue job's dialogue: the episode's end, a milestone's reward, or nothing.
  void CheckText();

  // The job list.

  void OpenPopupJob();
  void OpenPopupJobGetReward();
  void OnCliCkBuildPopup();
  void OnActionCompleteEpisode();
  void EndLevelTutorial();
  void EndEpisodeDialog();
  void OnClickInfo();

  // Counters.

  /// How many open jobs the stars pay for, taken in job order, each paid before the next is tried.
  int CheckNoti();
  void SetLobbyProbSlider();
  bool IsCheckCompleteEpisode() const;
  bool IsCompleteAllEpisode() const;
  /// The same, read from the save and the design data, for scenes without the lobby's manager.
  static bool IsCompleteAllEpisodeSaved();
  /// The preference set once an episode's mess has been swept out of its room (its intro's work, before any build).
  static std::string MessSweptKey(int episode);
  /// The build just made reached a milestone of the job order.
  bool IsCheckRewardBox(int probId) const;
  float SetProbValue() const;
  int BuiltCount() const;
  std::optional<SpecDialogData> GetBuildProbDialog(int idx) const;

  // Prop interactions.

  void GetInteractionData();
  void SaveInteractionData(int episode, int idx, int bone, bool interaction);
  std::optional<ProbInteraction> GetProbInteractionData(int episode, int idx, int bone) const;

  // Animation names of the room's props.

  static std::optional<std::vector<std::string>> SearchProbIdleData(const std::string& text);
  /// The first of the animations, in their order, named `name` and one of the part suffixes.
  static std::string FindAnimation(const std::vector<std::string>& animations, const std::string& name, bool isSetAnim);
  /// What follows a played part animation: an idle twin (when `animations` has it) or a marker for the caller.
  static std::string FindEndAnimation(const std::vector<std::string>& animations, const std::string& name);
  static int SetSpineAnimTrack(int idx, int variation, int bone);
  static std::string SetInitOnOffAnim(const std::optional<ProbInteraction>& data, int probIdx, int variation,
                                      const std::string& animName);
  static std::string SetInitClickAnim(const std::optional<ProbInteraction>& data, int probIdx, int variation,
                                      const std::string& animName);

  // The end of an episode and the opening of the next.

  /// After the episode's reward: the lobby goes home, the HUD slides out and the clear banner plays.
  void CompleteEpisodeStep_1();
  void CompleteEpisodeStep_2(int num);
  void CompleteEpisodeStep_3();
  /// The replay of every build, with its speed switch.
  void CompleteEpisodeStep_4(int defalut);
  void CompleteEpisodeStep_5(Action callback);
  /// The end of the clear sequence: the after-clear popups, input and the room's taps back.
  void UnLockAlbum();
  void DestoryBone();
  /// The unlock: the player's episode advances, its start row is saved, its jobs and room are set up, the page and
  /// the job button follow, and 1.5 s later its intro plays.
  void CompleteEpisode();
  Routine CompleteEpisode_2();
  void EpisodeClearEffect();

  /// Replays every job of an episode in another skeleton, the episode view's.
  void EpisodeAllAnimation(Skeleton* skeleton, Skin* skin, int idx, Node* trParent, Node* trBoneParent);

  // Developer functions, never reached from a player's screen.

  /// Wipes every episode row of the player and starts the current episode afresh, then loads the lobby again.
  void CompleteEpisodeCheat();

  static std::vector<std::shared_ptr<UserEpisodeData>> TestGetEpisodeData(int episode);
  /// Saves every job of the episode but the last.
  void EpisodeAllWithoutLast();

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  std::shared_ptr<UserEpisodeData> FindRow(int episode, int prop) const;
  /// A build ends without its animation: the HUD comes back and the milestone or the episode's end follows.
  void EndBuildWithoutRoom();
  /// Dresses the room afresh and keeps the dressing, so that whoever asks knows when it has ended.
  void DressRoom();

  Task<> roomSetUp;
  bool hasRoomSetUp = false;
};
