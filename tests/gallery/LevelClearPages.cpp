#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupGameClear.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Animator.h"
#include "gallery/BoardShot.h"
#include "support/platform/Frames.h"

using namespace Pebblegrid;

namespace {

PopupGameClear* OpenClearPopup() {
  for (const Lease<Popup>& popup : PopupManager::Instance().OpenedPopups())
    if (auto* clear = dynamic_cast<PopupGameClear*>(popup.Get())) return clear;
  return nullptr;
}

}  // namespace

/// The end-of-level bonus as it runs, the moves left turning into specials and their coins flying into the counter,
/// and the clear popup in each of its looks.
GALLERY_PAGE(LevelClear) {
  ShowGameLevel();
  FerrowIngameManager& game = *FerrowIngameManager::Find();
  StepSeconds(2);
  game.move.SetCount(6);
  game.SetState(GameState::Success);
  StepSeconds(2.2f);
  gallery.Shoot("bonus-specials-launched");
  StepSeconds(1.6f);
  gallery.Shoot("bonus-coins-flying");
  StepSeconds(1.2f);
  gallery.Shoot("bonus-coins-counting");

  for (int i = 0; i < 60 * 20 && !OpenClearPopup(); ++i) StepSeconds(1 / 60.f);
  PopupGameClear* clear = OpenClearPopup();
  if (!clear) throw std::runtime_error("the clear popup did not open");
  StepSeconds(0.35f);
  gallery.Shoot("clear-popup-celebrating");
  StepSeconds(1.5f);
  gallery.Shoot("clear-popup-normal");

  struct Look {
    const char* name;
    int difficulty;
    int moves;
  };
  for (const Look& look : {Look{"hard", 1, 8}, Look{"super-hard", 2, 12}}) {
    clear->InitGameLevel(57, look.moves, look.difficulty);
    StepSeconds(0.2f);
    gallery.Shoot(std::string("clear-popup-") + look.name);
  }
  clear->InitGameLevel(4, 2, 0);
  clear->anim->Play("FXA_PopupLevelClear_Crown");
  StepSeconds(1.5f);
  gallery.Shoot("clear-popup-league");
  PopupManager::Instance().DeleteAllPopup();

  PopupManager::Instance().Open(E_Popup::PopupLevelClear);
  StepSeconds(0.5f);
  gallery.Shoot("level-clear-banner");
  PopupManager::Instance().DeleteAllPopup();
}
