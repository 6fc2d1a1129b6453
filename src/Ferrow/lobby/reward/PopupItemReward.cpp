#include "Ferrow/lobby/reward/PopupItemReward.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/RectTransform.h"

REGISTER_COMPONENT(PopupItemReward);
REGISTER_COMPONENT(PopupComebackReward);

namespace {

using Modules::GameUtils::YieldInstructionCache::WaitForSeconds;

/// A list's items come in this long after the popup opens.
constexpr float kListDelaySeconds = 0.3f;
constexpr float kFadeInSeconds = 1.0f;
constexpr float kListItemScale = 0.8f;
constexpr float kSpillStartScale = 0.7f;
constexpr float kSpillScale = 0.85f;
constexpr float kSpillSeconds = 0.2f;
constexpr float kSpillGapSeconds = 0.03f;
/// Items leave this far apart unless they all leave at once.
constexpr float kItemLeaveGapSeconds = 0.03f;
/// The lower row of the fan lies this far under the upper one.
constexpr float kLowerRowDrop = 180;
constexpr float kOddStepX = 140;
constexpr float kEvenStepX = 80;
constexpr float kRowSlope = 40;
/// The fan shows its items this much larger than the top bar does, where the screen is wide enough.
constexpr float kFanScale = 1.3f;
/// Half an item's width with its count, in the fan's own units, and the room kept free at the screen's sides.
constexpr float kFanItemHalfWidth = 62;
constexpr float kFanSideMargin = 12;

/// How many of n items stand in the upper row.
int UpperRowCount(int n) {
  if (n <= 5) return n;
  if (n <= 8) return 4;
  if (n <= 10) return 5;
  return 0;
}

/// Position p (from 1) of a row of `count` items, with the row `drop` under the top.
Vec2 RowPosition(int count, int p, Vec2 top, float drop) {
  const bool isOdd = count == 1 || count == 3 || count == 5;
  if (isOdd) {
    if (p == 1) return {top.x, top.y - drop};
    const int k = p / 2;
    const float x = top.x - kOddStepX * static_cast<float>(k);
    const float y = top.y - kRowSlope * static_cast<float>(k) - drop;
    // Even positions go left; the odd one after each mirrors it.
    return p % 2 == 0 ? Vec2{x, y} : Vec2{-x, y};
  }
  const int k = (p + 1) / 2;
  const float x = k == 1 ? top.x - kEvenStepX : top.x - kEvenStepX * static_cast<float>(k) - kEvenStepX;
  const float y = top.y - kRowSlope * static_cast<float>(k) - drop;
  return p % 2 == 1 ? Vec2{x, y} : Vec2{-x, y};
}

}  // namespace

PopupItemReward::PopupItemReward() {
  popupName = "PopupItemReward";
  openSoundID = "popup_appear";
}

Vec2 PopupItemReward::FanPosition(int count, int index, Vec2 top) {
  const int upper = UpperRowCount(count);
  if (index < upper) return RowPosition(upper, index + 1, top, 0);
  return RowPosition(count - upper, index - upper + 1, top, kLowerRowDrop);
}

float PopupItemReward::FanScale(int count, float halfWidth) {
  float reach = 0;
  for (int i = 0; i < count; ++i) reach = std::max(reach, std::abs(FanPosition(count, i).x));
  reach += kFanItemHalfWidth;
  return std::clamp((halfWidth - kFanSideMargin) / reach, 0.1f, kFanScale);
}

