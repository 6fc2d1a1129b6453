#pragma once

#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/ui/kit/Widget.h"

/// The overlay that blocks the whole screen while the game waits for a server, a purchase, an ad or a sign-in. It fades
/// in over game time and out over real time; while it shows, the back key does nothing.
///
/// A manager made on demand builds its own overlay on a canvas above everything else.
class Loading : public MonoSingleton<Loading> {
public:
  static constexpr float kFadeInSeconds = 0.2f;
  /// For a fade-out from full alpha; one from less is shorter in proportion.
  static constexpr float kFadeOutSeconds = 0.2f;

  Kit::Widget Compose();

  /// From the call to `ShowLoading` until the fade-out after `HideLoading` has ended.
  bool IsLoading() const;
  /// A second call while it shows only replaces the text, even during a fade-out, which then runs to its end.
  void ShowLoading(const std::string& msg = "");
  void HideLoading();

  /// Covers the screen; its node's activity is whether the overlay shows.
  Ref<CanvasGroup> loadingUI;
  /// May be empty.
  Ref<Label> loadingText;

protected:
  void Awake() override;
};
