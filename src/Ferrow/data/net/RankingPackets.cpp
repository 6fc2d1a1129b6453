/*
 * Reorders and renumbers a global ranking in place, and looks a player up in a league reward list.
 */
#include "Ferrow/data/net/RankingPackets.h"

#include <algorithm>

void ResponPacket_GlobalRank::Sort(int versionMaxLevel, int playerUid) {
  if (!globalRankingInfo) return;
  std::vector<RankInfo>& rows = globalRankingInfo->ranking_list;
  const auto isLeagueRow = [&](const RankInfo& row) { return row.league_info && row.score >= versionMaxLevel; };
  // With a top level of 50, rows scoring 50 (tiara 10), 30 and 50 (tiara 40) end as tiara 40,
  // tiara 10, then the 30.
  std::ranges::stable_partition(rows, isLeagueRow);
  const auto leagueEnd = std::ranges::find_if_not(rows, isLeagueRow);
  // The comparator dereferences `league_info` unchecked, so the range must stop at `leagueEnd`;
  // equal tiara keeps the incoming order.
  std::stable_sort(rows.begin(), leagueEnd,
                   [](const RankInfo& a, const RankInfo& b) { return a.league_info->tiara > b.league_info->tiara; });

  for (size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i) + 1;
  if (rows.empty()) {
    globalRankingInfo->my_ranking = 0;
    return;
  }
  if (const auto own = std::ranges::find(rows, playerUid, &RankInfo::uid); own != rows.end())
    globalRankingInfo->my_ranking = own->rank;
}

bool ResponsePacket_GetLeagueRewardUserList::IsContainsPlayer(int playerUid) const {
  return ranking_list &&
         std::ranges::any_of(*ranking_list, [&](const RankInfo& row) { return row.uid == playerUid && row.rank != 0; });
}
