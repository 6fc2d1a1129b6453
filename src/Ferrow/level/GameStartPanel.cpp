/*
 * Fills the body of the start popup each time it opens and turns a press of start into the switch
 * to the Game scene. `InitGameStartData` clears what the last opening left, settles whether the
 * gift gauge, the goals or the failed try's goals show, and only then sets up a tutorial. Both
 * start buttons pass `CheckToStartGame` and meet in `StartGame`, which writes the pre-boosters and
 * the level's map to static holders before it asks for the scene. The tutorials share one dimmer
 * and raise their parts with `Lift`, counting from the top popup's order.
 */
#include "Ferrow/level/GameStartPanel.h"

#include <stdexcept>

#include "Ferrow/common/ui/ScreenShot.h"
#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/events/CollectEventCycle.h"
#include "Ferrow/events/CollectionEventPopup.h"
#include "Ferrow/level/ContinuousGiftUI.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupGameContinue.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/toggle/ItemToggle.h"
#include "Ferrow/lobby/widgets/MissionClearPanel.h"
#include "Ferrow/lobby/widgets/MissionPanel.h"
#include "Ferrow/services/ads/RewardedAdOffer.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Platform/animation/TweenAnimation.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Random.h"
#include "Platform/core/Wait.h"
#include "Platform/device/Input.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"

REGISTER_COMPONENT(GameStartPanel);

namespace {

// The presence of this key marks the tutorial as done. Its spelling is part of the saved data: a
// changed key would show the tutorial again to players who have finished it.
constexpr std::string_view kPreBoosterTutorialKey = "PreBoosetTutorial";
constexpr std::string_view kGiftTutorialKey = "GiftTutorial";
/// The gift tutorial's arrow, above the gauge's info button.
constexpr float kGiftArrowOffsetY = -60;
constexpr std::string_view kAdBlockTimer = "CONTINUE_REWARD_AD_BLOCK_TIMER";
/// Below this level the retry offers no start with an ad.
constexpr int kAdStartFromLevel = 6;
/// The pre-booster tutorial ignores touches this long after it shows.
constexpr float kPreBoosterTutorialArmSeconds = 0.5f;
/// The tutorials stack over the top popup: the dimmer, then what it points at.
constexpr int kDimmerAbovePopup = 4;
constexpr int kLiftedAbovePopup = 5;
/// The balloon event's keys of the animations already played: at the first try, and after 1 to 3 failed ones.
constexpr std::string_view kBalloonStartKey = "BalloonCollect_start_ani";
constexpr std::string_view kBalloonTryKey = "BalloonCollect_ani_";
// Also caps the try count, so the last key ends in 3 however many more tries fail.
constexpr int kBalloonCount = 3;

// Takes an empty reference, so callers can pass parts that were not set.
void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

/// What a pre-booster spent at the start is reported as, by the screen it was spent from.
struct SpendReport {
  ConsumeBy reason;
  std::string detail;
};
// Reads the current scene, so it has to be called before the switch starts.
SpendReport SpendReportForScene() {
  if (SceneControlManager::IsCurrent(E_SCENE::Lobby)) return {ConsumeBy::PopReady, "popready"};
  if (SceneControlManager::IsCurrent(E_SCENE::Game)) return {ConsumeBy::PopFail, "popfail"};
  return {ConsumeBy::Test, ""};
}

}  // namespace

// A timed pre-booster places the same piece as the counted one. The throw also reaches
// `MakePreBooster`, so each switch in `preboosterToggles` must carry one of these six types.
std::string GameStartPanel::GetPreBoosterBlockID(ItemType itemType) {
  switch (itemType) {
    case ItemType::PreBoosterHBomb:
    case ItemType::PreBoosterHBombUnlimitedSec: return "S1";
    case ItemType::PreBoosterSimpleBomb:
    case ItemType::PreBoosterSimpleBombUnlimitedSec: return "S3";
    case ItemType::PreBoosterRainbow:
    case ItemType::PreBoosterRainbowUnlimitedSec: return "S4";
    default: throw std::invalid_argument("can not found prebooset block!");
  }
}

Pebblegrid::PreBoosterData GameStartPanel::MakePreBooster(ItemType itemType) {
  return {.block = Pebblegrid::BlockKey(GetPreBoosterBlockID(itemType), "").GetNewBlock(), .count = 1};
}

