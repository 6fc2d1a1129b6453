#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/net/GamePackets.h"
#include "Ferrow/data/spec/InAppID.h"
#include "Ferrow/data/spec/SpecShopRows.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/animation/Animator.h"
#include "Platform/core/DateTime.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Widget.h"

class BottomPackContainer;

/// The offer that follows a level's last move: a few more moves for coins (or free, once per account), for a
/// rewarded ad, or with a purchase made from it. The first close turns it into a warning that lists what giving up
/// loses; the second close gives the level up, spends a life, reports the end of the play again and offers a retry.
///
/// The popup is pooled, and every opening starts again from `InitPopup`.
class PopupGameContinue : public Popup {
public:
  /// A key-value store flag: an ad continue was used in this level, so none is offered again until the next start.
  static constexpr std::string_view USE_REWARD_CONTINUE_THIS_LEVEL = "USE_REWARD_CONTINUE_THIS_LEVEL";
  /// The device timer that blocks ad continues, and the start popup's ad start, after a paid continue.
  static constexpr std::string_view CONTINUE_REWARD_AD_BLOCK_TIMER = "CONTINUE_REWARD_AD_BLOCK_TIMER";
  static constexpr std::string_view SPEC_OPTION_REWARD_AD_CONTINUE_MOVE_COUNT = "SO_REWARD_AD_CONTINUE_MOVE_COUNT";
  static constexpr std::string_view SPEC_OPTION_REWARD_AD_CONTINUE_ACTIVATE = "SO_REWARD_AD_CONTINUE_ACTIVATE";
  static constexpr std::string_view SPEC_OPTION_REWARD_AD_CONTINUE_BLOCK_DURATION =
      "SO_REWARD_AD_CONTINUE_BLOCK_DURATION";
  static constexpr int kDefaultRewardAdMoveCount = 3;
  static constexpr int kDefaultRewardAdBlockMinutes = 1440;

  /// One free pre-booster of the continue's row.
  struct ContinueRewardBoosterUI {
    Ref<Node> mainNode;
    Ref<Image> boosterIcon;
    Ref<Label> textCount;
  };

  /// What the loss warning shows for one set of stakes.
  struct Warning {
    std::string description;
    bool showsHeart = true;
    /// Within the life panel: the life-lost part, else the unlimited part.
    bool showsLifeLost = true;
    bool showsStakes = true;
  };
  /// The warning for these stakes: whether unlimited lives run, and whether a gift step, collected pieces or (only
  /// while lives are limited) a win streak would be lost.
  static Warning WarningFor(bool isUnlimitedLife, bool hasStakes);

  /// The end of a paid continue's ad block, in local time: `minutes` after `localNow`, cut back to the start of its
  /// day when that is a later day than `localNow`'s. The default day-long block so ends at the next midnight.
  static Platform::DateTime BlockEnd(Platform::DateTime localNow, int minutes);
  /// The option as an integer, or the fallback when it is missing or unreadable.
  static int ReadOptionInt(std::string_view option, int fallback);

  PopupGameContinue();

  Kit::Widget Compose();

  /// Called by the level controller right after it opened the popup, with the collect-event pieces of this try.
  void InitPopup(int outGameCollect);
  void OnPopupOpen() override;
  /// The first close shows the loss warning; the second gives the level up.
  void OnPopupClose() override;
  void OnClickContinue();
  void OnClickContinueByAd();
  /// A store purchase while the popup is open. `appEventParams` are the analytics pairs of the purchase.
  void OnPurchaseSuccess(InAppID inAppId, const std::vector<std::pair<std::string, std::string>>& appEventParams);
  void OnPopupTransitionEvent(PopupTransitionEvent transitionEvent, E_Popup ePopup);
  /// Picks the offer strip again, without its animation.
  void UpdateOfferStrip();
  /// Continues at once when a season pass was bought here; otherwise sets the offer's texts and character.
  void SetBuySeasonPass();
  /// Gives the level up and offers a retry.
  void PopupEnd();
  void ClosePopupGameStart();

  /// The design row of the next continue: the row of the continues bought so far, staying on the last.
  std::optional<SpecContinueInfo> GetContinueInfo() const;
  void IncreaseMove(int moveCount);
  void GiveBoosters(const SpecContinueInfo& info);
  /// Forgets the ad continue of the last level; every level start calls it.
  static void ClearSavedPrefs();
  /// The reply to the give-up's game end.
  static void OnSuccess(const ResponsePacket_GameEnd& data);

  void TweenBg();
  void ReSettingPopup();
  void SetWinBadge(int streak);
  void SetBalloonIcon();
  void SetPumble(int step);
  void SetCollect(int count);

  /// Whether the ad continue may be offered in this opening, before the row and the level are considered.
  bool IsRewardAdContinueAllowed() const;
  /// Whether this try would gain balloons that giving up loses.
  static bool IsBalloonAtStake();

  int rewardAdMoveCount = kDefaultRewardAdMoveCount;
  bool isActivatedRewardAdContinue = false;
  int rewardAdBlockMinutes = kDefaultRewardAdBlockMinutes;
  int collectCnt = 0;
  /// Closes requested so far: 0 the offer, 1 the loss warning.
  int step = 0;
  /// Set by the season pass's purchase screen when the pass was bought from here; cleared before every opening.
  bool isSeapassBuy = false;
  /// A purchase made here has already continued the level; the popup closes with the purchase confirmation.
  bool closeReserve = false;

  Ref<Label> textCoinPrice;
  Ref<Node> coinPrice;
  Ref<LocalizedLabel> txtCoin;
  std::vector<Ref<Label>> textMoveCount;
  std::array<ContinueRewardBoosterUI, 3> rewardBoosters;
  Ref<Node> continueRewards;
  Ref<Button> btnContinue;
  /// The offer strip under the popup.
  Ref<BottomPackContainer> bottomPackContainer;
  /// Shown on the coin button while the player cannot pay for it.
  Ref<Node> continueLock;
  Ref<Button> btnRewardAdContinue;
  Ref<Label> txtRewardAdMoveCount;
  Ref<Node> moveCountInContinue;
  Ref<Node> loseObjectsNode;
  Ref<LocalizedLabel> localization;
  Ref<Node> pnHeart;
  Ref<Node> panelHeartLose;
  Ref<Node> panelHeartUnLimited;
  Ref<Node> pnPumbleGift;
  Ref<Image> imgPumble;
  /// The gift of each step, the first step first.
  std::vector<Sprite> sprPumble;
  Ref<Node> imgBlock;
  Ref<Image> imgBlockIcon;
  Ref<Label> txtBlockCnt;
  Ref<Node> objWinningIcon;
  std::vector<Ref<Node>> objWinBadge;
  std::vector<Ref<Node>> objWinningBest;
  Ref<Node> objBalloon;
  Ref<Node> imgFailChar;
  Ref<Node> imgSeasonChar;
  Ref<Node> pnBg;
  Ref<Animator> anim;
  Ref<Node> txtInfo;
  Ref<Node> btnGiveUp;

private:
  void InitUi();
  /// Everything that every way back into the level does; `closes` is false for a purchase, whose confirmation closes.
  void Resume(int moves, bool closes);
  void Unsubscribe();
  bool IsPaying() const;
  bool ShowsRewardAdButton(const SpecContinueInfo& row) const;
};
