#pragma once

#include <vector>

#include "Ferrow/data/net/RankingPackets.h"
#include "Ferrow/events/PopupTalentShowRank.h"
#include "Platform/scene/Node.h"

/// A row of the win streak's group: the talent show's row with the win streak's rewards, a background and a shine
/// for the first three places, and a frame around the player's row.
class WinningRankingSlot : public TalentShowRankingSlot {
public:
  Kit::Widget Compose();

  Ref<Image> imgRankBg;
  /// The backgrounds of places 1 to 3.
  std::vector<Sprite> sprRankBg;
  Ref<Node> uiShiny;
  Ref<Node> frame;

protected:
  void Refresh(bool isBool) override;
  std::vector<SpecReward> RewardsFor(const RankInfo& row) const override;
  void ChangeImg(bool) override {}

private:
  void SetBgImage();
};

class WinningDynamicContentPanel : public RankingListPanel {};

/// The win streak group's ranking: running with the week's countdown, or the final ranking whose close claims the
/// week's reward. A claim that fails retires the result as one that succeeds does, without the reward.
class PopupWinningRank : public RankingPopup {
public:
  PopupWinningRank();

  Kit::Widget Compose();

  void Init(std::vector<RankInfo> list, bool isEnd);
  void SetResult(int myRank) override;
  void OnInfoButtonPress();
  void OnPopupClose() override;
  void OnRewardSuccess(const ResponsePacket_SetWinReward& reply);
  void OnRewardFail();

  bool isEndContents = false;

protected:
  bool IsRewardRank(int rank) const override;
  float EndedListOffset() const override { return 200; }
  double RemainTime() const override;

private:
  /// The player's row of the held final ranking, whose week names the rewards.
  static const RankInfo* MyUnclaimedRow();
  /// Drops the state and sets the lobby's button up again.
  void CommonEnd();
};
