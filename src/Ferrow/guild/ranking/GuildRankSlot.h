#pragma once

#include <string>
#include <vector>

#include "Ferrow/data/net/RankInfo.h"
#include "Larchway.Module.Template/list/DynamicContentPanel.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
}  // namespace Platform

/// One row of the global team ranking: medal or place, crest, name, head count out of 50 and score. The player's
/// team is drawn in its own colours; a pinned copy of the row under the list always shows the player's team.
class GuildRankSlot : public DynamicContent<int> {
public:
  Kit::Widget Compose();

  /// Fills the row for place `idx` (1-based).
  void Init(int idx);
  void SetImage();
  void ChangeTextColor(std::string_view hex);
  void ChangeRankTextColor(std::string_view hex);
  void ChangeImg(const Sprite& sprite);
  void OnClickBubble();
  void CreateBubble();
  /// The team this row stands for: the player's own on the pinned row; 0 for none.
  int ShownGuildId() const;

  int idx = 0;
  bool isMy = false;
  /// The pinned row under the list.
  bool isShowSlot = false;
  /// Taken from the cached ranking when the row is filled, unless it was set before.
  std::optional<RankInfo> info;
  Ref<Image> imgRank;
  std::vector<Sprite> sprRank;
  Ref<Label> txtRank;
  Ref<Image> imgFrame;
  std::vector<Sprite> sprFrame;
  Ref<Label> txtMember;
  Ref<Image> imgMember;
  std::vector<Sprite> sprBg;
  Ref<Image> imgPeople;
  Ref<Image> logo;
  /// The crest of a row without a team.
  Sprite imgNullLogo;
  Ref<Label> txtGuildName;
  /// The score, shown as the "Level" value.
  Ref<Label> txtScore;
  std::vector<Color> colorTxtRank;
  std::vector<Color> colorTxtMember;
  std::vector<Color> colorTxtPeople;
  Color color;
  Template objBubble;

protected:
  void Refresh(bool isBool) override;

private:
  void ShowNoGuild();
  void ShowGuild(const std::string& name, int logoNumber, int userCount);
};

/// The teams tab's recycling list.
class GuildRankingDynamicContentPanel : public DynamicContentPanel<int> {
public:
  void Init(int maxCnt);

  Template rankPrefab;
  int maxCnt = 0;
};
