#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/net/RankInfo.h"
#include "Larchway.Module.Template/list/DynamicContentPanel.h"
#include "Platform/render/TextStyle.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
}  // namespace Platform

/// One row of the players' board on the ranking page: medal or place, nickname (gold for season-pass owners), level,
/// team crest and name, and the league badge of a league player. The player's row is drawn in its own colours, and a
/// pinned copy of it (`isShowSlot`) stands under the list while the list's own row is out of view.
///
/// The rows of the list show the cached board at their entry; the pinned row always shows the player as this device
/// knows them (name, level, team and league score), which may be newer than the cache.
class RankingSlot : public DynamicContent<int> {
public:
  Kit::Widget Compose();

  /// Fills the row for place `idx` (1-based).
  void Init(int idx);
  /// The player's own name look: gold while the player holds the VIP pass.
  void MySetFont();
  /// The row's own name look, by the row's season-pass flag.
  void ElseSetFont();
  /// Opens the team bubble of the row's team.
  void OnClickBubble();

  int idx = 0;
  bool isMy = false;
  /// The pinned row under the list.
  bool isShowSlot = false;
  /// Taken from the cached board when the row is filled, unless it was set before.
  std::optional<RankInfo> info;

  Ref<Image> imgRank;
  std::vector<Sprite> sprRank;
  Ref<Label> txtRank;
  Ref<Image> imgFrame;
  /// [0] the player's row, [1] the others.
  std::vector<Sprite> sprFrame;
  std::vector<Sprite> sprBg;
  Ref<Image> imgBadgeBg;
  Ref<Label> txtNickName;
  /// [0] plain, [1] the season-pass look.
  std::vector<TextStyle> fontMaterial;
  Ref<Label> txtLevel;
  Ref<Image> logo;
  Sprite imgNullLogo;
  Ref<Label> txtGuildName;
  Ref<Node> objLeagueBadge;
  Ref<Label> txtLeagueBadge;
  /// Two colours each: [0] the player's row, [1] the others.
  std::vector<Color> colorTxtRank;
  std::vector<Color> colorTxtGuild;
  std::vector<Color> colorTxtBadge;
  /// The team bubble that a press on the row's team opens.
  Template objBubble;

protected:
  void Refresh(bool isBool) override;

private:
  void SetLevel(int level);
  void ShowMyGuild();
  void ShowGuild(const std::string& name, int logoNumber);
  void ShowNoGuild();
  void SetLeagueBadge(int tiara);
  void SetNameLook(bool isVip);
  void SetLook();
};

/// The players' tab's recycling list: one entry per row of the cached board.
class RankingDynamicContentPanel : public DynamicContentPanel<int> {
public:
  void Init(int maxCnt);
  /// Move the list, over `kScrollSeconds`, to its last and its first row.
  void DownScroll();
  void UpScroll();

  static constexpr float kScrollSeconds = 0.3f;

  Template rankPrefab;
  int maxCnt = 0;

private:
  void ScrollTo(int index);
};
