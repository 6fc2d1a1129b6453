#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Camera;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace Platform
class ButtonPlay;
class CoinPanel;
class HeartPanel;
class StarPanel;
struct FlyOptions;
enum class ShowGetItemType;

/// The controller of the Lobby, the home screen that the player comes back to after every level. It lives exactly as
/// long as the Lobby scene, which is built anew at every return, so each return runs its start-up once: the page's
/// counters and play button come up, and either the reward chain of a won level brings the star and the coins home,
/// or the entry chain of popups runs.
///
/// It owns the lobby's input switch (`SetEventSystem`): every step that turns input off names the step that turns it
/// back on, and a lobby that goes away with input off gives it back. It is also where every reward that flies in the
/// lobby lands: each item kind has its counter or button (`GetRewardItemPos`), and a reward with nothing to fly, or
/// nowhere to land, skips its flight and still completes, so that a chain waiting on it goes on.
///
/// The class is split by concern: this file's source holds the start-up, the input switch, the toast and the
/// hand-over from a level; `_Hud.cpp` the counters, the fly-ins into them and the lobby's buttons; `_RewardChain.cpp`
/// the chain after a won level.
class UIManagerLobby : public MonoSingleton<UIManagerLobby> {
public:
  /// Set by the level's clear popup as it leaves for the Lobby, cleared when the next level starts and by
  /// `InitResetData`. While it is set the lobby counts as entered after a won level.
  static inline ProcessState<bool> isGetStar;

  Kit::Widget Compose();

  // Start-up, input and hand-over.

  /// Runs once when the scene shows, after the lobby's music has started. Does nothing outside the Lobby.
  void Init();
  /// Every input of the screen, popups included.
  void SetEventSystem(bool isOn);
  /// A toast with a text already translated, at the height `yPos` (callers use 120, 0 or -120).
  void ShowSimpleAlert(std::string text, float yPos);
  void InitBundleBanner();
  /// Forgets a won level's result, after a login has replaced the player's data.
  static void InitResetData();
  /// The login reported a win-streak group with a ranking of the player.
  static bool isCheckRank();
  /// The player holds a talent-show rank.
  static bool isCheckTalentRank();
  /// Fetch the pending win-streak and talent-show rankings into the player's data; nothing shows here.
  static void ShowWinningRankContinuePopup();
  static void ShowTalentRankContinuePopupInit();
  /// Adds up the keys of every season-pass row.
  void SetAllKey();

  // The reward chain after a won level.

  /// Starts the chain, or the entry chain when the lobby was not entered from a won level.
  void InitData();
  /// Grants coins and flies them home. With a count and an action it pays the story choice's coins; without, the won
  /// level's coins after the star has set off.
  Routine GetClearCoin(std::optional<int> coinCnt, Action action);
  /// The star has landed.
  void EndStar();
  /// The coins have landed: the collect event counts the level's points.
  void GetCollect();
  void EndCollect();
  /// The events' keys fly to their buttons; then the introductions run, once.
  void GetEventKey();
  /// Room taps are allowed again and the fast animation ends.
  void EndBool();
  /// `timer`, shortened while the fast animation is on.
  float SetSpeed(float timer) const;
  /// The chain's tail: the introductions and then the entry chain's support gifts. However many flights end on it, it
  /// runs once per chain.
  void InitStartSeasonPass();
  void OpenMissionFirstPopup();
  void OpenTalentShowStart();
  /// Where the reward chain joins the entry chain.
  void CheckCSItem();

  // The counters and what lands on them.

