#include <algorithm>
#include <cstdint>
#include <limits>

#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/shop/PopupShop.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LayoutElement.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/kit/Compose.h"

namespace {

/// Seconds that the coin counter counts for each coin sprite.
constexpr float kCoinCountSecondsPerSprite = 0.15f;
/// A row of the reward list's spawn points is this far above the one before; its side points stand this far out.
constexpr float kItemRowStep = 80;
constexpr float kItemSideOffset = 60;
constexpr float kItemGapSeconds = 0.1f;
constexpr float kBumpSeconds = 0.3f;
constexpr float kPointTextStartScale = 0.5f;
constexpr float kPointTextGrowSeconds = 0.5f;
constexpr float kPointTextHop = 50;
constexpr float kPointTextHopSeconds = 0.2f;
constexpr float kPointTextRise = 100;
constexpr float kPointTextRiseSeconds = 1.0f;
constexpr float kPointTextCallbackSeconds = 0.5f;

Node* NodeOf(const Ref<RectTransform>& rect) { return rect ? &rect->GetNode() : nullptr; }

bool LandsOnPlayButton(ItemType type) {
  switch (type) {
    case ItemType::None:
    case ItemType::PreBoosterHBomb:
    case ItemType::PreBoosterSimpleBomb:
    case ItemType::PreBoosterRainbow:
    case ItemType::BoosterHammer:
    case ItemType::BoosterHBomb:
    case ItemType::BoosterVBomb:
    case ItemType::BoosterShuffle:
    case ItemType::PreBoosterHBombUnlimitedSec:
    case ItemType::PreBoosterSimpleBombUnlimitedSec:
    case ItemType::PreBoosterRainbowUnlimitedSec: return true;
    default: return false;
  }
}

}  // namespace

Node* UIManagerLobby::GetRewardItemPos(ItemType type) const {
  if (LandsOnPlayButton(type)) return NodeOf(btnStart);
  switch (type) {
    case ItemType::Life:
    case ItemType::LifeUnlimitedSec: return NodeOf(heartCurrency);
    case ItemType::Coin: return NodeOf(coinCurrency);
    case ItemType::Star: return NodeOf(starCurrency);
    // Tickets and pass keys belong to a tab: they land on its icon.
    case ItemType::photo_album_ticket: return mnScroll ? mnScroll->GetBtnTr(ScrollManager::kEpisodeTab) : nullptr;
    case ItemType::SeasonPass: return mnScroll ? mnScroll->GetBtnTr(ScrollManager::kRankingTab) : nullptr;
    // The spring ticket lands on the seasonal album icon where the lobby shows one, else on the album's tab.
    case ItemType::event_ticket_spring_2023:
      if (iconEventPhotoAlbum && iconEventPhotoAlbum->IsActiveInHierarchy()) return iconEventPhotoAlbum.Get();
      return mnScroll ? mnScroll->GetBtnTr(ScrollManager::kEpisodeTab) : nullptr;
    default: return nullptr;
  }
}

Vec2 UIManagerLobby::GetRelativePositionCam(Vec3 pos, const Camera* cam) const {
  // A layer without a camera has its world in screen pixels.
  const Vec3 screen = cam ? cam->WorldToScreenPoint(pos) : pos;
  const Camera* flyCamera = ItemGetTween::Instance().cam.Get();
  const Vec3 world = flyCamera ? flyCamera->ScreenToWorldPoint(screen) : screen;
  return {world.x, world.y};
}

Vec2 UIManagerLobby::GetRelativePositionCamLobby(Vec3 pos, const Camera* cam) const {
  const Vec3 screen = cam ? cam->WorldToScreenPoint(pos) : pos;
  const Vec3 world = uiCamera ? uiCamera->ScreenToWorldPoint(screen) : screen;
  return {world.x, world.y};
}

Vec2 UIManagerLobby::SetStartPos(const Node& item) {
  // The popups and the fly-in layer share the screen's space, so the item's point is taken into the layer directly.
  const ItemGetTween& tween = ItemGetTween::Instance();
  const Vec3 world = item.Position();
  const Vec3 local = tween.trParentPos ? tween.trParentPos->InverseTransformPoint(world) : world;
  return {local.x, local.y};
}

