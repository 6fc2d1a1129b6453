#pragma once

#include "Ferrow/events/PlayerEvent.h"
#include "Ferrow/events/RankedEventButton.h"
#include "Platform/core/Routine.h"
#include "Platform/ui/kit/Widget.h"

/// The talent show's button on the lobby's home page. It follows the show's state: an invitation while the show is
/// open to the player, the player's place and the time left while they are in it, and a claim once it has ended.
/// The lobby sets it up again (`Init`) whenever the show's records may have changed.
class TalentShowButton : public RankedEventButton {
public:
  using State = PlayerEvent::TalentShowEventData::State;

  Kit::Widget Compose();

  void Init();
  void OnClick();
  /// A verified network and a token; else the state's toast.
  bool IsNetworkVerified(State state) { return IsOnline(state == State::Continue, state == State::RewardAble); }
  /// Asks for the group's running ranking and shows it, or the introduction when there is none to show.
  void ShowTalentRankContinuePopup();

  State state = State::Closed;
  /// How often the countdown's end has turned the show into its result in this button's life.
  int refreshCount = 0;

protected:
  void Awake() override;

private:
  /// Writes the countdown each frame; at the end turns the show into its result, at most twice a life.
  Routine Tick();
  /// Fetches the final ranking when it is still missing, then shows it with its claim.
  Routine ShowTalentRewardPopup();
};