void PopupItemReward::FitFan() {
  if (!trFanParent || !trFanParent->Parent()) return;
  const RectTransform& popup = RectTransform::Of(GetNode());
  const RectTransform& fanParent = RectTransform::Of(*trFanParent->Parent());
  // The widest row's outer items keep inside the popup, which covers the screen, whatever shape the screen is.
  const Rect screen = popup.WorldRect();
  const Rect spill = fanParent.WorldRect();
  const float spillScale = spill.width > 0 && fanParent.Size().x > 0 ? spill.width / fanParent.Size().x : 1;
  const float halfWidth = screen.width / 2 / spillScale;
  const int count = static_cast<int>(rewardBoxData.size());
  trFanParent->SetLocalScale(FanScale(count, halfWidth));

  // A notice's text stands under the title, where a short screen has the fan's upper row: the fan then moves down
  // until its upper row clears the text.
  if (!fanRestY) fanRestY = trFanParent->LocalPosition().y;
  const Vec3 rest{trFanParent->LocalPosition().x, *fanRestY, 0};
  trFanParent->SetLocalPosition(rest);
  if (count == 0 || !txtDesc || !txtDesc->GetNode().IsActiveInHierarchy()) return;
  float top = 0;
  for (int i = 0; i < count; ++i) top = std::max(top, FanPosition(count, i, initSpawnPos).y);
  const float itemTop = trFanParent->TransformPoint({0, top + kFanItemHalfWidth, 0}).y;
  const float textBottom = RectTransform::Of(txtDesc->GetNode()).WorldRect().y;
  const float lowered = itemTop - (textBottom - kFanSideMargin * spillScale);
  if (lowered <= 0) return;
  trFanParent->SetLocalPosition(rest - Vec3{0, lowered / spillScale, 0});
}

void PopupItemReward::OnPopupOpen() {
  AppEventManager::OnPopupOpenCheck();
  Popup::OnPopupOpen();
  if (fade) {
    fade->alpha = 0;
    fade->blocksRaycasts = true;
    Tweens::Fade(*fade, 1, kFadeInSeconds);
  }
}

void PopupItemReward::SetTitleTerm(const char* term) {
  if (!txtTitle) return;
  if (LocalizedLabel* localized = txtTitle->GetNode().Get<LocalizedLabel>()) localized->SetTerm(term);
}

bool PopupItemReward::IsListMode() const { return !rewardItem || isMutiReward; }

void PopupItemReward::Init(Node* box, Action onActionGetItem, Action onEnd, std::vector<SpecReward> data,
                           EarnedBy reason, bool collect, bool getItemLobby, bool isSave, bool mutiReward,
                           bool isTalent, bool isSeaspnPass, bool isAcive, bool isCS, Node* endPos) {
  rewardBoxData = std::move(data);
  rewardBox = box;
  onGetItem = std::move(onActionGetItem);
  onEndRewardTween = std::move(onEnd);
  earnedBy = reason;
  isCollect = collect;
  isGetItemLobby = getItemLobby;
  isMutiReward = mutiReward;
  isActiveEvent = isAcive;
  trEndPos = endPos;
  itemDelay = 0;
  isClose = false;
  isOpenRewardBox = false;
  isListShown = false;
  isCompletionSent = false;
  itemCreateCnt = 0;
  maxCreateitemCnt = 0;
  rewardItem = nullptr;
  itemType = ItemType::None;
  listRoutine.Stop();

  // Titles.
  for (const Ref<Node>& variant : title)
    if (variant) variant->SetActive(false);
  const auto showTitle = [this](std::size_t idx) {
    if (idx < title.size() && title[idx]) title[idx]->SetActive(true);
  };
  if (txtDesc) txtDesc->GetNode().SetActive(false);
  if (isCS) {
    showTitle(2);
    // Every unread notice is reported read at once, so every one of their texts shows here, each in its paragraph.
    std::string text;
    for (const RequestPacket_Notice& notice : PlayerDataManager::state->noticesList) {
      if (notice.is_read != 0 || notice.message.empty()) continue;
      if (!text.empty()) text += "\n\n";
      text += notice.message;
    }
    if (!text.empty() && txtDesc) {
      txtDesc->GetNode().SetActive(true);
      txtDesc->SetText(text);
    }
  } else if (isSeaspnPass) {
    showTitle(1);
  } else {
    showTitle(0);
    SetTitleTerm(isTalent ? "Popup_TalentShow_Start" : "Popup_Reward_Title");
  }

  if (rewardBoxData.size() == 1) itemType = rewardBoxData.front().Item();
  if (!isMutiReward && rewardBox) {
    rewardItem = rewardBox->Get<RewardItem>();
    if (rewardItem) {
      itemType = rewardItem->rewardType;
      if (itemType == ItemType::RewardBox) {
        if (txtTab) txtTab->GetNode().SetActive(true);
        if (txtTab)
          if (LocalizedLabel* hint = txtTab->GetNode().Get<LocalizedLabel>()) hint->SetTerm("Popup_Reward_TapToOpen");
        Audio::PlaySound("gift_box_land");
      }
    }
  }
  maxCreateitemCnt = static_cast<int>(rewardBoxData.size());

  // What an earlier use of the popup left goes back to the pool.
  ObjectGenerator& pool = ObjectGenerator::Instance();
  for (Node* parent : {trGridParent.Get(), trFanParent.Get(), trRewardBox.Get()}) {
    if (!parent) continue;
    for (Node* child : parent->Children())
      if (child != box && child->Get<RewardItem>() && pool.GetOriginObject(child)) pool.UnActiveObject(child);
  }
  listItem.clear();

  if (IsListMode()) {
    if (txtTab)
      if (LocalizedLabel* hint = txtTab->GetNode().Get<LocalizedLabel>()) hint->SetTerm("Popup_Reward_TapToClaim");
    listRoutine = StartRoutine(CollectItemCreateCorutine(rewardBoxData));
    return;
  }

  if (isSave) {
    // The box's contents, or the one item that drives the popup, are the popup's to grant, before anything shows.
    AppEventManager::StartTransaction();
    if (itemType == ItemType::RewardBox) {
      for (const SpecReward& reward : rewardBoxData)
        PlayerDataManager::GetSaveItem(reward.Item(), reward.reward_count, earnedBy, "", "");
    } else if (rewardItem) {
      PlayerDataManager::GetSaveItem(itemType, rewardItem->rewardCnt, earnedBy, "", "");
    }
    AppEventManager::EndTransaction();
  }
  if (itemType == ItemType::RewardBox) {
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(false);
    const Ref<PopupItemReward> self = this;
    // Rows that carry no grade keep the look of the box that landed, or the plainest box: with no grade given, the
    // icon would look for a box numbered 0, which no group has.
    int grade = rewardBoxData.empty() ? 0 : rewardBoxData.front().grade;
    if (grade == 0) grade = rewardItem->grade != 0 ? rewardItem->grade : 1;
    rewardItem->InitData(
        ItemType::RewardBox, 0,
        [self] {
          if (self) self->RewardBoxAnimPlay();
        },
        true, grade);
    // The box has landed where it shows, and waits for the tap.
    rewardItem->RewardBoxPlayEffect();
  }
}