// Without a popup the base is 0, and a tutorial's dimmer and lifted part land on 4 and 5.
int GameStartPanel::GetPopupSortingOrder() {
  const PopupManager* popups = PopupManager::Find();
  const Popup* top = popups ? popups->GetCurrentPopup() : nullptr;
  return top ? top->GetSortingOrder() : 0;
}

void GameStartPanel::InitGameStartData(int level) {
  gid = level;
  SetWinning();
  SetBalloonCollect();
  isPreBoosterTutorial = false;
  // The popup is pooled: whatever tutorial its last opening showed is put away first.
  ResetTutorials();
  const int order = GetPopupSortingOrder();
  // The gauge rests one above the popup and below a tutorial's dimmer. With the popup at 10 the
  // gauge is at 11, the dimmer at 14 and a lifted part at 15.
  if (pumbleGiftUI) Lift(Ref<Node>(&pumbleGiftUI->GetNode()), true, order + 1);

  // The failed try's goals are the normal case; only a running shop test can turn them off.
  const bool isFailInfo = !ABTest::ShopTest::IsABTestRunning() || ABTest::ShopTest::NeedToShowFailInfo();
  const bool isRetry = !SceneControlManager::IsCurrent(E_SCENE::Lobby);
  if (pumbleGiftUI) {
    // A retry that shows what the failed try left undone keeps the gauge out of the way.
    if (isRetry && isFailInfo)
      pumbleGiftUI->GetNode().SetActive(false);
    else
      pumbleGiftUI->UpdateState();
  }
  // Has to come after the gauge is shown or hidden above, because `isPumbleTutorial` asks whether
  // it is active.
  if (isPumbleTutorial()) SetPumbleTutorial();

  // The question itself can change the lobby: at level 2 `isLevelTutorial` ends the lobby's
  // first-play step.
  if (isLevelTutorial()) SetLevelTutorial();
  if (isPreBoosetTutorial()) SetPreBoosterTutorial();

  // At most one of the three takes the space. In the lobby with the gauge active, both goal panels
  // and their title go; on a retry in the Game scene with fail info on, the gauge was hidden above
  // and the failed try's goals show.
  const bool isGiftShown = pumbleGiftUI && pumbleGiftUI->GetNode().IsActiveSelf();
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  const bool showsFailedTry = !isGiftShown && isFailInfo && SceneControlManager::IsCurrent(E_SCENE::Game) && game;
  if (missionPanel) missionPanel->GetNode().SetActive(!isGiftShown && !showsFailedTry);
  if (missionFailPanel) missionFailPanel->GetNode().SetActive(showsFailedTry);
  Show(objGoalsTitle, !isGiftShown);
  if (showsFailedTry) {
    if (missionFailPanel) missionFailPanel->InitMissionUI(game->missions);
  } else if (missionPanel && !isGiftShown) {
    // Without tables or a record the panel is still filled, with an empty list.
    SpecDataManager* tables = SpecDataManager::Find();
    const std::optional<Pebblegrid::GameJsonData> record = tables ? tables->GetMapData() : std::nullopt;
    missionPanel->InitMissionUI(record ? record->ConvertToData().missions : std::vector<Pebblegrid::MissionInfo>{});
  }
  // The offer appears only beside the failed try's goals, so a retry that shows the gauge or the
  // plain goals has none.
  const bool offersAd = showsFailedTry && gid >= kAdStartFromLevel && PlayerDataManager::IsAdWatchableInFail() &&
                        !LocalUserDataManager::IsTimerRunning(kAdBlockTimer);
  if (btnStartWithAd) btnStartWithAd->GetNode().SetActive(offersAd);

  for (const Ref<ItemToggle>& toggle : preboosterToggles) {
    if (!toggle) continue;
    // On the level that introduces a pre-booster the switch stays on: that one is a gift.
    if (!PlayerDataManager::CheckPreBoosterUnlockLevel(toggle->GetItemType())) toggle->SetIsOn(false);
    const Ref<GameStartPanel> self = this;
    toggle->SetPreBoosterEndTutorial([self] {
      if (self) self->EndClickPreBoosterTutorial();
    });
  }
}

// On false the lives popup is already open, and the caller has only to stop.
bool GameStartPanel::CheckToStartGame() {
  if (PlayerDataManager::CanPlayLevel()) return true;
  PopupMoreLives::Open();
  return false;
}

