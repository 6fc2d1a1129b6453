#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "Larchway.Module.Template/badge/BadgeNode.h"
#include "Larchway.Module.Template/badge/BadgeType.h"
#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
// Singleton.h relies on the prelude for its names.
#include "Larchway.Module.Template/core/Singleton.h"

namespace Tamblin::Larchway {

class Badge;

/// What waits behind which button, as one tree of "/"-separated paths per kind of mark. Adding "album/spring" makes
/// "album" present too, so a button that watches "album" shows its mark as soon as anything below it is added.
///
/// The trees are kept in the preferences, one entry per kind, and restored by `Initialize` at start-up. Marks do not
/// follow changes by themselves: a caller that has changed paths calls `UpdateAllBadges`.
class BadgeManager : public Singleton<BadgeManager> {
public:
  BadgeManager();

  /// Starts from empty trees and reads the stored ones.
  void Initialize();

  /// Nothing for `None` or for a path with an empty or blank segment.
  void AddBadge(BadgeType type, std::string_view path, bool withSave = true);
  /// Removes the path with all below it, and then every ancestor that it leaves without children.
  void RemoveBadge(BadgeType type, std::string_view path, bool withSave = true);
  /// Removes the path with all below it, but leaves its ancestors, even empty ones. Does not save.
  void ClearAllBadge(BadgeType type, std::string_view path);
  /// Whether the path, or anything below it, was added.
  bool HasBadge(BadgeType type, std::string_view path) const;
  /// The leaves at or below the path; 0 when it is absent.
  int GetBadgeCount(BadgeType type, std::string_view path) const;

  /// Refreshes every mark that exists.
  void UpdateAllBadges();
  /// Forgets the marks and empties the trees, without saving.
  void Clear();

  void Save() const;
  void Load();

  void AddToManagedBadgeList(Badge& badge);
  void RemoveFromManagedBadgeList(const Badge& badge);

private:
  void RebuildTrees();
  /// The node at the end of the path, or null when any segment is blank or absent.
  BadgeNode* Walk(BadgeType type, std::string_view path) const;
  /// Takes the node out of its parent, which owns it.
  static void Detach(BadgeNode& node);

  std::map<BadgeType, std::unique_ptr<BadgeNode>> rootBadgeNodes;
  std::vector<Platform::Ref<Badge>> managedBadges;
};

}  // namespace Tamblin::Larchway