Node* PopupItemReward::CreateLandingBox(int grade) {
  if (!trRewardBox) return nullptr;
  RewardItem* box = MNRes::Instance().CreateRewardItem(ItemType::RewardBox, trRewardBox.Get());
  if (!box) return nullptr;
  Node& node = box->GetNode();
  node.SetLocalPosition(Vec3(0));
  node.SetLocalScale(1);
  node.SetActive(true);
  box->InitData(ItemType::RewardBox, 0, {}, true, grade == 0 ? 1 : grade);
  return &node;
}

Routine PopupItemReward::CollectItemCreateCorutine(std::vector<SpecReward> data) {
  co_await WaitForSeconds(kListDelaySeconds);
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(true);
  if (isCollect) CreateListItems(data);
}

void PopupItemReward::CreateListItems(const std::vector<SpecReward>& data) {
  if (isListShown) return;
  isListShown = true;
  for (const SpecReward& reward : data) {
    RewardItem* item = MNRes::Instance().CreateRewardItem(reward.Item(), trGridParent.Get());
    if (!item) continue;
    Node& node = item->GetNode();
    node.SetLocalScale(kListItemScale);
    node.SetLocalPosition(Vec3(0));
    node.SetActive(true);
    item->rewardType = reward.Item();
    item->rewardCnt = reward.reward_count;
    item->InitData(reward.Item(), reward.reward_count, {}, true, 0);
    item->InitText(reward.reward_count, true);
    item->SetReSpawnAnim();
    listItem.emplace_back(item);
  }
}

void PopupItemReward::OnClickScreen() { OnPopupClose(); }

