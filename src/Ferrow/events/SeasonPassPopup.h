#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "Ferrow/data/spec/SpecEventRows.h"
#include "Ferrow/data/spec/SpecSeasonPassRewardConvert.h"
#include "Larchway.Module.Template/list/DynamicContentPanel.h"
#include "Larchway.Module.Template/popup/E_Popup.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
class LocalizedLabel;
class Slider;
}  // namespace Platform
class RewardBubble;
class SeasonPassDynamicContentPanel;

/// The season's popups open in their spring skins while the spring event runs.
E_Popup SeasonPopupKind(E_Popup normal, E_Popup spring);

/// The blossoms of the spring skins: its children show only in a popup opened as one of the season's spring kinds,
/// and never take a tap from what they lie over.
class SeasonSpringArt : public Component {
public:
  /// The blossom garland that the spring skins lay across the top of a picture or a dialog.
  static Kit::Widget Garland(float width);
  static bool IsSpringKind(E_Popup kind);

protected:
  void OnEnable() override;
  void Update() override;

private:
  void Show();
  std::optional<bool> isShown;
};

/// The season pass: the keys toward the next step, the time left, the track of every step with its free and VIP
/// rewards, and the coin bank after the last step. Rewards are claimed here; steps that the lobby reached are
/// animated here one after another (step mode), the VIP locks open here after a purchase, and the first opening
/// from the lobby's tutorial walks through the track.
class PopupSeasonPass : public Popup {
public:
  PopupSeasonPass();

  Kit::Widget Compose();
  /// List mode shows the present state; step mode counts `preKey` up to the goal and animates each step reached
  /// since. `isCreate` builds the track; `isUnlock` plays the VIP unlock.
  void Init(bool isList, int preKey, bool isCreate, bool isTutorialOn = false, bool isUnlock = false);
  void SetSldKey();
  void SetSeasonPass();
  void OnClickBuyItem();
  void OnClickInfo();
  void OnPopupOpen() override;
  void OnPopupClose() override;
  void OnClickBackKey() override;
  void OnClickBackBlock() override;
  /// Takes what its opener gave it to run at its close, for a purchase that removes it without one.
  Action TakeCloseEvent() { return std::exchange(closeEvent, {}); }
  /// Opens the bubble of a track's rewards at `target` (its icon).
  void CheckBubblePos(Node& target, const std::vector<SpecReward>& rewards, const std::string& desc);
  /// The tutorial's taps, 0.1 s after each step began.
  void OnTutorialTap();
  /// Stands the tutorial's arrow beside the step's `target` and its box clear of it.
  void PlaceTutorialParts(Node& target, Node* normal);
  void EndTutorial();

  Ref<SeasonPassDynamicContentPanel> dynamicContent;
  int maxLevel = 0;
  Ref<Slider> sldKey;
  Ref<Label> txtKey;
  Ref<Label> txtTimer;
  Ref<LocalizedLabel> localizeSeasonPass;
  Ref<Node> pnTutorial;
  Ref<Node> pnKeyGague;
  Ref<Node> tutorialBoxNode;
  Ref<LocalizedLabel> tutorialBoxText;
  Ref<Node> arrow;
  int tutorialStep = 0;
  bool currnetTutorialClick = false;
  bool isTutorial = false;
  Ref<RewardBubble> objBubble;
  Ref<RectTransform> rtBubbleMask;
  bool isSeasonPassBuy = false;
  Ref<Label> txtStep;
  Ref<Label> txtCoin;

protected:
  void Update() override;

private:
  void InitCommon(bool isUnlock);
  Routine CountKeys(int from, int to);
  Routine TutorialTimer();
  void ShowTutorialStep();
  void SendOpenEvent() const;
};

/// The track: one item per step, and the coin bank after the last.
class SeasonPassDynamicContentPanel : public DynamicContentPanel<int> {
public:
  void Init(int count, Action onDone, PopupSeasonPass* owner, bool isTutorialScroll, bool isUnlock);
  /// Fills the bar of step `step`, moves the track to it, and plays the next step or ends in list mode.
  void SetSldData(int step);
  /// After one frame, the VIP locks animate open when asked; 1.5 s later the unlock is over.
  Routine RefeshItem(bool isPlayUnlock);
  /// The coin bank at the end of the track shows the present keys.
  void RefreshBank();

  Ref<PopupSeasonPass> popup;
  int maxCnt = 0;

private:
  Routine Focus(Action onDone, bool isTutorialScroll);
  void MoveTo(int step, float seconds, float delay, Action onDone);
};

/// One step of the track: its number, its bar, the free reward on the left and the VIP reward on the right, each with
/// its claim button, check mark and bubble, and the VIP lock.
class SeasonPassSlot : public DynamicContent<int> {
public:
  Kit::Widget Compose();
  void Init();
  void SetButton();
  void SetSliderTween();
  /// The step is reached: its bar fills, its number turns.
  void SetReached(bool isAnimate);
  void OnClickNormal();
  void OnClickPass();
  void OnClickNormalClaim();
  void OnClickPassClaim();

  int idx = 0;
  bool isCompelete = false;
  bool isSeasonPassBuyData = false;
  SpecSeasonPassRewardConvert specNomal;
  SpecSeasonPassRewardConvert specPass;

  Ref<Label> txtIdx;
  Ref<Node> txtIdxNum;
  Ref<Node> idxZeroHeart;
  Ref<Slider> sldProgress;
  Ref<Image> imgCnt;
  Ref<Image> imgIcon;
  Ref<Label> txtCnt;
  Ref<Node> objBtn;
  Ref<Node> imgCheck;
  Ref<Image> imgPassIcon;
  Ref<Label> txtPassCnt;
  Ref<Node> objPassItem;
  Ref<Node> imgPassCheck;
  Ref<Node> pnLock;
  Ref<Node> objCurrentBg;
  Ref<Node> objGlow;
  Ref<Node> nomalCanvas;
  Ref<Node> premiumCanvas;
  /// A claim's fly-out: the group placed over the track's icon, and one reward icon in it for each reward paid.
  Template trRewardParent;
  Template objReward;
  /// The fly-out groups this slot has placed, until they go back to the pool.
  std::vector<Ref<Node>> objRewardList;

protected:
  void Refresh(bool isBool) override;

private:
  PopupSeasonPass* PassPopup() const;
  /// Shows the paid rewards one after another over the icon that paid them.
  Routine SetRewardParent(Ref<Node> icon, std::vector<SpecReward> rewards);
  void ReturnFlyOuts();
  void ShowReward(const SpecSeasonPassRewardConvert& spec, Image* icon, Label* count);
  /// The reward's count under its icon: none for a box, minutes or hours for a timed item, else "x" and the count.
  static void SetCntText(const SpecSeasonPassRewardConvert& spec, Label* count);
  bool CanClaim(bool isPassTrack) const;
  void Claim(bool isPassTrack);
  void Bubble(bool isPassTrack);
};

/// The coin bank after the last step: what the keys past it have banked, locked or open by the pass and the step.
class SeasonSlotSafe : public Component {
public:
  Kit::Widget Compose();
  void SetData();
  /// The bank as the slot shows it: 100 coins for every whole 10 keys past the last step, at most its display maximum,
  /// and nothing before the last step.
  static int CalculationCoin();

  Ref<LocalizedLabel> localization;
  Ref<Slider> sldProgress;
  Ref<Label> txtCoin;
  Ref<Node> objLock;
  Ref<Node> sldBar;

protected:
  void OnEnable() override { SetData(); }
};
