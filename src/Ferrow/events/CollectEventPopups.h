#pragma once

#include <map>
#include <vector>

#include "Ferrow/data/spec/SpecCollectRows.h"
#include "Larchway.Module.Template/list/DynamicContentPanel.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

class RewardBubble;
class RewardItem;
namespace Platform {
class Button;
class Image;
class Label;
class Slider;
}  // namespace Platform

/// The collect event's kind, which picks each popup's themed decoration.
using CollectKind = SpecCollectionEvent::Type;

/// Shows the objects of one kind and hides those of the others.
void ShowKindObjects(const std::map<CollectKind, std::vector<Ref<Node>>>& objects, int kind);
/// Seconds left in the running collect event, into a countdown text.
void ShowCollectTimer(Label* text);

/// The collect event's introduction: how far the current step is, the mission item, the step's reward and the grand
/// prize, with a play button.
class PopupMissionStart : public Popup {
public:
  PopupMissionStart();

  Kit::Widget Compose();

  void OnPopupOpen() override;
  void Init(int currentValue, int maxValue, Node* missionItem, RewardItem* rewardItem,
            const std::vector<SpecCollectData>& data);
  /// The icons of the last opening go.
  void Reset();
  void OnClickPlay();

  Ref<Slider> sldValue;
  Ref<Label> txtValue;
  Ref<Label> txtTimer;
  std::map<CollectKind, std::vector<Ref<Node>>> activeObjects;
  Ref<Node> trMission;
  Ref<Node> trRewrad;
  std::vector<Ref<Label>> txtMaxGold;

private:
  void Update() override;
};

class CollectSlot;

/// The steps of the running event as a list, the list's data being the step indexes.
class CollectDynamicContentPanel : public DynamicContentPanel<int> {
public:
  /// Fills the list with `maxCnt` steps of the slot template and, at the end of the frame, scrolls to the step being
  /// filled.
  void Init(int maxCnt, Template collectSlot);
};

/// The collect event's step list: the header of the mission start popup over every step, where a tap on a step
/// shows its reward.
class PopupMissionRewardInfo : public Popup {
public:
  PopupMissionRewardInfo();

  Kit::Widget Compose();

  void OnPopupOpen() override;
  void Init(int currentValue, int maxValue, Node* missionItem, RewardItem* rewardItem);
  void Reset();
  void OnClickInfo();
  void OnClickPlay();
  /// A step was tapped: its reward shows in the bubble.
  void CheckBubblePos(CollectSlot& item);

  Ref<Slider> sldValue;
  Ref<Label> txtValue;
  Ref<Label> txtTimer;
  std::map<CollectKind, std::vector<Ref<Node>>> activeObjects;
  std::map<CollectKind, Template> slots;
  Ref<CollectDynamicContentPanel> dynamicContent;
  Ref<Node> trMission;
  Ref<Node> trRewrad;
  Ref<RewardBubble> bubble;
  Ref<Node> trBubblePos;
  Ref<RectTransform> bubbleMaskRect;
  int currentMission = 0;
  /// The running event's steps, read again at every opening: the event may have changed since the last.
  std::vector<SpecCollectData> getCollectList;

private:
  void Update() override;
};

/// One step of the step list.
class CollectSlot : public DynamicContent<int> {
public:
  Kit::Widget Compose();

  void Refresh(bool isBool) override;
  /// Step `idx` from 1.
  void Init(int idx, bool isCompelete);
  void CreateBubble(RewardBubble& bubble, Node& trPos, RectTransform* maskRT);
  void ChangeColor(std::string_view colorHex);
  void OnClickSlot();

  int idx = 0;
  bool isCompelete = false;
  std::optional<SpecCollectData> specData;
  CollectKind eventType = CollectKind::Tulip;
  Ref<Button> btnSlot;
  Ref<Label> txtLevel;
  Ref<Image> imgLevelBg;
  std::vector<Sprite> sprLevelBg;
  Ref<Image> imgIcon;
  Ref<Node> imgRibbon;
  Ref<Label> txtCnt;
  Ref<Node> objReward;
  Ref<Node> imgLock;
  Ref<Node> imgCheck;
  Ref<Node> bgEffect;
  Ref<Node> uieffectShiny;
  Color color;
};
