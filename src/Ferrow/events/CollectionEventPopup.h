#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Ferrow/data/player/UserRows.h"
#include "Ferrow/data/spec/SpecCollectRows.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/DateTime.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

class RewardBubble;
namespace Platform {
class Button;
class Image;
class Label;
class LocalizedLabel;
class RectTransform;
class Slider;
}  // namespace Platform

/// Greys every picture under `node`, or gives them their colours back.
void SetGreyOut(Node* node, bool isGrey);

/// One reward box of a collecting event's popup: the step's rewards behind a box that glows once the goal is reached
/// and ticks once claimed. A tap on the box shows what it holds; its own claim button pays it while the event runs.
class PopupCollectionEventItem : public Component {
public:
  enum class State { NonValid = 0, NonValidAndEventOver = 1, Valid = 2, ValidExceptBtn = 3, Rewarded = 4 };

  /// What the popup lends a box: the record it shows, and the claim of one step on it.
  struct Record {
    std::function<UserCollectEventDataBase*()> get;
    std::function<void(int step)> setRewarded;
  };

  Kit::Widget Compose();

  void Init(State value, std::vector<SpecReward> stepRewards, Record record, Action onRefresh, int index,
            std::string at);
  /// Pays this box: false, and nothing granted, when its step is claimed already or its goal is not reached.
  bool GetReward();
  /// The box itself: a bubble with what it holds.
  void OnClick();
  /// The box's claim button.
  void OnClickReward();
  void SetAnimation(bool isActive);
  State GetState() const { return state; }
  /// Its icons are still flying out.
  bool IsRewarding() const { return isRewarding; }
  /// The icons of the last claim, and their container, go back to the pool.
  void ReturnIcons();

  Ref<Button> btnBox;
  Ref<Node> effGrayscale;
  Ref<Node> imgCheck;
  Ref<Button> btnReward;
  Ref<RewardBubble> speechBubble;
  Ref<RectTransform> bubbleMaskRect;
  Ref<Node> fx;
  Ref<Label> txtGoal;
  /// The container the claimed icons fly out of, and one flying icon.
  Template tfReward;
  Template prefReward;
  Ref<Node> createdTFReward;
  int idx = 0;

protected:
  void OnDisable() override;

private:
  void ApplyState();
  Routine FlyOut(std::vector<SpecReward> paid);
  Routine GlowAfterBubble();

  State state = State::NonValid;
  std::vector<SpecReward> rewards;
  Record getCurrentUserData;
  Action refreshAfterReward;
  std::string atName;
  bool isRewarding = false;
};

/// The shared body of the cookie and balloon popups: three boxes along a gauge, the time left, what is left to
/// collect, and one button that claims every reached box or, with nothing to claim, leads to the level start.
///
/// The popup holds the record it shows: the records' getters may drop it from the save's list meanwhile.
template <class T>
class PopupCollectionEventBase : public Popup {
public:
  static constexpr int kBoxCount = 3;

  void OnPopupOpen() override;
  void OnPopupClose() override;

  virtual std::string AtNameForAppEvent() const = 0;
  virtual void InitLobbyUI() = 0;
  virtual void SetDescText() = 0;
  virtual void SetButtonText() = 0;
  virtual void SetEventData() = 0;
  virtual void SetBackgroundImage() {}

  void SetRewardBoxes();
  void SetSliderGauge();
  void SetTimeText();
  void OnConfirmClick();
  void RefreshAfterRewarded();
  /// The gauge's place for box `index`, 0 to 1 along it.
  static float BoxAnchor(int index) { return (static_cast<float>(index) + 1) / kBoxCount; }
  bool IsClaiming() const { return isRewarding; }

  std::vector<Ref<PopupCollectionEventItem>> boxes;
  Ref<Label> txtTime;
  Ref<Slider> slider;
  Ref<LocalizedLabel> localDesc;
  Ref<LocalizedLabel> localButton;
  Ref<Button> btnConfirm;
  Ref<Node> btnClose;
  Ref<RewardBubble> bubble;
  Platform::DateTime goalTime;
  std::shared_ptr<T> currentUserData;
  std::vector<SpecCollection> specs;
  std::optional<SpecCollection> hurdleSpec;

protected:
  void Update() override;
  Routine GetRewardBoxes();
  Routine WaitNClose();
  void EnableConfirm(bool isOn);
  /// Reached steps not yet claimed.
  int RewardCount() const;
  /// The description of the run's state from the event's terms "Popup_<event>_Desc_End", "_Progress" (with the
  /// cookies or balloons still to gather) and "_Done".
  void ShowDescTerms(std::string_view event);
  /// The confirm button's text: "Popup_<event>_Button_Receive" while something waits, "_Play" before, the ended text
  /// once everything is claimed.
  void ShowButtonTerms(std::string_view event);

  bool isRewarding = false;
  bool isOver = false;
};

/// The weekly cookie event's popup: cookies from won levels fill three jars of rewards.
class PopupPumbleCookieEvent : public PopupCollectionEventBase<UserPumbleCookieData> {
public:
  PopupPumbleCookieEvent();
  Kit::Widget Compose();

  std::string AtNameForAppEvent() const override { return "RewardByCookie"; }
  void InitLobbyUI() override;
  void SetDescText() override { ShowDescTerms("Cookie"); }
  void SetButtonText() override { ShowButtonTerms("Cookie"); }
  void SetEventData() override;
  void SetBackgroundImage() override;

  /// Shows the next step's picture out of `sprBackground`, one per step.
  Ref<Image> imgBackground;
  std::vector<Sprite> sprBackground;
};

/// The weekly balloon event's popup: balloons from levels won in few tries fill three bunches of rewards.
class PopupBalloonCollectingEvent : public PopupCollectionEventBase<UserBalloonCollectData> {
public:
  PopupBalloonCollectingEvent();
  Kit::Widget Compose();

  void OnPopupOpen() override;
  std::string AtNameForAppEvent() const override { return "RewardByBalloon"; }
  void InitLobbyUI() override;
  void SetDescText() override { ShowDescTerms("Balloon"); }
  void SetButtonText() override { ShowButtonTerms("Balloon"); }
  void SetEventData() override;
};

/// What the gift gauge of the level start is: wins in a row fill it, and the full gauge pays at the level's start.
class PopupPumbleGiftInfo : public Popup {
public:
  PopupPumbleGiftInfo();
  Kit::Widget Compose();

  void OnPopupOpen() override;
  /// The level start that opened it; its button only closes it.
  void Init(Action onClickStart);
  void OnClickOk();

  Action onClickStart;
};

extern template class PopupCollectionEventBase<UserPumbleCookieData>;
extern template class PopupCollectionEventBase<UserBalloonCollectData>;
