#pragma once

#include "Platform/Prelude.h"
#include "Platform/ui/kit/Widget.h"

class PopupSendHearts;

/// A backdrop with a purse and one popup: the kit at work, and what the program shows while it has no game to start.
class SampleScreen : public Component {
public:
  Kit::Widget Compose();

private:
  void Awake() override;
  void OnClickOpen();
  void OnHeartsSent(int count);
  void ShowCoins();

  Ref<Label> txtCoins;
  Ref<PopupSendHearts> popup;
  int coins = 1250;
};

/// Puts the screen on a canvas of its own in the open scene.
void ShowSampleScreen();
