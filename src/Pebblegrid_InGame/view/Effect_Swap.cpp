/*
 * Turns the node towards the direction whose number arrives as the effect's parameter, once the
 * base set-up is done.
 */
#include "Pebblegrid_InGame/view/Effect_Swap.h"

#include "Pebblegrid_InGame/board/Direction.h"
#include "Platform/core/Text.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

float DegreesOf(Direction direction) {
  switch (direction) {
    case Direction::Down: return -90;
    case Direction::Left: return 180;
    case Direction::Up: return 90;
    // The picture already points right, so that needs no turn. Diagonals and unknown numbers get 0
    // as well.
    default: return 0;
  }
}

}  // namespace

REGISTER_COMPONENT(Effect_Swap);

void Effect_Swap::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                             const std::string& spreadBlockKeyID) {
  Effect::Initialize(cell, parameter, delay, spreadBlockKeyID);
  // A parameter that does not parse as a number counts as `Down`, which gives -90 degrees.
  ChangeRotation(Text::ParseInt(parameter).value_or(static_cast<int>(Direction::Down)));
}

void Effect_Swap::ChangeRotation(int dir) { GetNode().SetRotation(DegreesOf(static_cast<Direction>(dir))); }

}  // namespace Pebblegrid
