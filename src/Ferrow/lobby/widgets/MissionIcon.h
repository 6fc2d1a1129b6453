#pragma once

#include "Platform/Prelude.h"
#include "Platform/render/Sprite.h"

namespace Pebblegrid {
class Block;
}

/// The goal icon of a kind of piece, as the board's goal box shows it; empty for a kind without a view.
Sprite MissionIcon(const Pebblegrid::Block& piece);
