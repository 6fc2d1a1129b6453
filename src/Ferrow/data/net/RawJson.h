#pragma once

#include <string>

#include "Platform/core/Record.h"

/// A JSON value that a record carries through unread: the save delta of an upload, or rows whose own record lives
/// elsewhere. It holds the compact text of the value; empty text stands for null.
struct RawJson {
  std::string text;

  bool IsNull() const { return text.empty() || text == "null"; }
  friend bool operator==(const RawJson&, const RawJson&) = default;
};

void ReadJson(const Platform::JsonReader& json, RawJson& value);
void WriteJson(Platform::JsonWriter json, const RawJson& value);
