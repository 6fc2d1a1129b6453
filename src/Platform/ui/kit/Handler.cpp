/*
 * Reports a handler whose method belongs to a component found neither on the layout's root nor
 * above it.
 */
#include "Platform/ui/kit/Handler.h"

#include <stdexcept>

#include "Platform/core/TypeName.h"

namespace Platform::Kit {

void ThrowNoOwner(const std::type_info& owner) {
  throw std::logic_error(fmt::format("{} has no {} to call", ComposedRoot().Path(), TypeName(owner)));
}

}  // namespace Platform::Kit
