/*
 * Answers questions about a badge subtree by recursing until it reaches nodes without children. A
 * childless root counts as a leaf too.
 */
#include "Larchway.Module.Template/badge/BadgeNode.h"

namespace Tamblin::Larchway {

// For "album/spring" the slash is at 5 and the result is "spring". The view points into `route`
// and is valid only while that is unchanged.
std::string_view BadgeNode::Key() const {
  const std::string_view whole = route;
  const size_t slash = whole.rfind('/');
  return slash == whole.npos ? whole : whole.substr(slash + 1);
}

int BadgeNode::LeafCount() const {
  if (IsLeaf()) return 1;
  int count = 0;
  for (const auto& [segment, child] : children) count += child->LeafCount();
  return count;
}

void BadgeNode::CollectLeafRoutes(std::vector<std::string>& routes) const {
  if (IsLeaf()) {
    routes.push_back(route);
    return;
  }
  for (const auto& [segment, child] : children) child->CollectLeafRoutes(routes);
}

}  // namespace Tamblin::Larchway
