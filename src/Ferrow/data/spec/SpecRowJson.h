#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/core/DateTime.h"
#include "Platform/core/Describe.h"
#include "Platform/core/Record.h"

/// Describes a design row whose JSON goes through the row reader and writer below, not through plain field matching.
/// Put it in the public part of the row, in place of `DESCRIBE`.
///
/// The reader is strict about numbers and tolerant about the rest, because the tables come from a spreadsheet export
/// that sometimes quotes a number and sometimes leaves a cell null:
/// - an int takes a JSON integer or a text holding a decimal integer; null or an empty text fails with
///   "<key> is not int value";
/// - a float takes a number or a text holding one; null or an empty text fails with "<key> is not float value";
/// - a text keeps a JSON string, and any other value (null, a number, a flag) makes it absent;
/// - a date-time takes an ISO 8601 text and fails on anything else.
/// Members that the row has no field for are passed over, and a member that is missing leaves its field as it was.
/// The writer always writes every described field, an absent text as null.
#define DESCRIBE_SPEC_ROW(Type, ...)          \
  using GenerateSpecDataJsonConverter = Type; \
  DESCRIBE(Type, __VA_ARGS__)

template <class T>
concept SpecRowRecord = Platform::Described<T> && requires { typename T::GenerateSpecDataJsonConverter; };

/// Design data keeps a text that may be missing apart from the empty text.
using SpecText = std::optional<std::string>;

void ReadSpecMember(const Platform::JsonReader& value, std::string_view key, int& field);
void ReadSpecMember(const Platform::JsonReader& value, std::string_view key, float& field);
void ReadSpecMember(const Platform::JsonReader& value, std::string_view key, SpecText& field);
void ReadSpecMember(const Platform::JsonReader& value, std::string_view key, Platform::DateTime& field);

void WriteSpecMember(Platform::JsonWriter json, int field);
void WriteSpecMember(Platform::JsonWriter json, float field);
void WriteSpecMember(Platform::JsonWriter json, const SpecText& field);
void WriteSpecMember(Platform::JsonWriter json, const Platform::DateTime& field);

template <SpecRowRecord T>
void ReadJson(const Platform::JsonReader& json, T& row) {
  for (const auto& [name, value] : json.Members())
    T::VisitFields([&](std::string_view key, auto field) {
      if (key == name) ReadSpecMember(value, key, row.*field);
    });
}

template <SpecRowRecord T>
void WriteJson(Platform::JsonWriter json, const T& row) {
  json.SetEmptyObject();
  T::VisitFields([&](std::string_view key, auto field) { WriteSpecMember(json[key], row.*field); });
}