void GameStartPanel::OnClickGameStart() {
  Audio::PlaySound("button_click");
  if (!CheckToStartGame()) return;
  // Set after the life check, so that a press without a life does not leave the interaction locked
  // behind the lives popup.
  PlayerDataManager::state->isLockInteration = true;
  StartGame({});
}

void GameStartPanel::OnClickGameStartWithAd() {
  Audio::PlaySound("button_click");
  // Checked before the ad, so that nobody watches one for a start that the lives would refuse.
  if (!CheckToStartGame()) return;
  const Ref<GameStartPanel> self = this;
  RewardedAdOffer::OnClickWatch(
      RewardedAdOffer::kLevelStartPlacement, btnStartWithAd ? &btnStartWithAd->GetNode() : &GetNode(),
      [self](bool isRewarded) {
        // An ad closed early, or a panel that went away meanwhile, starts nothing. The draw that
        // follows excludes its upper bound, hence the + 1 that lets the rainbow come up. It also
        // relies on the enum holding no other item between the horizontal bomb and the rainbow,
        // since `MakePreBooster` would throw for one.
        if (!isRewarded || !self) return;
        // A chance pick, not a rule of the board: the general source.
        const auto type = static_cast<ItemType>(Random::Range(static_cast<int>(ItemType::PreBoosterHBomb),
                                                              static_cast<int>(ItemType::PreBoosterRainbow) + 1));
        // Reported as earned and used in one go, because the piece never enters the stock.
        AppEventManager::SendAppEventItemEarn(type, EarnedBy::WatchingAd, 1, "PurchaseByRV", "popFail");
        AppEventManager::SendAppEventPreBoosterItemUse(type, ConsumeBy::PopFail, 1, "PopFail", "rv");
        // The ad's pre-booster goes straight to the board, never into the stock.
        self->StartGame({MakePreBooster(type)});
      });
}

void GameStartPanel::StartGame(std::vector<Pebblegrid::PreBoosterData> presetBoosters) {
  // A second press while the first start's switch runs would spend the pre-boosters again.
  if (SceneControlManager::Instance().IsSwitching()) return;
  // Needed only when leaving the lobby; a retry from the Game scene skips this block.
  if (SceneControlManager::IsCurrent(E_SCENE::Lobby)) {
    if (MNCollectEvent* collect = MNCollectEvent::Find()) collect->ResetRewardItem();
    ScreenShot::Instance().SetImage();
    // The lobby gives input back as it goes with the switch.
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(false);
  }
  // Runs before the load is requested, because the spend report depends on the scene being left.
  // The calls below it also read the current scene or fill what the new level is handed.
  InitPreboosters(std::move(presetBoosters));
  LeveclEndTutorial();
  SpecDataManager* tables = SpecDataManager::Find();
  *FerrowIngameManager::gameStartMapData = tables ? tables->GetMapData() : std::nullopt;
  // The new try may use the rewarded continue again.
  PopupGameContinue::ClearSavedPrefs();
  // From the Game scene this loads the scene anew: the retry.
  SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Game, LoadingType::ToolTip, 1, 0);
}

// The preset pieces stay at the front of the list, followed by the switched-on ones in the order
// of the toggles.
void GameStartPanel::InitPreboosters(std::vector<Pebblegrid::PreBoosterData> presetBoosters) {
  std::vector<Pebblegrid::PreBoosterData> boosters = std::move(presetBoosters);
  std::vector<ItemType> spent;
  const SpendReport report = SpendReportForScene();
  for (const Ref<ItemToggle>& toggle : preboosterToggles) {
    if (!toggle || !toggle->IsOn()) continue;
    const ItemType type = toggle->GetItemType();
    // Takes nothing on the unlock level or while unlimited time runs.
    const std::int64_t before = PlayerDataManager::GetItemCount(type);
    PlayerDataManager::ConsumeItem(type, ConsumeBy::PreBooster);
    // Only a real drop in stock counts as spent. With two switches on, one of them under unlimited
    // time, the level gets two pieces but `spentPreboosters` lists one. Both lists replace those
    // of the try before, even when empty.
    if (PlayerDataManager::GetItemCount(type) < before) spent.push_back(type);
    AppEventManager::SendAppEventPreBoosterItemUse(type, report.reason, 1, std::string(EnumName(report.reason)),
                                                   report.detail);
    boosters.push_back(MakePreBooster(type));
  }
  *Pebblegrid::InGameManager::preboosters = std::move(boosters);
  *FerrowIngameManager::spentPreboosters = std::move(spent);
}

