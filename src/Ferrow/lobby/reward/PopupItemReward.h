#pragma once

#include <optional>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/services/analytics/CurrencyReason.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

class RewardItem;

/// Shows rewards that the lobby hands out, and sends them home to their counters as it closes.
///
/// With a reward box the box lands, a tap opens it and spills its items into a fan above it, and the next tap sends
/// them flying. Without one the items stand in a plain list, and a tap sends them flying. A tap while the items are
/// still spilling does nothing; a tap after the box opened but before it burst places them at once and closes.
///
/// It grants only a box's contents, or a single item that drives it, and only when asked to (`isSave`); everything
/// else its opener has granted already. Whatever happens, `onEndRewardTween` runs once, after the last item has landed:
/// an item that has nowhere to land, or nothing to count, completes without flying, and a list closed before its
/// items showed still sends them home.
class PopupItemReward : public Popup {
public:
  PopupItemReward();

  Kit::Widget Compose();

  /// Right after the popup is opened. `rewardBox` is a box or an item that the opener shows in the popup, or none.
  virtual void Init(Node* rewardBox, Action onActionGetItem, Action onEndRewardTween, std::vector<SpecReward> data,
                    EarnedBy earnedBy = EarnedBy::Default, bool isCollect = false, bool isGetItemLobby = true,
                    bool isSave = true, bool isMutiReward = false, bool isTalent = false, bool isSeaspnPass = false,
                    bool isAcive = false, bool isCS = false, Node* trEndPos = nullptr);
  /// A reward box from the pool, landed in the popup's box place, for an opener that shows its rewards as a box.
  Node* CreateLandingBox(int grade);

  void OnPopupOpen() override;
  /// Every close request lands here and moves the box along.
  void OnPopupClose() override;
  /// A tap anywhere on the popup.
  void OnClickScreen();

  /// Where the n items stand: an upper row and a lower one 180 below it, fanned out from the top centre.
  static Vec2 FanPosition(int count, int index, Vec2 top = {0, 250});
  /// The fan's scale for `count` items on a screen `halfWidth` fan-parent units either side of the middle.
  static float FanScale(int count, float halfWidth);

  // Scene references, bound by the layout.

  Ref<Node> trRewardBox;
  Ref<Node> trGridParent;
  Ref<Node> trFanParent;
  /// 0 the title of a term, 1 the season pass's, 2 the notice's.
  std::vector<Ref<Node>> title;
  Ref<Label> txtTitle;
  Ref<Label> txtDesc;
  Ref<Label> txtTab;
  /// Fades the popup in as it opens.
  Ref<CanvasGroup> fade;

  // State.

  std::vector<SpecReward> rewardBoxData;
  Lease<Node> rewardBox;
  Ref<RewardItem> rewardItem;
  std::vector<Lease<RewardItem>> listItem;
  Action onGetItem;
  Action onEndRewardTween;
  ItemType itemType = ItemType::None;
  int itemCreateCnt = 0;
  int maxCreateitemCnt = 0;
  bool isOpenRewardBox = false;
  bool isClose = false;
  bool isCollect = false;
  bool isGetItemLobby = true;
  bool isActiveEvent = false;
  Ref<Node> trEndPos;
  EarnedBy earnedBy = EarnedBy::Default;
  float itemDelay = 0;
  Vec2 initSpawnPos{0, 250};

protected:
  Routine CollectItemCreateCorutine(std::vector<SpecReward> data);
  /// The list's items, made at once.
  void CreateListItems(const std::vector<SpecReward>& data);
  /// Scales the fan so that its widest row stays on the screen.
  void FitFan();
  Routine CreateRewardBoxItem(bool isInstant);
  void CompelectCreateItem();
  void CloseAndSendHome();
  void GetBox(RewardItem& item, bool isAction);
  void RewardBoxAnimPlay();
  /// The title term, shown on title 0.
  void SetTitleTerm(const char* term);
  bool IsListMode() const;

  bool isMutiReward = false;
  bool isListShown = false;
  /// The last item's flight has been sent, with the completion.
  bool isCompletionSent = false;
  /// The coins of every coin row being sent home, which the counter counts up once, from the first landing.
  int coinsSentHome = 0;
  bool isCoinCountStarted = false;
  /// Where the fan stands in the layout, before a notice's text moves it down.
  std::optional<float> fanRestY;
  RoutineHandle listRoutine;
};

/// The comeback reward: what waits for a player who has been away, in a box like any other gift.
class PopupComebackReward : public PopupItemReward {
public:
  PopupComebackReward();

  void Init(Node* rewardBox, Action onActionGetItem, Action onEndRewardTween, std::vector<SpecReward> data,
            EarnedBy earnedBy = EarnedBy::Default, bool isCollect = false, bool isGetItemLobby = true,
            bool isSave = true, bool isMutiReward = false, bool isTalent = false, bool isSeaspnPass = false,
            bool isAcive = false, bool isCS = false, Node* trEndPos = nullptr) override;
};
