#pragma once

#include <vector>

#include "Ferrow/data/net/RankingPackets.h"
#include "Ferrow/events/RankingPopup.h"

/// A row of the league group: its rewards are the league's for the row's rank.
class LeagueRankingSlot : public RankingRowSlot {
public:
  Kit::Widget Compose();

protected:
  std::vector<SpecReward> RewardsFor(const RankInfo& row) const override;
};

class LeagueDynamicContentPanel : public RankingListPanel {};

/// The league group's ranking. Running, it shows the group with the season's countdown; once the season has ended it
/// shows the final ranking with the player's rank and reward, and closing it claims the reward.
///
/// Closing an ended ranking always sends the claim, also for a rank that pays nothing, so that the result is retired
/// on the server and here; the server pays by its own ranking of the caller.
class PopupLeagueRank : public RankingPopup {
public:
  PopupLeagueRank();

  Kit::Widget Compose();

  /// The running season's group.
  void Init(const ResponsePacket_GetLeagueRank& reply);
  /// The ended season's final group.
  void Init(std::vector<RankInfo> finalList);
  void SetResult(int myRank) override;
  void OnPopupClose() override;
  void OnClickBackKey() override;
  void OnClickBackBlock() override;

  /// Claims the ended season's reward for `rank`.
  void TryGetReward(int rank);
  void OnRewardSuccess(int rank, const ResponseRacket_SetLeagueRankingReward& reply);
  void OnRewardFail();

  bool isContentsEnd = false;

protected:
  bool IsRewardRank(int rank) const override;
  float EndedListOffset() const override { return 200; }
  double RemainTime() const override;

private:
  /// Whether the claim is on its way.
  bool isClaiming = false;
};
