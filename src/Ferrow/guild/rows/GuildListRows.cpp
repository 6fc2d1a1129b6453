/*
 * Connects the lobby's team lists to the rows that show them, and holds helpers for crests, places
 * and head counts. A panel's Init passes a row count to Fill, which hands out indices; Refresh
 * then copies the matching lobby record into the row and wires its buttons. A tap on a team sends
 * the copied team id to FetchAndShowTeamInfo, whose reply leads to the team popup or a toast. The
 * lobby list has to be filled before its rows, since an index outside it leaves a row's content
 * unchanged.
 */
#include "Ferrow/guild/rows/GuildListRows.h"

#include <fmt/format.h>
#include <algorithm>
#include <numeric>

#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/members/PopupTeamInfo.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace {

constexpr float kToastY = -120;

// Without a lobby on screen the message is dropped silently.
void Toast(std::string_view term, float y) {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ShowSimpleAlert(Localization::Get(term), y);
}

}  // namespace

// The count is not clamped: with a capacity of 50, 12 members read 12/50 and 51 would read 51/50.
std::string PopulationText(int userCount) {
  return fmt::format("{}/{}", userCount, Community::Guild::Data::kGuildCapacity);
}

void ShowTeamLogo(Image& image, int logo) {
  const MNRes* res = MNRes::Find() ? MNRes::Find() : &MNRes::Instance();
  // Crest numbers start at 1 and sprites at 0, so crest 3 asks for sprite 2. Zero, a negative
  // number or a null result ends in the empty crest.
  const Sprite* sprite = logo > 0 ? res->GetLogoSprite(logo - 1) : nullptr;
  image.SetSprite(sprite ? *sprite : Sprite::Load("guild/logo_none"));
}

void ShowPlace(Image* medal, Label* number, const std::vector<Sprite>& medals, int place) {
  // With three medals, place 2 takes medals[1] and hides the number, while place 4 or 0 shows the
  // number. A shorter medal list also falls back to the number instead of reading past its end.
  const bool isMedal = place >= 1 && place <= 3 && place <= static_cast<int>(medals.size());
  if (medal) {
    medal->GetNode().SetActive(isMedal);
    if (isMedal) medal->SetSprite(medals[static_cast<std::size_t>(place - 1)]);
  }
  if (number) {
    number->GetNode().SetActive(!isMedal);
    number->SetText(std::to_string(place));
  }
}

void OpenTeamInfoFromReply(const Tamblin::Guild::Net::GuildInfoRes& res) {
  // A reply without data and one with team id 0 both count as a deleted team.
  if (!res.data || res.data->info.guild_id == 0) {
    Toast("Team_Error_Deleted_Team", kToastY);
    return;
  }
  if (auto* popup = PopupManager::Instance().Open<PopupTeamInfo>(E_Popup::PopupTeamInfo)) popup->Init(res);
}

void FetchAndShowTeamInfo(int guild_id) {
  GuildManager::Instance().ReqTeamInfo(guild_id, &OpenTeamInfoFromReply, {}, false, true, {}, true, true, false, "");
}

void GuildTeamViewSlot::Refresh(bool) {
  // This has to come before SettingUI, which picks the lobby list by isSearch. Under another kind
  // of panel the cast gives null and the row keeps its own flag.
  if (auto* panel = dynamic_cast<GuildSearchDynamicContentPanel*>(parent.Get())) isSearch = panel->isSearch;
  idx = data;
  SettingUI(idx);
  GetNode().SetActive(true);
  if (btnPending) {
    // Refresh can run again on the same row; without the Clear, one tap would call the handler
    // once per refresh.
    btnPending->onClick.Clear();
    btnPending->onClick.Subscribe(this, &GuildTeamViewSlot::OnClickPending);
  }
  if (!btnView) return;
  btnView->onClick.Clear();
  btnView->onClick.Subscribe(this, &GuildTeamViewSlot::OnClickGuildInfo);
}

