/*
 * Lays out boards of obstacles, hits chosen cells directly without playing a move, and shoots the
 * effects partway through or once they have run. The stepped times pick the moment of an effect
 * that a picture shows.
 */
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "gallery/BoardShot.h"
#include "support/platform/Frames.h"

using namespace Pebblegrid;

namespace {

// The slot is looked up again for each hit, so a repeated hit reaches whatever the cell holds by
// then. The cell must hold a piece every time, since info is used without a check.
void Hit(Vec2i cell, int times = 1) {
  for (int i = 0; i < times; ++i) BoardManager::Instance().GetSlot(cell)->info->OnCrush({.specialCrush = true});
}

}  // namespace

GALLERY_PAGE(BlastingObstacles) {
  ShowBoard(
      {.rows = {"+        + +        + +     + +     + O26:3",  //
                "O25:6    + O25:5    + O25:4 + O25:3 + O26:2",  //
                "+        + +        + +     + +     + O26:1",  //
                "O25:2    + O25:1    + O34:4 + O34:4 + O26:1",  //
                "+        + +        + +     + O33:3 O33:2 O33:1", "O45:3    + O45:2    + O45:1 + O33:1 O33:1 O33:1",
                "+        + +        + ?     ? ?     ? ?",  //
                "O24:RGYB + O24:POBR + ?     ? ?     ? ?"},
       .goals = "O25::6,O26::4,O34::2,O24:RGYB:2"});
  // Rows are written from the top but y counts from the bottom: {2, 0} is O24:POBR in the last
  // string.
  Hit({2, 0}, 5);
  Hit({6, 2});
  Hit({7, 2});
  StepSeconds(2);
  gallery.Shoot("obstacles-blasting");
  Hit({4, 2});
  StepSeconds(1.35f);
  gallery.Shoot("obstacles-bomb-blast");

  ShowBoard({.rows = {"? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ?", "? ? ? + + ? ? ?", "? ? ? O24:RGYB + ? ? ?",
                      "? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ?"}});
  // Of six rows, y = 2 is the fourth string, so all eight hits go to O24:RGYB.
  Hit({3, 2}, 8);
  StepSeconds(0.85f);
  gallery.Shoot("obstacles-fireworks");
}

GALLERY_PAGE(GivingObstacles) {
  ShowBoard({.rows = {"O18:1 O18:1 O18:1 ? O18:2 O18:2 ?", "O18:1 ? O18:1 ? O18:2 O18:2 O18:3",
                      "O18:1 O18:1 ? O18:1 ? ? ?", "? ? ? ? ? ? ?", "O6 ? O16 ? O19 ? O48", "O6 ? O16 ? O19 ? O48"},
             .goals = "O6::2,O16::9,O19::9,O48::2"});
  for (const Vec2i& cell : {Vec2i(0, 1), {2, 1}, {4, 1}, {6, 1}, {1, 5}, {4, 4}}) Hit(cell);
  StepSeconds(0.45f);
  gallery.Shoot("obstacles-giving");
  // O6 and O48 take a second hit here; the other cells were hit once.
  Hit({0, 1});
  Hit({6, 1});
  StepSeconds(3);
  gallery.Shoot("obstacles-given");
}
