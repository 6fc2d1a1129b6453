/*
 * Plays a queue of reward boxes one at a time, each through a spawn, a series of hits and a break
 * that reveals its rewards. BoxRoutine drives a box and waits on isHitting for each HitRoutine,
 * then hands over to BreakRoutine. Two flags hold the stage: isSkip is set once the hits are over
 * or cut short, and isEnd once the rewards show. Taps go through OnPopupClose, which reads those
 * flags to skip, ignore, advance or close.
 */
#include "Ferrow/shop/PopupShopPinata.h"

#include <algorithm>

#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/shop/ShopRewardItem.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/device/Input.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

namespace {

constexpr float kFirstInterval = 0.5f;
// Applied before each hit, so the waits run 0.4, 0.32, 0.256 and so on; from the eighth hit they
// stay at kShortestInterval, and ten hits take about 1.9 s.
constexpr float kIntervalShrink = 0.8f;
constexpr float kShortestInterval = 0.1f;
constexpr float kSpawnSeconds = 1;
constexpr float kBreakSeconds = 1;

}  // namespace

PopupShopPinata::PopupShopPinata() {
  popupName = "PopupShopPinata";
  openSoundID = "popup_appear";
}

bool PopupShopPinata::IsCoinBox() const {
  // With no boxes or an index out of range the common look is used.
  return dataIndex >= 0 && dataIndex < static_cast<int>(pinataDatas.size()) &&
         pinataDatas[static_cast<std::size_t>(dataIndex)].boxType == BoxType::Coin;
}

void PopupShopPinata::Play(const char* common, const char* coin) {
  currentAnimation = IsCoinBox() ? coin : common;
  if (boxImage) boxImage->SetSprite(Sprite::Load(IsCoinBox() ? "shop/pinata_coin" : "shop/pinata"));
}

void PopupShopPinata::Init(std::vector<PinataData> datas, std::vector<SpecReward> allData, bool isGacha) {
  effectList.clear();
  pinataDatas = std::move(datas);
  dataIndex = 0;
  isSkip = false;
  isEnd = false;
  intervalTime = kFirstInterval;
  // A box routine still running would share isHitting and intervalTime with the new one, so it is
  // stopped first.
  StopAllRoutines();
  StartRoutine(BoxRoutine());
  allList = std::move(allData);
  this->isGacha = isGacha;
}

void PopupShopPinata::BoxOpen() {
  isSkip = false;
  isEnd = false;
  intervalTime = kFirstInterval;
  StopAllRoutines();
  StartRoutine(BoxRoutine());
}

Routine PopupShopPinata::BoxRoutine() {
  hitWaits.clear();
  ShowRewards(false);
  Play("Spawn", "Spawn2");
  if (pinataObj) {
    pinataObj->SetLocalScale(0.2f);
    Tweens::Scale(*pinataObj, 1, 0.4f).Ease(Ease::OutBack);
  }
  co_await Seconds(kSpawnSeconds);
  for (int hit = 0; hit < kHits; ++hit) {
    isHitting = true;
    StartRoutine(HitRoutine());
    co_await Until([this] { return !isHitting; });
  }
  // Set before the break starts, so that a tap during it cannot start a second one.
  isSkip = true;
  StartRoutine(BreakRoutine());
}

Routine PopupShopPinata::HitRoutine() {
  intervalTime = std::max(intervalTime * kIntervalShrink, kShortestInterval);
  Play("Hit", "Hit2");
  if (pinataObj) {
    // The spawn's scaling or the previous punch may still be running; ending it and returning to
    // full size keeps the punches from adding up.
    Tweens::Kill(*pinataObj);
    pinataObj->SetLocalScale(1);
    // Slightly shorter than the wait, so each punch settles before the next hit.
    Tweens::PunchScale(*pinataObj, {0.12f, -0.1f, 0}, intervalTime * 0.9f);
    // A burst where the box was hit, of the box's own kind; they all go when the last box has opened.
    Node& burst = Node::Create("HitEffect", pinataObj->Parent());
    burst.Add<RectTransform>();
    Image& image = burst.Add<Image>();
    image.SetSprite(Sprite::Load(IsCoinBox() ? "shop/hit_coin" : "shop/hit_common"));
    burst.Get<RectTransform>()->SetSize({120, 120});
    burst.SetActive(true);
    Tweens::Scale(burst, 1.6f, 0.3f);
    Tweens::Fade(burst, 0, 0.3f);
    effectList.emplace_back(burst);
  }
  Audio::PlaySound("button_click");
  hitWaits.push_back(intervalTime);
  co_await Seconds(intervalTime);
  isHitting = false;
}

Routine PopupShopPinata::BreakRoutine() {
  Play("Break", "Break2");
  if (pinataObj) Tweens::Scale(*pinataObj, 1.3f, 0.3f);
  Audio::PlaySound("gift_box_open");
  co_await Seconds(kBreakSeconds);
  ShowRewards(true);
  isEnd = true;
}

void PopupShopPinata::ShowRewards(bool shown) {
  if (!rewardRow) return;
  rewardRow->SetActive(shown);
  if (hint) hint->SetActive(shown);
  if (!shown || dataIndex >= static_cast<int>(pinataDatas.size())) return;
  const std::vector<SpecReward>& rewards = pinataDatas[static_cast<std::size_t>(dataIndex)].rewards;
  std::size_t line = 0;
  // Inactive lines are included, so a line hidden for a box with few rewards can return for a
  // later one. Rewards beyond the number of lines are not shown.
  for (ShopRewardItem* item : rewardRow->GetAllInChildren<ShopRewardItem>(Platform::Include::Inactive)) {
    item->GetNode().SetActive(line < rewards.size());
    if (line < rewards.size()) item->SetRewardData(rewards[line]);
    ++line;
  }
}

void PopupShopPinata::Update() {
  if (Platform::Input::IsPointerDown()) OnPopupClose();
}

void PopupShopPinata::OnPopupClose() {
  if (!isSkip) {
    // Stops the box routine too, which would otherwise go on hitting and start its own break.
    StopAllRoutines();
    isHitting = false;
    isSkip = true;
    StartRoutine(BreakRoutine());
    return;
  }
  // Between the break and the rewards a tap does nothing.
  if (!isEnd) return;
  // The size is cast before 1 is subtracted, so an empty queue gives -1 and the popup closes
  // instead of advancing.
  if (dataIndex < static_cast<int>(pinataDatas.size()) - 1) {
    isSkip = false;
    isEnd = false;
    ++dataIndex;
    intervalTime = kFirstInterval;
    StartRoutine(BoxRoutine());
    return;
  }
  for (const Ref<Node>& effect : effectList)
    if (effect) effect->Destroy();
  effectList.clear();
  Popup::OnPopupClose();
}
