#include "Ferrow/events/CollectEvent.h"

#include <algorithm>
#include <cmath>

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/CollectEventPopups.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/Slider.h"

REGISTER_COMPONENT(MNCollectEvent);

namespace {

/// The record's status is always written so.
constexpr int kRecordStatus = 2;
constexpr float kPanelIconScale = 0.6f;
constexpr float kBoxIconScale = 0.4f;
/// The countdown resets the record this close to the end.
constexpr double kResetSeconds = 2;
constexpr float kPointsFlightSeconds = 0.7f;
constexpr float kCountSeconds = 0.5f;
constexpr float kGaugeSeconds = 0.6f;
constexpr float kStepPauseSeconds = 0.15f;
/// The lobby's input comes back this long after the new step's reward has settled on the panel.
constexpr float kSettleSeconds = 0.9f;
constexpr float kPointPopStart = 5, kPointPopRise = 55, kPointPopTop = 105;

UIManagerLobby* Lobby() { return UIManagerLobby::Find(); }

void SetLobbyInput(bool isOn) {
  if (UIManagerLobby* lobby = Lobby()) lobby->SetEventSystem(isOn);
}

float Speed(float seconds) {
  const UIManagerLobby* lobby = Lobby();
  return lobby ? lobby->SetSpeed(seconds) : seconds;
}

/// Adds rewards to a list, merging counts of one item.
void MergeInto(std::vector<SpecReward>& list, const std::vector<SpecReward>& added) {
  for (const SpecReward& reward : added) {
    const auto same = std::ranges::find(list, reward.item_id, &SpecReward::item_id);
    if (same != list.end())
      same->reward_count += reward.reward_count;
    else
      list.push_back(reward);
  }
}

}  // namespace

void MNCollectEvent::Start() {
  // The panel starts hidden; the lobby shows it once it knows the player's level and the network.
  Init();
}

void MNCollectEvent::OnDestroy() { ResetRewardItem(); }

bool MNCollectEvent::IsShown() const { return panel && panel->IsActiveSelf(); }

bool MNCollectEvent::IsFlying() const { return isFlyIn || isGaugeFilling; }

void MNCollectEvent::Hide() {
  if (panel) panel->SetActive(false);
}

void MNCollectEvent::Init() {
  if (IRVManager::Instance().CurrentNetStatus() == NetStatus::Offline) {
    SetLobbyInput(true);
    Hide();
    return;
  }
  if (PlayerDataManager::Level() < OptionDataManager::CollectionStartLevel()) {
    Hide();
    return;
  }
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::optional<SpecCollectionEvent> event = tables ? tables->GetCurrentCollectEvent() : std::nullopt;
  if (!event) {
    // No event runs this day: there is nothing to collect towards.
    Hide();
    return;
  }
  getRewardItemList.clear();
  getItemCnt = 0;
  missionItemName = tables->GetCollectMission();

  std::vector<std::shared_ptr<UserCollectMissionData>> records = PlayerDataManager::GetCollectData();
  const bool isStale = records.empty() || !records.back() ||
                       MNTimer::RemainTime(records.back()->updated_at, event->collection_group_id) ||
                       records.back()->collection_event_id != event->id;
  if (isStale) {
    InitCollectData(*event);
    records = PlayerDataManager::GetCollectData();
  }
  collectData = records.back();
  currentStep = collectData->collection_mission_id;
  collectId = collectData->collection_group_id;
  currentPoint = static_cast<float>(collectData->mission_value);

  collectDataList = tables->GetCollectDataList();
  maxLevel = static_cast<int>(collectDataList.size());
  if (maxLevel == 0 || currentStep > maxLevel) {
    Hide();
    return;
  }
  currentCollectData = collectDataList[static_cast<std::size_t>(currentStep - 1)];
  if (panel) panel->SetActive(true);
  DrawPanel();
}

void MNCollectEvent::InitCollectData(const SpecCollectionEvent& event) {
  // Pieces of the last level count towards the fresh record only when they were gathered for its event: a level
  // played after the week turned, while the lobby still held last week's record, keeps its pieces.
  if (FerrowIngameManager::gameEndInfo->collectEventId != event.id)
    FerrowIngameManager::gameEndInfo->eventCoinCount[GameEndInfo::EventType::BlockCollect] = 0;
  PlayerDataManager::UpdateCollectData(event.id, event.collection_group_id, 1, 0, kRecordStatus,
                                       PlayerDataManager::Level(), PlayerDataManager::CurrentEpisode(), false);
}

