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
/// whose keys differ from its field names writes that function by hand. Put it in the public part of the class.
#define DESCRIBE(Type, ...) \
  static void VisitFields([[maybe_unused]] auto&& visit) { PLATFORM_EACH(PLATFORM_FIELD, Type, __VA_ARGS__) }

/// The same for a type that adds fields to a described base.
#define DESCRIBE_DERIVED(Type, Base, ...)            \
  static void VisitFields(auto&& visit) {            \
    Base::VisitFields(visit);                        \
    PLATFORM_EACH(PLATFORM_FIELD, Type, __VA_ARGS__) \
  }

/// Gives an enumeration its member names. Put it in the enumeration's namespace; for a nested one, after the class.
#define DESCRIBE_ENUM(Type, ...)                                          \
  [[maybe_unused]] constexpr auto DescribeMembers(Type) {                 \
    return std::array{PLATFORM_EACH(PLATFORM_MEMBER, Type, __VA_ARGS__)}; \
  }

namespace Platform {

template <class Enum>
struct EnumMember {
  Enum value;
  std::string_view name;
};

template <class T>
concept DescribedEnum = std::is_enum_v<T> && requires { DescribeMembers(T{}); };

namespace detail {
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
#define PLATFORM_MEMBER(Type, member) ::Platform::EnumMember<Type>{Type::member, #member},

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
