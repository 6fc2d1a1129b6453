// Creating a team, the recommended and searched teams, the teams the player waits on, and joining one.

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/join/PopupTeamChange.h"
#include "Ferrow/guild/join/PopupTeamLogo.h"
#include "Ferrow/guild/join/PopupTeamSearch.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Event.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Task.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/TextField.h"
#include "Tamblin.Chat/Feature/BadWordFilter.h"
#include "Tamblin.Guild/TamblinGuild.h"

namespace {

using Community::Guild::Data::GuildTypeEnum;
using Tamblin::Guild::TamblinGuild;
using EnumErrorCode = TamblinGuild::EnumErrorCode;

constexpr int kLevelStep = 50;
// These limits are in UTF-16 bytes, not characters. A name therefore needs at least 3 units (6
// bytes) and keeps at most 15, and a description keeps at most 50.
constexpr int kShortestName = 5;
constexpr int kLongestName = 30;
constexpr int kLongestDesc = 100;
/// `ChatMessageType` of a join request posted to a closed team's chat.
constexpr int kReqJoin = 51;

/// Whether the service made the change, by its own reply: the change stands even when its chat notice did not go on.
template <class Res>
bool IsMade(const std::optional<Res>& reply) {
  return reply && reply->code == static_cast<int>(EnumErrorCode::SUCCESS);
}

// The result is always even: "Team" gives 8, and a character outside the basic plane, being a
// surrogate pair, gives 4.
int Utf16Bytes(std::string_view text) { return 2 * Text::Utf16Length(text); }

// Only the plain space is trimmed; tabs and other blanks stay. For "  ab " the first kept position
// is 2 and the last is 3, so two characters are copied. Text made of spaces alone gives an empty
// string.
std::string TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string InputText(const Ref<TextField>& field) { return field ? field->Text() : std::string(); }

}  // namespace

// Accepts ASCII letters and digits alone. Anything else, a space included, raises the alert and
// returns 0 in place of the character. The text so far and the position play no part.
char32_t UIManagerLobby::OnValidateInput(const std::string&, int, char32_t addedChar) {
  const bool isLetter = (addedChar >= U'A' && addedChar <= U'Z') || (addedChar >= U'a' && addedChar <= U'z');
  const bool isDigit = addedChar >= U'0' && addedChar <= U'9';
  if (isLetter || isDigit) return addedChar;
  ShowSimpleAlert(Localization::Get("Popup_Name_Error"), -120);
  return 0;
}

void UIManagerLobby::InitInputField() {
  const Ref<UIManagerLobby> self = this;
  // The validator outlives this call inside the fields, so it holds a Ref and tests it at each
  // use. The description field gets no validator, which is why OnClickCreateGuild has to check
  // that text itself.
  const auto validator = [self](const std::string& text, int index, char32_t added) -> char32_t {
    return self ? self->OnValidateInput(text, index, added) : 0;
  };
  if (inputField_GuildName) inputField_GuildName->onValidateInput = validator;
  if (inputField_SearchGuildName) inputField_SearchGuildName->onValidateInput = validator;
}

void UIManagerLobby::OnClickLevel(int left) {
  // Zero lowers the level and any other value raises it. Lowering stops at 0.
  if (left == 0) {
    minumLevel = std::max(0, minumLevel - kLevelStep);
  } else {
    const int raised = minumLevel + kLevelStep;
    // The required level may not pass the player's own: at level 120 with 100 set, the next step
    // is 150, so the alert shows and 100 stays.
    if (PlayerDataManager::Level() < raised) {
      ShowSimpleAlert(Localization::Format("Team_Error_Require_Level", raised), 0);
      return;
    }
    minumLevel = raised;
  }
  if (txtMimumLevel) txtMimumLevel->SetText(std::to_string(minumLevel));
}

// The argument is ignored; each call switches between open and closed.
void UIManagerLobby::ChnageGuildType(int) {
  guildType = guildType == GuildTypeEnum::Type_Private ? GuildTypeEnum::Type_Public : GuildTypeEnum::Type_Private;
  if (txtGuildType)
    txtGuildType->SetText(
        Localization::Get(guildType == GuildTypeEnum::Type_Private ? "Team_Type_Closed" : "Team_Type_Open"));
}

void UIManagerLobby::OnClickLogo() {
  if (auto* popup = PopupManager::Instance().Open<PopupTeamLogo>(E_Popup::PopupTeamLogo)) popup->Init();
}

