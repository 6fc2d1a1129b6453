#pragma once

#include <optional>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/PointerHandlers.h"
#include "Platform/ui/kit/Widget.h"

class PopupShop;

/// One page marker of the banner carousel; the marker of the banner shown fills as its time runs.
class ShopScrollProgressGauge : public Component {
public:
  Kit::Widget Compose();

  void SetEnable(bool enable);
  void SetGauge(float progress);

  Ref<Node> deactivatedBg;
  Ref<Node> activatedBg;
  Ref<Node> fillObj;
  Ref<Slider> slider;
};

/// The rolling banner on top of the folded shop: copies of the promoted offers' slots side by side, which turn by
/// themselves every few seconds, or by a flick or a slow drag. A single banner stays where it is.
class ShopScroll : public Component, public DragHandler {
public:
  /// The carousel's tab that leads on to the team page.
  static constexpr int kTeamTab = 3;
  /// Room above the banners for a slot's tilted tag, which pokes above the slot's top edge.
  static constexpr float kTagHeadroom = 14;

  Kit::Widget Compose();

  /// Builds one banner for each shop row, copied from the shop's own slot of that row.
  void SetShop(const std::vector<int>& shopIds, PopupShop& shop);
  void OnClickTab(int idx);
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  void Init();
  void InitSetting();
  /// The banner nearest to where the carousel stands becomes the target; its position is returned.
  float SetPos();
  void SetIconTween(int idx);
  void CreateDot(int idx);

  /// Where the carousel stands: 0 shows the first banner, 1 the last.
  float ScrollValue() const { return scrollValue; }
  void SetScrollValue(float value);

  // Scene references, bound by the layout.
  Ref<RectTransform> viewport;
  Ref<RectTransform> parent;
  Ref<Node> gaugeParent;
  /// One page marker, copied for each banner.
  std::optional<Template> gauge;

  // State.
  std::vector<Ref<Node>> panelList;
  int SIZE = 4;
  std::vector<float> pos;
  float distance = 0;
  float curPos = 0;
  float targetPos = 0;
  bool isDrag = false;
  int targetIndex = 2;
  float deltaValue = 0;
  bool isMove = false;
  float timer = 0;
  bool isInited = false;
  float autoScrollTimer = 0;
  float autoScrollDuration = 0;
  std::vector<Ref<ShopScrollProgressGauge>> gaugeList;
  float appeventTimer = 0;
  int preIdx = 0;
  bool isClickIcon = false;

private:
  void Awake() override;
  void Update() override;
  void LayOutBanners();

  float scrollValue = 0;
  float laidOutWidth = 0;
};
