#pragma once

#include <typeinfo>

#include "Pebblegrid_InGame/board/SerializableDictionary.h"
#include "Platform/core/TypeName.h"

namespace Pebblegrid {

/// A table with an entry for each class derived from `Base`, under the class's name.
template <class Base, class Value>
struct ChildClassDictionary : SerializableDictionary<std::string, Value> {
  /// Without its namespace.
  static std::string GetTypeName(const std::type_info& type) { return TypeName(type); }

  /// The empty value when the class has no entry.
  Value GetValue(const std::type_info& type) const { return this->ValueOr(GetTypeName(type)); }
  Value GetValue(const Base& instance) const { return this->ValueOr(instance.ClassName()); }
};

}  // namespace Pebblegrid
