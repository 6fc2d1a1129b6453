#include "Platform/core/Object.h"

#include <stdexcept>

#include "Platform/core/TypeName.h"
#include "Platform/core/Wait.h"

namespace Platform {

void detail::ThrowEmptyHandle(const std::type_info& pointerType) {
  throw std::logic_error("used an empty handle to " + TypeName(pointerType));
}

Object::Object() : self(new detail::Anchor{.object = this}) {}

// Handles copied into a clone while it is made were taken at the original's count of uses.
Object::Object(const Object& original) : use(original.use), followsNode(original.followsNode) {
  detail::Anchor* twin = original.self.anchor->twin;
  self = detail::AnchorPtr(twin && !twin->object ? twin : new detail::Anchor);
  self.anchor->object = this;
}

Object::~Object() {
  self.anchor->object = nullptr;
  detail::NoteObjectsGone();
}

}  // namespace Platform