void GameStartPanel::OnPumbleInfoOpen() {
  // Ended before the info opens: `EndTutorial` sets the gauge's order from the top popup, which
  // would otherwise be the info popup.
  if (pumbleArrow) EndTutorial();
  auto* info = PopupManager::Instance().Open<PopupPumbleGiftInfo>(E_Popup::PopupPumbleGiftInfo);
  if (!info) return;
  // The info's start takes the same route as the start button, life check included.
  info->Init([self = Ref<GameStartPanel>(this)] {
    if (self) self->OnClickGameStart();
  });
}

// Matches the one start level exactly, so a player already past it never sees this tutorial.
bool GameStartPanel::isPumbleTutorial() const {
  if (Preferences::HasKey(kGiftTutorialKey) || !pumbleGiftUI || !pumbleGiftUI->GetNode().IsActiveSelf()) return false;
  return PlayerDataManager::Level() == OptionDataManager::PumbleGiftStartLevel();
}

// Uses the gauge without a check; `isPumbleTutorial` has to be true first.
void GameStartPanel::SetPumbleTutorial() {
  const int order = GetPopupSortingOrder();
  Lift(Ref<Node>(&pumbleGiftUI->GetNode()), true, order + kLiftedAbovePopup);
  Lift(pnTutorial, true, order + kDimmerAbovePopup);
  Show(pnTutorial, true);
  UIManagerLobby* lobby = UIManagerLobby::Find();
  // The arrow comes from the lobby. Elsewhere the dimmer and the lifted gauge show without one.
  if (lobby && btnPumbleInfo && !pumbleArrow)
    pumbleArrow = lobby->CreateArrow(btnPumbleInfo.Get(), 0, kGiftArrowOffsetY, 0, 0, 0, 0);
}

void GameStartPanel::EndTutorial() {
  Show(pnTutorial, false);
  Lift(pnTutorial, false, 0);
  // Not taken off its canvas but set back to the resting order that `InitGameStartData` gives it.
  if (pumbleGiftUI) Lift(Ref<Node>(&pumbleGiftUI->GetNode()), true, GetPopupSortingOrder() + 1);
  if (pumbleArrow) ObjectGenerator::Instance().UnActiveObject(pumbleArrow.Get());
  // Dropped at once, since the pool may hand the same object to someone else. An empty reference
  // also tells `OnPumbleInfoOpen` that no tutorial is left to end.
  pumbleArrow = {};
  Preferences::SetInt(kGiftTutorialKey, 1);
}

// Tutorials.

bool GameStartPanel::isLevelTutorial() const {
  const int level = PlayerDataManager::Level();
  if (level == 2 && SceneControlManager::IsCurrent(E_SCENE::Lobby)) {
    // The lobby's first-play step is over once the first level is won.
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) {
      lobby->EndTutorial();
      lobby->isStartTutorial = false;
    }
  }
  return level == 1;
}

// Points at the start button in the lobby only. In another scene it merely takes the button off
// its lifted order.
void GameStartPanel::SetLevelTutorial() {
  if (!SceneControlManager::IsCurrent(E_SCENE::Lobby)) {
    Lift(startBtn ? Ref<Node>(&startBtn->GetNode()) : Ref<Node>(), false, 0);
    return;
  }
  const int order = GetPopupSortingOrder();
  SetLevelTutorialBox(true, "Tutorial_Lobby_Main_2");
  // Clears the lobby's own tutorial before this one puts up its arrow.
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->EndTutorial();
  Show(tutorialArrow, true);
  for (const Ref<Node>& part : {tutorialArrow, pnLevelTutorialBox}) Lift(part, true, order + kLiftedAbovePopup);
  Lift(startBtn ? Ref<Node>(&startBtn->GetNode()) : Ref<Node>(), true, order + kLiftedAbovePopup);
  Lift(pnTutorial, true, order + kDimmerAbovePopup);
  Show(pnTutorial, true);
}

// `StartGame` calls this on every start, tutorial or not. That works because `Lift` leaves a part
// alone that never got a canvas.
void GameStartPanel::LeveclEndTutorial() {
  Lift(startBtn ? Ref<Node>(&startBtn->GetNode()) : Ref<Node>(), false, 0);
  if (!SceneControlManager::IsCurrent(E_SCENE::Lobby)) return;
  Show(pnTutorial, false);
  Show(tutorialArrow, false);
  SetLevelTutorialBox(false, "");
  for (const Ref<Node>& part : {pnTutorial, tutorialArrow, pnLevelTutorialBox}) Lift(part, false, 0);
}

