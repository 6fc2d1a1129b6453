#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/core/Json.h"

namespace Pebblegrid {

class Block;
using BlockPtr = std::shared_ptr<Block>;

/// Names a kind of piece and its settings, as level files, goals and spawners do: "N:R" is a red piece and "O1:3" a
/// crate with three hit points. The default key names nothing.
struct BlockKey {
  BlockKey() = default;
  BlockKey(std::string id, std::string parameter) : id(std::move(id)), parameter(std::move(parameter)) {}
  /// The parameter is optional, and anything from a second colon on is dropped.
  explicit BlockKey(std::string_view text);
  explicit BlockKey(const Block& piece);

  std::string ToString() const { return id + ":" + parameter; }
  static std::string ToString(const Block& piece);
  /// A new piece that is not on the board yet, or null for an unknown id.
  BlockPtr GetNewBlock() const;

  bool operator==(const BlockKey&) const = default;
  size_t GetHashCode() const { return std::hash<std::string>()(id) + std::hash<std::string>()(parameter); }

  std::string id;
  std::string parameter;
};

/// A template holds a key as its text.
void ReadJson(const Platform::JsonReader& json, BlockKey& key);

/// Two keys in either order.
struct BlockPair {
  bool operator==(const BlockPair& other) const {
    return (a == other.a && b == other.b) || (a == other.b && b == other.a);
  }
  size_t GetHashCode() const { return a.GetHashCode() + b.GetHashCode(); }

  BlockKey a;
  BlockKey b;
};

}  // namespace Pebblegrid

template <>
struct std::hash<Pebblegrid::BlockKey> {
  size_t operator()(const Pebblegrid::BlockKey& key) const { return key.GetHashCode(); }
};

template <>
struct std::hash<Pebblegrid::BlockPair> {
  size_t operator()(const Pebblegrid::BlockPair& pair) const { return pair.GetHashCode(); }
};