void PopupItemReward::OnPopupClose() {
  if (PopupManager::Instance().GetCurrentPopup() != this) return;
  if (itemType == ItemType::RewardBox && !isOpenRewardBox && !IsListMode()) {
    Audio::PlaySound("gift_box_open");
    isOpenRewardBox = true;
    if (!isCollect && rewardItem) rewardItem->RewardBoxOpen();
    return;
  }
  if (isCollect || IsListMode() || itemCreateCnt >= maxCreateitemCnt) {
    if (itemType == ItemType::RewardBox && earnedBy != EarnedBy::Collection)
      if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(false);
    // A list closed before its items came in still sends them home: the chain waits on their landing.
    if (IsListMode() && isCollect) {
      listRoutine.Stop();
      CreateListItems(rewardBoxData);
    }
    CloseAndSendHome();
    return;
  }
  if (!isClose) {
    isClose = true;
    StartRoutine(CreateRewardBoxItem(true));
  }
}

void PopupItemReward::RewardBoxAnimPlay() {
  if (isClose) return;
  isClose = true;
  if (txtTab)
    if (LocalizedLabel* hint = txtTab->GetNode().Get<LocalizedLabel>()) hint->SetTerm("Popup_Reward_TapToClaim");
  StartRoutine(CreateRewardBoxItem(false));
}

Routine PopupItemReward::CreateRewardBoxItem(bool isInstant) {
  const Ref<PopupItemReward> self = this;
  FitFan();
  const Vec3 from = trRewardBox ? trRewardBox->LocalPosition() : Vec3(0);
  for (int i = itemCreateCnt; i < static_cast<int>(rewardBoxData.size()); ++i) {
    const SpecReward reward = rewardBoxData[static_cast<std::size_t>(i)];
    RewardItem* item = MNRes::Instance().CreateRewardItem(reward.Item(), trFanParent.Get());
    if (item) {
      Node& node = item->GetNode();
      node.SetActive(false);
      node.SetLocalPosition({from.x, from.y, 0});
      node.SetLocalScale(kSpillStartScale);
      item->InitData(reward.Item(), reward.reward_count, {}, true, 0);
      item->InitText(reward.reward_count, true);
      const Vec2 at = FanPosition(static_cast<int>(rewardBoxData.size()), i, initSpawnPos);
      if (isInstant) {
        node.SetLocalPosition({at.x, at.y, 0});
        node.SetActive(true);
      } else {
        node.SetActive(true);
        Tweens::Scale(node, kSpillScale, kSpillSeconds);
        Tweens::MoveLocal(node, {at.x, at.y, 0}, kSpillSeconds);
      }
      listItem.emplace_back(item);
    }
    itemCreateCnt = i + 1;
    if (isInstant) {
      co_await NextFrame();
    } else {
      co_await WaitForSeconds(kSpillGapSeconds);
    }
    if (!self) co_return;
  }
  itemCreateCnt = maxCreateitemCnt;
  if (isInstant) CloseAndSendHome();
}

void PopupItemReward::CloseAndSendHome() {
  // The items leave the popup before it goes back to the pool, which would take them along; they keep their place on
  // the screen until they fly.
  Node* layer = ItemGetTween::Instance().trParentPos.Get();
  for (const Lease<RewardItem>& item : listItem)
    if (item && layer) item->GetNode().SetParent(layer, Keep::World);
  Popup::OnPopupClose();
  CompelectCreateItem();
}

void PopupItemReward::CompelectCreateItem() {
  std::vector<Ref<RewardItem>> items;
  for (const Lease<RewardItem>& item : listItem)
    if (item) items.emplace_back(item.Get());
  listItem.clear();
  // Every coin row is in the save already: the counter counts from the total before them all, once.
  std::int64_t coins = 0;
  for (const Ref<RewardItem>& item : items)
    if (item->rewardType == ItemType::Coin) coins += std::max(item->rewardCnt, 0);
  coinsSentHome = static_cast<int>(std::min<std::int64_t>(coins, std::numeric_limits<int>::max()));
  isCoinCountStarted = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    RewardItem& item = *items[i];
    GetBox(item, i + 1 == items.size());
  }
  if (!isCompletionSent) {
    // Nothing flew to carry the completion: nothing to show, or only items without a place to land.
    isCompletionSent = true;
    if (onEndRewardTween) onEndRewardTween();
    if (itemType == ItemType::RewardBox && earnedBy != EarnedBy::Collection && !isActiveEvent)
      if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(true);
  }
  if ((itemType == ItemType::RewardBox || itemType == ItemType::Coin) && rewardBox) {
    ObjectGenerator& pool = ObjectGenerator::Instance();
    if (pool.GetOriginObject(rewardBox.Get()))
      pool.UnActiveObject(rewardBox.Get());
    else
      rewardBox->Destroy();
  }
  rewardBox = nullptr;
  rewardItem = nullptr;
  if (onGetItem) onGetItem();
}

