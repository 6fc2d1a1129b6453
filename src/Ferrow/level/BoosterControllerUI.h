#pragma once

#include "Pebblegrid_InGame/specials/BoosterType.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Canvas;
}  // namespace Platform

class BoosterEnabler;
class IngameBoosterButton;

/// The panel that shows while a booster is being aimed: its name, what it does, a cancel button over the pressed
/// booster and, for a booster that needs no cell, an activate button. It hides itself once the aim is over.
class BoosterControllerUI : public Component {
public:
  Kit::Widget Compose();

  void ShowBoosterUI(Pebblegrid::BoosterType booster, IngameBoosterButton& button);
  void DeSelect();
  void OnClickActive();
  /// The board drawn above the panel, so that the player can pick a cell, or the panel above the board.
  void BoardToTop();
  void BoardToBlew();

  Ref<BoosterEnabler> boosterEnabler;
  /// What shows and hides; the component itself stays awake to watch the aim.
  Ref<Node> panel;
  Ref<Label> textItemCount;
  Ref<Node> panelItemCount;
  Ref<Image> imageBoosterButton;
  Ref<Image> imageBooster;
  Ref<Node> buttonActive;
  Ref<Node> buttonCancel;
  Ref<LocalizedLabel> textName;
  Ref<LocalizedLabel> textDesc;
  Ref<Node> overlayCanvas;
  Ref<Node> buttonParticle;
  /// The word that there is nothing to shuffle, which the enabler shows.
  Ref<Node> shuffleNotice;
  /// The panel's own canvas, whose order decides whether it is drawn over the board.
  Ref<Canvas> canvasCamera;

private:
  void Start() override;
  void Update() override;
};
