/*
 * Runs a banner carousel whose whole position is one number, scrollValue, from 0 to 1. SetShop
 * clones the shop's slots, lays them out side by side and restarts at the first banner. After that
 * the auto-scroll timer, a drag or a tab click picks targetIndex and targetPos, and Update eases
 * the strip there. The flags isDrag and isClickIcon decide who moves the strip, so that the
 * finger, the tab slide and the easing don't pull against each other.
 */
#include "Ferrow/shop/ShopScroll.h"

#include <algorithm>
#include <cmath>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/shop/ItemShopSlot.h"
#include "Ferrow/shop/PopupShop.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Time.h"
#include "Platform/services/Haptics.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/Slider.h"
#include "Platform/ui/kit/Compose.h"

namespace {

// A drag still shorter than this at its last frame counts as a flick; a longer one settles on the
// nearest banner.
constexpr float kFlickSeconds = 0.3f;
// Canvas units the finger must travel for a flick to turn the page.
constexpr float kFlickDistance = 100;
constexpr float kTabSlideSeconds = 0.2f;
/// The share of the way to its banner that the carousel eases each frame.
constexpr float kSnapShare = 0.2f;
constexpr float kMarkerScale = 0.8f;

}  // namespace

void ShopScrollProgressGauge::SetEnable(bool enable) {
  if (deactivatedBg) deactivatedBg->SetActive(!enable);
  if (activatedBg) activatedBg->SetActive(enable);
  if (fillObj) fillObj->SetActive(enable);
}

void ShopScrollProgressGauge::SetGauge(float progress) {
  if (slider) slider->SetValue(progress);
}

void ShopScroll::Awake() {
  constexpr int kDefaultPeriodMs = 5000;
  int periodMs = OptionDataManager::GetOptionFromSpec_Int("ShopAutoScrollDuration", kDefaultPeriodMs);
  // A period of nothing would turn the banners every frame.
  if (periodMs <= 0) periodMs = kDefaultPeriodMs;
  // The option is in milliseconds, the timers in seconds: 5000 becomes 5.
  autoScrollDuration = static_cast<float>(periodMs) * 0.001f;
  autoScrollTimer = autoScrollDuration;
}

// With three banners in a 600 wide viewport the travel is 1200, so 0.5 puts the strip at x -600
// and shows the second banner. The value is kept even when there is no strip to move yet.
void ShopScroll::SetScrollValue(float value) {
  scrollValue = std::clamp(value, 0.0f, 1.0f);
  if (!parent || !viewport) return;
  const float travel = viewport->Width() * static_cast<float>(std::max(SIZE - 1, 0));
  parent->SetAnchoredPosition({-scrollValue * travel, 0});
}

// Banners are one viewport wide each and placed from the strip's top left corner, so banner i
// starts at i widths. SIZE must be up to date before this runs.
void ShopScroll::LayOutBanners() {
  if (!viewport || !parent) return;
  const float width = viewport->Width();
  parent->SetAnchors(Anchor::kTopLeft).SetPivot(Anchor::kTopLeft);
  parent->SetSize({width * static_cast<float>(std::max(SIZE, 1)), viewport->Height()});
  for (std::size_t i = 0; i < panelList.size(); ++i) {
    if (!panelList[i]) continue;
    RectTransform* rect = panelList[i]->Get<RectTransform>();
    if (!rect) continue;
    rect->SetAnchors(Anchor::kTopLeft).SetPivot(Anchor::kTopLeft);
    rect->SetAnchoredPosition({width * static_cast<float>(i), -kTagHeadroom});
  }
  // Update compares this with the current width and lays out again when they differ. The scroll
  // value is then reapplied, since the same value means another offset at another width.
  laidOutWidth = width;
  SetScrollValue(scrollValue);
}