// Writes no preference, so a tutorial that was closed before its end comes back at the next
// opening. The gauge is not lowered here because `InitGameStartData` sets its order right after.
void GameStartPanel::ResetTutorials() {
  if (pumbleArrow) ObjectGenerator::Instance().UnActiveObject(pumbleArrow.Get());
  pumbleArrow = {};
  Show(pnTutorial, false);
  Show(tutorialArrow, false);
  Show(pnPreBoosetText, false);
  SetLevelTutorialBox(false, "");
  for (const Ref<Node>& part : {pnTutorial, imgPnPreBooset, pnPreBoosetText, tutorialArrow, pnLevelTutorialBox})
    Lift(part, false, 0);
  Lift(startBtn ? Ref<Node>(&startBtn->GetNode()) : Ref<Node>(), false, 0);
}

// The text counts only when the box is turned on; turning it off leaves the label's last term in
// place.
void GameStartPanel::SetLevelTutorialBox(bool isOn, const std::string& text) {
  Show(pnLevelTutorialBox, isOn);
  if (isOn && txtTutorialBox) txtTutorialBox->SetTerm(text);
}

// Stays true until `EndPreBooseterTutotial` stores the key, which lets both ways of ending the
// tutorial use it as their guard. Without a table row for the first pre-booster there is no
// tutorial.
bool GameStartPanel::isPreBoosetTutorial() const {
  if (Preferences::HasKey(kPreBoosterTutorialKey)) return false;
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::optional<SpecItem> row = tables ? tables->GetItemData(ItemType::PreBoosterHBomb) : std::nullopt;
  return row && PlayerDataManager::Level() == row->unlock_level;
}

void GameStartPanel::SetPreBoosterTutorial() {
  const int order = GetPopupSortingOrder();
  Lift(pnTutorial, true, order + kDimmerAbovePopup);
  Show(pnTutorial, true);
  Show(pnPreBoosetText, true);
  // The text and the row share one order above the dimmer, so the switches stay bright.
  Lift(pnPreBoosetText, true, order + kLiftedAbovePopup);
  Lift(imgPnPreBooset, true, order + kLiftedAbovePopup);
  StartRoutine(EndPreBoosetTutotialCorutine());
}

Routine GameStartPanel::EndPreBoosetTutotialCorutine() {
  co_await Seconds(kPreBoosterTutorialArmSeconds);
  // A switch tapped during the wait has already ended the tutorial, and this sets the flag again
  // all the same. `Update` then does nothing, because it asks `isPreBoosetTutorial` too.
  isPreBoosterTutorial = true;
}

void GameStartPanel::EndPreBooseterTutotial() {
  Preferences::SetInt(kPreBoosterTutorialKey, 1);
  isPreBoosterTutorial = false;
  Show(pnTutorial, false);
  Show(pnPreBoosetText, false);
  for (const Ref<Node>& part : {pnTutorial, imgPnPreBooset, pnPreBoosetText}) Lift(part, false, 0);
}

// The toggles keep this callback for every opening, so it has to ask whether the tutorial is on.
// Unlike a tap elsewhere, it does not wait for the half second.
void GameStartPanel::EndClickPreBoosterTutorial() {
  if (isPreBoosetTutorial()) EndPreBooseterTutotial();
}

void GameStartPanel::Update() {
  // The flag comes first, so that the preferences and tables are not read on every frame.
  if (isPreBoosterTutorial && Input::IsPointerDown() && isPreBoosetTutorial()) EndPreBooseterTutotial();
}

void GameStartPanel::Lift(const Ref<Node>& part, bool isLifted, int sortingOrder) {
  if (!part) return;
  Canvas* canvas = part->Get<Canvas>();
  // A part that never got a canvas has nothing to undo.
  if (!canvas && !isLifted) return;
  if (!canvas) {
    canvas = &part->Add<Canvas>();
    // A part on its own canvas needs its own raycaster, or its buttons would stop taking presses.
    part->Add<GraphicRaycaster>();
  }
  // The canvas stays on the part once added. Lowering only turns the override off, and the next
  // lift uses it again.
  canvas->overrideSorting = isLifted;
  canvas->sortingLayer = PopupManager::PopupLayer();
  canvas->sortingOrder = sortingOrder;
}

