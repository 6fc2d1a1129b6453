#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Prelude.h"

namespace Pebblegrid {

/// One setting of one piece, as the level editor shows it.
struct BlockField {
  enum class Type { Int, Bool, Float, Text, Enum, Other };
  /// An enumeration's value is the name of its member.
  using Value = std::variant<int, bool, float, std::string>;

  /// Describes a field of `owner`, which the result keeps alive.
  template <class Owner, class Class, class T>
  static BlockField Of(std::string_view name, std::shared_ptr<Owner> owner, T Class::* member);

  std::string name;
  Type type = Type::Other;
  /// The members of an enumeration.
  std::vector<std::string> options{};
  /// Both are empty for `Other`. A name that is no member leaves an enumeration as it was.
  std::function<Value()> get{};
  std::function<void(const Value&)> set{};
};

template <class Owner, class Class, class T>
BlockField BlockField::Of(std::string_view name, std::shared_ptr<Owner> owner, T Class::* member) {
  constexpr Type kType = DescribedEnum<T>               ? Type::Enum
                         : std::same_as<T, int>         ? Type::Int
                         : std::same_as<T, bool>        ? Type::Bool
                         : std::same_as<T, float>       ? Type::Float
                         : std::same_as<T, std::string> ? Type::Text
                                                        : Type::Other;
  BlockField field{.name = std::string(name), .type = kType};
  const std::shared_ptr<T> target(owner, &((*owner).*member));
  if constexpr (kType == Type::Enum) {
    for (const auto& option : kEnumMembers<T>) field.options.emplace_back(option.name);
    field.get = [target] { return Value(std::string(EnumName(*target))); };
    field.set = [target](const Value& value) {
      *target = ParseEnum<T>(std::get<std::string>(value)).value_or(*target);
    };
  } else if constexpr (kType != Type::Other) {
    field.get = [target] { return Value(*target); };
    field.set = [target](const Value& value) { *target = std::get<T>(value); };
  }
  return field;
}

}  // namespace Pebblegrid
