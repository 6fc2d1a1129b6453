/*
 * Draws the rows of the team ranking and opens a team's bubble when a row is tapped. The panel
 * hands out indices from 0; a row takes its index in Refresh, copies the matching team from the
 * cached ranking and lets Init fill in texts, crest and colours. The player's own team is drawn
 * from GuildManager instead of the ranking. The lobby holds the open bubble, so that a tap on
 * another row can close it.
 */
#include "Ferrow/guild/ranking/GuildRankSlot.h"

#include <numeric>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/bubbles/RankGuildInfoBubble.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace {

// Null means that no ranking is loaded, which differs from an empty list. The pointer leads into
// shared player state, so use it at once and do not store it.
const std::vector<RankInfo>* CachedRanking() {
  const auto& rank = PlayerDataManager::state->guildRank;
  if (!rank || !rank->globalRankingInfo) return nullptr;
  return &rank->globalRankingInfo->ranking_list;
}

/// Where the team bubble's tail points: the row's crest and name.
constexpr Vec3 kBubbleFoot{-130, 30, 0};

}  // namespace

// A count of 3 gives rows 0, 1 and 2; zero or less gives an empty list.
void GuildRankingDynamicContentPanel::Init(int count) {
  maxCnt = count;
  std::vector<int> indices(static_cast<std::size_t>(std::max(count, 0)));
  std::iota(indices.begin(), indices.end(), 0);
  SetContent(std::move(indices), rankPrefab, false);
}

// data counts from 0 and places from 1, so row 4 shows place 5.
void GuildRankSlot::Refresh(bool) {
  if (data + 1 == PlayerDataManager::state->myGuildRank) {
    if (MNRanking* page = MNRanking::Find()) page->myGuildRankSlot = this;
  } else {
    GetNode().SetActive(true);
  }
  // An index outside the list clears info; otherwise Init would keep the team this row showed
  // before.
  const std::vector<RankInfo>* ranking = CachedRanking();
  if (ranking && data >= 0 && data < static_cast<int>(ranking->size()))
    info = (*ranking)[static_cast<std::size_t>(data)];
  else
    info.reset();
  Init(data + 1);
}

void GuildRankSlot::ShowNoGuild() {
  if (logo) logo->SetSprite(imgNullLogo);
  if (txtGuildName) txtGuildName->GetNode().SetActive(false);
}

// Turns the name back on, since ShowNoGuild may have turned it off on the same row.
void GuildRankSlot::ShowGuild(const std::string& name, int logoNumber, int userCount) {
  if (txtGuildName) {
    txtGuildName->GetNode().SetActive(true);
    txtGuildName->SetText(name);
  }
  if (logo) ShowTeamLogo(*logo, logoNumber);
  if (txtMember) txtMember->SetText(PopulationText(userCount));
}

void GuildRankSlot::Init(int place) {
  idx = place;
  // Lets Init work without Refresh: place 1 reads entry 0.
  if (!info) {
    const std::vector<RankInfo>* ranking = CachedRanking();
    if (ranking && place >= 1 && place <= static_cast<int>(ranking->size()))
      info = (*ranking)[static_cast<std::size_t>(place - 1)];
  }
  if (txtMember) txtMember->SetText(PopulationText(info ? info->user_count : 0));
  isMy = place == PlayerDataManager::state->myGuildRank;

  ShowPlace(imgRank.Get(), txtRank.Get(), sprRank, place);

  const GuildManager* guilds = GuildManager::Find();
  const bool hasMine = guilds && guilds->isInitGuildInfo;
  if (isShowSlot || isMy) {
    if (hasMine && txtScore) txtScore->SetText(std::to_string(guilds->myGuildinfo.guild_score));
    if (hasMine && guilds->myGuildinfo.guild_id != 0) {
      ShowGuild(guilds->myGuildinfo.name, GuildIdManager::Instance().Logo, guilds->myGuildinfo.user_count);
    } else if (!hasMine || !isShowSlot) {
      ShowNoGuild();
    }
  } else if (info && info->guild_id != 0) {
    if (txtScore) txtScore->SetText(std::to_string(info->score));
    ShowGuild(info->guild_name, info->guild_logo, info->user_count);
  } else {
    if (txtScore) txtScore->SetText(std::to_string(info ? info->score : 0));
    ShowNoGuild();
  }
  SetImage();
}

// Entry 0 of the colour lists and backgrounds is for the own team, entry 1 for others; sprFrame
// runs the other way round. If either text colour list is too short, both texts take the fixed
// colours.
void GuildRankSlot::SetImage() {
  const std::size_t look = isMy || isShowSlot ? 0 : 1;
  if (imgPeople && colorTxtPeople.size() > look) imgPeople->color = colorTxtPeople[look];
  if (imgFrame && sprFrame.size() > 1) imgFrame->SetSprite(sprFrame[look == 0 ? 1 : 0]);
  if (colorTxtMember.size() > look && colorTxtRank.size() > look) {
    if (txtMember) txtMember->SetTextColor(colorTxtMember[look]);
    if (txtRank) txtRank->SetTextColor(colorTxtRank[look]);
  } else {
    ChangeTextColor(look == 0 ? "#18553F" : "#644218");
    ChangeRankTextColor(look == 0 ? "#1f5570" : "#7e4127");
  }
  if (sprBg.size() > look) ChangeImg(sprBg[look]);
}

void GuildRankSlot::ChangeTextColor(std::string_view hex) {
  if (const auto parsed = Color::Parse(hex)) {
    color = *parsed;
    if (txtMember) txtMember->SetTextColor(color);
  }
}

void GuildRankSlot::ChangeRankTextColor(std::string_view hex) {
  if (const auto parsed = Color::Parse(hex)) {
    color = *parsed;
    if (txtRank) txtRank->SetTextColor(color);
  }
}

void GuildRankSlot::ChangeImg(const Sprite& sprite) {
  if (imgMember) imgMember->SetSprite(sprite);
}

// 0 stands for no team, and OnClickBubble then does nothing.
int GuildRankSlot::ShownGuildId() const {
  if (isShowSlot) return GuildManager::Find() ? GuildManager::Find()->myGuildinfo.guild_id : 0;
  return info ? info->guild_id : 0;
}

// The order matters: scrolling stops before the bubble is placed at the row, and the old bubble is
// closed before CreateBubble overwrites the lobby's link to it.
void GuildRankSlot::OnClickBubble() {
  if (ShownGuildId() == 0) return;
  if (MNRanking* page = MNRanking::Find()) page->StopScrollView();
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->rankBubble)
    if (auto* open = lobby->rankBubble->Get<RankGuildInfoBubble>()) open->UnActive();
  CreateBubble();
}

void GuildRankSlot::CreateBubble() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  auto* bubble = lobby ? ObjectGenerator::Instance().GenerateObject<RankGuildInfoBubble>(objBubble) : nullptr;
  if (!bubble) return;
  bubble->guildId = ShownGuildId();
  bubble->Place(GetNode(), kBubbleFoot);
  lobby->rankBubble = bubble->GetNode();
}
