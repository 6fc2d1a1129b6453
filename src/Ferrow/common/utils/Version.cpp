/*
 * Reads dotted version text into three numbers and settles comparisons in which either side may be
 * absent, here a null pointer.
 */
#include "Ferrow/common/utils/Version.h"

#include "Platform/core/Text.h"

namespace Modules {

using namespace Platform;

Version::Version(std::string_view str) {
  const std::vector<std::string> parts = Text::Split(str, '.');
  for (size_t i = 0; i < parts.size() && i < arr.size(); ++i) arr[i] = Text::ParseInt(parts[i]).value_or(0);
}

namespace detail {

bool CompareVersions(const Version* a, const Version* b, VersionOrder order) {
  if (order == VersionOrder::Equal || order == VersionOrder::NotEqual) {
    // Two nulls compare equal as pointers; a null and a version do not.
    const bool equal = a && b ? *a == *b : a == b;
    return equal == (order == VersionOrder::Equal);
  }
  // So LessOrEqual is false for two absent versions, though Equal is true.
  if (!a || !b) return false;
  switch (order) {
    case VersionOrder::Less: return *a < *b;
    case VersionOrder::LessOrEqual: return *a <= *b;
    case VersionOrder::Greater: return *a > *b;
    default: return *a >= *b;
  }
}

}  // namespace detail
}  // namespace Modules