void UIManagerLobby::SetCreatePanel() {
  if (sprLogo) ShowTeamLogo(*sprLogo, GuildIdManager::Instance().Logo);
}

// The checks run from the player's state through the texts to coins and level, and the first that
// fails ends the attempt with nothing sent or spent.
void UIManagerLobby::OnClickCreateGuild() {
  if (PlayerDataManager::state->guild_id != 0) {
    ShowSimpleAlert(Localization::Get("Team_Error_Join_Other_Team"), 0);
    return;
  }
  if (PlayerDataManager::IsUserNeverChangedNickname()) {
    PopupManager::Instance().Open(E_Popup::PopupEnterName);
    return;
  }
  const std::string typed = InputText(inputField_GuildName);
  // Both forms are kept: the trimmed name is measured and sent, while the blank and bad word
  // checks read the text as typed.
  std::string name = TrimSpaces(typed);
  std::string description = InputText(inputField_GuildDesc);
  if (Utf16Bytes(name) < kShortestName) {
    ShowSimpleAlert(Localization::Get("Team_Create_Error_ShortName"), 0);
    return;
  }
  // Text that is too long is cut, not refused. The bad word checks below still read the whole
  // input, including the part cut off here.
  if (Utf16Bytes(name) > kLongestName) name = ByteSubstring(name, 0, kLongestName);
  if (Utf16Bytes(description) > kLongestDesc) description = ByteSubstring(description, 0, kLongestDesc);
  if (Text::IsBlank(typed) || Tamblin::Chat::Feature::BadWordFilter::IsBadWord(typed)) {
    ShowSimpleAlert(Localization::Get("Team_Create_Error_WrongName"), 120);
    return;
  }
  if (Tamblin::Chat::Feature::BadWordFilter::IsBadWord(InputText(inputField_GuildDesc))) {
    ShowSimpleAlert(Localization::Get("Team_Create_Error_WrongDesc"), 120);
    return;
  }
  // The price is read once and handed to the coroutine, so the amount charged after the reply is
  // the amount checked here, even if the option changes meanwhile.
  const int price = OptionDataManager::Default_Guild_Create_Price();
  if (PlayerDataManager::Coin() < price) {
    ShowSimpleAlert(Localization::Get("Team_Price_Lack"), 0);
    if (mnScroll) mnScroll->OnClickTab(0);
    return;
  }
  if (PlayerDataManager::Level() < OptionDataManager::Default_Guild_Create_Level()) {
    ShowSimpleAlert(Localization::Get("Team_Error_Cannot_Join_Level"), 0);
    return;
  }
  SelectLogoIndex = GuildIdManager::Instance().Logo;
  ShowGuildLoading();
  // The lambda captures nothing and takes all it needs as parameters, which are copied into the
  // coroutine's frame. Captures would live in the temporary closure, which is destroyed at the end
  // of this statement while the coroutine still waits for the reply.
  [](Ref<UIManagerLobby> self, Tamblin::Guild::Net::CreateGuildReq request,
     int price) -> Task<> {
    const auto [reply, code] = co_await TamblinGuild::CreateGuild(std::move(request));
    if (!self) co_return;
    self->HideGuildLoading();
    // Coins go only once the service has made the team and said what it is.
    if (code != EnumErrorCode::SUCCESS || !reply || !reply->data) co_return;
    PlayerDataManager::ConsumeCoin(price, ConsumeBy::Test, "MakeSquad", "MakeSquad");
    self->SetCurrenctText(ItemType::Coin);
    // With this set, OnClickCreateGuild refuses a second team and SetGuildJoinGuild offers a
    // change of team instead of a plain join.
    PlayerDataManager::state->guild_id = reply->data->guild_id;
    self->isFisetSetGuild = false;
    ChatManager::Instance().InitChatActive = true;
    ChatManager::Instance().isJoinElsePlayer = false;
    GuildManager::Instance().MyTeamInfo(
        [self] {
          if (!self) return;
          self->SetJoinData();
          if (MNRanking* ranking = MNRanking::Find()) ranking->ChangeNameSetUI();
        },
        true, false, {}, false, true, "create");
    // A new team has no chat to build: the lines that come from now on are live and read no age.
    self->SetScroll();
    // The fields are emptied only after a success, so a failed attempt leaves the typed text for
    // another try.
    self->ResetInputField();
  }(this,
                {.uid = PlayerDataManager::UserID(),
                 .logo = SelectLogoIndex,
                 .name = name,
                 .comment = description,
                 .type = static_cast<int>(guildType),
                 .minimum_level = minumLevel},
                price);
}

