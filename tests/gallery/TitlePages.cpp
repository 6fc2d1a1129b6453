#include "Ferrow/data/startup/GameStart.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

GALLERY_PAGE(TitleScreen) {
  GameStart::Begin();
  StepSeconds(0.5f);
  gallery.Shoot("title_screen");
}
