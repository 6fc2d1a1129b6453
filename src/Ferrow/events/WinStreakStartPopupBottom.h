#pragma once

#include <string>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
class LocalizedLabel;
class ScrollView;
}  // namespace Platform

/// One member of the group in the level start's ranking strip: medal or place, name, score and team crest. A press
/// opens the event's whole ranking.
class WinStreakBottomSlot : public Component {
public:
  Kit::Widget Compose();

  /// `idx` is the place from 0; `logo` the team crest's number, 0 for none. The player's row shows the player's own
  /// name. Names are plain text.
  void Init(bool isMy, int idx, const std::string& name, int cnt, int logo);
  void OnClickRanking();

  Ref<Label> txtName;
  Ref<Label> txtCnt;
  Ref<Image> imgFrame;
  /// [0] the player's row, [1] the others.
  std::vector<Sprite> sprFrame;
  Ref<Image> imgRank;
  /// The medals of places 1 to 3, then the plain badge.
  std::vector<Sprite> sprRank;
  Ref<Image> imgGuild;
  Ref<Label> txtRank;
};

/// The strip that the level start popup shows in the lobby, in place of its offer strip, while the player is ranked
/// in the win streak or the talent show: the group's ranking from the lobby's last fetch, scrolled to the player, and
/// the event's countdown. It hides itself when the countdown runs out.
class WinStreakStartPopupBottom : public Component {
public:
  Kit::Widget Compose();

  /// Whether the strip is to show in place of the offer strip now.
  static bool IsShowAble();

  /// Returns every row to the pool.
  void RemoveAllData();
  void Init();
  void SetUI();

  Ref<Node> trParent;
  /// [0] the win streak's row, [1] the talent show's.
  std::vector<Template> rankSlot;
  std::vector<Ref<Node>> objRankList;
  Ref<Label> txtTimer;
  Ref<ScrollView> scrollRect;
  Ref<LocalizedLabel> txtTitle;
  /// [0] the win streak's, [1] the talent show's.
  std::vector<std::string> strLocalTitle;
  std::vector<Sprite> sprTitleBg;
  std::vector<Sprite> sprSlideBg;
  Ref<Image> imgTitleBg;
  Ref<Image> imgSlideBg;
  bool isWin = false;
  bool isTalent = false;
  /// The player's row in `objRankList`; -1 when the list does not hold the player.
  int myIdx = -1;

private:
  void MakeRows(const std::vector<struct RankInfo>& rows, const Template& slot, bool isTalentRows);
  Routine ScrollChange(Ref<Node> target);
  Routine Tick(bool win);

  RoutineHandle winTick;
  RoutineHandle talentTick;
};
