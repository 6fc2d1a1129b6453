#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Record.h"

namespace Pebblegrid {

/// A table in a data file. It is stored as the two lists "keys" and "values", which suits keys of any type; a file
/// written by hand may use a plain object instead.
template <class Key, class Value>
struct SerializableDictionary : OrderedMap<Key, Value> {
  using OrderedMap<Key, Value>::OrderedMap;
};

template <class Key, class Value>
void ReadJson(const JsonReader& json, SerializableDictionary<Key, Value>& table) {
  if (!json.Find("keys")) return Read(json, static_cast<OrderedMap<Key, Value>&>(table));

  const auto keys = Read<std::vector<Key>>(json["keys"]);
  const auto values = Read<std::vector<Value>>(json["values"]);
  if (keys.size() != values.size()) json.Fail("Make sure that both key and value types are serializable.");
  table.clear();
  for (size_t i = 0; i < keys.size(); ++i)
    if (!table.TryAdd(keys[i], values[i])) json.Fail("a key is listed twice");
}

template <class Key, class Value>
void WriteJson(JsonWriter json, const SerializableDictionary<Key, Value>& table) {
  json["keys"].SetEmptyArray();
  json["values"].SetEmptyArray();
  for (const auto& [key, value] : table) {
    Write(json["keys"].Append(), key);
    Write(json["values"].Append(), value);
  }
}

}  // namespace Pebblegrid
