/*
 * Gives the league's group popup and rows their art and leaves the building to RankingPopupLayout;
 * with no onInfo or hasRewardBox set, spacers fill those places.
 */
#include "Ferrow/events/PopupLeagueRank.h"
#include "Ferrow/events/layout/RankingPopupLayout.h"

using namespace Kit;

Widget PopupLeagueRank::Compose() {
  return RankingPopupLayout::ComposeGroup<LeagueDynamicContentPanel, LeagueRankingSlot>(
      *this, "League",
      {.title = "Popup_League_Rank_Title",
       .tone = Tone::Calm,
       .emblem = "events/league_tiara",
       .scoreIcon = "events/league_tiara_small"});
}

Widget LeagueRankingSlot::Compose() { return RankingPopupLayout::ComposeRow(*this, "events/league_tiara_small"); }
