/*
 * Sets up the lobby's two collecting event buttons and counts what a won level adds to their runs.
 * CountCollectingGain checks that the event can take a gain, caps the gain at the run's top goal,
 * writes and saves it, and only then starts the icons' flight to the button. The button's
 * Init(true) travels with that flight as a callback. A false result means that nothing was counted
 * and no flight was started.
 */
#include <algorithm>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/CollectEventCycle.h"
#include "Ferrow/events/CollectingEventButtons.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/core/Event.h"

namespace {

/// The icons of a won level leave a moment after the reward chain reaches the buttons.
constexpr float kGainSpawnDelaySeconds = 0.2f;

// Without a network manager the lobby counts as online.
bool IsOffline() {
  const IRVManager* network = IRVManager::Find();
  return network && network->CurrentNetStatus() == NetStatus::Offline;
}

/// How many of `count` the run can still take below its top goal; 0 when the run is over or fully claimed.
template <class Cycle>
int RoomLeft(Cycle& cycle, int count) {
  // With a top goal of 50 and a value of 45, a count of 10 gives 5. The top is the largest goal of
  // all steps, so their order doesn't matter; a run without steps has a top of 0 and takes
  // nothing.
  if (CollectEventCycle::IsOver(cycle) || CollectEventCycle::IsRewardAll(cycle)) return 0;
  int top = 0;
  for (const SpecCollection& step : CollectEventCycle::Steps(cycle)) top = std::max(top, step.goal_value);
  if (cycle.mission_value >= top) return 0;
  return std::min(count, top - cycle.mission_value);
}

}  // namespace

void UIManagerLobby::PumbleCookieInit() {
  if (!iconPumblesCookieButton) return;
  if (OptionDataManager::Default_PumblesCookie_On() != 0 && !IsOffline() &&
      PlayerDataManager::Level() >= OptionDataManager::PumbleCookieStartLevel()) {
    iconPumblesCookieButton->Init(false);
    return;
  }
  iconPumblesCookieButton->GetNode().SetActive(false);
}

void UIManagerLobby::BalloonCollectInit() {
  if (!iconBalloonCollectButton) return;
  // The button is hidden first, so a player below the start level is left without it.
  iconBalloonCollectButton->GetNode().SetActive(false);
  if (PlayerDataManager::Level() >= OptionDataManager::Default_BalloonCollectStartLevel())
    iconBalloonCollectButton->Init(false);
}

bool UIManagerLobby::CountCollectingGain(GameEndInfo::EventType type, int count) {
  using Kind = GameEndInfo::EventType;
  const bool isCookie = type == Kind::PumblesCookie;
  if (count <= 0 || IsOffline() || !IsEventButtonShown(type)) return false;
  const int switchOn =
      isCookie ? OptionDataManager::Default_PumblesCookie_On() : OptionDataManager::Default_BalloonCollection_On();
  const int startLevel =
      isCookie ? OptionDataManager::PumbleCookieStartLevel() : OptionDataManager::Default_BalloonCollectStartLevel();
  // The level test is strict: with a start level of 20, counting begins at level 21.
  if (switchOn == 0 || PlayerDataManager::Level() <= startLevel) return false;

  int gained = 0;
  Action landed;
  const Ref<UIManagerLobby> self = this;
  if (isCookie) {
    const std::shared_ptr<UserPumbleCookieData> cycle = PlayerDataManager::GetCurrentPumbleCookieData();
    // A full run returns before anything is written, so neither a save nor an empty flight
    // follows.
    if (!cycle || (gained = RoomLeft(*cycle, count)) == 0) return false;
    PlayerDataManager::UpdatePumbleCookieData(cycle->mission_value + gained, *cycle);
    // The lobby may be gone when this runs, so it is held by a Ref and tested first.
    landed = [self] {
      if (self && self->iconPumblesCookieButton) self->iconPumblesCookieButton->Init(true);
    };
  } else {
    const std::shared_ptr<UserBalloonCollectData> cycle = PlayerDataManager::GetCurrentUserBalloonCollectData();
    if (!cycle || (gained = RoomLeft(*cycle, count)) == 0) return false;
    PlayerDataManager::UpdateBalloonCollectData(cycle->mission_value + gained, *cycle);
    landed = [self] {
      if (self && self->iconBalloonCollectButton) self->iconBalloonCollectButton->Init(true);
    };
  }
  // The gain is saved before the flight starts, so the record doesn't depend on the animation
  // reaching its end.
  PlayerDataManager::SaveUserData(false);
  StartRoutine(GetSeasonPass(EventButton(type), false, gained, type, {}, kGainSpawnDelaySeconds, std::move(landed)));
  return true;
}
