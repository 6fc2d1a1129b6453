#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Ferrow/data/player/UserRows.h"
#include "Platform/Prelude.h"
#include "Platform/core/DateTime.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
}  // namespace Platform

/// What the cookie and balloon buttons of the home page share: a ring that fills toward the next goal, a badge with
/// the goals ready to claim, and a line under it with the time left or what the button offers.
class CollectingEventButton : public Component {
public:
  /// The ring's fill, 0 to 100.
  float RingValue() const;

  Ref<Image> imgSlider;
  Ref<Label> txtProgress;
  Ref<Node> objNotice;
  Ref<Label> txtNotice;
  /// The end of the running row's end weekday, Pacific time.
  Platform::DateTime goalTime;

protected:
  void OnDisable() override;
  /// The ring toward `value` (0 to 100), tweened over half a second or set at once.
  void SetRing(float value, bool isAnimating);
  void ShowBadge(int count);
  void ShowTerm(std::string_view term);
  /// The time left, refreshed every frame until the next set-up.
  void StartCountdown();
  void Hide();
  void Show();

private:
  Routine Countdown();
};

/// The cookie event's button: the cookie picture of the step being filled, and a tap opens the event's popup.
class PumblesCookieButton : public CollectingEventButton {
public:
  Kit::Widget Compose();

  /// Rebuilds the button from the current cookie run; `isAnimating` tweens the ring.
  void Init(bool isAnimating);
  void OnClick();

  std::shared_ptr<UserPumbleCookieData> data;
  /// 0 behind a countdown, 1 behind the reward look.
  std::vector<Ref<Node>> imgTextBg;
  /// One picture per step.
  std::vector<Ref<Node>> objPumble;

private:
  void SetTextBg(int index);
};

/// The balloon event's button: a bunch of balloons, marked new until the popup of a new run has been opened.
class BalloonCollectButton : public CollectingEventButton {
public:
  Kit::Widget Compose();

  void Init(bool isAnimating);
  void OnClick();

  std::shared_ptr<UserBalloonCollectData> data;
  Ref<Node> newNotice;
};
