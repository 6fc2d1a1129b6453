/*
 * Drives the two popups of the collect event and the rows of its step list. Opening the list popup
 * reads the event's steps into getCollectList; its Init then fills the header and hands the row
 * count and a slot template to the list panel, so opening has to come before Init. Each slot
 * receives a step index from 0, looks its step up in the popup that is currently on top, and draws
 * itself as done, current or locked. A tap travels from the slot to that popup and back to the
 * slot, because the popup holds the one bubble that the slots share.
 */
#include "Ferrow/events/CollectEventPopups.h"

#include <numeric>

#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Slider.h"

REGISTER_COMPONENT(PopupMissionStart);
REGISTER_COMPONENT(PopupMissionRewardInfo);
REGISTER_COMPONENT(CollectDynamicContentPanel);
REGISTER_COMPONENT(CollectSlot);

namespace {

constexpr std::string_view kDoneColor = "#276e50";
constexpr std::string_view kLockedColor = "#B02637";

// A maximum of zero or less gives 0 rather than a division by zero, and overshoot stops at a full
// bar: 12 of 10 gives 1, 3 of 10 gives 0.3.
float Rate(int current, int max) { return max > 0 ? std::min(static_cast<float>(current) / max, 1.0f) : 0; }

/// Every icon under `parent` goes: pooled ones back to their pool, the others destroyed.
void ClearIcons(Ref<Node>& parent) {
  if (!parent) return;
  // The loop walks its own copy, since destroying or pooling a child may change the parent's list
  // while it is being read.
  const std::vector<Node*> children = parent->Children();
  for (Node* child : children) {
    if (ObjectGenerator::Instance().GetOriginObject(child))
      ObjectGenerator::Instance().UnActiveObject(child);
    else
      child->Destroy();
  }
}

// The kind comes from the last record. No records, or a null last one, gives 0; emptiness is
// tested first because back() on an empty list is undefined.
int KindOfRecord() {
  const auto records = PlayerDataManager::GetCollectData();
  return records.empty() || !records.back() ? 0 : records.back()->collection_group_id;
}

}  // namespace

// A node should be listed under one kind only: the map is walked in key order, so the last key
// naming a node decides whether it shows. A kind without a key hides them all.
void ShowKindObjects(const std::map<CollectKind, std::vector<Ref<Node>>>& objects, int kind) {
  for (const auto& [key, nodes] : objects)
    for (const Ref<Node>& node : nodes)
      if (node) node->SetActive(static_cast<int>(key) == kind);
}

void ShowCollectTimer(Label* text) {
  if (text) Modules::GameUtils::SetLocalizedTimeFormat(*text, static_cast<std::int64_t>(MNTimer::GetCollectTimer()));
}

// PopupMissionStart

