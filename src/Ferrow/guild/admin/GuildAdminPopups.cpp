// The three confirmation and edit popups of running a team.

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/admin/PopupTeamEdit.h"
#include "Ferrow/guild/admin/PopupTeamKickOut.h"
#include "Ferrow/guild/admin/PopupTeamLeave.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Event.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Task.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/TextField.h"
#include "Tamblin.Chat/Feature/BadWordFilter.h"
#include "Tamblin.Guild/TamblinGuild.h"

namespace {

using Community::Guild::Data::GuildTypeEnum;
using Tamblin::Guild::TamblinGuild;

// One press of either level button moves the minimum by this much, so 100 goes down to 50 and then
// to 0.
constexpr int kLevelStep = 50;

// Takes text that is already localized, and does nothing when no lobby exists.
void Toast(std::string_view text, float y) {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ShowSimpleAlert(std::string(text), y);
}

const char* TypeTerm(GuildTypeEnum type) {
  return type == GuildTypeEnum::Type_Public ? "Team_Type_Open" : "Team_Type_Closed";
}

void SetPopup(Popup& popup, const char* name) {
  popup.popupName = name;
  popup.openSoundID = "popup_appear";
  popup.closeSoundID = "popup_dismiss";
}

}  // namespace

PopupTeamEdit::PopupTeamEdit() { SetPopup(*this, "PopupTeamEdit"); }

// Keeps a copy of the whole record, because ModifyGuild later sends back the guild id and the
// logo, which this popup shows but doesn't let the player change.
void PopupTeamEdit::Init(const Tamblin::Guild::Net::GuildInfoInfoData& info) {
  data = info;
  if (inputField_GuildDesc) inputField_GuildDesc->SetText(info.comment);
  guildMinimumLevel = info.minimum_level;
  if (txtLevel) txtLevel->SetText(std::to_string(guildMinimumLevel));
  if (txtName) txtName->SetText(info.name);
  if (imgLogo) ShowTeamLogo(*imgLogo, info.logo);
  // Only 1 counts as public; any other number in the record is shown, and later saved, as private.
  guildType = info.type == 1 ? GuildTypeEnum::Type_Public : GuildTypeEnum::Type_Private;
  if (txtTeamType) txtTeamType->SetText(Localization::Get(TypeTerm(guildType)));
}

void PopupTeamEdit::OnClickLevel(int left) {
  if (left == 0) {
    // Lowering stops at 0: a minimum of 30 becomes 0, not -20.
    guildMinimumLevel = std::max(0, guildMinimumLevel - kLevelStep);
  } else {
    const int raised = guildMinimumLevel + kLevelStep;
    // The leader can't ask for more than their own level. At level 120 a minimum of 50 may rise to
    // 100, but the next press would need 150, so it shows the alert and leaves 100. Lowering has
    // no such check.
    if (PlayerDataManager::Level() < raised) {
      Toast(Localization::Format("Team_Error_Require_Level", raised), 0);
      return;
    }
    guildMinimumLevel = raised;
  }
  if (txtLevel) txtLevel->SetText(std::to_string(guildMinimumLevel));
}

// With two types, either arrow just flips to the other one, so the direction passed in is ignored.
void PopupTeamEdit::ChnageGuildType(int) {
  guildType = guildType == GuildTypeEnum::Type_Private ? GuildTypeEnum::Type_Public : GuildTypeEnum::Type_Private;
  if (txtTeamType) txtTeamType->SetText(Localization::Get(TypeTerm(guildType)));
}

void PopupTeamEdit::OnChangeModifyGuild() { ModifyGuild(); }

Task<> PopupTeamEdit::ModifyGuild() {
  const std::string comment = inputField_GuildDesc ? inputField_GuildDesc->Text() : std::string();
  // Checked before the loading cover goes up and anything is sent, so a refused description leaves
  // the popup open with the text still in its field.
  if (Tamblin::Chat::Feature::BadWordFilter::IsBadWord(comment)) {
    Toast(Localization::Get("Popup_Name_CanNotUse"), -120);
    co_return;
  }
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) co_return;
  // The lobby may be gone once the reply arrives, so it is tested through this Ref after the wait
  // instead of through the raw pointer.
  const Ref<UIManagerLobby> page = lobby;
  lobby->ShowLoading();
  // Type and level are read once, so the request, the lobby's display and the local record all get
  // the same values even if the fields change during the wait.
  const int type = static_cast<int>(guildType);
  const int level = guildMinimumLevel;
  const auto [reply, code] =
      co_await TamblinGuild::ModifyGuild({data.guild_id, PlayerDataManager::UserID(), comment, type, level, data.logo});
  if (page) page->HideLoading();
  // A failed save changes nothing locally and leaves the popup open.
  if (code != TamblinGuild::EnumErrorCode::SUCCESS || !reply) co_return;
  if (page) page->SetEditUI(comment, level, type);
  // OnClickGuildEdit opens this popup from myGuildinfo, so without this update the next edit would
  // start from the old values.
  GuildManager& guilds = GuildManager::Instance();
  guilds.myGuildinfo.type = type;
  guilds.myGuildinfo.comment = comment;
  guilds.myGuildinfo.minimum_level = level;
  OnPopupClose();
}

PopupTeamLeave::PopupTeamLeave() { SetPopup(*this, "PopupTeamLeave"); }

// Nothing is sent here; the record and the action wait for OnClickLeaveGuild.
void PopupTeamLeave::Init(const Tamblin::Guild::Net::GuildInfoInfoData& info, Action onEnd) {
  intfo = info;
  onEndAction = std::move(onEnd);
}

void PopupTeamLeave::OnClickLeaveGuild() {
  // Both are copied to locals first, because DeleteAllPopup also takes down this popup and its
  // members may not outlive that call. The final false tells ReqLeaveGuild that the player is
  // leaving by choice.
  const auto info = intfo;
  const Action onEnd = onEndAction;
  PopupManager::Instance().DeleteAllPopup();
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ReqLeaveGuild(info, onEnd, false);
}

PopupTeamKickOut::PopupTeamKickOut() { SetPopup(*this, "PopupTeamKickOut"); }

// The title and the description arrive as localization keys and are looked up here, while the
// nickname is shown as given. The last argument has no effect.
void PopupTeamKickOut::Init(Action onEnd, std::string title, std::string desc, std::string nickName, bool) {
  if (txttitle) txttitle->SetText(Localization::Get(title));
  // The member's name is another player's text: it goes in as it is, never into the description's markup.
  if (txtDesc) txtDesc->SetText(Localization::Get(desc));
  if (txtNickName) txtNickName->SetText(std::move(nickName));
  onClickAction = std::move(onEnd);
}

void PopupTeamKickOut::OnClickBan() {
  // The copy keeps the action callable after the close, which may release this popup and its
  // members.
  const Action action = onClickAction;
  OnPopupClose();
  if (action) action();
  // This refresh doesn't wait for the service's reply; the lobby's member requests set up the
  // panel again themselves once they succeed.
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->myGuilddynamicPanel)
    lobby->myGuilddynamicPanel->RefreshRows();
}