void MNCollectEvent::DrawPanel() {
  if (currentmissionItme) currentmissionItme->Destroy();
  currentmissionItme = missionItemParent ? CreateMissionItem(*missionItemParent) : nullptr;
  ResetRewardItem();
  if (rewardItemParent) CreateRewardItem(false, *rewardItemParent, kPanelIconScale, false);
  const int goal = currentCollectData ? currentCollectData->max_value : 1;
  if (sldCollect) sldCollect->SetValue(std::min(currentPoint / static_cast<float>(std::max(goal, 1)), 1.0f));
  ShowPointText(static_cast<int>(currentPoint), goal);
  getTimer = MNTimer::GetCollectTimer();
  if (txtTimer) Modules::GameUtils::SetLocalizedTimeFormat(*txtTimer, static_cast<std::int64_t>(getTimer));
}

void MNCollectEvent::ShowPointText(int shown, int goal) {
  if (txtCurrentPoint) txtCurrentPoint->SetText(std::to_string(shown) + "/" + std::to_string(goal));
}

Node* MNCollectEvent::CreateMissionItem(Node& parent) const {
  if (!missionItem) return nullptr;
  Node& icon = missionItem.Instantiate(&parent);
  icon.SetActive(true);
  if (auto* item = icon.Get<RewardItem>()) {
    item->InitCollectImg(missionItemName);
  }
  icon.SetLocalPosition({0, 0, 0});
  icon.SetLocalScale(kPanelIconScale);
  return &icon;
}

RewardItem* MNCollectEvent::CreateRewardItem(bool isSpawnAnim, Node& parent, float scale, bool isPopup) {
  if (!currentCollectData) return nullptr;
  const auto type = static_cast<ItemType>(currentCollectData->reward_item);
  RewardItem* icon = MNRes::Instance().CreateRewardItem(type, &parent);
  if (!icon) return nullptr;
  icon->InitData(type, currentCollectData->reward_count);
  icon->InitText(currentCollectData->reward_count, true);
  const bool isBox = type == ItemType::RewardBox;
  if (isSpawnAnim && !isBox) icon->SetReSpawnAnim();
  // A pooled icon keeps the anchors that its last holder gave it; this one stands on its holder's middle.
  RectTransform::Of(icon->GetNode()).SetAnchors({0.5f, 0.5f}).SetPivot({0.5f, 0.5f}).SetAnchoredPosition({0, 0});
  icon->GetNode().SetLocalPosition({0, 0, 0});
  icon->GetNode().SetLocalScale(isBox ? kBoxIconScale : scale);
  if (!isPopup) currentRewardItem = &icon->GetNode();
  return icon;
}

void MNCollectEvent::ResetRewardItem() {
  if (Node* icon = currentRewardItem.Get()) ObjectGenerator::Instance().UnActiveObject(icon);
  currentRewardItem = nullptr;
}

std::vector<SpecReward> MNCollectEvent::StepRewards(const SpecCollectData& step) {
  if (static_cast<ItemType>(step.reward_item) == ItemType::RewardBox)
    return UIManagerLobby::GetRewardBox(step.reward_count);
  SpecReward reward;
  reward.item_id = step.reward_item;
  reward.reward_count = step.reward_count;
  return {reward};
}

int MNCollectEvent::CountCompletedSteps(float points) const {
  int completed = 0;
  for (int step = currentStep; step <= maxLevel; ++step) {
    const float goal = static_cast<float>(collectDataList[static_cast<std::size_t>(step - 1)].max_value);
    if (points < goal) break;
    points -= goal;
    ++completed;
  }
  return completed;
}

