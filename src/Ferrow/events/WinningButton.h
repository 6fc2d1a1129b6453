#pragma once

#include "Ferrow/events/PlayerEvent.h"
#include "Ferrow/events/RankedEventButton.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

/// The win streak's button on the lobby's home page: an invitation, the player's place in the group and the time
/// left, the wait while the week's ranking is settled, and the claim once it is. The lobby sets it up again (`Init`)
/// whenever the streak's state may have changed.
class WinningButton : public RankedEventButton {
public:
  using State = PlayerEvent::WinningEventData::State;

  Kit::Widget Compose();

  void Init();
  void OnClickBtn();
  /// A verified network and a token; else the state's toast.
  bool IsNetworkVerified(State state) { return IsOnline(state == State::Continue, state == State::RewardAble); }
  /// Asks for the group's running ranking and shows it; the introduction when the request fails.
  void ShowWinningRankContinuePopup();

  /// The look of a running streak.
  Ref<Node> objBg;
  State state = State::StartAble;

private:
  /// Writes the countdown each frame; at the end sets the button up again once the results are being settled.
  Routine Tick();
  /// Waits for the final ranking that the state's refresh asked for, then shows it with its claim.
  Routine ShowWinningRewardPopup();
};
