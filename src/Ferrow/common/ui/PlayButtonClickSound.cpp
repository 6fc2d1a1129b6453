/*
 * Ties the shared click feedback to the button's click event for this component's lifetime, if
 * there is a button.
 */
#include "Ferrow/common/ui/PlayButtonClickSound.h"

#include "Ferrow/common/ui/ClickFeedback.h"
#include "Platform/ui/Button.h"

void PlayButtonClickSound::Start() {
  if (Button* button = GetNode().Get<Button>())
    button->onClick.Subscribe(Lifetime(this), [] { ClickFeedback::Play(); });
}