void UIManagerLobby::GetCurrenctPos(ItemType type, bool isClose) {
  // The counter is the parent of its landing point, so that rewards still land on it while it is lifted.
  Node* landing = nullptr;
  switch (type) {
    case ItemType::Life: landing = NodeOf(heartCurrency); break;
    case ItemType::Coin: landing = NodeOf(coinCurrency); break;
    case ItemType::Star: landing = NodeOf(starCurrency); break;
    default: return;
  }
  if (landing && landing->Parent()) SetOverlayCurrency(*landing->Parent(), isClose);
}

void UIManagerLobby::SetOverlayCurrency(Node& obj, bool isClose) {
  PopupManager& popups = PopupManager::Instance();
  const Vec3 at = obj.Position();
  const auto lifted =
      std::ranges::find_if(liftedCounters, [&obj](const LiftedCounter& entry) { return entry.counter.Get() == &obj; });
  if (!isClose) {
    if (lifted != liftedCounters.end() || !popups.currencyParents || !obj.Parent()) return;
    // An empty node of the counter's size keeps its place in the row: its neighbours stay where they are, rather than
    // closing up under the lifted counter, and the counters come back in their order (a sibling index alone goes
    // stale when a neighbour is lifted too).
    Node& place = Node::Create(obj.name + "Place", obj.Parent());
    place.SetSiblingIndex(obj.SiblingIndex());
    if (const RectTransform* rect = obj.Get<RectTransform>()) {
      RectTransform::Of(place).SetSize(rect->Size());
      place.Add<LayoutElement>().SetMinSize(rect->Size()).SetPreferredSize(rect->Size());
    }
    liftedCounters.push_back({.counter = obj, .place = place});
    obj.SetParent(popups.currencyParents.Get());
    const Vec2 point = GetRelativePositionCam(at, uiCamera.Get());
    obj.SetPosition({point.x, point.y, 0});
    return;
  }
  if (lifted == liftedCounters.end()) return;
  const Ref<Node> place = lifted->place;
  liftedCounters.erase(lifted);
  // Back in its row, where it left it, which lays it out again.
  obj.SetParent(place ? place->Parent() : NodeOf(trCurrencyParents));
  if (place) {
    obj.SetSiblingIndex(place->SiblingIndex());
    place->Destroy();
  }
  const Vec2 point = GetRelativePositionCamLobby(at, popups.popupCamera.Get());
  obj.SetPosition({point.x, point.y, 0});
}

std::vector<SpecReward> UIManagerLobby::GetRewardBox(int idx) { return SpecDataManager::Instance().GetRewardBox(idx); }

void UIManagerLobby::SetCurrenctText(ItemType type) {
  switch (type) {
    case ItemType::Life:
      if (endHeartAction) endHeartAction();
      break;
    case ItemType::Star:
      if (endStarAction) endStarAction();
      break;
    case ItemType::Coin:
      if (endCoinAction) endCoinAction();
      break;
    default: break;
  }
}

void UIManagerLobby::SetCoinText() {
  if (coinPanel) coinPanel->RefreshCoinText();
  if (mnShop) mnShop->SetCoin();
}

void UIManagerLobby::RefeshCoinText() {
  const int coins = PlayerDataManager::Coin();
  if (coinPanel)
    coinPanel->SetTweenCoin(coins - addCoin, coins,
                            static_cast<float>(CheckCoinCnt(addCoin)) * kCoinCountSecondsPerSprite);
  if (mnShop) mnShop->SetCoin();
}

int UIManagerLobby::CheckCoinCnt(int cnt) {
  if (cnt <= 0) return 0;
  // Rounded up without adding first, so that a count as large as an int does not wrap.
  const int icons = cnt / ItemGetTween::kAmountPerIcon + (cnt % ItemGetTween::kAmountPerIcon != 0 ? 1 : 0);
  return std::min(icons, ItemGetTween::kMaxIcons);
}

void UIManagerLobby::FlyHome(ShowGetItemType type, ItemType item, int cnt, Vec3 start, Node* target, FlyOptions options,
                             Node* object) {
  if (!target || cnt <= 0 || ItemGetTween::FlyCount(type, item, cnt, object != nullptr) == 0) {
    // Nowhere to land, or nothing to show: nothing flies, and whoever waits on the landing goes on.
    if (object && options.isDestory) ObjectGenerator::Instance().UnActiveObject(object);
    if (options.OnActionStart) options.OnActionStart();
    if (options.onComplete) options.onComplete();
    return;
  }
  const Vec2 end = GetRelativePositionCam(target->Position(), uiCamera.Get());
  ItemGetTween::Instance().ShowGetItemffect(object, type, item, cnt, start, {end.x, end.y, 0}, target,
                                            std::move(options));
}

