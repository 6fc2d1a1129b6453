#pragma once

#include "Platform/animation/Clip.h"
#include "Platform/scene/Node.h"

namespace Platform {

/// One property of one node or component, looked up once so that it is cheap to read and write every frame. It is empty
/// when there is no such property, and once its object is destroyed.
class PropertyBinding {
public:
  /// How one class holds one property. PropertyBinding.cpp lists them all.
  struct Accessor {
    Property property;
    bool (*fits)(const Object&);
    Vec3 (*get)(const Object&) = nullptr;
    void (*set)(Object&, const Vec3&) = nullptr;
    Sprite (*getSprite)(const Object&) = nullptr;
    void (*setSprite)(Object&, const Sprite&) = nullptr;
  };

  PropertyBinding() = default;
  /// Of the node itself or of one of its components.
  PropertyBinding(Node& node, Property property);
  PropertyBinding(Component& component, Property property);

  explicit operator bool() const { return object != nullptr; }
  bool operator==(const PropertyBinding& other) const {
    return accessor == other.accessor && object.Get() == other.object.Get();
  }

  /// Whether writing it changes nothing but itself and runs no other code: a node's own place, turn or scale, a
  /// sprite's size, or an alpha or colour. A pose may then read, lay and write each such property in turn.
  bool IsSelfContained() const;

  Vec3 Get() const { return accessor->get(*object); }
  void Set(const Vec3& value) const { accessor->set(*object, value); }
  Sprite GetSprite() const { return accessor->getSprite(*object); }
  void SetSprite(const Sprite& sprite) const { accessor->setSprite(*object, sprite); }

private:
  void Bind(std::span<Object* const> candidates, Property property);

  Ref<Object> object;
  const Accessor* accessor = nullptr;
};

}  // namespace Platform