void GuildTeamViewSlot::ShowPending(int guild_id, bool isAsked) {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  // Either source is enough: the caller's flag or an entry in the lobby's pending list. Search
  // rows pass false and so depend on the list alone.
  const bool isPending =
      isAsked || (lobby && std::ranges::any_of(lobby->pendingList, [guild_id](const PendingList& pending) {
                    return pending.guild_id == guild_id;
                  }));
  if (btnPending) btnPending->GetNode().SetActive(isPending);
  if (goOpen) goOpen->SetActive(!isPending);
}

void GuildTeamViewSlot::SettingUI(int index) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  // A list that was emptied since the rows were made leaves them as they were.
  if (isSearch) {
    if (index < 0 || index >= static_cast<int>(lobby->guildSearchList.size())) return;
    // The row keeps its own copy, so a tap still opens the team it shows after the lobby's list
    // has changed.
    guildSearchData = lobby->guildSearchList[static_cast<std::size_t>(index)];
    if (txtTeamName) txtTeamName->SetText(guildSearchData.name);
    if (txtPopulationCnt) txtPopulationCnt->SetText(PopulationText(guildSearchData.user_count));
    if (imgLogo) ShowTeamLogo(*imgLogo, guildSearchData.logo);
    ShowPending(guildSearchData.guild_id, false);
  } else {
    if (index < 0 || index >= static_cast<int>(lobby->guildDatas.size())) return;
    guildData = lobby->guildDatas[static_cast<std::size_t>(index)];
    if (txtTeamName) txtTeamName->SetText(guildData.Name);
    if (txtPopulationCnt) txtPopulationCnt->SetText(PopulationText(guildData.MemberCnt));
    if (imgLogo) ShowTeamLogo(*imgLogo, guildData.Logo);
    ShowPending(guildData.UniqueID, guildData.JoinStatus == Community::Guild::Data::GuildJoinStatus::REQUEST);
  }
}

void GuildTeamViewSlot::OnClickGuildInfo() {
  int guild_id = guildData.UniqueID;
  if (isSearch) {
    // The search popup goes before the team's information comes.
    if (PopupManager::Instance().IsOpendedPopup()) PopupManager::Instance().Close();
    guild_id = guildSearchData.guild_id;
  }
  FetchAndShowTeamInfo(guild_id);
}

void GuildTeamViewSlot::OnClickPending() { Toast("Team_Message_Wating_Accept", kToastY); }

void GuildTeamPendingSlot::Refresh(bool) {
  idx = data;
  SettingUI(idx);
  if (!btnView) return;
  btnView->onClick.Clear();
  btnView->onClick.Subscribe(this, &GuildTeamPendingSlot::OnClickGuildInfo);
}

void GuildTeamPendingSlot::SettingUI(int index) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby || index < 0 || index >= static_cast<int>(lobby->pendingList.size())) return;
  guildSearchData = lobby->pendingList[static_cast<std::size_t>(index)];
  if (txtTeamName) txtTeamName->SetText(guildSearchData.name);
  if (txtPopulationCnt) txtPopulationCnt->SetText(PopulationText(guildSearchData.user_count));
  if (imgLogo) ShowTeamLogo(*imgLogo, guildSearchData.logo);
}

void GuildTeamPendingSlot::OnClickGuildInfo() { FetchAndShowTeamInfo(guildSearchData.guild_id); }

void GuildSearchSlot::Refresh(bool) { idx = data; }

// A count of 3 gives rows 0, 1 and 2. Zero or less empties the list at once even while it is
// hidden, because Fill postpones just positive counts.
void GuildViewDynamicContentPanel::Init(int maxCnt, bool isSearch) { Fill(maxCnt, guildPrefab, isSearch); }

void GuildSearchDynamicContentPanel::Init(int maxCnt, bool isSearch) {
  // Set before Fill because rows read this flag from the panel when they refresh, which for a
  // hidden list happens later, once it shows.
  this->isSearch = isSearch;
  Fill(maxCnt, guildPrefab, isSearch);
}

void GuildPendingDynamicContentPanel::Init(int maxCnt, bool) { Fill(maxCnt, guildPrefab, false); }
