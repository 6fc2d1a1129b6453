/*
 * Photographs boards laid out with container pieces, before and after chosen cells are hit. Each
 * page writes its board as text rows, shows it through ShowBoard, crushes a list of cells in one
 * go and steps a fraction of a second to catch the effect. The cells are picked to match the rows,
 * so the two must be edited together.
 */
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "gallery/BoardShot.h"
#include "support/platform/Frames.h"

using namespace Pebblegrid;

namespace {

void Hit(std::initializer_list<Vec2i> cells) {
  // Neither the slot nor its info is checked, so every cell listed must hold a piece.
  for (const Vec2i& cell : cells) BoardManager::Instance().GetSlot(cell)->info->OnCrush({.specialCrush = true});
}

}  // namespace

GALLERY_PAGE(ItemBoxes) {
  const std::string tops = "+ + + + + + + +";
  ShowBoard({.rows = {tops, "O5:5 + O5:4 + O5:3 + O5:2 +", tops, "O5:1 + O41:11 + O41:10 + O41:9 +", tops,
                      "O41:8 + O41:7 + O41:6 + O41:5 +", tops, "O41:4 + O41:3 + O41:2 + O41:1 +"},
             .goals = "O5::14,O41::65"});
  gallery.Shoot("item-boxes");
  // The second number counts rows from the bottom: {0, 6} is the O5:5 in the second row of text,
  // and {6, 0} the O41:1 in the last.
  Hit({{0, 6}, {4, 6}, {0, 4}, {2, 4}, {6, 4}, {6, 0}});
  StepSeconds(0.2f);
  gallery.Shoot("item-boxes-hit");
}

GALLERY_PAGE(ThrowersAndBottles) {
  const std::string tops = "+ + + + + + + + +";
  ShowBoard({.rows = {"? ? ? ? ? ? ? ? ?", "+ + + + ? O44 O44 ? ?", "O14:1 + O31 + ? ? ? ? ?", tops,
                      "O14:5 + O14:4 + O14:3 + O14:2 + O40:4", tops, "O32:4 + O32:3 + O32:2 + O32:1 + O40:3",
                      "+ ? ? + ? ? ? ? ?", "O40:2 ? ? O40:1 ? ? ? ? ?"},
             .goals = "O14::5,O44::6,O32::4,O40::4"});
  gallery.Shoot("throwers-and-bottles");
  // Three of these cells hold O40 pieces, and the others an O14, an O31 and an O32, so each kind
  // is caught reacting in the same picture.
  Hit({{8, 4}, {0, 0}, {3, 0}, {0, 6}, {2, 6}, {6, 2}});
  StepSeconds(0.25f);
  gallery.Shoot("throwers-and-bottles-hit");
  StepSeconds(3);
  gallery.Shoot("throwers-and-bottles-emptied");
}

GALLERY_PAGE(FrogsAndLongPieces) {
  // The goals equal the pieces laid out: five O13, four O35 and two O29.
  ShowBoard({.rows = {"O13:R_4 + + + ? + + O13:L_3", "O13:D_3 ? O29 ? ? ? O29 +", "+ ? ? ? O13:U_1 ? ? O13:U_2",
                      "+ R ? + O35:D-G-8 ? + O35:L-Y-120", "? ? ? O35:U-B-25 + ? ? ?", "O35:R-R-1 + ? ? ? ? ? ?"},
             .goals = "O13::5,O35::4,O29::2"});
  gallery.Shoot("frogs-and-long-pieces");
  Hit({{0, 5}, {1, 2}});
  StepSeconds(0.35f);
  gallery.Shoot("frogs-and-long-pieces-hit");
}
