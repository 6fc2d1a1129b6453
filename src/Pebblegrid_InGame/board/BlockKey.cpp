/*
 * Splits a key's text into id and parameter, and makes pieces from keys through the factory's
 * index.
 */
#include "Pebblegrid_InGame/board/BlockKey.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"

namespace Pebblegrid {

BlockKey::BlockKey(std::string_view text) {
  // "O1:3:x" has its colon at 2, leaving "O1" and "3:x", which is cut to "3". "N" has none, so the
  // whole text is the id.
  const size_t colon = text.find(':');
  id = text.substr(0, colon);
  if (colon == text.npos) return;
  const std::string_view rest = text.substr(colon + 1);
  parameter = rest.substr(0, rest.find(':'));
}

BlockKey::BlockKey(const Block& piece) : id(piece.BlockID()), parameter(piece.Parameter()) {}

std::string BlockKey::ToString(const Block& piece) { return BlockKey(piece).ToString(); }

BlockPtr BlockKey::GetNewBlock() const {
  const BlockKind* kind = BlockDataFactory::FindKind(id);
  if (!kind) return nullptr;
  BlockPtr piece = kind->create();
  piece->Initialize(nullptr, parameter);
  return piece;
}

void ReadJson(const JsonReader& json, BlockKey& key) { key = BlockKey(json.Text()); }

}  // namespace Pebblegrid
