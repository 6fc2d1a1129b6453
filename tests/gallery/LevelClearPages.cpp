/*
 * Plays a level to its end and shoots the bonus, the clear popups and the collection event's
 * pieces on the board. Success is forced through the game's state after the moves left are set,
 * and the rest runs by itself as time is stepped. The shots in the middle of the bonus rest on
 * fixed delays, while the clear popup is waited for.
 */
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupGameClear.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Platform/animation/Animator.h"
#include "gallery/BoardShot.h"
#include "support/platform/Frames.h"

using namespace Pebblegrid;

namespace {

// Looks through the open popups by type and gives null while none is the clear popup, so it can be
// asked again on each frame.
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
  // Set before Success, since the bonus turns the moves still left into specials; with none left
  // there would be little to shoot.
  game.move.SetCount(6);
  game.SetState(GameState::Success);
  StepSeconds(2.2f);
  gallery.Shoot("bonus-specials-launched");
  StepSeconds(1.6f);
  gallery.Shoot("bonus-coins-flying");
  StepSeconds(1.2f);
  gallery.Shoot("bonus-coins-counting");

  // Steps a frame at a time for at most 1200 frames, 20 seconds of game time. It stops on the
  // frame the popup appears, so the next shot falls 0.35 seconds into its opening.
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
    // The open popup is filled again for each look instead of being opened anew, so its opening
    // animation isn't waited for again.
    clear->InitGameLevel(57, look.moves, look.difficulty);
    StepSeconds(0.2f);
    gallery.Shoot(std::string("clear-popup-") + look.name);
  }
  clear->InitGameLevel(4, 2, 0);
  // Started after InitGameLevel, so that the crown is the animation left running for the shot.
  clear->anim->Play("FXA_PopupLevelClear_Crown");
  StepSeconds(1.5f);
  gallery.Shoot("clear-popup-league");
  PopupManager::Instance().DeleteAllPopup();

  PopupManager::Instance().Open(E_Popup::PopupLevelClear);
  StepSeconds(0.5f);
  gallery.Shoot("level-clear-banner");
  PopupManager::Instance().DeleteAllPopup();
}

/// Past the early levels: the bonus with its tap-to-skip hint, and a running flower event's petals on the board and
/// the markers of gathered pieces.
GALLERY_PAGE(LevelCollect) {
  SpecDataManager& spec = SpecDataManager::Instance();
  // Weekdays 1 to 7 cover the whole week, so the event runs on whatever day the page is taken. It
  // has to be in the spec data before the level opens.
  spec.specData.collection_event = std::vector{
      SpecCollectionEvent{.id = 1, .collection_group_id = 5, .start_weekday = 1, .end_weekday = 7, .is_on = 1}};
  if (!spec.specData.option) spec.specData.option.emplace();
  spec.specData.option->push_back({.option_id = "PETAL_BLOCK_CREATE_PROB", .option_value = "25"});
  // The option was pushed straight into the list, so the index has to be built again before a
  // lookup by id can find it.
  spec.RebuildOptionIndex();
  ShowGameLevel();
  PlayerDataManager::LiveRecord().gid = 24;
  FerrowIngameManager& game = *FerrowIngameManager::Find();
  StepSeconds(2);
  gallery.Shoot("collect-petals");

  Pebblegrid::BoardManager& board = Pebblegrid::BoardManager::Instance();
  const std::pair<Vec2i, const char*> markers[]{{{2, 3}, "NB-3"}, {{6, 6}, "NB-1"}};
  for (const auto& [cell, parameter] : markers) {
    Pebblegrid::SlotObject* slot = board.GetSlot(cell);
    // The marker is made at the board's first slot and then moved onto its cell. A cell without a
    // slot, or an effect that can't be made, is passed over.
    if (Pebblegrid::Effect* marker =
            slot ? board.CreateEffect(board.firstSlot->index, "OutGameCollect", parameter) : nullptr)
      marker->GetNode().SetPosition(slot->GetNode().Position());
  }
  StepSeconds(0.25f);
  gallery.Shoot("collect-markers");

  game.move.SetCount(5);
  game.SetState(GameState::Success);
  StepSeconds(1.5f);
  gallery.Shoot("bonus-tap-to-skip");
}
