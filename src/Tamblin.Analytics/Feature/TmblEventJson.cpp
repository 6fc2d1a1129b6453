/*
 * Turns a record and its optional parameters into the JSON that is posted, either as a tree for
 * the buffer or as text for a direct post.
 */
#include "Tamblin.Analytics/Feature/TmblEventJson.h"

#include <nlohmann/json.hpp>

#include "Tamblin.Analytics/TmblEvent.h"

namespace Tamblin::Analytics::Feature {

using Platform::Json;

Json TmblEventJson::ConvertJObject(const Data::ReqBase& record, const Util::ParamMap* customParams) {
  Platform::JsonWriter writer;
  record.Write(writer);
  Json event = std::move(writer.Tree());
  // ReqCustom writes no "event_params", and the merge below needs an object to write into.
  if (!event.contains("event_params")) event["event_params"] = Json::object();
  Json& params = event["event_params"];
  const auto merge = [&](const Util::ParamMap& map) {
    for (const auto& [name, value] : map) params[name] = value;
  };
  // Fixed values go first so that the caller's win; they are added here even when customParams is
  // null, unlike in ConvertJson.
  if (!TmblEvent::DictCustomFixedValue().IsEmpty()) merge(TmblEvent::DictCustomFixedValue());
  if (customParams) merge(*customParams);
  return event;
}

std::string TmblEventJson::ConvertJson(const Data::ReqBase& record, const Util::ParamMap* customParams) {
  if (!customParams) {
    Platform::JsonWriter writer;
    record.Write(writer);
    return writer.Dump();
  }
  return ConvertJObject(record, customParams).dump();
}

}  // namespace Tamblin::Analytics::Feature