void MNCollectEvent::GetSaveReward(int prePoint, int points) {
  if (!collectData) return;
  AppEventManager::StartTransaction();
  int total = prePoint + points;
  int step = currentStep;
  if (step > maxLevel) {
    PlayerDataManager::UpdateCollectData(collectData->collection_event_id, collectData->collection_group_id,
                                         maxLevel + 1, 0, kRecordStatus, PlayerDataManager::Level(),
                                         PlayerDataManager::CurrentEpisode(), false);
    AppEventManager::EndTransaction();
    return;
  }
  while (step <= maxLevel) {
    const SpecCollectData& data = collectDataList[static_cast<std::size_t>(step - 1)];
    if (total < data.max_value) break;
    for (const SpecReward& reward : StepRewards(data))
      PlayerDataManager::GetSaveItem(reward.Item(), reward.reward_count, EarnedBy::Collection, "RewardByCollection",
                                     missionItemName + "/" + std::to_string(step));
    // The last step keeps the points counted into it.
    if (step < maxLevel) total -= data.max_value;
    ++step;
  }
  PlayerDataManager::UpdateCollectData(collectData->collection_event_id, collectData->collection_group_id, step, total,
                                       kRecordStatus, PlayerDataManager::Level(), PlayerDataManager::CurrentEpisode(),
                                       false);
  AppEventManager::EndTransaction();
}

void MNCollectEvent::GetCollectPoint(Action onEnd) {
  endAction = std::move(onEnd);
  getPoint = FerrowIngameManager::gameEndInfo->EventCoins(GameEndInfo::EventType::BlockCollect).value_or(0);
  if (!collectData || !currentCollectData || getPoint <= 0) {
    Finish();
    return;
  }
  isFlyIn = true;
  GetSaveReward(static_cast<int>(currentPoint), getPoint);
  AppEventManager::SendAppEventCollectionEarn(currentStep, collectData->collection_group_id, getPoint,
                                              PlayerDataManager::Level());
  totalCount = getPoint;
  currentPoint += static_cast<float>(getPoint);
  getItemCnt = CountCompletedSteps(currentPoint);
  stepsToPass = getItemCnt;
  getRewardItemList.clear();

  Audio::PlaySound("collect_object_appear");
  UIManagerLobby* lobby = Lobby();
  Node* icon = nullptr;
  if (lobby && missionItemParent && ItemGetTween::Find() && ItemGetTween::Instance().trParentPos)
    icon = CreateMissionItem(*ItemGetTween::Instance().trParentPos);
  if (auto* item = icon ? icon->Get<RewardItem>() : nullptr) item->InitCollectImg(missionItemName, getPoint, true);
  const Ref<MNCollectEvent> self = this;
  const Action landed = [self] {
    if (self) self->IncreaseCollectPoint();
  };
  if (!lobby || !icon) {
    if (icon) icon->Destroy();
    landed();
    return;
  }
  FlyOptions options;
  options.startScale = 1;
  options.endScale = kPanelIconScale;
  options.delay = Speed(kPointsFlightSeconds);
  options.spawnDelay = Speed(kPointsFlightSeconds);
  options.radius = 0;
  options.isSpawnEffct = true;
  options.onComplete = landed;
  lobby->FlyHome(ShowGetItemType::Beizer, ItemType::None, 1, {0, 0, 0}, missionItemParent.Get(), std::move(options),
                 icon);
}

void MNCollectEvent::IncreaseCollectPoint() {
  const int goal = currentCollectData ? currentCollectData->max_value : 1;
  const bool isFull = currentPoint >= static_cast<float>(goal);
  if (getItemCnt == 0 && !isFull) {
    // Nothing was completed: the chain goes on while the gauge fills.
    Finish();
  }
  StartRoutine(PopPointText(getPoint));
  const float before = std::max(0.0f, currentPoint - static_cast<float>(getPoint));
  if (txtCurrentPoint) {
    const Ref<Label> label = txtCurrentPoint;
    Tweens::Value(*txtCurrentPoint, static_cast<int>(before), std::min(static_cast<int>(currentPoint), goal),
                  Speed(kCountSeconds), [label, goal](int shown) {
                    if (label) label->SetText(std::to_string(shown) + "/" + std::to_string(goal));
                  });
  }
  const Ref<MNCollectEvent> self = this;
  SetSldPoint(before / static_cast<float>(goal),
              [self] {
                if (self) self->GetRewardEffect();
              },
              {});
}