Task<> UIManagerLobby::SetViewAsync() { co_await CreateViewGuildList(); }

Task<> UIManagerLobby::CreateViewGuildList() {
  // One fetch runs at a time. A call made during a fetch returns at once, without waiting for the
  // list.
  if (!SceneControlManager::IsCurrent(E_SCENE::Lobby) || isViewListFetching) co_return;
  isViewListFetching = true;
  if (goLoading) goLoading->SetActive(true);
  const Ref<UIManagerLobby> self = this;
  const auto [reply, code] = co_await TamblinGuild::GuildList({.uid = PlayerDataManager::UserID()});
  if (!self) co_return;
  // Cleared before the result is checked; otherwise one failed request would block every later
  // fetch on this page.
  isViewListFetching = false;
  if (goLoading) goLoading->SetActive(false);
  if (code != EnumErrorCode::SUCCESS || !reply) co_return;
  // A success without data empties the list, while a failure has already returned above and leaves
  // the old one.
  GuildManager::Instance().guildList =
      reply->data ? GuildNetworkRequest::ConvertData(*reply->data) : std::vector<DataGuild>{};
  // The two copies must stay equal: OnClickGuildList here counts the manager's list, while the
  // search popup counts the lobby's.
  guildDatas = GuildManager::Instance().guildList;
  if (!dynamicContent) co_return;
  dynamicContent->ClearItems();
  dynamicContent->Init(static_cast<int>(guildDatas.size()), false);
}

// Fetches the recommended teams for a caller that shows them itself. `onSuccess` runs after both
// lists are filled, and not at all when the request fails, so callers have to prepare the screen
// for that case beforehand.
Task<> UIManagerLobby::ReqViewGuildList(Action onSuccess) {
  const Ref<UIManagerLobby> self = this;
  const auto [reply, code] = co_await TamblinGuild::GuildList({.uid = PlayerDataManager::UserID()});
  if (!self || code != EnumErrorCode::SUCCESS || !reply) co_return;
  GuildManager::Instance().guildList =
      reply->data ? GuildNetworkRequest::ConvertData(*reply->data) : std::vector<DataGuild>{};
  guildDatas = GuildManager::Instance().guildList;
  if (onSuccess) onSuccess();
}

Task<> UIManagerLobby::OnClickSearchGuild() {
  std::string text = InputText(inputField_SearchGuildName);
  if (Utf16Bytes(text) < kShortestName) {
    ShowSimpleAlert(Localization::Get("Team_Search_Error_2"), 0);
    co_return;
  }
  if (Text::IsBlank(text) || Tamblin::Chat::Feature::BadWordFilter::IsBadWord(text)) {
    ShowSimpleAlert(Localization::Get("Popup_Name_Error"), -120);
    co_return;
  }
  ShowLoading();
  // The cut comes after the word check, so the whole input has been tested, and a search uses no
  // more of a name than a team can be created with.
  if (Utf16Bytes(text) > kLongestName) text = ByteSubstring(text, 0, kLongestName);
  const Ref<UIManagerLobby> self = this;
  const auto [reply, code] = co_await TamblinGuild::SearchGuild({PlayerDataManager::UserID(), text});
  if (!self) co_return;
  // A search without a match can end in two ways with the same alert. This code returns early and
  // leaves the rows in view, while a success with an empty list goes on to ShowTeamList, which
  // clears them.
  if (code == EnumErrorCode::NOT_EXIST_GUILD) {
    ShowSimpleAlert(Localization::Get("Team_Search_Error_1"), 0);
    HideLoading();
    co_return;
  }
  if (code != EnumErrorCode::SUCCESS || !reply) {
    HideLoading();
    co_return;
  }
  SetPnSearch(0);
  HideLoading();
  guildSearchList = reply->data ? *reply->data : std::vector<Tamblin::Guild::Net::SearchGuildData>{};
  ShowTeamList();
  if (guildSearchList.empty()) ShowSimpleAlert(Localization::Get("Team_Search_Error_1"), 0);
}

void UIManagerLobby::ShowTeamList() {
  if (btnViewList) btnViewList->SetActive(false);
  RemoveSlotList();
  if (dynamicSearchContentPanel) dynamicSearchContentPanel->Init(static_cast<int>(guildSearchList.size()), true);
}

