/*
 * Draws the rows of the players' board from a cached ranking and moves the list that holds them.
 * The list carries only indices; `Refresh` turns an index into a board row and a place, and `Init`
 * draws that place. The player's row and its pinned copy mix the board with the live player state,
 * so most drawing steps first ask which of the three kinds of row they have.
 */
#include "Ferrow/events/RankingSlot.h"

#include <numeric>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/PlayerEvent.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/bubbles/RankGuildInfoBubble.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Localization.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/ScrollView.h"

namespace {

// Null until a board is cached. The pointer leads into the shared state, so use it at once and
// don't keep it.
const std::vector<RankInfo>* CachedBoard() {
  const auto& rank = PlayerDataManager::state->globalRank;
  if (!rank || !rank->globalRankingInfo) return nullptr;
  return &rank->globalRankingInfo->ranking_list;
}

/// Where the team bubble's tail points: the row's crest and team name.
constexpr Vec3 kBubbleFoot{-90, -20, 0};

int MyTiara() {
  const auto& league = PlayerDataManager::rankedEvents->leagueEventData;
  return league ? league->tiara : 0;
}

}  // namespace

// Entries are the indices 0 to `count` - 1, and a negative count gives an empty list.
void RankingDynamicContentPanel::Init(int count) {
  maxCnt = count;
  std::vector<int> indices(static_cast<std::size_t>(std::max(count, 0)));
  std::iota(indices.begin(), indices.end(), 0);
  SetContent(std::move(indices), rankPrefab, false);
}

void RankingDynamicContentPanel::DownScroll() { ScrollTo(maxCnt - 1); }

void RankingDynamicContentPanel::UpScroll() { ScrollTo(0); }

void RankingDynamicContentPanel::ScrollTo(int index) {
  if (!contentPanel || maxCnt <= 0 || index < 0 || index >= EntryCount()) return;
  // Scrolling still under way would pull against the tween.
  if (parentScroll) parentScroll->StopMovement();
  Tweens::MoveLocal(contentPanel->GetNode(), GetFocusPos(index), kScrollSeconds);
}

void RankingSlot::Refresh(bool) {
  // The pinned row has no list entry, so it changes only through a direct `Init`.
  if (isShowSlot) return;
  // `data` counts from 0 and `myRankIdx` from 1: entry 4 is place 5. The player's own row is
  // handed to the page and its active state is left alone here; the other rows are switched on.
  if (data + 1 == PlayerDataManager::state->myRankIdx) {
    if (MNRanking* page = MNRanking::Find()) page->myRackSlot = this;
  } else {
    GetNode().SetActive(true);
  }
  // Rows are recycled, so `info` has to be replaced or cleared here. `Init` looks up the board
  // only when `info` is empty and would otherwise draw the former entry's player.
  const std::vector<RankInfo>* board = CachedBoard();
  if (board && data >= 0 && data < static_cast<int>(board->size()))
    info = (*board)[static_cast<std::size_t>(data)];
  else
    info.reset();
  Init(data + 1);
}

void RankingSlot::Init(int place) {
  idx = place;
  // Serves a direct call that set no `info`; a place outside the board leaves it empty, and the
  // row then falls back to blank or default values.
  if (!info) {
    const std::vector<RankInfo>* board = CachedBoard();
    if (board && place >= 1 && place <= static_cast<int>(board->size()))
      info = (*board)[static_cast<std::size_t>(place - 1)];
  }
  isMy = place == PlayerDataManager::state->myRankIdx;
  if (isMy) SetLeagueBadge(MyTiara());

  ShowPlace(imgRank.Get(), txtRank.Get(), sprRank, place);

  if (isShowSlot) {
    // The player as this device knows them, which may be ahead of the board.
    if (txtNickName) txtNickName->SetText(PlayerDataManager::NickName());
    SetLevel(PlayerDataManager::Level());
    ShowMyGuild();
    SetLeagueBadge(MyTiara());
  } else {
    if (txtNickName) txtNickName->SetText(info ? info->nickname : std::string());
    if (isMy) {
      SetLevel(PlayerDataManager::Level());
      ShowMyGuild();
    } else {
      // Another player's score is the levels behind them; they are on the next one.
      SetLevel(info ? info->score + 1 : 1);
      if (info && info->guild_id != 0)
        ShowGuild(info->guild_name, info->guild_logo);
      else
        ShowNoGuild();
    }
    // A list row, the player's included, takes its badge from the board. It needs a tiara count
    // above 0, a next level (`score` + 1) that passes the spec's check, and league time left;
    // failing one of these, 0 hides the badge.
    const SpecDataManager* spec = SpecDataManager::Find();
    const int tiara = info && info->league_info ? info->league_info->tiara : 0;
    const bool inLeague = info && tiara > 0 && spec && spec->IsCheckVersionSpecMaxLevel(info->score + 1) &&
                          MNTimer::GetVersionLeagueTimer() > 0;
    SetLeagueBadge(inLeague ? tiara : 0);
  }
  SetLook();
}

