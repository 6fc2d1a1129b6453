/*
 * Holds the badge paths as one tree per stored kind and answers queries by walking the segments
 * from that kind's root. Adding creates the missing nodes on the way down; removing prunes emptied
 * ancestors on the way up. Saving writes only the leaf routes, because adding a leaf again on load
 * rebuilds its ancestors. The list of live marks is separate from the trees and is used only to
 * refresh them.
 */
#include "Larchway.Module.Template/badge/BadgeManager.h"

#include <fmt/format.h>

#include "Larchway.Module.Template/badge/Badge.h"
#include "Platform/core/Text.h"
#include "Platform/storage/Preferences.h"

namespace Tamblin::Larchway {
namespace {

using namespace Platform;

constexpr char kSeparator = '/';
// Joins the routes in a stored entry: the leaves "album/spring" and "shop" become
// "album/spring|shop". A segment must not contain this character, or loading would split it in
// two.
constexpr std::string_view kLeafSeparator = "|";
// Decides which kinds have a tree. `None` and `Max` are not listed, so adding does nothing for
// them and lookups find nothing.
constexpr BadgeType kStoredTypes[] = {BadgeType::RedDot, BadgeType::GreenDot, BadgeType::Event};

// The key holds the enum's number, `badgePath_1` for `RedDot`, so renumbering the kinds would
// detach them from their stored entries.
std::string StoreKey(BadgeType type) { return fmt::format("badgePath_{}", static_cast<int>(type)); }

bool HasBlankSegment(const std::vector<std::string>& segments) {
  return std::ranges::any_of(segments, [](const std::string& segment) { return Text::IsBlank(segment); });
}

}  // namespace

// The roots exist from construction on, so paths can be added, and `Save` can look up each kind,
// before `Initialize` has run.
BadgeManager::BadgeManager() { RebuildTrees(); }

void BadgeManager::Initialize() {
  RebuildTrees();
  Load();
}

void BadgeManager::RebuildTrees() {
  rootBadgeNodes.clear();
  for (const BadgeType type : kStoredTypes) rootBadgeNodes[type] = std::make_unique<BadgeNode>();
}

BadgeNode* BadgeManager::Walk(BadgeType type, std::string_view path) const {
  const auto root = rootBadgeNodes.find(type);
  if (root == rootBadgeNodes.end()) return nullptr;
  BadgeNode* node = root->second.get();
  for (const std::string& segment : Text::Split(path, kSeparator)) {
    if (Text::IsBlank(segment)) return nullptr;
    const std::unique_ptr<BadgeNode>* child = node->children.Find(segment);
    if (!child) return nullptr;
    node = child->get();
  }
  return node;
}

// Destroys the node, so callers must not use it afterwards, and it must not be a root. The key is
// copied first because `Key()` is a view into the node's own route.
void BadgeManager::Detach(BadgeNode& node) { node.parent->children.erase(std::string(node.Key())); }

void BadgeManager::AddBadge(BadgeType type, std::string_view path, bool withSave) {
  const auto root = rootBadgeNodes.find(type);
  if (root == rootBadgeNodes.end()) return;
  const std::vector<std::string> segments = Text::Split(path, kSeparator);
  // Checked before anything is created, so a path such as "album//spring" does not leave a stray
  // "album" behind.
  if (HasBlankSegment(segments)) return;
  BadgeNode* node = root->second.get();
  for (const std::string& segment : segments) {
    // An existing child is reused, so adding a path twice changes nothing. Adding "album/spring"
    // after "album" keeps the count at 1, since "album" is then no longer a leaf.
    std::unique_ptr<BadgeNode>& child = node->children[segment];
    if (!child)
      child = std::make_unique<BadgeNode>(node->route.empty() ? segment : node->route + kSeparator + segment, node);
    node = child.get();
  }
  if (withSave) Save();
}

void BadgeManager::RemoveBadge(BadgeType type, std::string_view path, bool withSave) {
  BadgeNode* node = Walk(type, path);
  if (!node) return;
  // Turns the node itself into a leaf, so that the loop below starts by removing it. With
  // "album/spring" and "album/summer", removing "album/spring" stops at "album", which still has a
  // child.
  node->children.clear();
  // Going up, each ancestor that is left without children goes too, until one still has some or the root is reached.
  while (node->parent && node->IsLeaf()) {
    // Read before `Detach`, which destroys the node.
    BadgeNode* parent = node->parent;
    Detach(*node);
    node = parent;
  }
  if (withSave) Save();
}

void BadgeManager::ClearAllBadge(BadgeType type, std::string_view path) {
  BadgeNode* node = Walk(type, path);
  if (!node || !node->parent) return;
  Detach(*node);
}

bool BadgeManager::HasBadge(BadgeType type, std::string_view path) const { return Walk(type, path) != nullptr; }

int BadgeManager::GetBadgeCount(BadgeType type, std::string_view path) const {
  const BadgeNode* node = Walk(type, path);
  return node ? node->LeafCount() : 0;
}

void BadgeManager::UpdateAllBadges() {
  // A refresh may lead a screen to make or remove marks, so walk a copy.
  const std::vector<Ref<Badge>> badges = managedBadges;
  // An earlier refresh may have destroyed a mark that is still in the copy; its `Ref` then reads
  // as empty.
  for (const Ref<Badge>& badge : badges)
    if (badge) badge->UpdateBadge();
}

void BadgeManager::Clear() {
  managedBadges.clear();
  RebuildTrees();
}

void BadgeManager::Save() const {
  // Every kind is written, including empty ones, so that removed paths do not return on the next
  // load.
  for (const BadgeType type : kStoredTypes) {
    std::vector<std::string> leaves;
    const BadgeNode& root = *rootBadgeNodes.at(type);
    // An empty tree stores the empty text, not its root's empty route.
    if (!root.IsLeaf()) root.CollectLeafRoutes(leaves);
    Preferences::SetString(StoreKey(type), Text::Join(leaves, kLeafSeparator));
  }
  Preferences::Flush();
}

void BadgeManager::Load() {
  for (auto& [type, root] : rootBadgeNodes) root->children.clear();
  for (const BadgeType type : kStoredTypes) {
    const std::string stored = Preferences::GetString(StoreKey(type));
    if (Text::IsBlank(stored)) continue;
    // Added without saving: `Save` writes all kinds, so saving here would overwrite the entries of
    // kinds not read yet.
    for (const std::string& leaf : Text::Split(stored, kLeafSeparator, Text::Empties::Skip))
      AddBadge(type, leaf, false);
  }
}

void BadgeManager::AddToManagedBadgeList(Badge& badge) {
  // Refs to destroyed marks are dropped on each registration, which keeps the list from growing
  // with dead entries.
  std::erase_if(managedBadges, [](const Ref<Badge>& kept) { return !kept; });
  managedBadges.emplace_back(badge);
}

void BadgeManager::RemoveFromManagedBadgeList(const Badge& badge) {
  std::erase_if(managedBadges, [&](const Ref<Badge>& kept) { return !kept || kept.Get() == &badge; });
}

}  // namespace Tamblin::Larchway
