/*
 * Builds boards of obstacles from row strings, strikes chosen cells directly and photographs the
 * damage. The pages strike through one shared helper, then step time, and the length of that wait
 * decides whether a picture holds settled pieces or ones still breaking. Cells are (column, row),
 * with row 0 at the last string of the board.
 */
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "gallery/BoardShot.h"
#include "support/platform/Frames.h"

using namespace Pebblegrid;

namespace {

// The slot is looked up anew for each hit, so a repeat strikes whatever stands there by then. The
// cell must hold something to crush.
void Hit(Vec2i cell, int times = 1) {
  for (int hit = 0; hit < times; ++hit) BoardManager::Instance().GetSlot(cell)->info->OnCrush({.specialCrush = true});
}

}  // namespace

GALLERY_PAGE(SturdyObstacles) {
  // clang-format off
  ShowBoard({.rows = {"O1:5  O1:4 O1:3  O1:2 O1:1  O7:3 O7:2  O7:1 O12",
                      "O9:2  O9:1 O4    O15  O47:2 O47:1 G|O17:3 B|O17:2 Y|O17:1",
                      "+     +    +     +    +     +    +     +    O3",
                      "O22:4 +    O22:3 +    O22:2 +    O22:1 +    ?",
                      "+     +    +     +    +     +    +     +    ?",
                      "O11:4 +    O11:3 +    O11:2 +    O11:1 +    ?",
                      "+     +    +     +    +     +    +     +    ?",
                      "O21:3 +    O21:2 +    O21:1 +    O30   +    ?"},
             .goals = "O1::5,O11::10,O47::2,O3::1"});
  // clang-format on
  gallery.Shoot("obstacles-sturdy");
  // With eight rows, (4, 7) is the O1:1 of the first string and (4, 0) the O21:1 of the last.
  for (const Vec2i& cell : {Vec2i(4, 7), Vec2i(7, 7), Vec2i(5, 6), Vec2i(2, 6), Vec2i(6, 4), Vec2i(0, 2), Vec2i(4, 0)})
    Hit(cell);
  StepSeconds(0.2f);
  gallery.Shoot("obstacles-sturdy-breaking");

  ShowBoard({.rows = {"+ + + + + +", "O27:O + O27:O + O27:X +", "+ + + + + +", "O27:X + O27:X + O27:X +"},
             .goals = "O27::6"});
  Hit({2, 2});
  Hit({0, 0});
  Hit({2, 0}, 2);
  StepSeconds(1);
  // The earlier hits have had a second to settle; this piece is caught 0.15 seconds after its
  // third.
  Hit({4, 0}, 3);
  StepSeconds(0.15f);
  gallery.Shoot("obstacles-teddy-bear");
}

GALLERY_PAGE(ColoredObstacles) {
  // clang-format off
  InGameManager& game = ShowBoard({.rows = {"O2:R3 O2:R2 O2:R1 O2:G3 O2:B2 O2:Y1 O2:Y3 O2:P2",
                                            "O28:R O28:G O28:B O28:Y O28:P O28:O O2:G1 O2:B1",
                                            "+     +     +     +     +     +     +     +",
                                            "O43   +     O43   +     O43   +     O43   +",
                                            "+     +     +     +     +     +     +     +",
                                            "O8    +     O8:PORG +   O8    +     O8    +",
                                            "+     +     +     +     +     +     +     +",
                                            "O23   +     O23:PORG +  O23   +     O23   +"},
                                   .goals = "O2::10,O28:B:6,O43::16,O8::16"});
  // clang-format on
  for (int stage = 1; stage < 4; ++stage)
    for (const int y : {0, 2, 4}) Hit({2 * stage, y}, stage);
  // Columns 2, 4 and 6 have now taken one, two and three hits in rows 0, 2 and 4, and column 0
  // none.
  StepSeconds(1);
  gallery.Shoot("obstacles-colored");
  game.InvokeEvent(EventType::Click, {});
  for (const Vec2i& cell : {Vec2i(6, 0), Vec2i(0, 2), Vec2i(6, 4), Vec2i(4, 7), Vec2i(1, 6)}) Hit(cell);
  StepSeconds(0.3f);
  gallery.Shoot("obstacles-colored-breaking");
}