PopupMissionStart::PopupMissionStart() {
  popupName = "PopupMissionStart";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

// The time is written here as well as in Update, so the text is right before the first frame
// passes.
void PopupMissionStart::OnPopupOpen() {
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
  ShowCollectTimer(txtTimer.Get());
}

void PopupMissionStart::Update() { ShowCollectTimer(txtTimer.Get()); }

void PopupMissionStart::Reset() {
  ClearIcons(trRewrad);
  ClearIcons(trMission);
}

void PopupMissionStart::Init(int currentValue, int maxValue, Node*, RewardItem*,
                             const std::vector<SpecCollectData>& data) {
  if (txtValue) txtValue->SetText(std::to_string(currentValue) + "/" + std::to_string(maxValue));
  if (sldValue) sldValue->SetValue(Rate(currentValue, maxValue));
  // The grand prize is the reward count of the last row, so the rows must arrive in step order.
  // Without rows the prize labels are blanked.
  const std::string grand = data.empty() ? "" : std::to_string(data.back().reward_count);
  for (const Ref<Label>& text : txtMaxGold)
    if (text) text->SetText(grand);
  ShowKindObjects(activeObjects, KindOfRecord());
}

void PopupMissionStart::OnClickPlay() {
  // A tap that arrives when another popup is on top, or when this one is no longer current, does
  // nothing.
  if (PopupManager::Instance().GetCurrentPopup() != this) return;
  OnPopupClose();
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickGameStart();
}

// The step list

void CollectDynamicContentPanel::Init(int maxCnt, Template collectSlot) {
  // A negative count becomes an empty list instead of a huge size. A count of 3 gives the indexes
  // 0, 1, 2.
  std::vector<int> steps(static_cast<std::size_t>(std::max(maxCnt, 0)));
  std::iota(steps.begin(), steps.end(), 0);
  SetContent(std::move(steps), std::move(collectSlot), false);
  // The list opens on the step being filled, once its items are laid out at the end of the frame.
  const MNCollectEvent* collect = MNCollectEvent::Find();
  // Steps count from 1 and list indexes from 0, so step 4 focuses index 3. Without an event the
  // list opens at its top.
  const int current = collect ? collect->currentStep - 1 : 0;
  // The panel and the index go in as parameters, not captures: parameters are copied into the
  // coroutine's frame, while captures would die with the temporary lambda at the first wait.
  StartRoutine([](Ref<CollectDynamicContentPanel> self, int index) -> Routine {
    co_await EndOfFrame();
    // Checked after the wait, because the panel or its data may have gone meanwhile. A current
    // step past the end, such as step 11 of 10, gives index 10 and leaves the list unscrolled.
    if (self && self->data && index >= 0 && index < static_cast<int>(self->data->size())) self->FocusItem(index);
  }(this, current));
}

PopupMissionRewardInfo::PopupMissionRewardInfo() {
  popupName = "PopupMissionRewardInfo";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupMissionRewardInfo::OnPopupOpen() {
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
  if (bubble) bubble->CloseImmediately();
  // Read again on every opening: a pooled popup may last from an event that has ended since.
  const SpecDataManager* tables = SpecDataManager::Find();
  // Init takes its row count from this list and the slots read their steps from it. Without tables
  // it is empty and no rows are made.
  getCollectList = tables ? tables->GetCollectDataList() : std::vector<SpecCollectData>{};
  ShowCollectTimer(txtTimer.Get());
}

void PopupMissionRewardInfo::Update() { ShowCollectTimer(txtTimer.Get()); }

void PopupMissionRewardInfo::Reset() {
  ClearIcons(trRewrad);
  ClearIcons(trMission);
}

void PopupMissionRewardInfo::Init(int currentValue, int maxValue, Node*, RewardItem*) {
  const auto records = PlayerDataManager::GetCollectData();
  const int kind = KindOfRecord();
  currentMission = records.empty() || !records.back() ? 0 : records.back()->collection_event_id;
  ShowKindObjects(activeObjects, kind);
  if (txtValue) txtValue->SetText(std::to_string(currentValue) + "/" + std::to_string(maxValue));
  if (sldValue) sldValue->SetValue(Rate(currentValue, maxValue));
  // A kind without a slot template leaves the list as it was; the header above is already filled
  // by then.
  const auto slot = slots.find(static_cast<CollectKind>(kind));
  if (!dynamicContent || slot == slots.end()) return;
  // Never more rows than there are steps to show.
  dynamicContent->Init(static_cast<int>(getCollectList.size()), slot->second);
}

void PopupMissionRewardInfo::OnClickInfo() {
  OnPopupClose();
  if (MNCollectEvent* collect = MNCollectEvent::Find()) collect->OnClickCollectPopup({});
}

void PopupMissionRewardInfo::OnClickPlay() {
  OnPopupClose();
  const SpecDataManager* tables = SpecDataManager::Find();
  // With the level over the maximum the popup still closes, but neither the start route is set nor
  // a level started.
  if (tables && tables->IsOverMaxLevel(PlayerDataManager::Level())) return;
  *FerrowIngameManager::startRute = StartLevelRute::Popup;
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickGameStart();
}

// The popup lends its bubble and the bubble's parent to the tapped slot. Both are required,
// whereas the mask may be null and then only changes how the bubble is placed.
void PopupMissionRewardInfo::CheckBubblePos(CollectSlot& item) {
  if (!bubble || !trBubblePos) return;
  item.CreateBubble(*bubble, *trBubblePos, bubbleMaskRect.Get());
}

// CollectSlot

void CollectSlot::Refresh(bool) {
  const MNCollectEvent* collect = MNCollectEvent::Find();
  const int current = collect ? collect->currentStep : 1;
  // The list's data counts from 0. With current step 4, data 2 is step 3 and done, data 3 is step
  // 4 and current, and data 4 is step 5 and locked.
  Init(data + 1, data + 1 < current);
}

// The slot keeps no link to its popup. The cast gives null when another popup is on top, and the
// tap is then ignored.
void CollectSlot::OnClickSlot() {
  // The tap handler is bound once, with the slot's layout; a rebind only changes the step shown.
  if (auto* list = dynamic_cast<PopupMissionRewardInfo*>(PopupManager::Instance().GetCurrentPopup()))
    list->CheckBubblePos(*this);
}

void CollectSlot::Init(int step, bool isDone) {
  idx = step;
  isCompelete = isDone;
  // Cleared first, so a reused row cannot offer the reward of the step it showed before.
  specData.reset();
  if (auto* list = dynamic_cast<PopupMissionRewardInfo*>(PopupManager::Instance().GetCurrentPopup()))
    if (step >= 1 && step <= static_cast<int>(list->getCollectList.size()))
      specData = list->getCollectList[static_cast<std::size_t>(step - 1)];
  const MNCollectEvent* collect = MNCollectEvent::Find();
  const int current = collect ? collect->currentStep : 1;
  const bool isCurrent = !isDone && step == current;
  // Rows are rebound to other steps, so every state part goes off before the branches below switch
  // on their own.
  for (Ref<Node>* part : {&imgLock, &imgCheck, &bgEffect, &objReward, &uieffectShiny})
    if (*part) (*part)->SetActive(false);
  if (imgLevelBg && sprLevelBg.size() >= 2) imgLevelBg->SetSprite(sprLevelBg[isDone || isCurrent ? 1 : 0]);
  if (isDone) {
    if (imgCheck) imgCheck->SetActive(true);
    ChangeColor(kDoneColor);
  } else if (isCurrent) {
    if (bgEffect) bgEffect->SetActive(true);
    if (objReward) objReward->SetActive(true);
    if (uieffectShiny) uieffectShiny->SetActive(true);
    ChangeColor(kDoneColor);
  } else {
    if (imgLock) imgLock->SetActive(true);
    if (objReward) objReward->SetActive(true);
    ChangeColor(kLockedColor);
  }
  if (txtLevel) txtLevel->SetText(std::to_string(step));
  // Without a step row just the state and the number are drawn.
  if (!specData) return;
  const auto type = static_cast<ItemType>(specData->reward_item);
  if (imgIcon) imgIcon->SetSprite(RewardSprite(type));
  // For a box, reward_count is the key handed to GetRewardBox in CreateBubble, not an amount, so
  // the count and its ribbon are hidden.
  const bool isBox = type == ItemType::RewardBox;
  if (imgRibbon) imgRibbon->SetActive(!isBox);
  if (txtCnt) {
    txtCnt->GetNode().SetActive(!isBox);
    txtCnt->SetText(RewardCountText(type, specData->reward_count));
  }
}

void CollectSlot::ChangeColor(std::string_view colorHex) {
  const std::optional<Color> parsed = Color::Parse(colorHex);
  // A colour that does not read leaves the text as it is.
  if (!parsed) return;
  color = *parsed;
  if (txtLevel) txtLevel->color = color;
}

void CollectSlot::CreateBubble(RewardBubble& bubble, Node& trPos, RectTransform* maskRT) {
  // The previous punch is rewound before the next one starts, so quick taps do not punch from a
  // half-way scale.
  Tweens::Rewind(GetNode());
  Tweens::PunchScale(GetNode(), Vec3(0.08f, 0.08f, 0), 0.25f);
  // A finished step, or one without a row, answers a tap with the punch alone.
  if (isCompelete || !specData) return;
  Node& bubbleNode = bubble.GetNode();
  bubbleNode.SetParent(&trPos, Keep::World);
  std::vector<SpecReward> rewards;
  // Only a box has contents to list. For other items the rewards stay empty and the bubble carries
  // the text alone.
  if (static_cast<ItemType>(specData->reward_item) == ItemType::RewardBox)
    rewards = UIManagerLobby::GetRewardBox(specData->reward_count);
  std::string term;
  switch (eventType) {
    case CollectKind::Tulip: term = "Popup_Collect_RedBlock_RewardDesc"; break;
    case CollectKind::Boomerang: term = "Popup_Collect_BoomerangReward_Desc"; break;
    case CollectKind::PetalWhite:
    case CollectKind::PetalRed: term = "Popup_Petal_RewardDesc"; break;
  }
  bubble.SetRewards(rewards, term);
  // The bubble may still be open over another slot, so it is closed without delay before it opens
  // over this one.
  bubble.CloseImmediately();
  if (maskRT)
    bubble.Open(GetNode(), *maskRT, true);
  else
    bubble.Open(GetNode(), LW::UI::SpeechBubble::Anchor::UpperCenter, true);
}
