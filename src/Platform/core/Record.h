#pragma once

#include <charconv>
#include <limits>
#include <span>

#include "Platform/core/Describe.h"
#include "Platform/core/Json.h"
#include "Platform/core/Math.h"

/// JSON for described records and enumerations, numbers, texts, optionals, shared pointers, lists and maps.
///
/// A key that is absent leaves its field as it was. Null empties an optional or pointer and leaves anything else as it
/// was. A type with a form of its own declares `void ReadJson(const JsonReader&, T&)` and, if it is ever written,
/// `void WriteJson(JsonWriter, const T&)` in its namespace.
namespace Platform {

/// A vector is a list of numbers, or one number for every axis. A `Vec3` may leave out z, which then stays as it was.
void ReadJson(const JsonReader& json, Vec2& value);
void ReadJson(const JsonReader& json, Vec3& value);
void ReadJson(const JsonReader& json, Vec2i& value);
/// [x, y, width, height]
void ReadJson(const JsonReader& json, Rect& value);
/// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a]
void ReadJson(const JsonReader& json, Color& value);

namespace detail {

template <class T>
concept JsonMap = requires { typename T::mapped_type; };
template <class T>
concept JsonList = requires(T list) { list.push_back(std::declval<typename T::value_type>()); };
template <class T>
concept JsonOptional = requires(T optional) { optional.has_value(); };
template <class T>
concept JsonPointer = requires { typename T::weak_type; };

void RefuseUnknownKeys(const JsonReader& json, std::span<const std::string_view> known);
float ReadFloat(const JsonReader& json);

template <class Key>
Key ParseKey(const std::string& text, const JsonReader& at) {
  if constexpr (DescribedEnum<Key>) {
    if (const std::optional<Key> key = ParseEnum<Key>(text)) return *key;
    return static_cast<Key>(ParseKey<std::underlying_type_t<Key>>(text, at));
  } else if constexpr (std::is_integral_v<Key>) {
    Key key{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (error != std::errc() || end != text.data() + text.size()) at.Fail("not a valid key");
    return key;
  } else {
    return text;
  }
}

template <class Key>
std::string KeyText(const Key& key) {
  if constexpr (DescribedEnum<Key>)
    return EnumName(key).empty() ? std::to_string(static_cast<std::int64_t>(key)) : std::string(EnumName(key));
  else if constexpr (std::is_integral_v<Key>)
    return std::to_string(key);
  else
    return key;
}

}  // namespace detail

template <class T>
void Read(const JsonReader& json, T& value);
template <class T>
void Write(JsonWriter json, const T& value);

/// Reads the described fields, for a `ReadJson` that has something to add to that.
template <Described T>
void ReadFields(const JsonReader& json, T& record) {
  std::vector<std::string_view> known;
  T::VisitFields([&](std::string_view key, auto field) {
    known.push_back(key);
    if (const std::optional<JsonReader> member = json.Find(key)) Read(*member, record.*field);
  });
  if (json.RefusesUnknownKeys()) detail::RefuseUnknownKeys(json, known);
}

template <Described T>
void WriteFields(JsonWriter json, const T& record) {
  json.SetEmptyObject();
  T::VisitFields([&](std::string_view key, auto field) { Write(json[key], record.*field); });
}

template <class T>
void Read(const JsonReader& json, T& value) {
  if (json.IsNull()) {
    if constexpr (detail::JsonOptional<T> || detail::JsonPointer<T>) value.reset();
  } else if constexpr (requires { ReadJson(json, value); }) {
    ReadJson(json, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    value = json.Bool();
  } else if constexpr (std::is_integral_v<T>) {
    constexpr auto kMax = std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
    value = static_cast<T>(json.Integer(std::numeric_limits<T>::min(), kMax));
  } else if constexpr (std::is_same_v<T, float>) {
    value = detail::ReadFloat(json);
  } else if constexpr (std::is_same_v<T, double>) {
    value = json.Number();
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = json.Text();
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (DescribedEnum<T>)
      if (json.IsText()) {
        const std::optional<T> member = ParseEnum<T>(json.Text());
        if (!member) json.Fail("unknown name \"" + json.Text() + "\"");
        value = *member;
        return;
      }
    std::underlying_type_t<T> number{};
    Read(json, number);
    value = static_cast<T>(number);
  } else if constexpr (Described<T>) {
    ReadFields(json, value);
  } else if constexpr (detail::JsonOptional<T>) {
    Read(json, value.emplace());
  } else if constexpr (detail::JsonPointer<T>) {
    auto made = std::make_shared<std::remove_const_t<typename T::element_type>>();
    Read(json, *made);
    value = std::move(made);
  } else if constexpr (detail::JsonMap<T>) {
    value.clear();
    for (const auto& [key, member] : json.Members())
      Read(member, value[detail::ParseKey<typename T::key_type>(key, member)]);
  } else {
    static_assert(detail::JsonList<T>, "Describe the type or give it a ReadJson");
    value.clear();
    for (const JsonReader& element : json.Elements()) {
      typename T::value_type item{};
      Read(element, item);
      value.push_back(std::move(item));
    }
  }
}

/// Described enumerations are written by name, others by number.
template <class T>
void Write(JsonWriter json, const T& value) {
  if constexpr (requires { WriteJson(json, value); }) {
    WriteJson(json, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    json.SetBool(value);
  } else if constexpr (DescribedEnum<T>) {
    EnumName(value).empty() ? json.SetInteger(static_cast<std::int64_t>(value)) : json.SetText(EnumName(value));
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    json.SetInteger(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    json.SetFloat(value);
  } else if constexpr (std::is_same_v<T, double>) {
    json.SetNumber(value);
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    json.SetText(value);
  } else if constexpr (Described<T>) {
    WriteFields(json, value);
  } else if constexpr (detail::JsonOptional<T> || detail::JsonPointer<T>) {
    value ? Write(json, *value) : json.SetNull();
  } else if constexpr (detail::JsonMap<T>) {
    json.SetEmptyObject();
    for (const auto& [key, member] : value) Write(json[detail::KeyText(key)], member);
  } else {
    json.SetEmptyArray();
    for (const auto& element : value) Write(json.Append(), element);
  }
}

template <class T>
T Read(const JsonReader& json) {
  T value{};
  Read(json, value);
  return value;
}

/// Throws a `FormatError` that names `source` and the field.
template <class T>
T FromJson(std::string_view text, std::string source) {
  return Read<T>(JsonReader::Parse(text, std::move(source)));
}

template <class T>
std::string ToJson(const T& value, int indent = -1) {
  JsonWriter json;
  Write(json, value);
  return json.Dump(indent);
}

}  // namespace Platform