Routine MNCollectEvent::PopPointText(int point) {
  if (!txtPoint) co_return;
  Node& text = txtPoint->GetNode();
  txtPoint->SetText("+" + std::to_string(point));
  text.SetActive(true);
  text.SetLocalScale(0.5f);
  txtPoint->color.a = 1;
  text.SetLocalPosition({0, kPointPopStart, 0});
  Tweens::Scale(text, 1.2f, Speed(0.5f)).Ease(Ease::OutBounce);
  Tweens::MoveLocalY(text, kPointPopRise, Speed(0.2f));
  co_await Seconds(Speed(0.2f));
  Tweens::MoveLocalY(text, kPointPopTop, Speed(1));
  Tweens::Fade(*txtPoint, 0, Speed(1));
  co_await Seconds(Speed(1));
  text.SetActive(false);
}

void MNCollectEvent::SetSldPoint(float fromRate, Action onFull, Action onNotFull) {
  const int goal = currentCollectData ? currentCollectData->max_value : 1;
  const float points = currentPoint;
  const float to = std::min(points / static_cast<float>(std::max(goal, 1)), 1.0f);
  Audio::PlaySound("progress_bar_fill");
  isGaugeFilling = true;
  const Ref<MNCollectEvent> self = this;
  const auto done = [self, goal, points, onFull = std::move(onFull), onNotFull = std::move(onNotFull)] {
    if (!self) return;
    self->isGaugeFilling = false;
    Audio::StopSound("progress_bar_fill");
    if (points >= static_cast<float>(goal)) {
      self->ShowPointText(goal, goal);
      if (onFull) onFull();
    } else {
      self->ShowPointText(static_cast<int>(points), goal);
      if (onNotFull) onNotFull();
    }
  };
  if (!sldCollect) {
    done();
    return;
  }
  sldCollect->SetValue(fromRate);
  const Ref<Slider> slider = sldCollect;
  Tweens::Value(*sldCollect, fromRate, to, Speed(kGaugeSeconds), [slider](float value) {
    if (slider) slider->SetValue(value);
  });
  Tweens::After(*sldCollect, Speed(kGaugeSeconds), done);
}

void MNCollectEvent::GetRewardEffect() {
  if (!currentCollectData || stepsToPass <= 0) {
    Finish();
    return;
  }
  const SpecCollectData step = *currentCollectData;
  AppEventManager::SendAppEventCollectionCompleted(currentStep, std::floor(getTimer / 60), collectId);
  currentPoint -= static_cast<float>(step.max_value);
  isNextReward = true;
  --stepsToPass;
  if (getItemCnt == 1) {
    // One step: its own reward icon takes wing from the panel.
    StartRoutine(FlyStepReward(step));
    return;
  }
  MergeInto(getRewardItemList, StepRewards(step));
  NextLevel();
  const Ref<MNCollectEvent> self = this;
  if (stepsToPass > 0) {
    // Several steps in one go: the gauge runs through each, and one list shows them all at the end.
    StartRoutine([](Ref<MNCollectEvent> self) -> Routine {
      co_await Seconds(Speed(kStepPauseSeconds));
      if (!self) co_return;
      self->SetSldPoint(0,
                        [self] {
                          if (self) self->GetRewardEffect();
                        },
                        {});
    }(self));
    return;
  }
  StartRoutine([](Ref<MNCollectEvent> self) -> Routine {
    co_await Seconds(Speed(kStepPauseSeconds));
    if (self) self->ShowRewardList();
  }(self));
}

void MNCollectEvent::ShowRewardList() {
  // The rewards of the level's steps show in one list, and fly home as the popup closes.
  const std::vector<SpecReward> rewards = getRewardItemList;
  const Ref<MNCollectEvent> self = this;
  // From the popup's close until the rewards have landed the chain is still running: a tap on the lobby then (the
  // play button) would open a popup under whatever the chain brings next.
  const auto isLanded = std::make_shared<bool>(false);
  const Action sentHome = [isLanded] {
    if (!*isLanded) SetLobbyInput(false);
  };
  const Action after = [self, isLanded] {
    *isLanded = true;
    SetLobbyInput(true);
    if (!self) return;
    if (self->currentCollectData) {
      self->ShowPointText(static_cast<int>(self->currentPoint), self->currentCollectData->max_value);
      self->SetSldPoint(0, {}, {});
      if (self->rewardItemParent && !self->currentRewardItem)
        self->CreateRewardItem(true, *self->rewardItemParent, kPanelIconScale, false);
    }
    self->Finish();
  };
  UIManagerLobby* lobby = Lobby();
  if (!lobby) {
    after();
    return;
  }
  lobby->SetRewardPopup(nullptr, sentHome, after, rewards, EarnedBy::Collection, true, true, false, rewards.size() > 1,
                        false, false, false, nullptr);
  lobby->SetEventSystem(true);
}

