#pragma once

#include <string>
#include <vector>

#include "Larchway.Module.Template/badge/BadgeType.h"
#include "Platform/Prelude.h"
#include "Platform/render/Sprite.h"
#include "Platform/ui/kit/Widget.h"

namespace Tamblin::Larchway {

/// The mark on a button that says something waits behind it: a red or green dot or an event mark, with the number of
/// waiting things when asked for. It watches paths of `BadgeManager` and shows the first one present.
///
/// It lives on the mark's own node, which it activates and deactivates.
class Badge : public Component {
public:
  struct BadgeSpriteInfo {
    BadgeType type = BadgeType::None;
    Sprite sprite;

    DESCRIBE(BadgeSpriteInfo, type, sprite)
  };
  struct BadgeInfo {
    /// `None` stands for the badge's `defaultType`.
    BadgeType type = BadgeType::None;
    bool needShowCount = false;
    std::string path;

    DESCRIBE(BadgeInfo, type, needShowCount, path)
  };

  Kit::Widget Compose();

  void AddBadgePath(BadgeType type, bool needShowCount, std::string path);
  /// Watches nothing any more and hides.
  void Clear();
  /// Shows the first watched path that is present. While that stays the same kind and path, the picture and the count
  /// are left as they are, even if more has been added below the path since.
  void UpdateBadge();
  /// Shows the picture of `currentType` and, when wanted, the count of `currentPath`.
  void SetBadge();

  bool HasBadge() const { return hasBadge; }
  BadgeType CurrentType() const { return currentType; }
  const std::string& CurrentPath() const { return currentPath; }

  /// The picture of each kind; the first of a kind counts.
  std::vector<BadgeSpriteInfo> sprites;
  Ref<Image> image;
  Ref<Label> text;
  BadgeType defaultType = BadgeType::None;
  /// In order of priority.
  std::vector<BadgeInfo> paths;

  DESCRIBE(Badge, sprites, image, text, defaultType, paths)

private:
  void Awake() override;
  void OnDestroy() override;

  bool hasBadge = false;
  BadgeType currentType = BadgeType::None;
  bool currentNeedShowCount = false;
  std::string currentPath;
};

}  // namespace Tamblin::Larchway
