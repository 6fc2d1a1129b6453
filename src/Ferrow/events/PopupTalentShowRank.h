#pragma once

#include <vector>

#include "Ferrow/data/net/RankingPackets.h"
#include "Ferrow/events/RankingPopup.h"

/// A row of the talent show's group: its rewards are those of the row's own show week, and the player's row shows
/// the player's current name.
class TalentShowRankingSlot : public RankingRowSlot {
public:
  Kit::Widget Compose();

protected:
  void Refresh(bool isBool) override;
  std::vector<SpecReward> RewardsFor(const RankInfo& row) const override;
  std::string NameFor(const RankInfo& row) const override;
};

class TalentShowDynamicContentPanel : public RankingListPanel {};

/// The talent show group's ranking. Running, it shows the group with the show's countdown, and closing it keeps the
/// shown rank for the lobby's button. Once the show has ended it shows the final ranking with the player's rank and
/// reward, and closing it claims the reward.
///
/// Closing an ended ranking always sends the claim, also for a rank that pays nothing, so that the result is retired
/// on the server and here; the server pays by its own ranking of the caller.
class PopupTalentShowRank : public RankingPopup {
public:
  PopupTalentShowRank();

  Kit::Widget Compose();

  /// The group's `list`; `isEnd` for the final ranking of the result that waits for its claim.
  void Init(std::vector<RankInfo> list, bool isEnd);
  bool IsRewardableRank() const { return IsRewardRank(myRankIdx); }
  void SetResult(int myRank) override;
  void OnInfoButtonPress();
  void OnPopupClose() override;
  void OnRewardSuccess(const ResponsePacket_SetTalentShowRankingReward& reply);
  void OnRewardFail();

  bool isEndContents = false;
  /// The show week whose rewards the popup shows.
  int year = 0;
  int week = 0;

protected:
  bool IsRewardRank(int rank) const override;
  float EndedListOffset() const override { return 158; }
  double RemainTime() const override;
};