void UIManagerLobby::OnClickGuildList() {
  SetPnSearch(0);
  RemoveSlotList();
  if (btnViewList) btnViewList->SetActive(false);
  // Takes the lobby as an argument and captures nothing, so the same code can run at once or be
  // copied into the callback that waits for the reply.
  const auto fill = [](UIManagerLobby& lobby) {
    if (lobby.dynamicSearchContentPanel)
      lobby.dynamicSearchContentPanel->Init(static_cast<int>(GuildManager::Instance().guildList.size()), false);
  };
  // The search popup empties the list when it closes: the page asks for it again rather than show nothing.
  if (GuildManager::Instance().guildList.empty()) {
    const Ref<UIManagerLobby> self = this;
    ReqViewGuildList([self, fill] {
      if (self) fill(*self);
    });
    return;
  }
  fill(*this);
}

void UIManagerLobby::OnClickRemoveSearchGuild() {
  SetPnSearch(1);
  RemoveSlotList();
  // Clearing the search brings back the teams the player waits on, if there are some; otherwise
  // the button for the recommended list returns.
  if (!pendingList.empty())
    SetPendingList();
  else if (btnViewList)
    btnViewList->SetActive(true);
  if (inputField_SearchGuildName) inputField_SearchGuildName->SetText("");
}

void UIManagerLobby::InitSearch() {
  RemoveSlotList();
  if (inputField_GuildName) inputField_GuildName->SetText("");
  if (btnViewList) btnViewList->SetActive(true);
}

void UIManagerLobby::RemoveSlotList() {
  // Clears the search panel alone; the pending panel and the page's own recommended list keep
  // their rows.
  if (dynamicSearchContentPanel) dynamicSearchContentPanel->ClearItems();
}

// Sends nothing when offline or without a token. The failure callback is empty, so the pending
// list then stays as it was.
void UIManagerLobby::OnClickCheckPendingGuildList() {
  if (!NetworkRequest::IsOnlineWithToken()) return;
  const Ref<UIManagerLobby> self = this;
  NetworkRequest::RequestGuildJoinReqest(
      PlayerDataManager::UserID(),
      [self](const ResponsePacketGuildPendingList& res) {
        if (self) self->SetPendingGuildList(res);
      },
      [] {});
}

void UIManagerLobby::SetPendingGuildList(const ResponsePacketGuildPendingList& res) {
  if (res.pending_list.empty()) return;
  pendingList = res.pending_list;
  SetPendingList();
}

// Chooses what the search page shows. Pending teams come first; without them, rows already in the
// search panel stay, and the button for the recommended list appears only when there are no rows.
void UIManagerLobby::SetPendingList() {
  if (!pendingList.empty()) {
    SetPnSearch(1);
    if (btnViewList) btnViewList->SetActive(false);
    RemoveSlotList();
    if (dynamicPendingContentPanel) dynamicPendingContentPanel->Init(static_cast<int>(pendingList.size()), false);
    return;
  }
  const bool hasRows = dynamicSearchContentPanel && !dynamicSearchContentPanel->Items().empty();
  if (hasRows && !guildSearchList.empty()) {
    // The existing rows are switched to search mode and redrawn in place, so the panel is not
    // built again.
    dynamicSearchContentPanel->isSearch = true;
    for (DynamicContent<int>* item : dynamicSearchContentPanel->Items())
      if (auto* row = dynamic_cast<GuildTeamViewSlot*>(item)) {
        row->isSearch = true;
        row->SettingUI(row->data);
      }
  }
  if (btnViewList) btnViewList->SetActive(!hasRows);
}

// Records a join request that the service has just accepted, using the information at hand instead
// of fetching the pending list again.
void UIManagerLobby::AddPending(const Tamblin::Guild::Net::GuildInfoInfoData& info) {
  pendingList.push_back(
      {.guild_id = info.guild_id, .name = info.name, .logo = info.logo, .user_count = info.user_count});
  // The rows in view mark the team just asked.
  for (DynamicContentPanel<int>* list : {static_cast<DynamicContentPanel<int>*>(dynamicContent.Get()),
                                         static_cast<DynamicContentPanel<int>*>(dynamicSearchContentPanel.Get())})
    if (list)
      for (DynamicContent<int>* item : list->Items())
        if (auto* row = dynamic_cast<GuildTeamViewSlot*>(item)) row->SettingUI(row->idx);
}

