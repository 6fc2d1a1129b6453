/*
 * Carries a JSON subtree through a record as text.
 */
#include "Ferrow/data/net/RawJson.h"

#include <nlohmann/json.hpp>

void ReadJson(const Platform::JsonReader& json, RawJson& value) { value.text = json.Dump(); }

void WriteJson(Platform::JsonWriter json, const RawJson& value) {
  // Parsing empty text would throw, so null leaves first.
  if (value.IsNull()) return json.SetNull();
  json.SetTree(Platform::Json::parse(value.text));
}
