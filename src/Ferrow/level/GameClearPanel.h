#pragma once

#include <array>
#include <string>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Image;
class Label;
class LocalizedLabel;
}  // namespace Platform

/// The heart of the clear popup for one difficulty: the level that was cleared and a word of praise that grows with
/// the moves that were left, with a face to match.
class GameClearPanel : public Component {
public:
  /// Shows the level's number, as a round in a league game, and the praise for `moveCnt` moves left.
  void InitData(int gid, int moveCnt);
  /// The praise's index: 0 for 3 moves left or fewer, 1 for 4 to 7, 2 for 8 or 9, 3 for 10 or more.
  int CheckMove() const;

  Ref<LocalizedLabel> levelLocal;
  Ref<Label> clearText;
  /// The praise terms, from the fewest moves left to the most.
  std::array<std::string, 4> localText;
  int moveCnt = 0;
  /// A face for each praise.
  std::vector<Sprite> sprPumbleImage;
  Ref<Image> imgPumble;

  DESCRIBE(GameClearPanel, moveCnt)
};
