#pragma once

#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Event.h"
#include "Platform/device/Screen.h"

/// Keeps the size of the reference canvas that screens are laid out for, and answers the layout questions that depend
/// on the device: how tall the notch is in reference units, and whether the screen is tall enough to need the
/// tall-screen panels. It works on its defaults, so no scene has to set it up.
///
/// While anyone listens to `eventOrientation`, it watches at every fixed step for the screen to turn.
class UIManager : public MonoSingleton<UIManager> {
public:
  /// A screen taller than this many times its width is a tall one.
  static constexpr float kTerribleAspect = 2.25f;

  bool IsTerribleResolution() const;
  /// The unsafe band along the top of the screen, in reference units.
  float GetNotchHeight() const;
  /// The unsafe band along the bottom of the screen, in reference units.
  float GetSafeAreaStartY() const;
  void SetResolution(Vec2 resolution);

  Vec2 referenceResolution = Screen::kReferenceSize;
  /// The last orientation reported; unknown until one has been.
  ScreenOrientation CurrentOrientationLandscapeOrPortrait = ScreenOrientation::Unknown;
  Event<ScreenOrientation> eventOrientation;
  Event<Vec2> eventChangeResolution;

private:
  void FixedUpdate() override;

  /// Reference units per pixel, along the height.
  float ReferencePerPixel(const ScreenMetrics& screen) const;
};
