/*
 * Runs the season pass's part of the lobby: when its button appears, how its popup opens, the
 * one-time tutorial and the steps after a purchase. SeasonInit decides whether the button shows
 * and hands over to ShowSeasonButton, which fills it. Both popup openers pass
 * OpenMissionFirstPopup as the close event, so the lobby's chain of popups goes on after the pass.
 * Two preference keys remember what has already happened on this device.
 */
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/SeasonPassButton.h"
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/events/VIPPassPopups.h"
#include "Ferrow/level/GameStartPanel.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"

namespace {

constexpr std::string_view kFirstSeasonKey = "InitFirstSeason";
constexpr std::string_view kSeasonTutorialKey = "InitSeasonTutorial";
/// The lifted button stands over the lobby's tutorial shade.
constexpr int kTutorialOrder = 5;
/// The tutorial's arrow, beside the button and turned toward it.
constexpr float kArrowX = -150;
constexpr float kArrowY = -30;
constexpr float kArrowTurn = -90;
/// The pager's slide home before the pass's rewards show.
constexpr float kHomeSlideSeconds = 0.6f;

}  // namespace

void UIManagerLobby::SeasonInit() {
  if (!iconSeasonPass) return;
  Node& button = iconSeasonPass->GetNode();
  bool isShown = PlayerDataManager::Level() >= OptionDataManager::SeasonPassStartLevel();
  // While the first-season key is 0, a true GetSeasonStep keeps the button hidden even at the
  // right level. The first call that finds it false stores 1, and from then on the level alone
  // decides.
  if (isShown && Platform::Preferences::GetInt(kFirstSeasonKey) == 0) {
    if (PlayerDataManager::GetSeasonStep())
      isShown = false;
    else
      Platform::Preferences::SetInt(kFirstSeasonKey, 1);
  }
  button.SetActive(isShown);
  if (isShown) ShowSeasonButton();
}

void UIManagerLobby::ShowSeasonButton() {
  if (!iconSeasonPass) return;
  iconSeasonPass->GetNode().SetActive(true);
  PlayerDataManager::state->currentSeasonLevel = PlayerDataManager::SeasonPass();
  CheckSeasonPass();
  // Rows count from 0, so with 31 rows the leftover keys are worked out from step 30 on. Below
  // that this line leaves seasonRemainKey as it is.
  if (PlayerDataManager::SeasonPass() >= SeasonPassRowCount() - 1) seasonRemainKey = CalculationSeasonPassKey();
  iconSeasonPass->InitData(seasonRemainKey);
}

void UIManagerLobby::OpenSeasonPassPopup() {
  auto* popup = PopupManager::Instance().Open<PopupSeasonPass>(
      SeasonPopupKind(E_Popup::PopupVIPPass, E_Popup::PopupVIPPass_Event),
      Link(&UIManagerLobby::OpenMissionFirstPopup));
  if (popup)
    popup->Init(true, PlayerDataManager::SeasonPassKey(), true);
  else
    OpenMissionFirstPopup();
}

void UIManagerLobby::OpenCompleteSeapassPopup(int preKey) {
  auto* popup = PopupManager::Instance().Open<PopupSeasonPass>(
      SeasonPopupKind(E_Popup::PopupVIPPass, E_Popup::PopupVIPPass_Event),
      Link(&UIManagerLobby::OpenMissionFirstPopup));
  // The false selects step mode, which counts up from preKey and plays the steps reached since.
  if (popup)
    popup->Init(false, preKey, true);
  else
    OpenMissionFirstPopup();
}

void UIManagerLobby::SetSeasonButtonCnt() {
  if (iconSeasonPass) iconSeasonPass->Noti();
}

bool UIManagerLobby::SetSeasonPassTutorial() {
  // The key is tested last and set below as soon as the tutorial starts, so a tutorial that is
  // broken off doesn't come again.
  if (!iconSeasonPass || !PlayerDataManager::GetSeasonStep() || Platform::Preferences::GetInt(kSeasonTutorialKey) != 0)
    return false;
  Node& button = iconSeasonPass->GetNode();
  iconSeasonPass->tutorialBtn = CreateArrow(&button, kArrowX, kArrowY, 0, 0, 0, kArrowTurn);
  if (pnBuildTutorial) pnBuildTutorial->SetActive(true);
  GameStartPanel::Lift(Ref<Node>(&button), true, kTutorialOrder);
  iconSeasonPass->AddTutorial();
  Platform::Preferences::SetInt(kSeasonTutorialKey, 1);
  return true;
}

void UIManagerLobby::EndSeasonPassTutorial() {
  if (pnBuildTutorial) pnBuildTutorial->SetActive(false);
  // Undoes the lift, so the button no longer stands above the shade.
  if (iconSeasonPass) GameStartPanel::Lift(Ref<Node>(&iconSeasonPass->GetNode()), false, 0);
}

void UIManagerLobby::PurchaseLobbySeasonPass() {
  // Input stays off during the slide home, and OpenPassRewardsLater turns it on again. An early
  // exit added there must do the same, or the lobby would stay deaf to taps.
  SetEventSystem(false);
  if (mnScroll) mnScroll->OnClickTab(ScrollManager::kHomeTab);
  StartRoutine(OpenPassRewardsLater());
}

Routine UIManagerLobby::OpenPassRewardsLater() {
  // The wait matches the slide, so the rewards open over the home page and not over a moving one.
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kHomeSlideSeconds);
  SetEventSystem(true);
  if (iconSeasonPass) iconSeasonPass->Noti();
  PopupManager::Instance().Open(E_Popup::PopupVIPPassActRewards);
}
