/*
 * Keeps one mark in step with the badge trees. The mark registers with `BadgeManager` when it
 * wakes, so that `UpdateAllBadges` reaches it, and leaves the list when destroyed. A refresh picks
 * the first watched path that is present, and `SetBadge` draws the choice from the `current...`
 * fields.
 */
#include "Larchway.Module.Template/badge/Badge.h"

#include "Larchway.Module.Template/badge/BadgeManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace Tamblin::Larchway {

REGISTER_COMPONENT(Badge);

void Badge::Awake() {
  UpdateBadge();
  BadgeManager::Instance().AddToManagedBadgeList(*this);
}

void Badge::OnDestroy() {
  // `Find` rather than `Instance`, so that destroying a mark does not bring a new manager into
  // being.
  if (BadgeManager* manager = BadgeManager::Find()) manager->RemoveFromManagedBadgeList(*this);
}

void Badge::AddBadgePath(BadgeType type, bool needShowCount, std::string path) {
  paths.push_back({.type = type, .needShowCount = needShowCount, .path = std::move(path)});
  UpdateBadge();
}

void Badge::Clear() {
  paths.clear();
  defaultType = BadgeType::None;
  UpdateBadge();
}

void Badge::UpdateBadge() {
  if (paths.empty()) {
    GetNode().SetActive(false);
    return;
  }
  const BadgeManager& manager = BadgeManager::Instance();
  const BadgeInfo* winner = nullptr;
  BadgeType winnerType = BadgeType::None;
  // List order decides, not kind: with `defaultType` `RedDot` and the paths {`None`, "album"} and
  // {`Event`, "shop"}, a red dot for "album" wins even when "shop" is present too.
  for (const BadgeInfo& info : paths) {
    const BadgeType type = info.type == BadgeType::None ? defaultType : info.type;
    if (type == BadgeType::None || !manager.HasBadge(type, info.path)) continue;
    winner = &info;
    winnerType = type;
    break;
  }
  hasBadge = winner != nullptr;
  GetNode().SetActive(hasBadge);
  if (!winner || (winnerType == currentType && winner->path == currentPath)) return;
  // Stored before the call because `SetBadge` takes no arguments and reads these fields.
  currentType = winnerType;
  currentPath = winner->path;
  currentNeedShowCount = winner->needShowCount;
  SetBadge();
}

void Badge::SetBadge() {
  if (currentType == BadgeType::None) return;
  // A kind without an entry in `sprites` leaves both picture and count untouched.
  const auto entry = std::ranges::find(sprites, currentType, &BadgeSpriteInfo::type);
  if (entry == sprites.end()) return;
  if (image) image->SetSprite(entry->sprite);
  if (!text) return;
  text->GetNode().SetActive(currentNeedShowCount);
  if (currentNeedShowCount)
    text->SetText(std::to_string(BadgeManager::Instance().GetBadgeCount(currentType, currentPath)));
}

}  // namespace Tamblin::Larchway
