#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/animation/Animator.h"
#include "Platform/core/Routine.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Widget.h"

/// The banner that says the moves have run out. It shows for as long as its "Open" clip lasts and then closes itself
/// with its "Close" clip; the level controller waits for it to be gone before it offers the continue.
class PopupGameNoMove : public Popup {
public:
  PopupGameNoMove();

  Kit::Widget Compose();

  void OnPopupOpen() override;
  /// A second request while the banner is already closing changes nothing.
  void OnPopupClose() override;

  /// The line under the title, from a near miss to a level with most of its goals left.
  static constexpr std::array<std::string_view, 3> kDescriptionTerms{
      "Ingame_NoMoves_Desc", "Ingame_NoMoves_Desc_Halfway", "Ingame_NoMoves_Desc_Far"};
  /// Which of those fits a level with this share of its goals still to collect, from 0 to 1.
  static std::string_view DescriptionFor(float shareLeft);

  Ref<Animator> anim;
  Ref<LocalizedLabel> textDesc;
  bool isClosing = false;

private:
  Routine CloseWhenShown();
  Routine PlayClose();
};
