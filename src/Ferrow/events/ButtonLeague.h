#pragma once

#include "Ferrow/data/net/RankInfo.h"
#include "Ferrow/data/net/RankingPackets.h"
#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Label;
}

/// The lobby's league button, in the build button's place once the player has passed the last level and finished
/// every episode. Before the player enters the season it invites them in; inside it shows the player's rank in the
/// group and the season's countdown, and opens the group's ranking. When the countdown runs out the lobby shows the
/// season's result.
class ButtonLeague : public Component {
public:
  Kit::Widget Compose();

  void Refresh();
  /// Keeps the season that "league/getLeagueInfo" names; a reply without a season or a group is ignored.
  void UpdateLeagueInfo(const ResponsePacket_GetLeagueInfo& reply);
  void OnSuccessGetLeagueInfo(const ResponsePacket_GetLeagueInfo& reply);
  /// A verified network and a token; otherwise the toast that fits the player's league, and false.
  bool IsNetworkVerified();
  void OnClick();
  void OnGetRankSuccess(ResponsePacket_GetLeagueRank reply);

  Ref<Node> objEnter;
  Ref<Node> objRank;
  Ref<Label> txtRank;
  Ref<Label> txtTime;
  Ref<Node> bgLeague;
  Ref<Node> bgEpisode;
  Ref<Node> episodeBone;
  /// Where a won league level's tiaras land.
  Ref<Node> trLeagueIcon;

protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  Routine FetchLeagueInfo();
  bool IsRankLook() const;

  bool isSubscribed = false;
};