// Both parameters are taken by value because this is a coroutine: the caller's objects may be gone
// by the time the service replies. The checks go from nickname to level, current team and free
// places, and the service is asked only when all of them pass.
Task<> UIManagerLobby::SetGuildJoinGuild(Tamblin::Guild::Net::GuildInfoInfoData info, Action success) {
  if (PlayerDataManager::IsUserNeverChangedNickname()) {
    // The join is set aside while the nickname popup is open. Its callback leads to
    // SetNameNextGuildJoin, which starts this method again from the top, so the other checks still
    // run.
    nameGuildInfo = info;
    nameSuccess = success;
    const Ref<UIManagerLobby> self = this;
    PopupManager::Instance().Open(E_Popup::PopupEnterName, [self] {
      if (self) self->SetNameNextGuildJoin();
    });
    co_return;
  }
  // The stricter of the two limits decides: with a team minimum of 50 and an option of 20, a
  // player at level 30 is refused.
  if (PlayerDataManager::Level() < info.minimum_level ||
      PlayerDataManager::Level() < OptionDataManager::Default_Guild_Create_Level()) {
    ShowSimpleAlert(Localization::Get("Team_Error_Cannot_Join_Level"), 0);
    co_return;
  }
  // This comes before the capacity check below, so a player who is in a team never reaches that
  // check on this path; PopupTeamChange makes its own before anything is left.
  if (PlayerDataManager::state->guild_id != 0) {
    if (auto* popup = PopupManager::Instance().Open<PopupTeamChange>(E_Popup::PopupTeamChange)) popup->Init(info);
    co_return;
  }
  if (info.user_count >= Community::Guild::Data::kGuildCapacity) {
    ShowSimpleAlert(Localization::Get("Team_Error_Full_Capacity"), 0);
    co_return;
  }
  ShowLoading();
  const Ref<UIManagerLobby> self = this;
  const auto [reply, code] =
      co_await TamblinGuild::JoinGuild({.guild_id = info.guild_id, .uid = PlayerDataManager::UserID()});
  if (!self) co_return;
  HideLoading();
  // Success is read from the reply's own code, whereas the alerts in the other branches go by the
  // returned `code`.
  if (IsMade(reply)) {
    // A closed team answers with success too, but its chat message is of kind 51: the request was
    // posted and the player is not a member yet. So guild_id stays 0, `success` does not run and
    // the team joins the pending list.
    if (reply->data && reply->data->chat_data.message_type == kReqJoin) {
      ShowSimpleAlert(Localization::Get("Team_Message_Wating_Accept"), 0);
      AddPending(info);
      co_return;
    }
    GuildIdManager::Instance().SetId(info.guild_id);
    PlayerDataManager::state->guild_id = info.guild_id;
    // Runs after both ids are set, so the callback already finds the player in the new team.
    if (success) success();
    ChatManager::Instance().InitChatActive = true;
    ChatManager::Instance().isJoinElsePlayer = false;
    GuildManager::Instance().MyTeamInfo(
        [self] {
          if (!self) return;
          self->SetJoinData();
          if (MNRanking* ranking = MNRanking::Find()) ranking->ResetRGuildank();
        },
        true, false, {}, false, true, "join");
    SetScroll();
    ResetInputField();
  } else if (code == EnumErrorCode::BAN_GUILD_USER) {
    ShowSimpleAlert(Localization::Get("Team_Error_Cannot_Join"), 0);
  } else if (code == EnumErrorCode::MAX_GUILD_USER_COUNT) {
    ShowSimpleAlert(Localization::Get("Team_Error_Full_Capacity"), 0);
  }
}

void UIManagerLobby::SetNameNextGuildJoin() {
  // Cancelling the nickname popup must not bring it back: the join goes on only once there is a nickname.
  if (!nameGuildInfo || PlayerDataManager::IsUserNeverChangedNickname()) return;
  // The stored join is copied into the new call and stays stored until another one overwrites it.
  SetGuildJoinGuild(*nameGuildInfo, nameSuccess);
}

void UIManagerLobby::OnOpenSearchPopup() {
  if (auto* popup = PopupManager::Instance().Open<PopupTeamSearch>(E_Popup::PopupTeamSearch)) popup->Init();
}

void UIManagerLobby::SetPnSearch(int idx) {
  // Shows the panel at `idx` and hides the rest; an index outside the list hides them all. The
  // pending title follows the pending list, whichever panel is shown.
  for (std::size_t i = 0; i < pnSearch.size(); ++i)
    if (pnSearch[i]) pnSearch[i]->SetActive(static_cast<int>(i) == idx);
  if (pendingTitle) pendingTitle->SetActive(!pendingList.empty());
}

void UIManagerLobby::ResetInputField() {
  for (const Ref<TextField>& field : {inputField_GuildName, inputField_GuildDesc, inputField_SearchGuildName})
    if (field) field->SetText("");
}
