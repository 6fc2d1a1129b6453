#pragma once

#include <string>

namespace Pebblegrid {

class Block;
class SpriteAssistant;

/// For effects and flights that show a piece without being one.
namespace PiecePicture {

/// The scale at which the piece's icon looks as large as the piece does on the board.
float ScaleOf(const Block& piece);
/// Puts the icon of the piece with that key on the picture's first sprite renderer, and returns the piece's `ScaleOf`.
float Show(SpriteAssistant& picture, const std::string& keyText);

}  // namespace PiecePicture
}  // namespace Pebblegrid
