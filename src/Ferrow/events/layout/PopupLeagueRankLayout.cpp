#include "Ferrow/events/PopupLeagueRank.h"
#include "Ferrow/events/layout/RankingPopupLayout.h"
#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/ui/kit/Compose.h"

using namespace Kit;

Widget PopupLeagueRank::Compose() {
  const auto list = DynamicList<LeagueDynamicContentPanel>(Axis::Vertical)
                        .Name("LeagueRankingList")
                        .Tune<LeagueDynamicContentPanel>([](LeagueDynamicContentPanel& panel) {
                          panel.rankPrefab = TemplateOf<LeagueRankingSlot>("LeagueRankingSlot");
                          panel.spacing = Space::kTight;
                          panel.fillSize = true;
                        });
  dynamicContent = &list.Get<LeagueDynamicContentPanel>();
  const auto pinned = Embed<LeagueRankingSlot>("LeagueMyRow");
  myRank = &pinned.Get<LeagueRankingSlot>();
  return RankingPopupLayout::Compose(*this,
                                     {.title = "Popup_League_Rank_Title",
                                      .tone = Tone::Calm,
                                      .emblem = "events/league_tiara",
                                      .scoreIcon = "events/league_tiara_small"},
                                     list, pinned);
}

Widget LeagueRankingSlot::Compose() { return RankingPopupLayout::ComposeRow(*this, "events/league_tiara_small"); }