// Replaces all banners and markers, so it can be called again with another list of rows.
void ShopScroll::SetShop(const std::vector<int>& shopIds, PopupShop& shop) {
  autoScrollTimer = autoScrollDuration;
  SIZE = static_cast<int>(shopIds.size());
  pos.assign(shopIds.size(), 0);
  for (const Ref<Node>& panel : panelList)
    if (panel) panel->Destroy();
  for (const Ref<ShopScrollProgressGauge>& gauge : gaugeList)
    if (gauge) gauge->GetNode().Destroy();
  panelList.clear();
  gaugeList.clear();
  const SpecDataManager& spec = SpecDataManager::Instance();
  for (std::size_t i = 0; i < shopIds.size(); ++i) {
    const int id = shopIds[i];
    const auto found =
        std::ranges::find_if(shop.itemList, [id](const Ref<ItemShopSlot>& slot) { return slot && slot->idx == id; });
    // A promoted row without a slot of its own has nothing to copy.
    if (found == shop.itemList.end() || !parent) continue;
    Node& copy = (*found)->GetNode().Clone(&parent->GetNode());
    copy.SetLocalScale(1);
    copy.SetLocalPosition({0, 0, 0});
    ItemShopSlot* slot = copy.Get<ItemShopSlot>();
    // The face slides within its slot and may have been cloned out of place, so it is put back.
    if (slot && slot->face)
      if (RectTransform* face = slot->face->Get<RectTransform>()) face->SetAnchoredPosition({0, 0});
    if (const std::optional<SpecShop> row = spec.GetShopData(id); row && slot)
      slot->SetData(ShopPackageOf(*row), id, *row, {});
    copy.SetActive(true);
    // Reached only for rows that were copied, so skipped rows leave no marker behind.
    if (shopIds.size() >= 2) CreateDot(static_cast<int>(i));
    panelList.emplace_back(copy);
  }
  // Skipped rows must not count: five ids with two skipped give a SIZE of 3. Init writes pos by
  // index up to SIZE, so both are set before it runs.
  SIZE = static_cast<int>(panelList.size());
  pos.assign(panelList.size(), 0);
  if (gaugeParent) gaugeParent->SetActive(SIZE >= 2);
  LayOutBanners();
  Init();
}

void ShopScroll::CreateDot(int) {
  if (!gaugeParent || !gauge) return;
  Node& node = gauge->Instantiate(&*gaugeParent);
  node.SetLocalScale(kMarkerScale);
  node.SetLocalPosition({0, 0, 0});
  node.SetActive(true);
  ShopScrollProgressGauge* marker = node.Get<ShopScrollProgressGauge>();
  if (!marker) return;
  gaugeList.emplace_back(marker);
  marker->SetEnable(false);
}

// Spreads the banners evenly over 0 to 1: three banners give a distance of 0.5 and positions 0,
// 0.5 and 1. Fewer than two would divide by zero, so the distance stays 0.
void ShopScroll::Init() {
  if (SIZE >= 2) {
    distance = 1.0f / static_cast<float>(SIZE - 1);
    for (int i = 0; i < SIZE; ++i) pos[static_cast<std::size_t>(i)] = static_cast<float>(i) * distance;
  } else {
    distance = 0;
  }
  InitSetting();
}

void ShopScroll::InitSetting() {
  isInited = false;
  SetScrollValue(0);
  OnClickTab(0);
  isInited = true;
}

// A banner is nearest when it is less than half a distance away: with positions 0, 0.5 and 1, a
// scroll value of 0.6 gives index 1 and returns 0.5. With a single banner the distance is 0,
// nothing matches, and targetIndex is left alone.
float ShopScroll::SetPos() {
  for (int i = 0; i < SIZE; ++i) {
    const float at = pos[static_cast<std::size_t>(i)];
    if (std::abs(scrollValue - at) < distance / 2) {
      targetIndex = i;
      return at;
    }
  }
  return 0;
}

void ShopScroll::SetIconTween(int idx) {
  if (SIZE < 2) return;
  for (std::size_t k = 0; k < gaugeList.size(); ++k)
    if (gaugeList[k]) gaugeList[k]->SetEnable(static_cast<int>(k) == idx);
}

