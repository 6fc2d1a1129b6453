/*
 * Drives the level designer through its buttons: pastes a sample level, paints pieces, and shoots
 * each mode, the save prompt and play.
 */
#include "Platform/storage/Content.h"
#include "gallery/Gallery.h"
#include "support/tester/Designer.h"

GALLERY_PAGE(Editor) {
  Designer designer;
  designer.Paste(Content::Read("samples/level.json"));
  gallery.Shoot("editor_cells");

  designer.Tap("Modes/Pieces");
  designer.Tap("Piece_O1");
  // Paints with the piece tapped last, so each Tap on a piece has to precede its Paint.
  designer.Paint({1, 0}, {7, 0});
  designer.Tap("Piece_F1");
  designer.Paint({0, 3}, {8, 3});
  for (const char* mode : {"Pieces", "Spawns", "Goals", "Balance", "Tutorial"}) {
    designer.Tap(fmt::format("Modes/{}", mode));
    designer.Step(10);
    gallery.Shoot(fmt::format("editor_{}", mode));
  }

  designer.Tap("Save");
  designer.Step(10);
  gallery.Shoot("editor_save");
  designer.Tap("NO");
  designer.Tap("Play");
  designer.Wait(1);
  gallery.Shoot("editor_play");
}
