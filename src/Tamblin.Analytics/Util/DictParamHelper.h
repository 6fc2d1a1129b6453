#pragma once

#include "Tamblin.Analytics/Util/ParamMap.h"

namespace Tamblin::Analytics::Util {

/// Copies custom parameters as text, leaving out the names that the base fields of every event own.
namespace DictParamHelper {

/// The empty name, and "device_id", "bundle_id", "app_version" and "platform" in any case.
bool IsIgnored(std::string_view name);
/// Empties `target`, then copies every entry of `from` that is not ignored; a later entry replaces an earlier one.
void Assign(const std::optional<CustomParams>& from, ParamMap& target);
void Set(std::string_view name, const ParamValue& value, ParamMap& target);

}  // namespace DictParamHelper

namespace StringHelper {
/// Absent gives the empty text; numbers the shortest text that reads back the same, so a whole float 12 is "12".
std::string ObjectToString(const ParamValue& value);
}  // namespace StringHelper

}  // namespace Tamblin::Analytics::Util