void ShopScroll::OnClickTab(int idx) {
  // The team tutorial's second step waits for the team tab, from here as from the pager.
  if (idx == kTeamTab)
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetClickScroll();
  // The team tab is handled before this check, so it works even with fewer than four banners. Tab
  // 0 passes on an empty carousel too, which InitSetting relies on.
  if (idx < 0 || idx >= std::max(SIZE, 1)) return;
  isClickIcon = true;
  if (idx != targetIndex) {
    Haptics::Play(HapticPreset::UIInteract);
    Audio::PlaySound("button_click");
  }
  // SetPos overwrites targetIndex, so the clicked index must be stored after it.
  curPos = SetPos();
  targetIndex = idx;
  targetPos = SIZE >= 2 ? pos[static_cast<std::size_t>(idx)] : 0;
  SetIconTween(idx);
  // An earlier slide would keep writing the scroll value beside the new one. Until the new slide
  // completes, isClickIcon holds off drags and the easing in Update.
  Tweens::Kill(*this);
  const Ref<ShopScroll> self = this;
  Tweens::Value<float>(*this, scrollValue, targetPos, kTabSlideSeconds, [self](float value) {
    if (self) self->SetScrollValue(value);
  }).OnComplete([self] {
    if (self) self->isClickIcon = false;
  });
  if (isInited) appeventTimer = 0;
  preIdx = idx;
}

void ShopScroll::OnBeginDrag(const PointerEvent&) {
  if (isClickIcon) return;
  deltaValue = 0;
  timer = 0;
  autoScrollTimer = autoScrollDuration;
  isMove = false;
  curPos = SetPos();
}

void ShopScroll::OnDrag(const PointerEvent& event) {
  if (isClickIcon) return;
  isDrag = true;
  // In canvas units, so a flick is the same gesture on any screen.
  const float screenWidth = viewport ? viewport->ScreenRect().width : 0;
  // A 600 wide viewport drawn over 1200 pixels gives 2, so a finger move of 300 pixels counts as
  // 150 units.
  const float scale = viewport && viewport->Width() > 0 && screenWidth > 0 ? screenWidth / viewport->Width() : 1;
  deltaValue += event.delta.x / scale;
  // The banners follow the finger.
  if (viewport && viewport->Width() > 0 && SIZE >= 2)
    SetScrollValue(scrollValue - event.delta.x / scale / (viewport->Width() * static_cast<float>(SIZE - 1)));
}

void ShopScroll::OnEndDrag(const PointerEvent&) {
  if (!isDrag) return;
  isDrag = false;
  if (SIZE < 2) {
    targetIndex = 0;
    targetPos = 0;
  } else if (isMove) {
    // A finger moving right goes back one banner, moving left goes on one. The small tolerance
    // lets rounding through when the result should be 0; from the first banner the step back fails
    // and the target stays.
    if (deltaValue > kFlickDistance && curPos - distance >= -1e-4f) {
      targetPos = curPos - distance;
      targetIndex = std::max(targetIndex - 1, 0);
    } else if (deltaValue < -kFlickDistance && curPos + distance <= 1.1f) {
      targetIndex = std::min(targetIndex + 1, SIZE - 1);
      targetPos = curPos + distance;
    }
  } else {
    // SetPos sets targetIndex as well, so position and marker agree.
    targetPos = SetPos();
  }
  SetIconTween(targetIndex);
}

void ShopScroll::Update() {
  if (laidOutWidth != (viewport ? viewport->Width() : 0)) LayOutBanners();
  appeventTimer += Time::Delta();
  if (isDrag) {
    timer += Time::Delta();
    isMove = timer < kFlickSeconds;
  } else if (!isClickIcon) {
    // A fifth of the remaining way per frame: from 0 towards 0.5 it goes 0.1, 0.18, 0.244.
    SetScrollValue(scrollValue + (targetPos - scrollValue) * kSnapShare);
  }
  if (!isDrag) {
    // The countdown stands still during a drag, and OnBeginDrag refills it, so the banner gets a
    // full period after release.
    autoScrollTimer -= Time::Delta();
    if (autoScrollTimer < 0) {
      autoScrollTimer = autoScrollDuration;
      targetIndex = targetIndex + 1 < SIZE ? targetIndex + 1 : 0;
      targetPos = distance * static_cast<float>(targetIndex);
      SetIconTween(targetIndex);
    }
  }
  // The marker runs from 0.1 at the start of the period to 1 at its end, 0.55 halfway. The list
  // can be shorter than SIZE when no marker could be made, hence the bounds check.
  if (SIZE >= 2 && targetIndex >= 0 && targetIndex < static_cast<int>(gaugeList.size()) && gaugeList[targetIndex] &&
      gaugeList[targetIndex]->slider && autoScrollDuration > 0)
    gaugeList[targetIndex]->slider->SetValue((autoScrollDuration - autoScrollTimer) / autoScrollDuration * 0.9f + 0.1f);
}
