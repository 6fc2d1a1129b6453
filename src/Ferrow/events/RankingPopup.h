#pragma once

#include <string>
#include <vector>

#include "Ferrow/data/net/RankInfo.h"
#include "Ferrow/data/spec/SpecEventRows.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/services/analytics/CurrencyReason.h"
#include "Larchway.Module.Template/list/DynamicContentPanel.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Routine.h"
#include "Platform/render/TextStyle.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

class RankingRewardItem;
class RewardBubble;
class RewardItem;
namespace Platform {
class Image;
class Label;
}  // namespace Platform

/// The recycling list of a ranked event's group, one entry per member in the server's order.
class RankingListPanel : public DynamicContentPanel<RankInfo> {
public:
  void Init(std::vector<RankInfo> rows);

  Template rankPrefab;
};

/// One member of a ranked event's group: medal or place, nickname (gold for season-pass owners), team crest and
/// name, score and the rank's reward. The player's row is drawn in its own colours. An event's row says where its
/// rewards come from and may change the name, the medals and the score frame.
///
/// Other players' names and team names are shown as plain text.
class RankingRowSlot : public DynamicContent<RankInfo> {
public:
  /// Shows `row` outside any list: the pinned copy of the player's row.
  void Init(const RankInfo& row, bool isMine);
  /// Draws the row again from its data.
  void Redraw(bool isBool) { Refresh(isBool); }

  bool isMine = false;
  /// The pinned copy of the player's row, which always draws as the player's.
  bool isPinned = false;

  Ref<Image> imgRank;
  /// The medals of the places from 1.
  std::vector<Sprite> sprRank;
  Ref<Label> txtRank;
  Ref<Label> txtUserName;
  /// [0] plain, [1] the season-pass look.
  std::vector<TextStyle> fontMaterial;
  Ref<Label> txtScore;
  Ref<RankingRewardItem> objReward;
  Ref<Image> imgFrame;
  /// [0] the player's row, [1] the others, for the frame and the score's background.
  std::vector<Sprite> sprFrame;
  Ref<Image> scoreFrame;
  std::vector<Sprite> sprBg;
  Ref<Label> txtGuildName;
  Ref<Node> pnGuild;
  Ref<Image> logo;
  /// The crest of a row without a team.
  std::optional<Sprite> nullLogo;
  /// Two colours each: [0] the player's row, [1] the others.
  std::vector<Color> colorTxtRank;
  std::vector<Color> colorTxtScore;
  std::vector<Color> colorTxtTeam;

protected:
  /// The league's form of the row; an event's row that changes it calls this for the shared part.
  void Refresh(bool isBool) override;

  /// The rewards that the row's rank pays.
  virtual std::vector<SpecReward> RewardsFor(const RankInfo& row) const = 0;
  /// The places that show a medal in place of their number.
  virtual int MedalCount() const { return 3; }
  /// The name that the row shows.
  virtual std::string NameFor(const RankInfo& row) const { return row.nickname; }
  /// Sets the score's background for the player's row or another's.
  virtual void ChangeImg(bool mine);

private:
  void ShowGuild(const RankInfo& row);
  void SetNameLook(bool isVip);
};

/// What every ranked event's group popup shares: the list of the group with the player's row pinned under it while
/// the list's own row is out of view, the countdown, and, once the event has ended, the result panel with the
/// player's rank and reward and a bottom button that claims it. An event's popup fills the fields in its `Init` and
/// then calls `InitList`; what it does on closing and claiming is its own.
///
/// The rank that the server gives is checked before it picks a row or a reward: a rank below 1, or a list without the
/// player, counts as no rank and pays nothing.
class RankingPopup : public Popup {
public:
  /// The reward item pressed last in any ranking popup.
  static Ref<RankingRewardItem> clickedObj;

  /// With `myRankIdx` 0 the pinned row hides; otherwise it shows the player's row.
  void SetMyRank();
  /// Running or ended mode: buttons, backgrounds, the result panel and the list's room above it.
  void EndContentsCheck(bool ended);
  /// Lists the pressed reward item's rewards in the bubble, when it holds two or more.
  void ShowSpeechBubble();
  /// A decorative reward box in `tfRewardBox`, once.
  void InitRewardBox();
  /// The result panel for the player's rank.
  virtual void SetResult(int myRank) = 0;

  /// The countdown.
  Ref<Label> txtTime;
  Ref<RankingListPanel> dynamicContent;
  /// The pinned copy of the player's row.
  Ref<RankingRowSlot> myRank;
  Ref<Node> btnClose;
  /// An event's introduction, where it has one.
  Ref<Node> btnInfo;
  /// [0] the running look, [1] the ended look.
  std::vector<Ref<Node>> backgrounds;
  /// The result panel.
  Ref<Node> pnBottom;
  /// The list's area, which leaves room for the result panel in ended mode.
  Ref<RectTransform> rtRanking;
  /// The bottom button, which leaves an ended ranking.
  Ref<Node> btnBottom;
  Ref<Label> txtBtnClose;
  Ref<RewardBubble> rewardBubble;
  Ref<Label> txtRank;
  Ref<Node> objReward;
  Ref<RankingRewardItem> imgReward;
  Ref<Node> objNoReward;
  Ref<Node> tfRewardBox;
  Ref<RewardItem> rewardBox;

  bool isInitEnd = false;
  /// The ended mode.
  bool isEnd = false;
  /// The player's place from 1; 0 when the list does not hold the player.
  int myRankIdx = 0;
  std::vector<SpecRankingEventReward> rankRewards;
  std::vector<RankInfo> rankingList;

protected:
  /// The shared end of every `Init`: the list, the mode, the pinned row, and the bubble closed.
  void InitList(std::vector<RankInfo> rows, bool ended);
  /// The player's row of `rankingList`, found by user id.
  const RankInfo* MyRow() const;
  /// The player's checked rank in `rankingList`: the row's rank when it is 1 or more, else 0.
  int MyListedRank() const;

  /// Closes every open popup, a claim's loader among them.
  static void CloseAll();
  /// Grants a claimed rank's rewards in one analytics transaction, then flies them home when the lobby shows.
  static void GrantRankRewards(const std::vector<SpecReward>& rewards, EarnedBy earnedBy, const char* tag, int rank);
  /// The rewards of the weekly reward row whose place is `rank`, in the group of `year`'s `week`; none when no row
  /// has that place.
  static std::vector<SpecReward> WeeklyRewards(const std::vector<SpecRankingEventReward>& rows, int rank, int year,
                                               int week);
  /// Whether a weekly reward row has the place `rank`.
  static bool HasWeeklyReward(const std::vector<SpecRankingEventReward>& rows, int rank);

  /// Whether the rank pays a reward, which makes the bottom button a claim.
  virtual bool IsRewardRank(int rank) const = 0;
  /// The room that the list leaves for the result panel in ended mode.
  virtual float EndedListOffset() const = 0;
  /// Seconds left in the event.
  virtual double RemainTime() const = 0;
  /// Shows the pinned row exactly while the list's own row of the player is out of view.
  virtual void CheckMyPos();

  void Update() override;

private:
  Routine InitDelay();
};