void UIManagerLobby::GetCoin(SpecReward data) {
  SetEventSystem(false);
  rewardItemList = {data};
  GetCoinEffect(data, [self = Ref<UIManagerLobby>(this)] {
    if (self) self->EndItemData();
  });
}

void UIManagerLobby::EndItemData() { SetEventSystem(true); }

void UIManagerLobby::GetCoinEffect(SpecReward coinData, Action complete) {
  addCoin = coinData.reward_count;
  FlyOptions options = FlyOptions::CoinBurst(0.7f, 0.6f);
  options.isMovePos = true;
  options.isWingEffect = true;
  options.OnActionStart = [self = Ref<UIManagerLobby>(this)] {
    if (self) self->RefeshCoinText();
  };
  options.onComplete = std::move(complete);
  FlyHome(ShowGetItemType::Straight, ItemType::Coin, addCoin, {0, 0, 0}, GetRewardItemPos(ItemType::Coin),
          std::move(options));
}

void UIManagerLobby::CreateRewardItem(std::vector<SpecReward> dummyData, Action endCallback) {
  SetEventSystem(false);
  InitGetItemValue();
  rewardItemList = std::move(dummyData);
  const auto coin =
      std::ranges::find_if(rewardItemList, [](const SpecReward& row) { return row.Item() == ItemType::Coin; });
  if (coin == rewardItemList.end()) {
    StartRoutine(FlyRewardItems(std::move(endCallback)));
    return;
  }
  const SpecReward coinData = *coin;
  rewardItemList.erase(coin);
  // A further coin row flies as a plain icon, which counts nothing: the burst counts every coin of the list.
  std::int64_t allCoins = std::max(coinData.reward_count, 0);
  for (const SpecReward& row : rewardItemList)
    if (row.Item() == ItemType::Coin) allCoins += std::max(row.reward_count, 0);
  GetCoinEffect(coinData, [self = Ref<UIManagerLobby>(this), endCallback = std::move(endCallback)] {
    if (self) self->StartRoutine(self->FlyRewardItems(endCallback));
  });
  addCoin = static_cast<int>(std::min<std::int64_t>(allCoins, std::numeric_limits<int>::max()));
}

void UIManagerLobby::PurchaseLobbyItemGEt(bool isCoin, bool isGacha, std::vector<SpecReward> boxData,
                                          std::vector<PinataData>) {
  SetEventSystem(false);
  if (mnScroll) mnScroll->OnClickTab(ScrollManager::kHomeTab);
  // The boxes of a draw are not shown in the lobby; their rewards are in the save.
  if (isGacha) boxData.clear();
  StartRoutine(FlyPurchase(isCoin, std::move(boxData)));
}

Routine UIManagerLobby::FlyPurchase(bool isCoin, std::vector<SpecReward> boxData) {
  // The pager's slide home, before anything flies.
  constexpr float kHomeSlideSeconds = 0.6f;
  co_await Seconds(kHomeSlideSeconds);
  if (isCoin && !boxData.empty()) {
    GetCoin(boxData.front());
  } else if (!boxData.empty()) {
    CreateRewardItem(std::move(boxData), nullptr);
  } else {
    SetEventSystem(true);
  }
}

Node* UIManagerLobby::CreateRewardBubble(Node* trPos) {
  if (!trPos) return nullptr;
  if (!objRewardBubble) objRewardBubble = Kit::TemplateOf<RewardBubble>("RewardBubble");
  Node* bubble = ObjectGenerator::Instance().GenerateObject(objRewardBubble, trPos);
  if (!bubble) return nullptr;
  bubble->SetLocalScale(Vec3(1));
  bubble->SetLocalPosition({0, 0, 0});
  return bubble;
}

