/*
 * Lists teams in a popup, either the results of a name search or the recommended ones. The data
 * stays in the lobby's `guildSearchList` and `guildDatas`; this popup sends the search, then tells
 * its panel how many rows to show and from which list. `btnViewList`, the button for the
 * recommended list, is hidden while a list is on view.
 */
#include "Ferrow/guild/join/PopupTeamSearch.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Text.h"
#include "Platform/ui/controls/TextField.h"
#include "Tamblin.Guild/TamblinGuild.h"

namespace {

using Tamblin::Guild::TamblinGuild;

constexpr int kShortestSearch = 5;

}  // namespace

PopupTeamSearch::PopupTeamSearch() {
  popupName = "PopupTeamSearch";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupTeamSearch::Init() {
  RemoveSlotList();
  if (inputField_GuildName) {
    inputField_GuildName->SetText("");
    inputField_GuildName->onValidateInput = [](const std::string& text, int index, char32_t added) -> char32_t {
      UIManagerLobby* lobby = UIManagerLobby::Find();
      return lobby ? lobby->OnValidateInput(text, index, added) : 0;
    };
  }
  if (btnViewList) btnViewList->SetActive(true);
}

void PopupTeamSearch::OnClickSearchGuild() { SearchGuild(); }

Task<> PopupTeamSearch::SearchGuild() {
  const std::string text = inputField_GuildName ? inputField_GuildName->Text() : std::string();
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) co_return;
  // The length is counted in UTF-16 bytes, two for each unit: "ab" makes 4 and is refused, "abc"
  // makes 6 and passes.
  if (2 * Text::Utf16Length(text) < kShortestSearch) {
    lobby->ShowSimpleAlert(Localization::Get("Team_Search_Error_2"), 0);
    co_return;
  }
  lobby->ShowLoading();
  const Ref<UIManagerLobby> page = lobby;
  const auto [reply, code] = co_await TamblinGuild::SearchGuild({PlayerDataManager::UserID(), text});
  if (!page) co_return;
  // The loading cover goes before the result is looked at, so a failed search does not leave it
  // up.
  page->HideLoading();
  if (code != TamblinGuild::EnumErrorCode::SUCCESS || !reply) co_return;
  // A successful reply without data leaves the list empty, and the panel is then set up with no
  // rows.
  page->guildSearchList.clear();
  if (reply->data) page->guildSearchList = *reply->data;
  ShowTeamList();
}

void PopupTeamSearch::ShowTeamList() {
  if (btnViewList) btnViewList->SetActive(false);
  RemoveSlotList();
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  // The flag goes with the list that was counted: true for `guildSearchList` here, false for
  // `guildDatas` in SetGuildList.
  if (dynamicContentPanel && lobby) dynamicContentPanel->Init(static_cast<int>(lobby->guildSearchList.size()), true);
}

void PopupTeamSearch::OnClickGuildList() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  if (!lobby->guildDatas.empty()) {
    SetGuildList();
    return;
  }
  const Ref<PopupTeamSearch> self = this;
  // ReqViewGuildList fills `guildDatas` before it calls back, so SetGuildList can count it at
  // once. After a failed request there is no callback and the popup stays as it is.
  lobby->ReqViewGuildList([self] {
    if (self) self->SetGuildList();
  });
}

void PopupTeamSearch::SetGuildList() {
  RemoveSlotList();
  if (btnViewList) btnViewList->SetActive(false);
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  if (dynamicContentPanel && lobby) dynamicContentPanel->Init(static_cast<int>(lobby->guildDatas.size()), false);
}

void PopupTeamSearch::OnClickRemove() {
  RemoveSlotList();
  if (inputField_GuildName) inputField_GuildName->SetText("");
  if (btnViewList) btnViewList->SetActive(true);
}

void PopupTeamSearch::RemoveSlotList() {
  if (dynamicContentPanel) dynamicContentPanel->ClearItems();
}

Routine PopupTeamSearch::SetRefreshSearch() {
  co_await EndOfFrame();
  ShowTeamList();
}

void PopupTeamSearch::OnEnable() {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby && !lobby->guildSearchList.empty()) StartRoutine(SetRefreshSearch());
  // A hidden button means that a list was on view, so it is filled again. If `guildDatas` is
  // loaded and search results are kept too, the recommended rows go in first and ShowTeamList
  // replaces them after the end of the frame.
  if (btnViewList && !btnViewList->IsActiveSelf()) OnClickGuildList();
}

// With both lists emptied, the next OnClickGuildList asks the service again instead of showing old
// rows.
void PopupTeamSearch::OnPopupClose() {
  Popup::OnPopupClose();
  // The recommended list is the same list as the team manager's, and both go.
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->guildDatas.clear();
  if (GuildManager* guilds = GuildManager::Find()) guilds->guildList.clear();
}
