#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

/// One description of a type drives its JSON, its copies and deltas, and its fields in the editor.
///
///     struct Reward {
///       int item = 0;
///       int count = 0;
///       DESCRIBE(Reward, item, count)
///     };
///
/// That gives `Reward::VisitFields(visit)`, which calls `visit("item", &Reward::item)` and so on, in order. A type
/// whose keys differ from its field names writes that function by hand, `constexpr` like this one so that the field
/// types can be walked at compile time. Put it in the public part of the class.
#define DESCRIBE(Type, ...) \
  static constexpr void VisitFields([[maybe_unused]] auto&& visit) { PLATFORM_EACH(PLATFORM_FIELD, Type, __VA_ARGS__) }

/// The same for a type that adds fields to a described base.
#define DESCRIBE_DERIVED(Type, Base, ...)            \
  static constexpr void VisitFields(auto&& visit) {  \
    Base::VisitFields(visit);                        \
    PLATFORM_EACH(PLATFORM_FIELD, Type, __VA_ARGS__) \
  }

/// Declares an enumeration together with its member names, so that the two cannot drift apart:
///
///     /// How a reward flies to its counter.
///     DESCRIBED_ENUM(ShowGetItemType, Straight = 0, Parabola = 1, Beizer = 2)
///
/// is `enum class ShowGetItemType { Straight = 0, Parabola = 1, Beizer = 2 };` and every member is described, in
/// order. Members may carry values and comments. Use it at namespace scope; `DESCRIBED_ENUM_OF` gives the
/// enumeration an underlying type, and `DESCRIBED_NESTED_ENUM` declares one inside a class.
#define DESCRIBED_ENUM(Type, ...)  \
  enum class Type { __VA_ARGS__ }; \
  [[maybe_unused]] constexpr auto DescribeMembers(Type) { return PLATFORM_MEMBERS(Type, __VA_ARGS__); }

/// The old form, which described an enumeration declared apart and let the two lists drift.
#define DESCRIBE_ENUM(Type, ...) static_assert(false, "declare " #Type " with DESCRIBED_ENUM, which describes it too")

#define DESCRIBED_ENUM_OF(Type, Underlying, ...) \
  enum class Type : Underlying { __VA_ARGS__ };  \
  [[maybe_unused]] constexpr auto DescribeMembers(Type) { return PLATFORM_MEMBERS(Type, __VA_ARGS__); }

/// Inside a class the description is a friend, which argument-dependent look-up finds through the class.
#define DESCRIBED_NESTED_ENUM(Type, ...) \
  enum class Type { __VA_ARGS__ };       \
  friend constexpr auto DescribeMembers(Type) { return PLATFORM_MEMBERS(Type, __VA_ARGS__); }

namespace Platform {

template <class Enum>
struct EnumMember {
  Enum value;
  std::string_view name;
};

template <class T>
concept DescribedEnum = std::is_enum_v<T> && requires { DescribeMembers(T{}); };

namespace detail {
// Reads `Type::Member = value` as the member alone: the cast binds first, and the assignment is dropped.
template <class Enum>
struct IgnoreAssign {
  constexpr explicit IgnoreAssign(Enum member) : value(member) {}
  Enum value;
  constexpr const IgnoreAssign& operator=(const auto&) const { return *this; }
};

// A member's name from its text in the declaration, which may go on with its value ("Coin = 2").
constexpr std::string_view MemberName(std::string_view declared) {
  std::size_t end = 0;
  while (end < declared.size() &&
         (declared[end] == '_' || (declared[end] >= '0' && declared[end] <= '9') ||
          (declared[end] >= 'A' && declared[end] <= 'Z') || (declared[end] >= 'a' && declared[end] <= 'z')))
    ++end;
  return declared.substr(0, end);
}

struct AnyVisitor {
  void operator()(std::string_view, auto) const {}
};
}  // namespace detail

template <class T>
concept Described = requires { T::VisitFields(detail::AnyVisitor{}); };

/// Every member with its name, in the order described.
template <DescribedEnum Enum>
inline constexpr auto kEnumMembers = DescribeMembers(Enum{});

/// The member's name, or the empty text for a value that is not a member.
template <DescribedEnum Enum>
constexpr std::string_view EnumName(Enum value) {
  for (const auto& member : kEnumMembers<Enum>)
    if (member.value == value) return member.name;
  return {};
}

template <DescribedEnum Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view name) {
  for (const auto& member : kEnumMembers<Enum>)
    if (member.name == name) return member.value;
  return std::nullopt;
}

}  // namespace Platform

#define PLATFORM_FIELD(Type, field) visit(#field, &Type::field);
#define PLATFORM_MEMBERS(Type, ...) \
  std::array { PLATFORM_EACH(PLATFORM_MEMBER, Type, __VA_ARGS__) }
#define PLATFORM_MEMBER(Type, member)                                                        \
  ::Platform::EnumMember<Type>{((::Platform::detail::IgnoreAssign<Type>)Type::member).value, \
                               ::Platform::detail::MemberName(#member)},

// Applies a macro to each argument. Every rescan unrolls one more, which is enough for 170 of them.
#define PLATFORM_EACH(apply, Type, ...) __VA_OPT__(PLATFORM_SCAN128(PLATFORM_STEP(apply, Type, __VA_ARGS__)))
#define PLATFORM_STEP(apply, Type, first, ...) \
  apply(Type, first) __VA_OPT__(PLATFORM_AGAIN PLATFORM_PARENS(apply, Type, __VA_ARGS__))
#define PLATFORM_AGAIN() PLATFORM_STEP
#define PLATFORM_PARENS ()
#define PLATFORM_SCAN128(...) PLATFORM_SCAN64(PLATFORM_SCAN64(__VA_ARGS__))
#define PLATFORM_SCAN64(...) PLATFORM_SCAN16(PLATFORM_SCAN16(PLATFORM_SCAN16(PLATFORM_SCAN16(__VA_ARGS__))))
#define PLATFORM_SCAN16(...) PLATFORM_SCAN4(PLATFORM_SCAN4(PLATFORM_SCAN4(PLATFORM_SCAN4(__VA_ARGS__))))
#define PLATFORM_SCAN4(...) PLATFORM_SCAN(PLATFORM_SCAN(PLATFORM_SCAN(PLATFORM_SCAN(__VA_ARGS__))))
#define PLATFORM_SCAN(...) __VA_ARGS__
