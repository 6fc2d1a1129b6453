#pragma once

#include "Platform/Prelude.h"
#include "Platform/animation/Tween.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class CanvasGroup;
class Image;
class Label;
}  // namespace Platform

/// One toast: a line of text that rises and fades out by itself, then goes back to the pool.
///
/// It is fully visible at once, fades from 0.5 s to 1.0 s of real time and is pooled then; the rise of 150 units over
/// 1.35 s runs in game time, so a paused game fades its toast without raising it. Every use of one toast rises between
/// the heights of its first use.
class UIAlert : public Component {
public:
  static constexpr float kRise = 150;
  static constexpr float kRiseSeconds = 1.35f;
  static constexpr float kFadeDelaySeconds = 0.5f;
  static constexpr float kFadeSeconds = 0.5f;

  /// The template that the catalogue names "UISimpleAlert.prefab".
  static Template MakeTemplate();

  Kit::Widget Compose();

  /// Shows and animates the toast where the caller has put it.
  void Init(std::string text);

  Ref<Label> txtDesc;
  Ref<Image> rectBg;
  Ref<CanvasGroup> cg;

private:
  /// Going back to the pool ends the fade, so a toast that a scene change took back is never returned again.
  void OnDisable() override;
  void OnFaded();

  Tween alterTweener;
  /// The heights that the rise captured at its first use.
  std::optional<float> riseFrom;
  Tween fade;
};
