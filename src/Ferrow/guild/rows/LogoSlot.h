#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/UIComponent.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Button;
class Image;
}  // namespace Platform

/// One crest of the crest picker, with the check mark and shine of the chosen one.
class LogoSlot : public UIComponent {
public:
  Kit::Widget Compose();

  /// Shows crest `idx` (0-based) unchecked.
  void Init(int idx, const Sprite& sprite);
  /// The shine and the check mark go on or off together.
  void SetCheck(bool isCheck);

  int idx = 0;
  Ref<Image> imgBg;
  Ref<Node> check;
  Ref<Node> shine;
  Ref<Button> button;
};
