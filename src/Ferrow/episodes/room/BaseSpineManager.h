#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/spec/SpecDialogRows.h"
#include "Ferrow/data/spec/SpecEpisodeRows.h"
#include "Platform/Prelude.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Platform {
class Image;
class Skeleton;
class RectTransform;
}  // namespace Platform
struct UserEpisodeData;
class BtnBone;
class EpisodeProbEffect;

/// The room of the current episode: one skeleton whose props are skins, each built by playing its build animation
/// once and kept alive by idle loops and tappable points. The room assembles nothing by itself: the job model hands
/// it the saved rows at lobby start; the room plays the build of a paid job and chains what follows it (the prop's
/// dialogue, the milestone reward, the story character's bonus), replays an episode's builds on demand, previews
/// the variations of a prop for the picker, and turns screen taps into prop interactions.
///
/// Names inside the skeleton are joined from decimal numbers without leading zeros: "BE" is the empty room,
/// "LV00_01" the mess before the first job, "LV0" + prop + "_0" + variation a prop's look ("_01" when no variation
/// was chosen) and also its build animation, played on track episode + prop; "LV0" + prop + "_01_0" + bone names a
/// tappable point, whose animations add "_touch", "_click", "_on", "_off", "_idle" or "_dialog".
class BaseSpineManager : public Component {
public:
  static constexpr int MAX_GROUP_COUNT = 21;
  /// What the build of prop 0, the cleaning of the room, waits before its follow-up.
  static constexpr float kCleanBuildDelaySeconds = 2;

  /// The room, or null outside the lobby and before its start hook.
  static BaseSpineManager* Instance();

  // Names.

  /// "LV0" + prop + "_0" + variation, "_01" for variation 0.
  static std::string SkinName(int prob, int variation);
  /// The build animation of a prop.
  static std::string BuildAnimationName(int prob);
  /// The digits of the prop, then 1, then the digits of the entry: prop 3, bone 2 is track 312.
  static int InteractionTrack(int prob, int entry);
  /// The numbers of a comma list of the job rows; "0" means none and is dropped, as is anything that is no number.
  static std::vector<int> ListEntries(std::string_view list);

  // Hooks.

  virtual void CompleteBuild(int categoryOrGroupNo) = 0;
  virtual void SaveUserSalonData() = 0;
  virtual void LoadData(Node* objData, int episodeNo, int currentLevel);

  // Skins.

  bool CheckVariation(int currentLevel) const;
  void ChangeProbSkin(Skeleton* skeleton, std::string_view name, int idx, int variation, Skin* skin = nullptr,
                      Node* parent = nullptr, int currentEpisode = 0, bool isPreAllClear = false);
  void SetVariationSkin(Skeleton* skeleton, int currentLevel, int variation, Skin* skin);
  void RemoveSkin(Skeleton* skeleton, std::string_view name, Skin* skin = nullptr);
  void ClearSkin();
  void DialogSkipRemove(int probid);
  /// Takes the mess out of the room and remembers that it went, for the room's next set-up.
  void SweepMess();
  void SearchAnimation(Skeleton* skeleton, std::string_view animName, int idx);

  // Builds.

  void OnClickBuildUp(int currentLevel, int variation);
  /// The build of one prop, run by whoever starts it; see the callers' flags in the room's documentation.
  Routine SetCharAnimation(int currentLevel, int variation, bool isSave, bool isRemoveSkin, bool isEdtor,
                           int preProb_id);
  /// Replays the builds of the rows one after another on any skeleton (the episode clear, the album). `endAction`
  /// runs once when the last build completes, before that prop's points are set up.
  void SetCharAnimation(Skeleton* skeleton, std::vector<std::shared_ptr<UserEpisodeData>> rows, Skin* skin,
                        std::function<void(Action)> endAction, Node* skinParent, Node* boneParent, int currentEpisode,
                        bool isPopup);
  void EditorBuildUp(int probId);

  // Loops and points.

