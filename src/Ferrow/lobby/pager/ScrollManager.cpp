#include "Ferrow/lobby/pager/ScrollManager.h"

#include "Larchway.Module.Template/popup/Popup.h"

#include <cmath>

#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/controls/Scrollbar.h"

REGISTER_COMPONENT(ScrollManager);

namespace {

/// A drag shorter than this is a flick, which turns one page whatever its length.
constexpr float kFlickSeconds = 0.3f;
/// A flick must travel further than this, in canvas units, to turn a page.
constexpr float kFlickDistance = 100;
/// After a drag, a release is no tap for this long.
constexpr float kDialogSeconds = 0.05f;
/// The share of the way to its page that the pager eases each frame.
constexpr float kSnapShare = 0.2f;
constexpr float kTabSlideSeconds = 0.2f;
constexpr float kTabLookSeconds = 0.1f;
constexpr Vec2 kSelectedIconPos{0, 20};
constexpr Vec2 kIconPos{0, -10};
/// Separator k rests this far from the bar's left edge, plus a tab's width for each k, and moves left by the chosen
/// tab's extra width while it lies left of that tab.
constexpr float kLineStart = 188;
constexpr float kLineShift = 54;

}  // namespace

std::string ScrollManager::TabName(int idx) {
  switch (idx) {
    case kShopTab: return "shop";
    case kRankingTab: return "ranking";
    case kTeamTab: return "team";
    case kEpisodeTab: {
      const MNEpisode* page = MNEpisode::Find();
      return page && page->currentTab == MNEpisode::kAlbumTab ? "album" : "episode";
    }
    default: return "lobby";
  }
}

Node& ScrollManager::Page(int idx) const { return panelList.at(static_cast<std::size_t>(idx))->GetNode(); }

float ScrollManager::ScrollValue() const {
  // Read from where the pages stand, which the finger moves too: 0 with the first page in view, 1 with the last.
  if (!scrollView || !scrollView->content || !rectLobby || rectLobby->Width() <= 0) return targetPos;
  const float travel = rectLobby->Width() * (SIZE - 1);
  return std::clamp(-scrollView->content->AnchoredPosition().x / travel, 0.0f, 1.0f);
}

void ScrollManager::SetScrollValue(float value) {
  if (!scrollView || !scrollView->content || !rectLobby) return;
  scrollView->StopMovement();
  RectTransform& content = *scrollView->content;
  const float travel = rectLobby->Width() * (SIZE - 1);
  content.SetAnchoredPosition({-std::clamp(value, 0.0f, 1.0f) * travel, content.AnchoredPosition().y});
}

Node* ScrollManager::GetBtnTr(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(imgBtnIcon.size()) || !imgBtnIcon[static_cast<std::size_t>(idx)])
    return nullptr;
  return &imgBtnIcon[static_cast<std::size_t>(idx)]->GetNode();
}

void ScrollManager::Start() {
  for (std::size_t i = 0; i < imgBtnIcon.size() && i < sizeIcon.size(); ++i)
    if (imgBtnIcon[i]) sizeIcon[i] = imgBtnIcon[i]->Size();
  distance = 0.25f;
  for (int i = 0; i < SIZE; ++i) pos[static_cast<std::size_t>(i)] = distance * static_cast<float>(i);
  LayOutPages();

  isInited = false;
  SetScrollValue(pos[kHomeTab]);
  OnClickTab(kHomeTab);
  isInited = true;
}

void ScrollManager::LayOutPages() {
  if (!rectLobby || !scrollView || !scrollView->content) return;
  const Vec2 size = rectLobby->Size();
  if (size == laidOutSize) return;
  // Where the pages stood at their old width: read at the new one, a narrower screen would seem to have moved them
  // on, and a pager held still (by a tutorial) would stay off its page.
  const float oldTravel = laidOutSize.x * (SIZE - 1);
  const float value =
      oldTravel > 0 ? std::clamp(-scrollView->content->AnchoredPosition().x / oldTravel, 0.0f, 1.0f) : ScrollValue();
  laidOutSize = size;
  RectTransform& content = *scrollView->content;
  content.SetAnchors(Anchor::kTopLeft).SetPivot(Anchor::kTopLeft);
  content.SetSize({size.x * SIZE, size.y});
  for (std::size_t i = 0; i < panelList.size(); ++i) {
    if (!panelList[i]) continue;
    panelList[i]->SetAnchors(Anchor::kTopLeft).SetPivot(Anchor::kTopLeft);
    panelList[i]->SetSize(size);
    panelList[i]->SetAnchoredPosition({size.x * static_cast<float>(i), 0});
  }
  // A new screen size keeps the page that was shown.
  SetScrollValue(value);
}

