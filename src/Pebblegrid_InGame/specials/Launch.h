#pragma once

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/specials/Activate.h"

namespace Pebblegrid {

/// Creates an activation whose class the caller relies on. Throws a `FormatError` if there is no cell at `pos`, or if
/// the catalogue binds the key to another class.
template <std::derived_from<Activate> Kind>
Kind& Launch(Vec2i pos, Activates key, const std::string& parameter = {}, float createDelay = 0,
             const std::string& spreadBlockKeyID = {}) {
  Activate* made = BoardManager::Instance().CreateActivate(pos, key, parameter, createDelay, spreadBlockKeyID);
  if (auto* kind = dynamic_cast<Kind*>(made)) return *kind;
  throw FormatError(fmt::format("the activation \"{}\" is no {}", EnumName(key), TypeName(typeid(Kind))));
}

}  // namespace Pebblegrid
