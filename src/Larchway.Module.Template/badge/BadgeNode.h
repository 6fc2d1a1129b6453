#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/core/OrderedMap.h"

namespace Tamblin::Larchway {

/// One segment of a badge path, such as "album" in "album/spring". A node without children is a leaf: a leaf is what
/// was added, and the routes of the leaves are what is stored.
class BadgeNode {
public:
  explicit BadgeNode(std::string route = {}, BadgeNode* parent = nullptr) : route(std::move(route)), parent(parent) {}

  /// The text after the last "/" of the route, or the whole route.
  std::string_view Key() const;
  bool IsLeaf() const { return children.empty(); }
  /// This node itself when it is a leaf.
  int LeafCount() const;
  /// Depth first, in the order the children were added.
  void CollectLeafRoutes(std::vector<std::string>& routes) const;

  /// The segments from the root joined with "/"; empty for a root.
  std::string route;
  /// Null for a root. Children are owned by their parent.
  BadgeNode* parent;
  /// In the order they were added, so that what is stored does not depend on addresses.
  Platform::OrderedMap<std::string, std::unique_ptr<BadgeNode>> children;
};

}  // namespace Tamblin::Larchway