Vec3 MNCollectEvent::FlyLayerPoint(const Node& node) {
  UIManagerLobby* lobby = Lobby();
  Node* layer = ItemGetTween::Instance().trParentPos.Get();
  const Vec2 world = lobby ? lobby->GetRelativePositionCam(node.Position(), lobby->uiCamera.Get()) : Vec2(0);
  return layer ? layer->InverseTransformPoint({world.x, world.y, 0}) : Vec3(world.x, world.y, 0);
}

Routine MNCollectEvent::FlyStepReward(SpecCollectData step) {
  const Ref<MNCollectEvent> self = this;
  co_await Seconds(Speed(kStepPauseSeconds));
  if (!self) co_return;
  UIManagerLobby* lobby = Lobby();
  Node* layer = ItemGetTween::Find() ? ItemGetTween::Instance().trParentPos.Get() : nullptr;
  Node* wing = currentRewardItem.Get();
  const std::vector<SpecReward> rewards = StepRewards(step);
  const auto type = static_cast<ItemType>(step.reward_item);
  const bool isBox = type == ItemType::RewardBox;
  // The panel's icon leaves it: the next step's icon will fly in once this reward is home.
  wingRewardItem = wing;
  currentRewardItem = nullptr;
  NextLevel();
  if (!lobby || !layer || !wing) {
    if (wing) ObjectGenerator::Instance().UnActiveObject(wing);
    wingRewardItem = nullptr;
    getRewardItemList = rewards;
    ShowRewardList();
    co_return;
  }
  lobby->SetEventSystem(false);
  FlyOptions options;
  options.startScale = isBox ? kBoxIconScale : kPanelIconScale;
  options.endScale = 1;
  options.delay = Speed(kPointsFlightSeconds);
  options.radius = 0;
  options.isDestory = false;
  options.isWingEffect = type != ItemType::Coin;
  options.onComplete = [self, rewards, isBox] {
    if (self) self->OpenStepReward(rewards, isBox);
  };
  const Vec3 start = FlyLayerPoint(*wing);
  const Vec3 middle = layer->TransformPoint({0, 0, 0});
  const Camera* cam = ItemGetTween::Instance().cam.Get();
  ItemGetTween::Instance().ShowGetItemffect(wing, ShowGetItemType::Beizer, ItemType::None, 1, start,
                                            cam ? cam->ScreenToWorldPoint(middle) : middle, nullptr,
                                            std::move(options));
}

void MNCollectEvent::OpenStepReward(const std::vector<SpecReward>& rewards, bool isBox) {
  UIManagerLobby* lobby = Lobby();
  Node* wing = wingRewardItem.Get();
  if (!lobby || !wing) {
    EndCreateRewardItem();
    return;
  }
  const Ref<MNCollectEvent> self = this;
  if (isBox) {
    // The box opens in the popup; its rewards fly home from there, and then the next step comes in.
    wingRewardItem = nullptr;
    lobby->SetRewardPopup(
        wing, [] { SetLobbyInput(false); },
        [self] {
          if (self) self->EndCreateRewardItem();
        },
        rewards, EarnedBy::Collection, false, true, false, false, false, false, false, nullptr);
  } else {
    const SpecReward reward = rewards.empty() ? SpecReward{} : rewards.front();
    lobby->SetRewardPopup(
        wing,
        [self, reward] {
          if (self) self->GetCurrentItemTween(reward);
        },
        {}, {}, EarnedBy::Collection, false, true, false, false, false, false, false, nullptr);
  }
  lobby->SetEventSystem(true);
}