void ScrollManager::LateUpdate() {
  LayOutPages();
  LayOutTabs();
}

void ScrollManager::LayOutTabs() {
  // The buttons change width as the chosen tab moves; they stand side by side from the bar's left edge.
  float x = 0;
  for (const Ref<RectTransform>& button : btnRect) {
    if (!button) continue;
    button->SetAnchoredPosition({x, button->AnchoredPosition().y});
    x += button->Width();
  }
  if (tabSlider) {
    // The highlight lies under the chosen tab when the pager rests on its page, and slides between them.
    const float value = ScrollValue();
    const float inset = (kSelectedTabWidth - tabSlider->Width()) / 2;
    tabSlider->SetAnchoredPosition({inset + value * kTabWidth * (SIZE - 1), tabSlider->AnchoredPosition().y});
  }
}

float ScrollManager::SetPos() {
  // The nearest page; a pager exactly between two takes the later one.
  const float value = ScrollValue();
  const int nearest = std::clamp(static_cast<int>(std::floor(value / distance + 0.5f)), 0, SIZE - 1);
  targetIndex = nearest;
  return pos[static_cast<std::size_t>(nearest)];
}

void ScrollManager::SetScrollBar() {
  const float at = SetPos();
  targetPos = at;
  SetScrollValue(at);
  SetBtnSize();
  SetIconTween(targetIndex);
  LayOutTabs();
}

void ScrollManager::OnBeginDrag(const PointerEvent&) {
  // A drag that starts while a tap's slide runs is not the pager's, from its start to its end.
  isIgnoredDrag = isClickIcon;
  if (isIgnoredDrag) return;
  deltaValue = 0;
  timer = 0;
  // A drag that has just begun is a flick until it has lasted too long: on a slow frame a quick flick is released
  // before the next update has looked at its time.
  isMove = true;
  curPos = SetPos();
}

void ScrollManager::OnDrag(const PointerEvent& event) {
  if (isIgnoredDrag) return;
  isDrag = true;
  isDialog = true;
  // The threshold is in canvas units, so a flick is the same gesture on any screen.
  const float screenWidth = rectLobby ? rectLobby->ScreenRect().width : 0;
  const float scale = rectLobby && rectLobby->Width() > 0 && screenWidth > 0 ? screenWidth / rectLobby->Width() : 1;
  deltaValue += event.delta.x / scale;
}

void ScrollManager::OnEndDrag(const PointerEvent&) {
  if (isIgnoredDrag) {
    isIgnoredDrag = false;
    return;
  }
  isDrag = false;
  if (isMove) {
    if (deltaValue > kFlickDistance && curPos - distance >= 0) {
      targetPos = curPos - distance;
    } else if (deltaValue < -kFlickDistance && curPos + distance <= 1 + 1e-4f) {
      targetPos = curPos + distance;
    } else {
      targetPos = curPos;
    }
    targetIndex = std::clamp(static_cast<int>(std::lround(targetPos / distance)), 0, SIZE - 1);
    targetPos = pos[static_cast<std::size_t>(targetIndex)];
  } else {
    targetPos = SetPos();
  }
  SetIconTween(targetIndex);
  SetBtnSize();
  clearDialog.Stop();
  clearDialog = StartRoutine(ClearDialog());
}

Routine ScrollManager::ClearDialog() {
  co_await Seconds(kDialogSeconds);
  isDialog = false;
}

