#pragma once

#include "Platform/Prelude.h"

namespace Platform {
class Node;
}

namespace Pebblegrid {
class BoardBackdrop;
}

/// The picture behind a level's board. A level started from the lobby shows the lobby as the player left it, so the
/// board seems to open over the room; without such a picture (the first level, a start from the title) the level shows
/// its own garden.
class LevelBackdrop {
public:
  struct Parts {
    Node& objImg;
    Pebblegrid::BoardBackdrop& imgBg;
  };

  /// Puts both pictures into a board scene in place of the board's plain backdrop.
  static Parts Build(Node& boardScene);
  /// Shows the lobby's last picture in `imgBg` when there is one, else `objImg`. Without `imgBg` nothing changes.
  static void Show(Node* objImg, Pebblegrid::BoardBackdrop* imgBg);
};