void MNCollectEvent::GetCurrentItemTween(SpecReward reward) {
  UIManagerLobby* lobby = Lobby();
  if (!lobby) {
    EndCreateRewardItem();
    return;
  }
  lobby->SetEventSystem(false);
  const Ref<MNCollectEvent> self = this;
  const Action landed = [self] {
    if (self) self->EndCreateRewardItem();
  };
  Node* target = lobby->GetRewardItemPos(reward.Item());
  if (reward.Item() == ItemType::Coin) {
    // The popup took the coin icon; fresh coins burst from the middle into the counter, which counts up as they land.
    if (Node* wing = wingRewardItem.Get()) ObjectGenerator::Instance().UnActiveObject(wing);
    wingRewardItem = nullptr;
    lobby->addCoin = reward.reward_count;
    FlyOptions options;
    options.startScale = 0.7f;
    options.endScale = kPanelIconScale;
    options.delay = Speed(0.5f);
    options.radius = 50;
    options.isCreateScale = true;
    options.isWingEffect = true;
    options.isSpawnEffct = true;
    const Ref<UIManagerLobby> home = lobby;
    options.OnActionStart = [home] {
      if (home) home->RefeshCoinText();
    };
    options.onComplete = landed;
    lobby->FlyHome(ShowGetItemType::Straight, ItemType::Coin, reward.reward_count, {0, 0, 0}, target,
                   std::move(options));
    return;
  }
  // Any other item: the winged icon itself flies on to its counter.
  Node* wing = wingRewardItem.Get();
  wingRewardItem = nullptr;
  FlyOptions options = FlyOptions::StraightItem();
  options.startScale = 1;
  options.endScale = 0.7f;
  options.radius = 100;
  options.spawnDelay = Speed(0.15f);
  options.isDestory = true;
  options.onComplete = landed;
  lobby->FlyHome(ShowGetItemType::Straight, reward.Item(), std::max(reward.reward_count, 1),
                 wing ? FlyLayerPoint(*wing) : Vec3(0), target, std::move(options), wing);
}

void MNCollectEvent::EndCreateRewardItem() {
  // After the last step the panel hides and the chain goes on.
  if (!currentCollectData || currentStep > maxLevel || !FlyInNextReward()) {
    if (currentCollectData) {
      ShowPointText(static_cast<int>(currentPoint), currentCollectData->max_value);
      SetSldPoint(0, {}, {});
      if (rewardItemParent && !currentRewardItem) CreateRewardItem(true, *rewardItemParent, kPanelIconScale, false);
    }
    Finish();
  }
}

bool MNCollectEvent::FlyInNextReward() {
  UIManagerLobby* lobby = Lobby();
  Node* layer = ItemGetTween::Find() ? ItemGetTween::Instance().trParentPos.Get() : nullptr;
  if (!lobby || !layer || !rewardItemParent || currentRewardItem) return false;
  RewardItem* icon = CreateRewardItem(false, *layer, 1, false);
  if (!icon) return false;
  // The new step's reward comes from the middle of the screen and settles on the panel.
  lobby->SetEventSystem(false);
  const bool isBox =
      currentCollectData && static_cast<ItemType>(currentCollectData->reward_item) == ItemType::RewardBox;
  const Ref<MNCollectEvent> self = this;
  FlyOptions options;
  options.startScale = 1;
  options.endScale = isBox ? kBoxIconScale : kPanelIconScale;
  options.delay = Speed(kPointsFlightSeconds);
  options.radius = 0;
  options.isDestory = false;
  options.onComplete = [self] {
    if (self) self->EndGetItemTween();
  };
  lobby->FlyHome(ShowGetItemType::Beizer, ItemType::None, 1, {0, 0, 0}, rewardItemParent.Get(), std::move(options),
                 &icon->GetNode());
  return true;
}

void MNCollectEvent::EndGetItemTween() {
  if (Node* icon = currentRewardItem.Get(); icon && rewardItemParent) {
    const bool isBox =
        currentCollectData && static_cast<ItemType>(currentCollectData->reward_item) == ItemType::RewardBox;
    icon->SetParent(rewardItemParent.Get(), Keep::Local);
    icon->SetLocalPosition({0, 0, 0});
    icon->SetLocalScale(isBox ? kBoxIconScale : kPanelIconScale);
  }
  if (currentCollectData) {
    ShowPointText(static_cast<int>(currentPoint), currentCollectData->max_value);
    SetSldPoint(0, {}, {});
  }
  // The icon settles before the chain goes on with the lobby's input back, so that nothing the chain does next has
  // its input turned on under it.
  StartRoutine([](Ref<MNCollectEvent> self) -> Routine {
    co_await Seconds(Speed(kSettleSeconds));
    if (self) self->Finish();
  }(this));
}