// Indicators.

void GameStartPanel::SetWinning() {
  const PlayerDataManager::State& player = *PlayerDataManager::state;
  if (PlayerDataManager::CheckCaulation() || !player.IsOpenWinning) {
    Show(objWinning, false);
    return;
  }
  const std::optional<UserWinStreak>& record =
      player.winningEventData ? player.winningEventData->user_win_streak : std::nullopt;
  if (!record) {
    const bool isShown = PlayerDataManager::Level() >= OptionDataManager::Default_Winning_Start_Level();
    if (isShown) SetBtnEventUI(0);
    // No win yet this period: the next one is the first.
    if (isShown && txtWinning) txtWinning->SetText("1");
    Show(objWinning, isShown);
    return;
  }
  // A negative streak is no streak to show, and it would also select no flame.
  if (record->curr_win_streak < 0) {
    Show(objWinning, false);
    return;
  }
  SetBtnEventUI(record->curr_win_streak);
  Show(objWinning, true);
  // The number is the win being played for, one above the streak: after two wins in a row it reads
  // 3, beside the flame at index 2.
  if (txtWinning) txtWinning->SetText(std::to_string(record->curr_win_streak + 1));
}

void GameStartPanel::SetBtnEventUI(int streak) {
  // A longer streak keeps the last flame: with three flames, a streak of 5 shows index 2. With no
  // flames the result is -1 and the loop does not run.
  const int shown = std::min(streak, static_cast<int>(objWinAnim.size()) - 1);
  for (int i = 0; i < static_cast<int>(objWinAnim.size()); ++i) Show(objWinAnim[i], i == shown);
}

bool GameStartPanel::IsBalloonCollectShown() {
  if (OptionDataManager::Default_BalloonCollection_On() == 0) return false;
  const IRVManager* network = IRVManager::Find();
  // Without a network manager the player counts as online.
  if (network && network->CurrentNetStatus() == NetStatus::Offline) return false;
  if (PlayerDataManager::Level() < OptionDataManager::Default_BalloonCollectStartLevel()) return false;
  const std::shared_ptr<UserBalloonCollectData> cycle = PlayerDataManager::GetCurrentUserBalloonCollectData();
  if (!cycle) return false;
  using State = CollectEventCycle::State;
  if (const State state = CollectEventCycle::GetState(*cycle); state == State::Closed || state == State::Expired)
    return false;
  const std::vector<SpecCollection> steps = CollectEventCycle::Steps(*cycle);
  if (CollectEventCycle::GetProgressRate(*cycle, steps) >= 1 || CollectEventCycle::IsOver(*cycle) ||
      CollectEventCycle::IsRewardAll(*cycle))
    return false;
  // Takes the highest goal, so the order of the steps does not matter. With goals 10, 30 and 20
  // the indicator shows at 25 and is gone at 30. An empty list gives 0, which hides it for any
  // count from 0 up.
  int lastGoal = 0;
  for (const SpecCollection& step : steps) lastGoal = std::max(lastGoal, step.goal_value);
  return cycle->mission_value < lastGoal;
}

void GameStartPanel::SetBalloonCollect() {
  const bool isShown = IsBalloonCollectShown();
  if (aniBalloonCollect) Show(Ref<Node>(&aniBalloonCollect->GetNode()), isShown);
  if (!isShown) return;
  // The pooled popup may still have balloons hidden from an earlier opening, so all come back
  // before the failed tries are taken off.
  for (const Ref<Node>& balloon : objBalloons) Show(balloon, true);
  const int tries = std::min(PlayerDataManager::LevelTryCount(), kBalloonCount);
  // No failed try uses the start key, two use the key ending in 2, and five are capped to 3. The
  // key holds the try count but not the level.
  const std::string key = tries == 0 ? std::string(kBalloonStartKey) : fmt::format("{}{}", kBalloonTryKey, tries);
  // Each failed try pops one balloon; the pop plays once, later openings show the balloons already gone.
  for (int i = 0; i < tries && i < static_cast<int>(objBalloons.size()); ++i) Show(objBalloons[i], false);
  if (Preferences::HasKey(key)) return;
  // `Restart` plays the animation from its beginning, even if an earlier opening left it part-way.
  if (aniBalloonCollect) {
    aniBalloonCollect->SetEnabled(true);
    aniBalloonCollect->Restart();
  }
  Preferences::SetInt(key, 1);
}
