/*
 * Sets up boards written as text, shoots them at rest, then strikes chosen cells and shoots the
 * reaction partway through. The strikes skip the player's input and go straight to the slots, so
 * each picture depends only on the board and the time stepped.
 */
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "gallery/BoardShot.h"
#include "support/platform/Frames.h"

using namespace Pebblegrid;

namespace {

// Strikes a cell as a special piece would. The cell has to exist on the board shown, since its
// slot is used unchecked.
void Hit(Vec2i cell) { BoardManager::Instance().GetSlot(cell)->info->OnCrush({.specialCrush = true}); }

}  // namespace

GALLERY_PAGE(FloorsAndOverlays) {
  ShowBoard({.rows = {"? ? ? ? ? ? ?|V3 ?|V1 ?|V1", "? ? ? ? ? ? ?|V3 ?|V1 ?|V1", "? ? ? ? ? ? ? ?|V1 ?",
                      "?|V2:3_4_B_12 ? ? ?|V2:2_3_R_1 ? ?|V1 ? ?|V1 ?|V1",
                      "F1:2|? F1:2|? F1:1|? F1:1|? F3:2|? F3:1|? F2|? F2|? F2|?",
                      "F1:2|? F1:2|? F1:1|? F1:1|? F3:2|? F3:1|? F2|? F2|? R",
                      "O1:1 O1:1 O1:1 O1:1 O1:1 O1:1 O1:1 O1:1 O1:1", "F1:2 F1:2 F1:1 F1:1 F3:2 F3:1 F2 F2 F2"},
             .goals = "F1::12,F2::20,V1::8,V2:2_3_R_1:2"});
  gallery.Shoot("floors-and-overlays");
  Hit({8, 2});
  // Waits for the overlay to stop blocking the cell instead of for a fixed time, so the shot is
  // timed from the moment it breaks. The limit of 300 frames keeps the page from hanging if it
  // doesn't.
  for (int frame = 0; frame < 300 && BoardManager::Instance().GetSlot({3, 4})->Blocks[Layer::Overlay]; ++frame)
    StepFrames(1);
  StepSeconds(0.15f);
  gallery.Shoot("curtain-shattering");
}

GALLERY_PAGE(GardenAndKitchen) {
  ShowBoard({.rows = {"+ + + + + + + + O42:3", "O36:5 + O36:4 + O36:3 + O36:2 + O42:2", "+ + + + + + + + O42:1",
                      "O38:11 + O38:10 + O38:6 + O38:1 + O42:1", "+ + O20:R3 O20:G3 O20:Y3 O20:P3 O20:B3 O20:B2 O20:B1",
                      "O36:1 + O46:R3 O46:G3 O46:Y3 O46:P3 O46:B3 O46:B2 O46:B1", "O37 O37 R G B Y P R G"},
             .goals = "O36::5,O37::42,O46::8,N:O:3"});
  gallery.Shoot("garden-and-kitchen");
  // No time passes between the three strikes, so their effects run together and one shot catches
  // them all.
  Hit({8, 3});
  Hit({0, 1});
  Hit({6, 3});
  StepSeconds(0.65f);
  gallery.Shoot("garden-and-kitchen-popping");
  StepSeconds(3);
  gallery.Shoot("garden-and-kitchen-after");
}
