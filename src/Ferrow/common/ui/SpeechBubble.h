#pragma once

#include <array>

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Animator;
class LocalizedLabel;
class Node;
}  // namespace Platform

namespace LW::UI {

class SpeechBubbleTail;

/// The smallest axis-aligned box around a rectangle's corners in the world.
struct Bounds {
  Vec2 min{0};
  Vec2 max{0};

  Vec2 Center() const { return (min + max) / 2.f; }
  Vec2 Size() const { return max - min; }
};

/// A tooltip with a tail that points at the element the player tapped. It opens above or below that element and to
/// its left, centre or right, on the side that keeps it inside a mask such as the visible part of a list, and it can
/// close itself on a tap anywhere outside it. Subclasses fill `content`.
class SpeechBubble : public Component {
public:
  /// Where the bubble sits against its target. Upper puts it above, Lower below; Left lets it extend to the left of
  /// the target, with its tail near its right edge.
  enum class Anchor { UpperLeft = 0, UpperCenter = 1, UpperRight = 2, LowerLeft = 3, LowerCenter = 4, LowerRight = 5 };

  static constexpr const char* kOpenState = "Open";
  static constexpr const char* kCloseState = "Close";

  virtual ~SpeechBubble() = default;

  /// Opens next to `target`, on the side that `maskRect` leaves room for. Ignored while open: close first to move it.
  void Open(Node& target, RectTransform& maskRect, bool isCloseWhenTouchOtherObject);
  void Open(Node& target, Anchor anchor, bool isCloseWhenTouchOtherObject);
  /// With the close animation; ignored unless open.
  void Close();
  void CloseImmediately();

  Anchor GetCalculatedAnchor(RectTransform& maskRect);
  /// Puts the tail's point on the target, half the target's height above or below its centre.
  void SetAnchor(Anchor anchor);
  Bounds GetRectTransformBounds(const RectTransform& rt);

  bool IsOpen() const { return isOpen; }

  Ref<Animator> animator;
  Ref<SpeechBubbleTail> bubbleTail;
  /// How far in from the bubble's side edge the tail's point lies.
  float bubbleTailWidth = 50;
  Ref<RectTransform> content;
  /// Rebuilt before the bubble is measured, so that it has its final size.
  std::vector<Ref<RectTransform>> layouts;

protected:
  void Awake() override;
  void OnDisable() override;

  virtual void OnBubbleOpen() {}
  virtual void OnBubbleClose() {}

private:
  void RebuildLayouts();
  void OpenWith(Node& target, std::optional<Anchor> anchor, RectTransform* maskRect, bool isCloseWhenTouchOtherObject);
  Routine OpenRoutine();
  Routine CloseRoutine();
  Routine WatchOutsideTap();

  bool isOpen = false;
  Ref<RectTransform> rect;
  Ref<RectTransform> targetRect;
  RoutineHandle animationCoroutine;
  std::array<Vec3, 4> WorldCorners{};
};

bool IsUpper(SpeechBubble::Anchor anchor);

/// The offset of the tail for each anchor; one entry per anchor, each (0, 0) until a designer sets it.
class AnchorOffsetPaddingDictionary {
public:
  AnchorOffsetPaddingDictionary();
  Vec2& operator[](SpeechBubble::Anchor anchor);
  const Vec2& operator[](SpeechBubble::Anchor anchor) const;

private:
  std::array<Vec2, 6> offsets;
};

/// The tail of a bubble: it moves to the side of the bubble that faces the target, and points up for the Lower anchors.
class SpeechBubbleTail : public Component {
public:
  void SetAnchor(SpeechBubble::Anchor value);

  Ref<RectTransform> rect;
  SpeechBubble::Anchor anchor = SpeechBubble::Anchor::LowerCenter;
  AnchorOffsetPaddingDictionary offsets;

private:
  void Awake() override;
};

/// A bubble with one localised text, for the notes of the spring attendance calendar and of options.
class DailySpringEventSpeechBubble : public SpeechBubble {
public:
  Kit::Widget Compose();
  void SetLocalize(std::string localKey);

  Ref<LocalizedLabel> local;
};

}  // namespace LW::UI

namespace LW::UI {
/// The look that every bubble shares: the kit's bubble around `body`, with its tail, its animator and its content area
/// bound to `bubble`. For the layouts of bubbles.
Kit::Widget BubbleFrame(SpeechBubble& bubble, Kit::Widget body);
}  // namespace LW::UI
