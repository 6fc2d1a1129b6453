#include "Pebblegrid_InGame/board/Block_Blank.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BlockObject.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_Blank);

// Leaving the cell is what offers it to the cells above.
void Block_Blank::OnEnable() { obj->OnDespawn(); }

}  // namespace Pebblegrid
