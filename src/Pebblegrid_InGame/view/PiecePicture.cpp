/*
 * Makes a block from a key's text just to read its icon and scale, and puts the icon on a picture.
 */
#include "Pebblegrid_InGame/view/PiecePicture.h"

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/render/SpriteRenderer.h"

namespace Pebblegrid::PiecePicture {
namespace {

constexpr float kColoredPieceScale = 1.08f;

}  // namespace

// Only pieces with the id of `Block_Normal` are enlarged, to 1.08; the others keep 1.
float ScaleOf(const Block& piece) { return piece.BlockID() == Block_Normal::kId ? kColoredPieceScale : 1; }

float Show(SpriteAssistant& picture, const std::string& keyText) {
  const BlockPtr piece = BlockKey(keyText).GetNewBlock();
  // Thrown before the picture is touched, so it keeps its former sprite.
  if (!piece) throw FormatError("there is no piece " + keyText);
  const ResourceObject* view = BoardManager::Instance().objects.FindResource(*piece);
  // A piece without a resource gets an empty sprite, so no earlier icon stays on show.
  picture.sr.at(0)->sprite = view ? piece->GetMaptoolIcon(*view) : Sprite();
  return ScaleOf(*piece);
}

}  // namespace Pebblegrid::PiecePicture