void RankingSlot::SetLevel(int level) {
  if (txtLevel) txtLevel->SetText(Localization::Format("Ranking_Level", level));
}

void RankingSlot::ShowMyGuild() {
  const GuildManager* guilds = GuildManager::Find();
  // Both the loaded team data and the player state must name a team; if either holds 0, the row is
  // drawn without one.
  if (guilds && guilds->myGuildinfo.guild_id != 0 && PlayerDataManager::state->guild_id != 0)
    ShowGuild(guilds->myGuildinfo.name, GuildIdManager::Instance().Logo);
  else
    ShowNoGuild();
}

void RankingSlot::ShowGuild(const std::string& name, int logoNumber) {
  if (txtGuildName) {
    txtGuildName->GetNode().SetActive(true);
    txtGuildName->SetText(name);
  }
  if (logo) ShowTeamLogo(*logo, logoNumber);
}

void RankingSlot::ShowNoGuild() {
  // The crest image stays visible with the empty crest, while the name label is hidden.
  // `ShowGuild` switches the label on again when the row is reused.
  if (logo) logo->SetSprite(imgNullLogo);
  if (txtGuildName) txtGuildName->GetNode().SetActive(false);
}

void RankingSlot::SetLeagueBadge(int tiara) {
  if (objLeagueBadge) objLeagueBadge->SetActive(tiara > 0);
  if (tiara > 0 && txtLeagueBadge) txtLeagueBadge->SetText(std::to_string(tiara));
}

void RankingSlot::SetLook() {
  const bool mine = isMy || isShowSlot;
  // Each list is checked for its own length, so a missing sprite or colour leaves that part as it
  // was.
  const std::size_t look = mine ? 0 : 1;
  if (imgFrame && sprFrame.size() > look) imgFrame->SetSprite(sprFrame[look]);
  if (imgBadgeBg && sprBg.size() > look) imgBadgeBg->SetSprite(sprBg[look]);
  if (txtRank && colorTxtRank.size() > look) txtRank->SetTextColor(colorTxtRank[look]);
  if (txtGuildName && colorTxtGuild.size() > look) txtGuildName->SetTextColor(colorTxtGuild[look]);
  if (txtLeagueBadge && colorTxtBadge.size() > look) txtLeagueBadge->SetTextColor(colorTxtBadge[look]);
  if (mine)
    MySetFont();
  else
    ElseSetFont();
}

void RankingSlot::SetNameLook(bool isVip) {
  const std::size_t look = isVip ? 1 : 0;
  if (txtNickName && fontMaterial.size() > look) txtNickName->SetStyle(fontMaterial[look]);
}

void RankingSlot::MySetFont() { SetNameLook(PlayerDataManager::IsSeasonPass()); }

void RankingSlot::ElseSetFont() { SetNameLook(info && info->is_season_pass); }

void RankingSlot::OnClickBubble() {
  // The player's rows use the live team id, the others the board's; 0 means no team and opens
  // nothing.
  const int guildId = isShowSlot || isMy ? PlayerDataManager::state->guild_id : info ? info->guild_id : 0;
  if (guildId == 0) return;
  // The list must stand still, since the bubble is placed against this row.
  if (MNRanking* page = MNRanking::Find()) page->StopScrollView();
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  // The lobby remembers the open bubble, so a press on another row closes it before a new one
  // appears.
  if (lobby->rankBubble)
    if (auto* open = lobby->rankBubble->Get<RankGuildInfoBubble>()) open->UnActive();
  auto* bubble = ObjectGenerator::Instance().GenerateObject<RankGuildInfoBubble>(objBubble);
  if (!bubble) return;
  bubble->guildId = guildId;
  bubble->Place(GetNode(), kBubbleFoot);
  lobby->rankBubble = bubble->GetNode();
}
