#pragma once

#include "Platform/core/Json.h"
#include "Tamblin.Analytics/Data/ReqBase.h"
#include "Tamblin.Analytics/Util/ParamMap.h"

namespace Tamblin::Analytics::Feature {

/// The JSON of one event. Without parameters it is the record as written; with them, the fixed parameters and then
/// these are set as texts in "event_params", a later one replacing an earlier one of the same name.
namespace TmblEventJson {
std::string ConvertJson(const Data::ReqBase& record, const Util::ParamMap* customParams = nullptr);
Platform::Json ConvertJObject(const Data::ReqBase& record, const Util::ParamMap* customParams);
}  // namespace TmblEventJson

}  // namespace Tamblin::Analytics::Feature
