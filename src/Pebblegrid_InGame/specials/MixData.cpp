/*
 * Maps a pair of piece keys to a function that makes the matching combination, which the caller
 * then has to initialize.
 */
#include "Pebblegrid_InGame/specials/MixData.h"

#include "Pebblegrid_InGame/specials/Mix_2x22x2.h"
#include "Pebblegrid_InGame/specials/Mix_2x2Other.h"
#include "Pebblegrid_InGame/specials/Mix_3x33x3.h"
#include "Pebblegrid_InGame/specials/Mix_3x34x1.h"
#include "Pebblegrid_InGame/specials/Mix_4x14x1.h"
#include "Pebblegrid_InGame/specials/Mix_5x15x1.h"
#include "Pebblegrid_InGame/specials/Mix_5x1Normal.h"
#include "Pebblegrid_InGame/specials/Mix_5x1Other.h"

namespace Pebblegrid {
namespace {

template <class Kind>
std::pair<BlockPair, MixMaker> Row(std::string_view a, std::string_view b) {
  // The lambda captures nothing, so it converts to the plain function pointer MixMaker. Each call
  // makes a new object, so no two combinations share state.
  return {{BlockKey(a), BlockKey(b)}, []() -> std::shared_ptr<Mix> { return std::make_shared<Kind>(); }};
}

}  // namespace

const OrderedMap<BlockPair, MixMaker>& MixData() {
  // Built on the first call and kept, so the returned reference stays valid between calls.
  static const OrderedMap<BlockPair, MixMaker> table{
      Row<Mix_5x1Normal>("N", "S4"), Row<Mix_4x14x1>("S1", "S1"),   Row<Mix_5x1Other>("S1", "S4"),
      Row<Mix_5x1Other>("S2", "S4"), Row<Mix_5x1Other>("S3", "S4"), Row<Mix_5x15x1>("S4", "S4"),
      Row<Mix_3x33x3>("S3", "S3"),   Row<Mix_3x34x1>("S3", "S1"),   Row<Mix_2x22x2>("S2", "S2"),
      Row<Mix_2x2Other>("S2", "S1"), Row<Mix_2x2Other>("S2", "S3"),
  };
  return table;
}

}  // namespace Pebblegrid
