#include "Ferrow/lobby/rush/ButtonTimeLimit.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/rush/TimeLimitHost.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/RectTransform.h"

REGISTER_COMPONENT(ButtonTimeLimit);

namespace {

/// The toast's height, in the upper half of the screen, clear of the play button.
constexpr float kToastHeight = 120;

}  // namespace

void ButtonTimeLimit::Start() {
  Refresh();
  PlayerDataManager::AddEvent(PlayerDataManager::EventType::LevelChanged, this, &ButtonTimeLimit::Refresh);
  isSubscribed = true;
  StartRoutine(ShowReturnToast());
}

void ButtonTimeLimit::OnDestroy() {
  if (isSubscribed)
    PlayerDataManager::RemoveEvent(PlayerDataManager::EventType::LevelChanged, this, &ButtonTimeLimit::Refresh);
}

void ButtonTimeLimit::Refresh() {
  if (stopwatch) stopwatch->GetNode().SetActive(TimeLimitHost::IsOpen());
}

void ButtonTimeLimit::OnClickStart() {
  Audio::PlaySound("button_click");
  // The list or the player's level may have changed since the page came up.
  if (!TimeLimitHost::Start()) Refresh();
}

Routine ButtonTimeLimit::ShowReturnToast() {
  co_await Until([] { return !SceneControlManager::Instance().IsSwitching(); });
  std::optional<std::string> toast = TimeLimitHost::TakeReturnToast();
  if (!toast) co_return;
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ShowSimpleAlert(std::move(*toast), kToastHeight);
}
