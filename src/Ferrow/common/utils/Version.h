#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Modules {

/// An app version of three numbers, "major.minor.patch". Design rows name the lowest version that may show them.
///
/// A row may have no version, so the comparisons also take `std::optional<Version>`: two absent versions are equal, and
/// an absent one is neither lower nor higher than anything, nor the same as it. Compare with an empty optional rather
/// than `std::nullopt`, which the standard library's rules would take.
class Version {
public:
  static constexpr int MaxLength = 3;

  /// Each of the first three parts between "." is read as a whole number; a missing part, or one that does not read,
  /// is 0, so "1.2" is 1.2.0 and "1.x.3" is 1.0.3. Parts after the third are ignored.
  explicit Version(std::string_view str);
  Version(int major, int minor, int patch) : arr{major, minor, patch} {}

  int Major() const { return arr[0]; }
  int Minor() const { return arr[1]; }
  int Patch() const { return arr[2]; }

  friend bool operator==(const Version& a, const Version& b) { return a.arr == b.arr; }
  friend auto operator<=>(const Version& a, const Version& b) { return a.arr <=> b.arr; }

  std::array<int, MaxLength> arr{};
};

namespace detail {
enum class VersionOrder { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
bool CompareVersions(const Version* a, const Version* b, VersionOrder order);
}  // namespace detail

// Each pair that may hold an absent version.
#define FERROW_NULLABLE_VERSION_OPERATOR(op, order)                                                    \
  inline bool operator op(const std::optional<Version>& a, const std::optional<Version>& b) {          \
    return detail::CompareVersions(a ? &*a : nullptr, b ? &*b : nullptr, detail::VersionOrder::order); \
  }                                                                                                    \
  inline bool operator op(const std::optional<Version>& a, const Version& b) {                         \
    return detail::CompareVersions(a ? &*a : nullptr, &b, detail::VersionOrder::order);                \
  }                                                                                                    \
  inline bool operator op(const Version& a, const std::optional<Version>& b) {                         \
    return detail::CompareVersions(&a, b ? &*b : nullptr, detail::VersionOrder::order);                \
  }
FERROW_NULLABLE_VERSION_OPERATOR(==, Equal)
FERROW_NULLABLE_VERSION_OPERATOR(!=, NotEqual)
FERROW_NULLABLE_VERSION_OPERATOR(<, Less)
FERROW_NULLABLE_VERSION_OPERATOR(<=, LessOrEqual)
FERROW_NULLABLE_VERSION_OPERATOR(>, Greater)
FERROW_NULLABLE_VERSION_OPERATOR(>=, GreaterOrEqual)
#undef FERROW_NULLABLE_VERSION_OPERATOR

}  // namespace Modules
