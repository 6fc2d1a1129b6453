#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Ferrow/data/spec/SpecEventRows.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/DateTime.h"
#include "Platform/core/Event.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace LW::UI {
class DailySpringEventSpeechBubble;
}
namespace Platform {
class Button;
class Image;
class Label;
class LocalizedLabel;
}  // namespace Platform

/// The attendance calendars: one slot per day with that day's rewards, the days already claimed stamped, and a
/// receive button that stamps today's slot, grants it and tells the server. Progress is kept on this device only.
class UIManagerLobby;

namespace Attendance {

/// The calendars that the regular popup shows, in the order they are tried.
inline constexpr int kRegularIds[] = {1, 3};

/// Whole local calendar days from the day of `last` to the day of `now`, both instants in UTC. A day on which the
/// clocks change is still one day.
int LocalDaysBetween(Platform::DateTime last, Platform::DateTime now);
/// The start of the local calendar day of `utc`, as an instant in UTC.
Platform::DateTime LocalDayStart(Platform::DateTime utc);

/// What the regular calendar would open with now: the calendar and its day, or none when no claim is due. A missed
/// day inside a calendar's dates restarts its streak on the device, so this is not free of effects.
struct Due {
  int id = 0;
  int day = 1;
};
std::optional<Due> FindDueRegular();

/// After a calendar has closed: asks for the player's rating once the lobby is quiet. `chainOver`, when the lobby's
/// entry chain was still running as the calendar closed, turns true as the chain ends.
Task<> AskForReviewLater(Ref<UIManagerLobby> lobby, std::shared_ptr<const bool> chainOver);

}  // namespace Attendance

/// One day of a calendar.
class DailyEventSlot : public Component {
public:
  /// The looks of a slot, one row per kind of slot: the plain days, the last day of a week, and an event's days.
  enum class Look { Idle, Today, Stamping, Stamped };
  static constexpr int kMostRewards = 2;

  Kit::Widget Compose();

  /// Day `index` of a calendar whose next claim pays `currentDayCount`. A tap on today's slot runs `onClickToday`,
  /// on another `onClickOtherDay`; either may be none.
  void SetData(int index, int currentDayCount, const std::vector<SpecReward>& rewards, Action onClickToday,
               Action onClickOtherDay);
  /// The stamp comes down on the slot; `onEnd` runs when it has landed.
  void PlayStamping(Action onEnd);
  Look CurrentLook() const { return look; }
  /// The name of the current look in this slot's row: "Stamp_6" for a stamped week's last day, and so on.
  std::string_view CurrentLookName() const;
  void OnClickSlot();

  Ref<LocalizedLabel> title;
  std::vector<Ref<Image>> rewardIcons;
  std::vector<Ref<Label>> rewardCounts;
  std::vector<Ref<Node>> rewardItems;
  Ref<Image> stamp;
  Ref<Node> todayGlow;
  Ref<Image> background;
  Ref<Button> btn;
  /// 0 the plain days, 1 the week's last day, 2 an event's days.
  int animationIndex = 0;

private:
  void ApplyLook(Look next);

  Look look = Look::Idle;
  Action onClick;
};

/// The base of the calendars' popups.
class PopupDailyEventBase : public Popup {
public:
  void OnPopupOpen() override;
  void OnPopupClose() override;
  /// The receive button.
  void OnClickReceive();
  /// The stamp has landed on today's slot: the popup closes.
  void OnFinishedStampingAnimation();
  virtual void OnClickSlot(DailyEventSlot&) {}

  /// Claims today on the device and tells the server; returns the slot to stamp and the day whose rewards are paid.
  virtual std::pair<int, int> PreReceiveProcessAndSendToServer() = 0;

  /// The row the popup shows; set before it opens.
  static inline ProcessState<int> AttendanceId;

  Ref<Button> receiveBtn;
  std::vector<Ref<DailyEventSlot>> slots;
  std::optional<SpecAttendanceReward> attendanceData;
  /// What the last claim granted.
  std::vector<SpecReward> rewards;
  /// Set by the lobby on the popup that `PopupOpen` returns; it gets the granted rewards once the popup has closed,
  /// none where the popup was put away without a claim.
  std::function<void(std::vector<SpecReward>)> closeCallback;

protected:
  bool isStamping = false;
};

/// The regular calendar: a streak of days that restarts after a missed day and begins again after its last.
class PopupDailyEvent : public PopupDailyEventBase {
public:
  PopupDailyEvent();

  Kit::Widget Compose();

  /// Opens the calendar when a claim is due, and hands it back through `popup`.
  static bool PopupOpen(PopupDailyEvent*& popup);

  std::pair<int, int> PreReceiveProcessAndSendToServer() override;
};

/// The spring calendar: it pays by the total of days claimed, whatever the gaps, pages through its days a cycle of
/// slots at a time, shows the album token it pays with a hint, and counts down to its end.
class PopupDailyEvent_20230302 : public PopupDailyEventBase {
public:
  /// The calendar's row in the design data.
  static constexpr int kSpringId = 2;

  PopupDailyEvent_20230302();

  Kit::Widget Compose();

  /// Whether the spring calendar runs for the player now.
  static bool IsEventActivated();
  /// Opens it when a day's claim is due, and hands it back through `popup`.
  static bool PopupOpen(PopupDailyEvent_20230302*& popup);

  void OnPopupOpen() override;
  void OnPopupClose() override;
  std::pair<int, int> PreReceiveProcessAndSendToServer() override;
  /// The hint of a slot's token, when the slot pays one.
  void OnClickOtherDay(DailyEventSlot& slot, const std::vector<SpecReward>& slotRewards);

  Ref<Image> ticketIcon;
  Ref<LW::UI::DailySpringEventSpeechBubble> speechBubble;
  Ref<Label> txtTimer;
  float elapsedTime = 0;

private:
  void Update() override;
  void OnOpenAnimationEnd() override;
  Routine FirstOpenHint(int phase);

  /// The popup has grown to its size: the slots stand where the hint's tail is to point.
  bool isOpenAnimationDone = false;
};
