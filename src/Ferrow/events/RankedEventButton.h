#pragma once

#include <string>

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"

class Popup;
namespace Platform {
class Label;
}  // namespace Platform

/// What the weekly contests' buttons on the lobby's home page share: the player's place and the line under the
/// button (a countdown or a word), the notice dot, the toasts of an offline press and the loader of a request.
class RankedEventButton : public Component {
public:
  Ref<Label> txtRank;
  Ref<Label> txtProgress;
  Ref<Node> objNotice;

protected:
  /// A verified network and a token; else the toast for a press while the contest runs, on its result, or before
  /// the player has entered.
  bool IsOnline(bool running, bool rewardAble);
  /// A lobby toast a little above the screen's middle.
  void Toast(const char* term);
  static void SetText(const Ref<Label>& label, const std::string& text);
  void ShowNotice(bool isShown);
  void ShowCountdown(double seconds);
  /// Closes the loading popup that `shown` names, whether it is on top or not.
  static void CloseLoading(const Lease<Popup>& shown);

  /// The countdown's routine.
  RoutineHandle tick;
};