  void SettingIdlaAnim(const std::vector<int>& idle, int prob, int variation, std::string_view animName,
                       Skeleton* skeleton);
  void SettingTouchAnim(const std::vector<int>& touch, int prob, int variation, std::string_view animName,
                        Skeleton* skeleton, int episode);
  void SettingClickAnim(const std::vector<int>& click, int prob, int variation, std::string_view animName,
                        Skeleton* skeleton, int episode);
  bool SettingLoopAnim(std::string_view bone, int prob) const;
  void CreateBoneList(const std::vector<int>& list, Skeleton* skeleton, int prob, int variation, Node* parent,
                      int episode, bool resetInteraction, bool isPopup);
  void CreateBtnBone(Skeleton* skeleton, int prob, int bone, int variation, Node* parent, int episode,
                     bool resetInteraction, bool isPopup);
  void SetInitEffectParent();

  void SetUserSalonData(bool preview, int groupNo, int index);
  void SetSoundEpisode(int epi, int build);

  // Placement.

  /// The box that a room's props take at rest, in the skeleton's space: every skin but the empty room's shell and the
  /// mess (which the first build sweeps away), less the parts that stay see-through until an animation shows them
  /// (sparkles, a fire's glow). Empty without props.
  static Rect PropsBounds(const SkeletonData& data);
  /// Scales the room down (never up) and moves it up or down so that all its props stand inside `band`, a rectangle
  /// in world space, on its lower edge; across, the room stays centred on its page. The lobby gives the band that
  /// its controls leave.
  void FitProps(Rect band);
  /// Whether the room on show is the one that was fitted last.
  bool IsFittedToItsRoom() const;

  // Follow-ups of a build.

  void HandleAnimationEndEvent();
  void DialogAnimationEnd();
  void HandleEditorBuild();
  void SetEndEditorBuild();
  Routine WaitHandeler(float timer);
  void GetDialogData();
  void EndPreDialog();
  void GetOskel();
  void CleanEffect();
  /// For a prop with looks, the picker opens instead of the build; false when the build goes on.
  bool OpenPicker(int currentLevel);

  // Scene references, bound by the layout.

  Ref<RectTransform> rectSpawnParent;
  /// The page behind the room, in the colour of the room's top (its wall or sky, the colour of its "backdrop" bone): a
  /// screen taller than the room's shell sees it go on up to the top.
  Ref<Image> imgBackdrop;
  Ref<Node> buildPrefab;
  Ref<Node> trBoneParents;
  /// A touch point: a `BtnBone` on a node that follows its bone and takes its box.
  Template btnBone;
  std::vector<Ref<BtnBone>> btnBoneList;
  std::vector<Ref<BtnBone>> btnPopupAnimBoneList;
  Ref<Skeleton> skeletonGraphic;
  std::array<int, MAX_GROUP_COUNT> userSalonData{};
  std::array<int, MAX_GROUP_COUNT> userPreviewSalonData{};
  /// Every prop skin shown; the skin the room wears.
  Skin probSkin;
  int buildNum = 0;
  float animDelay = 0;
  Ref<Node> trProbEffectParent;
  Ref<EpisodeProbEffect> effectData;
  int endDialogLevel = 0;
  int endDialogVariation = 0;
  Lease<Node> cleanEffect;
  std::optional<SpecDialogData> dialogSpecData;
  /// Set when a tap reaches a touch point; nothing reads it.
  bool boneClick = false;
  /// The name of the build animation that completed last.
  std::string completedBuild;
  /// The scale at which the room is drawn, 1 until it is fitted to a band.
  float roomScale = 1;

  /// The point that a tap there would reach now; none while the room takes no taps (a build, a popup over it).
  BtnBone* PointAt(Vec2 screenPoint) const;

protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The room's own job rows of the current episode.
  std::vector<SpecEpisodeJobData> CurrentJobs() const;

private:
  /// `PropsBounds` of the skeleton's present data, worked out once per data.
  Rect CurrentPropsBounds();

  void AddSkin(Skeleton* skeleton, const Skin& source, Skin& target);
  /// The touch points of a tap at a screen point.
  void DispatchTap(Vec2 screenPoint);
  /// Sets up the points and loops of one replayed row.
  void SetUpReplayedRow(Skeleton* skeleton, int episode, int prob, int variation, Node* boneParent, bool isPopup);

  /// Loaded skeleton data stays for the whole run, so its address names it.
  const SkeletonData* propsBoundsData = nullptr;
  Rect propsBounds;
  /// The data of the room that was fitted last.
  const SkeletonData* fittedData = nullptr;
};