Routine UIManagerLobby::FlyRewardItems(Action endCallback) {
  const std::vector<SpecReward> items = rewardItemList;
  const Ref<UIManagerLobby> self = this;
  const Action finish = [self, endCallback] {
    if (self) self->SetEventSystem(true);
    if (endCallback) endCallback();
  };
  // An entry of nothing, or of a kind with no place in the lobby, is not shown; the others take the spawn points in
  // order, and the end comes once, as the last of them lands.
  std::vector<std::pair<ItemType, Node*>> flights;
  for (const SpecReward& row : items)
    if (Node* target = GetRewardItemPos(row.Item()); target && row.reward_count > 0)
      flights.emplace_back(row.Item(), target);
  if (flights.empty()) {
    finish();
    co_return;
  }
  for (std::size_t i = 0; i < flights.size(); ++i) {
    FlyOptions options = FlyOptions::StraightItem();
    options.isMovePos = true;
    options.spawnDelay = 0.5f;
    options.isSpawnEffct = true;
    if (i + 1 == flights.size()) options.onComplete = finish;
    FlyHome(ShowGetItemType::Straight, flights[i].first, 1, GetItemPos(static_cast<int>(i)), flights[i].second,
            std::move(options));
    co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kItemGapSeconds);
  }
}

Vec3 UIManagerLobby::GetItemPos(int index) {
  const float y0 = initSpawnPos.y;
  switch (index % 3) {
    case 0:
      xPos = 0;
      yPos = y0 + kItemRowStep * static_cast<float>(getItemCnt++);
      break;
    case 1:
      xPos = -kItemSideOffset;
      yPos = y0 + kItemRowStep * static_cast<float>(getItemCnt++);
      break;
    default: xPos = kItemSideOffset; break;
  }
  return {xPos, yPos, 0};
}

void UIManagerLobby::InitGetItemValue() {
  rewardItemList.clear();
  getItemCnt = 0;
  xPos = initSpawnPos.x;
  yPos = initSpawnPos.y;
}

void UIManagerLobby::GetRewardItemTween(Node* endPos, float size) {
  if (endPos) ItemBgTween(endPos, size);
}

void UIManagerLobby::ItemBgTween(Node* obj, float size) {
  if (!obj) return;
  // A bump that is still running is set back first, so that quick landings do not shrink the counter for good.
  Tweens::Rewind(*obj);
  Tweens::Kill(*obj);
  Tweens::PunchScale(*obj, Vec3(-size), kBumpSeconds, {.vibrato = 1, .elasticity = 1});
}

Routine UIManagerLobby::SetPointText(int point, Ref<Node> startPos, float x, float y, float scale, Action onComplete) {
  if (txtPoint && startPos) {
    Label& label = *txtPoint;
    Node& node = label.GetNode();
    Tweens::Kill(node);
    Tweens::Kill(label);
    const Ref<Label> text = txtPoint;
    Tweens::Sequence(node)
        .Call([text, startPos, point, x, y] {
          if (!text || !startPos) return;
          Node& shown = text->GetNode();
          text->color.a = 1;
          text->SetText("+" + std::to_string(point));
          shown.SetParent(startPos.Get());
          shown.SetActive(true);
          shown.SetLocalPosition({x, y, 0});
          shown.SetLocalScale(kPointTextStartScale);
        })
        .Append(Tweens::Scale(node, scale, kPointTextGrowSeconds).Ease(Ease::OutBounce))
        .Join(Tweens::MoveLocalY(node, y + kPointTextHop, kPointTextHopSeconds).Ease(Ease::Linear))
        .OnComplete([text, y] {
          if (!text) return;
          Tweens::MoveLocalY(text->GetNode(), y + kPointTextRise, kPointTextRiseSeconds).Ease(Ease::Linear);
          Tweens::Fade(*text, 0, kPointTextRiseSeconds).OnComplete([text] {
            if (text) text->GetNode().SetActive(false);
          });
        });
  }
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kPointTextCallbackSeconds);
  if (onComplete) onComplete();
}

void UIManagerLobby::OnClickGameStart() {
  if (SpecDataManager::Instance().IsOverMaxLevel(PlayerDataManager::Level()) && !PlayerDataManager::IsLeagueEnter())
    return;
  if (auto* popup = PopupManager::Instance().Open<PopupGameStart>(E_Popup::PopupGameStart))
    popup->InitGameStartData(PlayerDataManager::IsLeagueEnter() ? PlayerDataManager::LeagueLevel()
                                                                : PlayerDataManager::Level());
}

void UIManagerLobby::OnClickOptionPopup() { PopupManager::Instance().Open(E_Popup::PopupSettings_Full); }
