#pragma once

#include "Platform/core/Json.h"

namespace Backend {

/// What an upload of the player's save may hold: the keys of the game's save record and of its list rows, each of its
/// type and within the range that the game reads back (32-bit numbers, no negative balance, bounded texts). The check
/// runs before anything is stored, so a refused upload changes nothing.
namespace SaveRules {

/// Throws a `FormatError` that names the first field that breaks a rule.
void Check(const Platform::JsonReader& delta);

}  // namespace SaveRules
}  // namespace Backend
