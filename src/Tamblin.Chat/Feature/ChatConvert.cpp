/*
 * Builds the JSON texts that a chat channel sends and turns received JSON into records. Builders
 * start from Head, which puts the action in, and add their fields before dumping the object to
 * text. Parsers fetch fields through Field and the typed readers above the class's methods, which
 * supply a default for a missing key and throw FormatError for a wrong type. ParseReceivedHistory
 * reads its items with ParseReceivedMessage, so live and past messages follow the same rules.
 */
#include "Tamblin.Chat/Feature/ChatConvert.h"

#include "Platform/core/Record.h"
#include "Tamblin.Chat/Util/EnumHelper.h"

namespace Tamblin::Chat::Feature {

using Platform::FormatError;
using Platform::Json;

namespace {

// Null means that the key is missing; a key holding JSON null gives a pointer to that null value.
// The pointer leads into `object` and must not outlive it.
const Json* Field(const Json& object, std::string_view key) {
  if (!object.is_object()) throw FormatError("the action is not an object");
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// The default stands in for a missing key only: a null, a text or a fraction such as 1.0 throws.
std::int64_t Int64(const Json& object, std::string_view key, std::int64_t absent) {
  const Json* value = Field(object, key);
  if (!value) return absent;
  if (value->is_number_integer()) return value->get<std::int64_t>();
  if (value->is_number_unsigned() && value->get<std::uint64_t>() <= INT64_MAX) return value->get<std::int64_t>();
  throw FormatError(fmt::format("\"{}\" is not a 64-bit integer", key));
}

int Int32(const Json& object, std::string_view key, int absent) {
  const std::int64_t value = Int64(object, key, absent);
  // The value is read at 64 bits first, so 2147483648 is refused here instead of wrapping to a
  // negative number.
  if (value < INT32_MIN || value > INT32_MAX) throw FormatError(fmt::format("\"{}\" is out of range", key));
  return static_cast<int>(value);
}

std::string Text(const Json& object, std::string_view key) {
  const Json* value = Field(object, key);
  // Unlike the integer readers, this one takes null as missing.
  if (!value || value->is_null()) return "";
  if (!value->is_string()) throw FormatError(fmt::format("\"{}\" is not a text", key));
  return value->get<std::string>();
}

// The outer braces hold one name and value pair, which the JSON library reads as an object, not as
// an array.
Json Head(EnumAction action) { return {{"action", Util::EnumHelper::GetLowerEnumString(action)}}; }

}  // namespace

std::string ChatConvert::MessageToActionParam(const std::string& app_id, EnumAction action, std::int64_t uid,
                                              const Extra& extra) {
  Json json = Head(action);
  json["app_id"] = app_id;
  json["uid"] = uid;
  // Assignment by key: an extra pair named "uid" or "app_id" would replace the value set above.
  for (const auto& [key, value] : extra) json[key] = value;
  return json.dump();
}

std::string ChatConvert::MessageToJsonParam(const std::string& app_id, EnumAction action, const std::string& channel_id,
                                            std::int64_t uid, const std::string& name, const std::string& message,
                                            int kind, const Json& extra) {
  Json json = Head(action);
  json["message_type"] = kind;
  json["app_id"] = app_id;
  json["channel_id"] = channel_id;
  json["uid"] = uid;
  json["name"] = name;
  json["message"] = message;
  // Callers pass on the result of a parse that may have failed; such a value is no object, so it
  // goes out as {}.
  json["extra_param"] = extra.is_object() ? extra : Json::object();
  return json.dump();
}

std::string ChatConvert::MessageToJsonExtraParam(const std::string& app_id, EnumAction action,
                                                 const std::string& channel_id, std::int64_t uid,
                                                 const std::string& name, int type, const Json& extra) {
  return MessageToJsonParam(app_id, action, channel_id, uid, name, "", type, extra);
}

EnumAction ChatConvert::ParseReceiveType(const Json& object) {
  const Json* action = Field(object, "action");
  // A missing or non-text action is INVALID, but a value that is not an object throws inside
  // Field.
  if (!action || !action->is_string()) return EnumAction::INVALID;
  return Util::EnumHelper::Parse<EnumAction>(action->get<std::string>(), true).value_or(EnumAction::INVALID);
}

ReceiveMessage ChatConvert::ParseReceivedMessage(const Json& object) {
  return {.timestamp = Int64(object, "timestamp", 0),
          .uid = Int64(object, "uid", 0),
          .name = Text(object, "name"),
          .message_type = ParseMessageType(object),
          .message = Text(object, "message"),
          .extra_param = ParseExtraParam(object)};
}

ReceiveHistory ChatConvert::ParseReceivedHistory(const Json& object) {
  ReceiveHistory history;
  // Without the flag the record keeps its default, true, so the page counts as the last.
  if (const Json* last = Field(object, "isLastPage")) {
    if (!last->is_boolean()) throw FormatError("\"isLastPage\" is not a flag");
    history.isLastPage = last->get<bool>();
  }
  history.lastItemTime = Int64(object, "lastItemTime", -1);
  if (const Json* items = Field(object, "items"); items && items->is_array()) {
    // Created before the loop, so an empty list stays distinct from an absent one.
    history.items.emplace();
    for (const Json& item : *items) try {
        // The parse finishes before anything is added, so an item that throws leaves no half-read
        // entry.
        history.items->push_back(ParseReceivedMessage(item));
      } catch (const FormatError&) {
        // One unreadable message must not cost the page: paging goes on from the others.
      }
  }
  return history;
}

ReceiveConnected ChatConvert::ParseReceiveConnected(const Json& object) {
  return Platform::Read<ReceiveConnected>(Platform::JsonReader(object, "connected"));
}

ChannelUsers ChatConvert::ParseChannelUsers(const Json& object) {
  return Platform::Read<ChannelUsers>(Platform::JsonReader(object, "channel users"));
}

ReceiveError ChatConvert::ParseReceiveError(const Json& object) {
  const Json* data = Field(object, "data");
  // "data" may be of any type and is kept as its JSON text: a null becomes "null", and only a
  // missing key gives "{}".
  return {.message = Text(object, "message"),
          .statusCode = Int32(object, "statusCode", 0),
          .data = data ? data->dump() : kEmptyObjectText};
}

int ChatConvert::ParseMessageType(const Json& object) { return Int32(object, "message_type", -1); }

std::string ChatConvert::ParseExtraParam(const Json& object) {
  const Json* extra = Field(object, "extra_param");
  if (!extra || extra->is_null()) return kEmptyObjectText;
  if (!extra->is_object()) throw FormatError("\"extra_param\" is not an object");
  return extra->dump();
}

}  // namespace Tamblin::Chat::Feature