void MNCollectEvent::NextLevel() {
  ++currentStep;
  ResetRewardItem();
  if (currentStep > maxLevel) {
    FerrowIngameManager::gameEndInfo->eventCoinCount[GameEndInfo::EventType::BlockCollect] = 0;
    isCompeleteCollect = true;
    currentCollectData.reset();
    return;
  }
  currentCollectData = collectDataList[static_cast<std::size_t>(currentStep - 1)];
  isNextReward = false;
}

void MNCollectEvent::Finish() {
  isFlyIn = false;
  if (currentStep > maxLevel) Hide();
  // The chain goes on once, with input back, however the panel's part ended.
  if (Action next = std::exchange(endAction, {})) {
    SetLobbyInput(true);
    next();
  }
}

void MNCollectEvent::SetTimer() {
  if (!txtTimer) return;
  const double seconds = MNTimer::GetCollectTimer();
  getTimer = seconds;
  Modules::GameUtils::SetLocalizedTimeFormat(*txtTimer, static_cast<std::int64_t>(seconds));
  // A won level's points and rewards still on their way keep the panel as it is: a fresh record or the next event's
  // panel would be drawn under them, and their gauge would then fill the new step with the old points. The turn
  // comes once they have landed.
  if (IsFlying()) {
    if (seconds <= kResetSeconds) isEndDeferred = true;
    return;
  }
  if (seconds > kResetSeconds) {
    // The next event has begun: the panel comes back with its item, from its first step. So it does when a fly-in ran
    // over the whole end of the last one.
    const bool isTurned = std::exchange(hasResetForEnd, false);
    if (std::exchange(isEndDeferred, false) || isTurned) Init();
    return;
  }
  // A finished ladder hides the panel, yet its record still has to start afresh for the next event; once per end.
  if (hasResetForEnd) return;
  hasResetForEnd = true;
  // The event ends: the next one starts from its first step.
  ResetRewardItem();
  if (currentmissionItme) currentmissionItme->Destroy();
  currentmissionItme = nullptr;
  if (const SpecDataManager* tables = SpecDataManager::Find())
    if (const std::optional<SpecCollectionEvent> event = tables->GetCurrentCollectEvent()) InitCollectData(*event);
  Init();
  Hide();
}

void MNCollectEvent::OnClickCollectPopup(Action onCloseAction) {
  if (IRVManager::Instance().CurrentNetStatus() == NetStatus::Offline) {
    if (onCloseAction) onCloseAction();
    return;
  }
  // Without a record there is nothing to introduce; whoever waits on the closing goes on.
  if (!currentCollectData) {
    if (onCloseAction) onCloseAction();
    return;
  }
  auto* popup = PopupManager::Instance().Open<PopupMissionStart>(E_Popup::PopupMissionStart);
  if (!popup) {
    if (onCloseAction) onCloseAction();
    return;
  }
  popup->Reset();
  Node* mission = popup->trMission ? CreateMissionItem(*popup->trMission) : nullptr;
  RewardItem* reward = popup->trRewrad ? CreateRewardItem(false, *popup->trRewrad, kPanelIconScale, true) : nullptr;
  popup->Init(static_cast<int>(currentPoint), currentCollectData->max_value, mission, reward, collectDataList);
  popup->closeEvent = std::move(onCloseAction);
}

void MNCollectEvent::OnClickInitCollectPopup() {
  if (!currentCollectData) return;
  if (currentStep == 1 && currentPoint <= 0) {
    OnClickCollectPopup({});
    return;
  }
  Audio::PlaySound("button_click");
  Haptics::Play(HapticPreset::UIInteract);
  auto* popup = PopupManager::Instance().Open<PopupMissionRewardInfo>(E_Popup::PopupMissionRewardInfo);
  if (!popup) return;
  popup->Reset();
  Node* mission = popup->trMission ? CreateMissionItem(*popup->trMission) : nullptr;
  RewardItem* reward = popup->trRewrad ? CreateRewardItem(false, *popup->trRewrad, kPanelIconScale, true) : nullptr;
  popup->Init(static_cast<int>(currentPoint), currentCollectData->max_value, mission, reward);
}
