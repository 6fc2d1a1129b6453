#include "Platform/core/Object.h"

#include <stdexcept>

#include "Platform/core/TypeName.h"
#include "Platform/core/Wait.h"

namespace Platform {

void detail::ThrowEmptyHandle(const std::type_info& pointerType) {
  throw std::logic_error("used an empty handle to " + TypeName(pointerType));
}

Object::Object() : self(new detail::Anchor{.object = this}) {}

Object::Object(const Object& original) {
  detail::Anchor* twin = original.self.anchor->twin;
  self = detail::AnchorPtr(twin && !twin->object ? twin : new detail::Anchor);
  self.anchor->object = this;
}

Object::~Object() {
  self.anchor->object = nullptr;
  detail::NoteObjectsGone();
}

bool Lifetime::IsAlive() const {
  switch (kind) {
    case Kind::Forever: return true;
    case Kind::Object: return target.anchor && target.anchor->object;
    case Kind::Lease: return target.anchor && target.anchor->object && target.anchor->use == use;
    case Kind::Shared: return !shared.expired();
  }
  return false;
}

bool Lifetime::IsSameOwner(const Lifetime& other) const {
  if (kind == Kind::Shared && other.kind == Kind::Shared)
    return !shared.owner_before(other.shared) && !other.shared.owner_before(shared);
  return target.anchor && target.anchor == other.target.anchor;
}

}  // namespace Platform
