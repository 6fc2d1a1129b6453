#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class CanvasGroup;
}

/// A new player's offer, in the lobby, to jump straight to a later level. Taking it moves the player to the skip level
/// with the stars of the levels skipped, shows a short loading popup, flies a star home and hands over to the lobby's
/// tutorials; declining only closes it.
///
/// While the loading popup shows, this popup stays in the stack but unseen. Being pooled, it is made visible again at
/// every opening.
class PopupSkipLevel : public Popup {
public:
  static constexpr const char* kPopupName = "PopupSkipLevel";
  /// How long the loading popup shows, in seconds.
  static constexpr float kLoadingSeconds = 1.5f;
  /// How long the lobby must have been quiet before the offer shows, in seconds.
  static constexpr float kQuietSeconds = 0.5f;
  /// The star shrinks to this as it lands on the counter.
  static constexpr float kStarEndScale = 0.3f;

  PopupSkipLevel();

  Kit::Widget Compose();

  /// Whether the player may be offered the skip: a new player, on the first level after the first clear, who has
  /// not taken it and is below the skip level, so that taking it can only move them ahead.
  static bool IsOfferable();
  /// Opens the offer when it applies; none otherwise.
  static PopupSkipLevel* Offer();
  /// Right after the first level was won, waits until the lobby has no popup open, no switch running and its input
  /// on, then makes the offer. A routine of the lobby's controller, so it ends with the lobby.
  static Routine OfferWhenLobbyIsQuiet();

  void OnPopupOpen() override;
  /// Declining.
  void OnPopupClose() override;
  /// Taking the skip.
  void OnClickLevel();
  /// Runs the loading sequence without changing any data.
  void SetEndTutorial();
  void SetPopupLoading();
  /// The lobby's side once the star has landed.
  static void StartTutorial();

  Ref<CanvasGroup> canvasGroup;
  Ref<Label> txtLevel;
  Ref<Label> txtStars;

private:
  /// A task rather than a routine: the loading popup hides this one, which would stop a routine of its own.
  Task<> LoadingSequence();
  /// One star flies from the screen's lower left corner to the lobby's star counter, which shows the total without
  /// the `granted` stars until it lands; its landing runs `StartTutorial`.
  static void FlyStarHome(int granted);
  bool isTaken = false;
  /// The stars that taking the skip granted in this opening.
  int grantedStars = 0;
};