  /// The counter or button where a reward of this kind lands; none for a kind that has no place in the lobby.
  Node* GetRewardItemPos(ItemType type) const;
  /// A world point seen through `cam`, as a point of the fly-in layer.
  Vec2 GetRelativePositionCam(Vec3 pos, const Camera* cam) const;
  /// The same, as a point of the lobby's own layer.
  Vec2 GetRelativePositionCamLobby(Vec3 pos, const Camera* cam) const;
  /// The point of the lobby's layer under an item of a popup, for fly-ins that start from the popup.
  Vec2 SetStartPos(const Node& item) const;
  /// Lifts the counter of lives, coins or stars above the popups while a popup that spends it is open, or with
  /// `isClose` puts it back in its place in the top bar; other kinds have no counter.
  void GetCurrenctPos(ItemType type, bool isClose);
  void SetOverlayCurrency(Node& obj, bool isClose);
  /// The rewards of a reward group.
  static std::vector<SpecReward> GetRewardBox(int idx);
  /// Refreshes the counter of that kind, after something changed its value.
  void SetCurrenctText(ItemType type);
  void SetCoinText();
  /// The coin counter counts up to the balance from what it was before `addCoin` was granted.
  void RefeshCoinText();
  /// The coin sprites of a coin fly-in, which is also how long the counter counts, in steps of 0.15 s.
  static int CheckCoinCnt(int cnt);
  /// Flies a bought coin reward home and turns input back on.
  void GetCoin(SpecReward data);
  void GetCoinEffect(SpecReward coinData, Action complete);
  /// Flies a list of rewards into the counters and buttons, the coins first, and runs `endCallback` once when the
  /// last has landed; input is off meanwhile.
  void CreateRewardItem(std::vector<SpecReward> dummyData, Action endCallback);
  /// Flies a reward from `start`, a point of the fly-in layer, to `target`, or, with nowhere to land, runs its
  /// callbacks at once.
  void FlyHome(ShowGetItemType type, ItemType item, int cnt, Vec3 start, Node* target, FlyOptions options);
  /// The bump of a counter as a reward lands on it.
  void GetRewardItemTween(Node* endPos, float size);
  void ItemBgTween(Node* obj, float size);
  /// The floating "+N" over coins as they set off; `onComplete` runs 0.5 s in, while it still rises.
  Routine SetPointText(int point, Ref<Node> startPos, float xPos, float yPos, float scale, Action onComplete);

  /// The play button's press, also reached from popups that offer to play.
  void OnClickGameStart();
  /// The gear button's press: the settings.
  void OnClickOptionPopup();

  // Scene references, bound by the layout.

  /// The lobby's layers have no camera of their own: their world is in screen pixels.
  Ref<Camera> uiCamera;
  Ref<RectTransform> cvsLobby;
  Ref<RectTransform> starCurrency;
  Ref<RectTransform> coinCurrency;
  Ref<RectTransform> heartCurrency;
  Ref<RectTransform> trCurrencyParents;
  Ref<HeartPanel> heartPanel;
  Ref<CoinPanel> coinPanel;
  Ref<StarPanel> starPanel;
  /// Where the play button sits; boosters land there.
  Ref<RectTransform> btnStart;
  /// The play button that sits in `btnStart`.
  Ref<ButtonPlay> buttonPlay;
  /// The cover that fades out once the lobby is up.
  Ref<CanvasGroup> canvasGroup;
  Ref<Label> txtPoint;
  /// The toast; every lobby shares one template, so that the pool keeps one queue of toasts.
  Template uiAlert;

  // State.

  /// Coins of the running coin fly-in.
  int addCoin = 0;
  bool isTutorial = false;
  bool isStartTutorial = false;
  bool isBuilding = false;
  /// Rewards of the running list fly-in.
  std::vector<SpecReward> rewardItemList;
  Vec2 initSpawnPos{0, -150};
  int getItemCnt = 0;
  float xPos = 0;
  float yPos = 0;
  int seasonAllKeyValue = 0;
  /// Read by the fly-ins; cleared at start-up and at the end of the reward chain.
  bool isFastAnim = false;
  /// The chain's star and coins are on their way.
  bool isCollecting = false;

  /// Installed by the counters when they start.
  Action endCoinAction;
  Action endStarAction;
  Action endHeartAction;
  std::function<void(int)> preStarTextAction;

  /// Raised once per reward chain, as it hands over to the entry chain.
  Event<> onRewardChainEnd;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Routine GetStar();
  Routine InitRoutine();
  Routine UpdateRoutine();
  Routine FlyRewardItems(Action endCallback);
  /// A bought coin reward has landed.
  void EndItemData();
  Vec3 GetItemPos(int index);
  void InitGetItemValue();

  /// The lobby turned input off and has not yet turned it back on.
  bool isInputOffByLobby = false;
  bool isChainTailRun = false;
  /// Counters lifted above the popups, with their place in the top bar.
  struct LiftedCounter {
    Ref<Node> counter;
    int siblingIndex = 0;
  };
  std::vector<LiftedCounter> liftedCounters;
};
