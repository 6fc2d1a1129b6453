#pragma once

#include <array>
#include <string>

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/PointerHandlers.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class ScrollView;
class Scrollbar;
}  // namespace Platform

/// The lobby's five pages side by side, with the tab bar under them: 0 the shop, 1 the ranking, 2 the home page, where
/// the lobby starts, 3 the team and 4 the episodes and the album. A swipe or a tap on a tab moves whole pages, and the
/// tab bar follows whichever page is shown: the chosen tab is wider, its icon stands up and its name shows.
///
/// A flick (under 0.3 s) of more than 100 canvas units turns one page; a slower drag ends on the page nearest to where
/// the finger let go. While a tap's own slide runs, a drag is ignored from its start to its end. A page whose area the
/// game does not have yet is shut: its tab shows a lock and a tap on it only says so.
///
/// The room asks `isDialog` whether a release was the end of a swipe rather than a tap.
class ScrollManager : public Component, public DragHandler {
public:
  static constexpr int SIZE = 5;
  static constexpr int kShopTab = 0;
  static constexpr int kRankingTab = 1;
  static constexpr int kHomeTab = 2;
  static constexpr int kTeamTab = 3;
  static constexpr int kEpisodeTab = 4;
  /// Widths of a tab button, chosen and not; five of them fill a phone's canvas from edge to edge.
  static constexpr float kSelectedTabWidth = 184;
  static constexpr float kTabWidth = 134;

  Kit::Widget Compose();

  /// Moves to page `idx`; the tab buttons' press, and how other screens switch pages.
  void OnClickTab(int idx);
  int CurrentTabIndex() const { return targetIndex; }
  bool isTargetIndex(int idx) const { return idx == targetIndex; }
  /// Puts the pager on the page nearest to it at once, with the tab bar in step.
  void SetScrollBar();
  /// The icon of a tab, where rewards that belong to that tab land.
  Node* GetBtnTr(int idx) const;
  /// Hides every page two or more pages away from `idx`.
  void EndCanvas(int idx);
  /// The analytics name of a tab.
  static std::string TabName(int idx);

  /// The page's root, for the lobby to put its content in.
  Node& Page(int idx) const;
  /// Where the pager stands, from 0 at the shop to 1 at the episodes.
  float ScrollValue() const;
  void SetScrollValue(float value);

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  // Scene references, bound by the layout.

  Ref<RectTransform> rectLobby;
  /// The tab bar's safe area: the pager's interface over its pages.
  Ref<Node> trTabBar;
  Ref<ScrollView> scrollView;
  Ref<Scrollbar> scrollbar;
  /// The chosen tab's sliding highlight; it follows `scrollbar`.
  Ref<RectTransform> tabSlider;
  std::vector<Ref<RectTransform>> btnRect;
  std::vector<Ref<RectTransform>> panelList;
  std::vector<Ref<RectTransform>> imgBtnIcon;
  std::vector<Ref<Label>> txtName;
  /// Between neighbouring tabs: separator k sits between tabs k and k + 1.
  std::vector<Ref<RectTransform>> imgLine;
  std::vector<Ref<CanvasGroup>> pnCanvasGroup;

  // State.

  std::array<float, SIZE> pos{0, 0.25f, 0.5f, 0.75f, 1};
  float distance = 0.25f;
  std::array<Vec2, SIZE> sizeIcon{};
  int targetIndex = kHomeTab;
  float targetPos = 0.5f;
  float curPos = 0.5f;
  bool isDrag = false;
  /// A drag happened less than 0.05 s ago: a release now is no tap.
  bool isDialog = false;
  /// Of the present drag, in canvas units, right positive.
  float deltaValue = 0;
  float timer = 0;
  /// The present drag is still short enough to be a flick.
  bool isMove = false;
  /// A tap's slide runs.
  bool isClickIcon = false;
  bool isInited = false;
  /// Seconds on the present tab, for analytics.
  float appeventTimer = 0;
  /// The tab chosen by the last tap.
  int preIdx = kHomeTab;

private:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  /// The page nearest to where the pager stands becomes the target; its position is returned.
  float SetPos();
  void SetIconTween(int idx);
  void SetBtnSize();
  void LayOutPages();
  void LayOutTabs();
  Routine ClearDialog();

  /// The present drag began during a tap's slide, and is ignored to its end.
  bool isIgnoredDrag = false;
  Vec2 laidOutSize{0};
  RoutineHandle clearDialog;
};