void ScrollManager::OnClickTab(int idx) {
  if (idx < 0 || idx >= SIZE) return;
  isClickIcon = true;
  // A drag that is under way when the slide starts is dropped: the finger no longer moves the pages.
  if (scrollView) scrollView->SetEnabled(false);
  if (idx != targetIndex) {
    Haptics::Play(HapticPreset::UIInteract);
    Audio::PlaySound("button_click");
  }
  curPos = SetPos();
  targetIndex = idx;
  targetPos = pos[static_cast<std::size_t>(idx)];
  SetBtnSize();
  SetIconTween(idx);

  Tweens::Kill(*this);
  const Ref<ScrollManager> self = this;
  Tweens::Value<float>(*this, ScrollValue(), targetPos, kTabSlideSeconds, [self](float value) {
    if (self) self->SetScrollValue(value);
  }).OnComplete([self] {
    if (!self) return;
    self->isClickIcon = false;
    if (self->scrollView) self->scrollView->SetEnabled(true);
  });

  if (isInited) {
    AppEventManager::SendAppEventTab_Open(TabName(idx), static_cast<int>(std::lrint(appeventTimer)), TabName(preIdx));
    appeventTimer = 0;
  }
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) {
    lobby->ShowTeamTutorialOn(idx);
    if (idx == kTeamTab) lobby->SetClickScroll();
  }
  preIdx = idx;
}

void ScrollManager::Update() {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby && (lobby->isStartTutorial || lobby->isGuildTutorial ||
                (lobby->popupLoading && lobby->popupLoading->GetNode().IsActiveInHierarchy())))
    return;
  appeventTimer += Time::Delta();
  if (isDrag) {
    timer += Time::Delta();
    isMove = timer < kFlickSeconds;
    return;
  }
  if (!isClickIcon) {
    const float value = ScrollValue();
    if (value != targetPos) {
      const float next = value + (targetPos - value) * kSnapShare;
      SetScrollValue(std::abs(targetPos - next) < 1e-4f ? targetPos : next);
    }
  }
  if (UIManagerLobby* skipping = UIManagerLobby::Find();
      skipping && skipping->isSkipTutorial && std::lround(ScrollValue() * 10) == 5) {
    skipping->isSkipTutorial = false;
    // The collect event's popup first, and the welcome bundle once it closes.
    if (MNCollectEvent* collect = MNCollectEvent::Find(); collect && collect->CurrentCollectData()) {
      collect->OnClickCollectPopup([lobby = Ref<UIManagerLobby>(skipping)] {
        if (lobby) lobby->ShowWarmBundle();
      });
    } else {
      skipping->ShowWarmBundle();
    }
  }
}

void ScrollManager::SetIconTween(int idx) {
  for (std::size_t i = 0; i < imgBtnIcon.size(); ++i) {
    if (!imgBtnIcon[i]) continue;
    RectTransform& icon = *imgBtnIcon[i];
    const bool isSelected = static_cast<int>(i) == idx;
    if (i < txtName.size() && txtName[i]) txtName[i]->GetNode().SetActive(isSelected);
    Tweens::Kill(icon.GetNode());
    if (!isSelected) {
      icon.SetAnchoredPosition(kIconPos);
      icon.SetSize(sizeIcon[i]);
      continue;
    }
    icon.SetAnchoredPosition(kSelectedIconPos);
    if (!isInited) {
      icon.SetSize(sizeIcon[i]);
    } else {
      icon.SetSize(sizeIcon[i] * 0.8f);
      Tweens::Resize(icon.GetNode(), sizeIcon[i], kTabLookSeconds).Ease(Ease::InBounce);
    }
  }
}

void ScrollManager::SetBtnSize() {
  for (std::size_t i = 0; i < btnRect.size(); ++i) {
    if (!btnRect[i]) continue;
    const float width = static_cast<int>(i) == targetIndex ? kSelectedTabWidth : kTabWidth;
    Tweens::Kill(btnRect[i]->GetNode());
    Tweens::Resize(btnRect[i]->GetNode(), {width, btnRect[i]->Height()}, kTabLookSeconds);
  }
  for (std::size_t k = 0; k < imgLine.size(); ++k) {
    if (!imgLine[k]) continue;
    const int line = static_cast<int>(k);
    float x = kLineStart + kTabWidth * static_cast<float>(line);
    if (line < targetIndex) x -= kLineShift;
    Node& node = imgLine[k]->GetNode();
    Tweens::Kill(node);
    Tweens::MoveAnchoredX(node, x, kTabLookSeconds);
    node.SetActive(line != targetIndex - 1 && line != targetIndex);
  }
}

void ScrollManager::EndCanvas(int idx) {
  for (std::size_t i = 0; i < pnCanvasGroup.size(); ++i)
    if (pnCanvasGroup[i] && std::abs(static_cast<int>(i) - idx) >= 2) pnCanvasGroup[i]->alpha = 0;
}
