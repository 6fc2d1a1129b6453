#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/player/UserRows.h"
#include "Ferrow/data/spec/SpecCollectRows.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

class RewardItem;
namespace Platform {
class Label;
class Slider;
}  // namespace Platform

/// The weekly collect event's panel on the lobby's home page. During the event every won level counts the pieces of
/// one mission item that the player gathered; the points climb a ladder of steps, each paying its reward. The panel
/// keeps the player's record in step with the running event, adds a won level's points, grants every step reached,
/// flies the points and rewards in and counts down to the event's end.
///
/// The record is the one row of the save's collect list: the step being filled (from 1; one past the last once all
/// are done) and the points counted into it.
class MNCollectEvent : public MonoSingleton<MNCollectEvent> {
public:
  Kit::Widget Compose();

  /// Loads the record and the steps and draws the panel, or hides it: offline, below the start level, with no event
  /// running, and once every step is done.
  void Init();
  /// Adds the won level's points, grants the steps they reach and flies them in; `endAction` runs once the panel's
  /// part of the reward chain is over, whatever it showed.
  void GetCollectPoint(Action endAction);
  /// The countdown; in the event's last two seconds the record starts afresh for the next event.
  void SetTimer();
  /// The panel's button: the step list, or the mission start popup while nothing is collected yet.
  void OnClickInitCollectPopup();
  /// The mission start popup; offline `onCloseAction` runs at once instead.
  void OnClickCollectPopup(Action onCloseAction);
  /// Before the lobby is left: the step's reward icon goes back to the pool.
  void ResetRewardItem();

  /// Grants the steps that `prePoint + getPoint` points reach from `currentStep` and writes the record. The only
  /// place where the event pays.
  void GetSaveReward(int prePoint, int getPoint);
  /// The number of steps that `points` complete from `currentStep`, never more than remain.
  int CountCompletedSteps(float points) const;

  /// The mission item's icon under `parent`.
  Node* CreateMissionItem(Node& parent) const;
  /// The current step's reward icon under `parent`; unless `isPopup`, it becomes the panel's own.
  RewardItem* CreateRewardItem(bool isSpawnAnim, Node& parent, float scale, bool isPopup);

  bool IsShown() const;
  /// A won level's points or rewards are on their way in, or the gauge is filling with them.
  bool IsFlying() const;
  const std::optional<SpecCollectData>& CurrentCollectData() const { return currentCollectData; }

  std::vector<SpecCollectData> collectDataList;
  int maxLevel = 1;
  int currentStep = 1;
  float currentPoint = 0;
  int collectId = 1;
  std::shared_ptr<UserCollectMissionData> collectData;
  std::string missionItemName;
  int getPoint = 0;
  int totalCount = 0;
  int getItemCnt = 0;
  std::vector<SpecReward> getRewardItemList;
  bool isNextReward = false;
  bool isCompeleteCollect = false;
  double getTimer = 0;
  /// The record was started afresh in the last seconds of this countdown; the next event shows once it begins.
  bool hasResetForEnd = false;

  // Scene references, bound by the layout.

  Ref<Node> panel;
  Ref<Slider> sldCollect;
  Ref<Label> txtCurrentPoint;
  Ref<Label> txtPoint;
  Ref<Label> txtTimer;
  Ref<Node> missionItemParent;
  Ref<Node> rewardItemParent;
  /// The mission item's icon.
  Template missionItem;

private:
  void Start() override;
  void OnDestroy() override;

  void Hide();
  /// A fresh record for `event`: step 1, nothing counted.
  void InitCollectData(const SpecCollectionEvent& event);
  void DrawPanel();
  /// The step's rewards: a box's group, or its one item.
  static std::vector<SpecReward> StepRewards(const SpecCollectData& step);
  void ShowPointText(int shown, int goal);
  /// The points have landed on the panel.
  void IncreaseCollectPoint();
  /// The gauge fills from `from` to the points of the step shown; `onFull` runs when it is full.
  void SetSldPoint(float fromRate, Action onFull, Action onNotFull);
  /// One completed step: its reward flies out and the next step comes in.
  void GetRewardEffect();
  /// The rewards of the steps passed in one go, in one list.
  void ShowRewardList();
  /// One step alone: the panel's reward icon flies on wings to the middle, where its reward popup opens.
  Routine FlyStepReward(SpecCollectData step);
  void OpenStepReward(const std::vector<SpecReward>& rewards, bool isBox);
  /// After an item's popup: coins burst into the coin counter, any other item flies on to its counter.
  void GetCurrentItemTween(SpecReward reward);
  /// The step's reward is home: the next step's reward flies in, or the panel's part ends.
  void EndCreateRewardItem();
  void NextLevel();
  /// The next step's reward flies in from the middle onto the panel; false when it cannot fly.
  bool FlyInNextReward();
  /// The next step's reward has landed: it settles, the gauge shows the step and the chain goes on.
  void EndGetItemTween();
  /// Where a node of the lobby shows, as a point of the fly-in layer.
  static Vec3 FlyLayerPoint(const Node& node);
  /// The panel's part of the chain ends: the lobby goes on and gets its input back.
  void Finish();
  Routine PopPointText(int point);

  std::optional<SpecCollectData> currentCollectData;
  Lease<Node> currentRewardItem;
  /// The step's reward icon in flight, once it has left the panel.
  Lease<Node> wingRewardItem;
  Ref<Node> currentmissionItme;
  Action endAction;
  /// Steps still to pass in the fly-in of the last level.
  int stepsToPass = 0;
  /// From a won level's points until the panel's part of the chain has ended.
  bool isFlyIn = false;
  bool isGaugeFilling = false;
  /// The event ended while a fly-in was on its way; the panel turns to the next event once it has landed.
  bool isEndDeferred = false;
};
