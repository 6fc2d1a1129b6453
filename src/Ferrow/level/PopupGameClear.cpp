/*
 * Plays the celebration of a won level, brings up the continue button after a wait, and leaves for
 * the lobby on close. OnPopupOpen hides the button, resets the clock and starts CountWait, which
 * adds frame time to currentTime until waitTime is reached. Update shares that clock: a skipping
 * tap sets it to the full wait, so the button comes up through the same path either way.
 */
#include "Ferrow/level/PopupGameClear.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/GameClearPanel.h"
#include "Ferrow/level/LevelClearCelebration.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/core/Time.h"

namespace {

constexpr std::string_view kCelebration = "start";
constexpr std::string_view kCelebrationLoop = "idle";
constexpr const char* kClearState = "FXA_PopupLevelClear";
/// A league round is crowned.
constexpr const char* kLeagueClearState = "FXA_PopupLevelClear_Crown";
constexpr const char* kButtonUpState = "ButtonUp";

}  // namespace

PopupGameClear::PopupGameClear() {
  popupName = "PopupGameClear";
  // A stray tap on the dimmer only hurries the celebration; the button and the back key leave.
  useBackBlockClose = false;
}

// Panels of the other difficulties are switched off. A difficulty outside 0 to 2 is clamped, so 5
// shows the panel of type 2.
void PopupGameClear::InitGameLevel(int gid, int moveCnt, int difficulty) {
  level = gid;
  const auto shown = static_cast<Pebblegrid::DifficultyType>(std::clamp(difficulty, 0, 2));
  for (const auto& [kind, panel] : gameStartPanel) {
    if (!panel) continue;
    panel->GetNode().SetActive(kind == shown);
    if (kind == shown) panel->InitData(gid, moveCnt);
  }
}

void PopupGameClear::OnPopupOpen() {
  if (skeleton) {
    Skeleton& body = skeleton->GetSkeleton();
    body.Reset();
    body.SetSkin("default");
    body.Play(0, kCelebration);
    body.Queue(0, kCelebrationLoop, true);
  }
  if (buttonContinue) buttonContinue->SetActive(false);
  if (anim) anim->Play(PlayerDataManager::IsLeagueEnter() ? kLeagueClearState : kClearState);
  LevelClearCelebration::Begin();
  currentTime = 0;
  LevelClearCelebration::Host(*this).StartRoutine(CountWait(this));
}

Routine PopupGameClear::CountWait(Ref<PopupGameClear> popup) {
  while (popup && popup->currentTime < popup->waitTime) {
    co_await NextFrame();
    // The popup may have gone while the routine slept, so it is tested again here; the loop
    // condition then ends the routine without touching it.
    if (popup) popup->currentTime += Time::Delta();
  }
  if (!popup) co_return;
  if (popup->buttonContinue) popup->buttonContinue->SetActive(true);
  if (popup->anim) popup->anim->Play(kButtonUpState, 1);
}

void PopupGameClear::Update() {
  if (LevelClearCelebration::IsSkippingTap()) currentTime = waitTime;
}

void PopupGameClear::OnPopupClose() {
  // The Lobby runs its reward chain once for the won level.
  *UIManagerLobby::isGetStar = true;
  SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default, 0, 0);
}