void PopupItemReward::GetBox(RewardItem& item, bool isAction) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  const ItemType type = item.rewardType;
  const int count = item.rewardCnt;
  const Vec2 from = UIManagerLobby::SetStartPos(item.GetNode());
  const Vec3 start{from.x, from.y, 0};

  // Fresh coins fly in a burst; any other item flies itself.
  FlyOptions options = type == ItemType::Coin ? FlyOptions::CoinBurst(0.6f, 0.5f) : FlyOptions::StraightItem();
  options.spawnDelay = itemDelay;
  options.isWingEffect = true;
  options.isDestory = true;
  options.isLobby = true;
  options.isText = false;
  options.isSound = true;
  if (isAction) {
    isCompletionSent = true;
    const Ref<PopupItemReward> self = this;
    const bool turnsInputOn = itemType == ItemType::RewardBox && earnedBy != EarnedBy::Collection && !isActiveEvent;
    options.onComplete = [self, end = onEndRewardTween, turnsInputOn] {
      if (end) end();
      if (turnsInputOn)
        if (UIManagerLobby* shown = UIManagerLobby::Find()) shown->SetEventSystem(true);
    };
  }
  // With trEndPos the rewards land there, except coins, which land on the team chat's coin display and count there.
  Node* target = trEndPos ? trEndPos.Get() : (lobby ? lobby->GetRewardItemPos(type) : nullptr);
  if (type == ItemType::Coin) {
    ObjectGenerator::Instance().UnActiveObject(&item.GetNode());
    const bool isCounting = !isCoinCountStarted;
    isCoinCountStarted = true;
    if (lobby && isCounting) lobby->addCoin = coinsSentHome;
    const Ref<UIManagerLobby> home = lobby;
    const bool isToTeamChat = trEndPos && lobby;
    if (isToTeamChat) {
      // The team chat has one coin display.
      constexpr std::size_t kChatCoinDisplay = 0;
      lobby->GetCoinEffectPos(start, count, {}, static_cast<int>(kChatCoinDisplay));
      if (kChatCoinDisplay < lobby->trCoinPos.size() && lobby->trCoinPos[kChatCoinDisplay])
        target = &lobby->trCoinPos[kChatCoinDisplay]->GetNode();
    }
    options.OnActionStart = [home, isToTeamChat, isCounting] {
      if (!home || !isCounting) return;
      if (isToTeamChat)
        home->RefeshCoinTextChat();
      else
        home->RefeshCoinText();
    };
    if (lobby) {
      lobby->FlyHome(ShowGetItemType::Straight, ItemType::Coin, count, start, target, std::move(options));
    } else if (options.onComplete) {
      options.onComplete();
    }
  } else {
    if (lobby) {
      lobby->FlyHome(ShowGetItemType::Straight, type, count, start, target, std::move(options), &item.GetNode());
    } else {
      ObjectGenerator::Instance().UnActiveObject(&item.GetNode());
      if (options.onComplete) options.onComplete();
    }
  }
  if (!isGetItemLobby) itemDelay += kItemLeaveGapSeconds;
}

PopupComebackReward::PopupComebackReward() { popupName = "PopupComebackReward"; }

void PopupComebackReward::Init(Node* box, Action onActionGetItem, Action onEnd, std::vector<SpecReward> data,
                               EarnedBy reason, bool collect, bool getItemLobby, bool isSave, bool mutiReward,
                               bool isTalent, bool isSeaspnPass, bool isAcive, bool isCS, Node* endPos) {
  PopupItemReward::Init(box, std::move(onActionGetItem), std::move(onEnd), std::move(data), reason, collect,
                        getItemLobby, isSave, mutiReward, isTalent, isSeaspnPass, isAcive, isCS, endPos);
  if (!isCS && !isSeaspnPass) SetTitleTerm("Popup_Comeback_Title");
}
