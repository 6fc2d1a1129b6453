/*
 * Draws one row of the team chat as a notice, a chat line, a join request, a life request or a
 * gift, and runs the buttons of the last three. Init hides the panels and picks a Set method by
 * the data's type. Requests go out through the lobby or the chat manager, and their callbacks hold
 * a Ref because the row may be gone by then. The lobby's heartReqSlot and vipReqSlot name the row
 * whose help or gift is in flight, and block the others until cleared.
 */
#include "Ferrow/guild/chat/GuildChatSlot.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/GuildHelpListManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/Slider.h"

REGISTER_COMPONENT(GuildChatSlot);

using namespace Community::Guild::Data;

namespace {

constexpr float kBarSeconds = 0.1f;
// How long a life request stays in view after an update, so that its filled bar can be seen before
// the row goes.
constexpr float kFullRowSeconds = 0.5f;
constexpr int kHelpCoins = 5;
constexpr int kGiftCoins = 50;
constexpr int kSpringEvent = 1;
/// The chat's coin counter that the rows' rewards fly to.
constexpr int kChatCoinCounter = 0;
/// The count of a life request always reads out of five, whatever the request's own limit.
constexpr const char* kShownMaxHelps = "5";

// Gives the lobby only while its scene is the current one, so alerts from a late reply don't
// appear over another scene. Code that must clear lobby state uses UIManagerLobby::Find instead.
UIManagerLobby* Lobby() { return SceneControlManager::IsCurrent(E_SCENE::Lobby) ? UIManagerLobby::Find() : nullptr; }

int Player() { return PlayerDataManager::UserID(); }

void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

void Toast(std::string_view term, float yPos) {
  if (UIManagerLobby* lobby = Lobby()) lobby->ShowSimpleAlert(Localization::Get(term), yPos);
}

void HideLoading() {
  if (UIManagerLobby* lobby = Lobby()) lobby->HideLoading();
}

/// The role label of a line: "-" and the role's name for a leader or a co-leader, else nothing.
std::string RoleLabel(GuildMemberType role) {
  switch (role) {
    case GuildMemberType::Leader: return "-" + Localization::Get("Team_Leader");
    case GuildMemberType::SubLeader: return "-" + Localization::Get("Team_Co_Leader");
    default: return {};
  }
}

// The player's level in the team. As a side effect it fills the lobby's myGuildData from the
// member list when that is missing or has level 0, so later calls needn't search again.
GuildMemberType OwnRole() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return GuildMemberType::None;
  if (!lobby->myGuildData || lobby->myGuildData->user_level == 0)
    for (const auto& member : GuildManager::Instance().member_list)
      if (member.uid == Player()) lobby->myGuildData = member;
  return lobby->myGuildData ? static_cast<GuildMemberType>(lobby->myGuildData->user_level) : GuildMemberType::None;
}

}  // namespace

// Rows are reused, so the click flags and panels of the previous message are reset before the new
// one is drawn; a flag left set would make the new row's buttons dead. Null data or an unknown
// type leaves the row without a panel.
void GuildChatSlot::Init(const std::shared_ptr<IDataGuildChat>& data) {
  isClickHeart = false;
  isBtnClick = false;
  for (const Ref<RectTransform>& panel : allPn)
    if (panel) panel->GetNode().SetActive(false);
  if (!data) return;
  if (const auto notice = std::dynamic_pointer_cast<DataGuildChatNotice>(data)) return SetNotice(*notice);
  if (const auto line = std::dynamic_pointer_cast<DataGuildChat>(data)) return SetChat(*line);
  if (const auto join = std::dynamic_pointer_cast<DataGuildChatJoinRequest>(data)) return SetJoin(*join);
  if (const auto heart = std::dynamic_pointer_cast<DataGuildChatEnergy>(data)) return SetHeart(heart);
  if (const auto vip = std::dynamic_pointer_cast<DataGuildVipPass>(data)) return SetVip(vip);
}

// The height of the first active panel, or 0 when none is shown, so that an empty row takes no
// space.
float GuildChatSlot::GetSize() const {
  for (const Ref<RectTransform>& panel : allPn)
    if (panel && panel->GetNode().IsActiveSelf()) return panel->Size().y;
  return 0;
}

// Takes the row out of the chat's lists, gives up any request it holds in the lobby and returns it
// to the pool. The pooling comes last because the earlier steps still need the row's key and
// identity.
void GuildChatSlot::RemoveMessage() {
  isBtnClick = false;
  GuildManager::Instance().dicGuildChatList.erase(key);
  // A row going back to the pool is no longer in the chat, and holds nothing in flight.
  if (ChatManager* chat = ChatManager::Find()) std::erase(chat->chatSlotList, Ref<GuildChatSlot>(this));
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) {
    // If this row held the help in flight, the place must be freed here: OnClickHelp refuses every
    // row while heartReqSlot is set.
    if (lobby->heartReqSlot.Get() == this) {
      lobby->heartReqSlot = nullptr;
      if (ChatManager* chat = ChatManager::Find()) chat->ResetTimer();
      lobby->HideLoading();
    }
    if (lobby->vipReqSlot.Get() == this) {
      lobby->vipReqSlot = nullptr;
      lobby->HideLoading();
    }
  }
  ObjectGenerator::Instance().UnActiveObject(&GetNode());
}

// A join request that could not be answered leaves the chat just like one that was.
void GuildChatSlot::OnFail() {
  RemoveMessage();
  isBtnClick = false;
}

void GuildChatSlot::SetNotice(const DataGuildChatNotice& data) {
  key = data.Key;
  uid = data.SenderUID;
  Show(pnNotice, true);
  std::string text = data.Sender + " ";
  // The text is the sender's name, a space and the notice's term. Kind 55 hides its panel, while
  // an unlisted kind shows the name alone.
  switch (data.NoticeType) {
    case 54: text += Localization::Get("Team_Message_Kick_Out"); break;
    case 53: text += Localization::Get("Team_Message_Leave"); break;
    case 52: text += Localization::Get("Team_Message_Join_Team"); break;
    case 55: Show(pnNotice, false); break;
    default: break;
  }
  if (txtNotice) txtNotice->SetText(std::move(text));
  messageType = MessageGetType::Noti;
}

void GuildChatSlot::SetChat(const DataGuildChat& data) {
  key = data.Key;
  uid = data.SenderUID;
  const bool isLeft =
      data.Type == ChatType::Left || data.Type == ChatType::LeftLeader || data.Type == ChatType::LeftSubLeader;
  // Index 0 holds the left-hand elements for other members' lines, index 1 the right-hand ones for
  // the player's own.
  const std::size_t side = isLeft ? 0 : 1;
  for (std::size_t i = 0; i < pnChatice.size(); ++i) Show(pnChatice[i], i == side);
  // The name, role and time lists are indexed below on the strength of this one check, so they
  // must be as long as txtChat.
  if (side >= txtChat.size()) return;

  std::string role;
  if (data.Type == ChatType::LeftLeader) role = RoleLabel(GuildMemberType::Leader);
  if (data.Type == ChatType::LeftSubLeader) role = RoleLabel(GuildMemberType::SubLeader);
  // Other members' lines carry the role in their type, but the player's own lines don't, so that
  // role is looked up.
  if (data.Type == ChatType::Right) role = RoleLabel(OwnRole());
  if (txtLeader[side]) txtLeader[side]->SetText(role);
  // Player text is set as it stands: labels read no markup.
  if (txtChat[side]) txtChat[side]->SetText(data.Chat);
  if (txtName[side]) txtName[side]->SetText(data.Sender);

  if (Label* age = txtTime[side].Get()) {
    const UIManagerLobby* lobby = UIManagerLobby::Find();
    const ChatManager* chat = ChatManager::Find();
    // An age is shown only on lines built with the first fill of the chat or with a page of
    // history. A line that arrives live gets an empty age, which also wipes the text left by the
    // row's previous use.
    const bool isFirstBuild = lobby && !lobby->isInitCraeteChat;
    const bool isPaging = chat && chat->Chat() && !chat->Chat()->isInitCreateChat;
    if (isFirstBuild || isPaging)
      Modules::GameUtils::SetLocalizedTimeFormatLocal(*age, static_cast<std::int64_t>(MNTimer::GetChatTimer(data.Key)));
    else
      age->SetText("");
  }
  messageType = MessageGetType::Basic;
}

void GuildChatSlot::SetJoin(const DataGuildChatJoinRequest& data) {
  key = data.Key;
  uid = data.SenderUID;
  Show(pnJoin, true);
  if (txtJoinName) txtJoinName->SetText(data.Sender);
  if (btnAccept) btnAccept->GetNode().SetActive(true);
  if (btnRefuse) btnRefuse->GetNode().SetActive(true);
  messageType = MessageGetType::Join;
}

void GuildChatSlot::OnClickAccept() {
  // Accept and refuse share this flag, so after one press neither can send a second answer for the
  // same request.
  if (isBtnClick) return;
  isBtnClick = true;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  const Ref<GuildChatSlot> self = this;
  lobby->ReqAcceptJoinUser(
      static_cast<int>(uid),
      [self] {
        if (self) self->RemoveMessage();
      },
      [self] {
        if (self) self->OnFail();
      });
}

void GuildChatSlot::OnClickRefuse() {
  if (isBtnClick) return;
  isBtnClick = true;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  const Ref<GuildChatSlot> self = this;
  // Either outcome removes the row; the Ref keeps the callbacks from touching a row that no longer
  // exists.
  lobby->ReqRejectJoinUser(
      static_cast<int>(uid),
      [self] {
        if (self) self->RemoveMessage();
      },
      [self] {
        if (self) self->OnFail();
      });
}

void GuildChatSlot::SetHeart(const std::shared_ptr<DataGuildChatEnergy>& data) {
  setHeartData = data;
  uid = data->SenderUID;
  key = data->Key;
  // Remembers the count as first drawn; ChatFailHelp compares it with the latest data to see
  // whether the request has moved on.
  currentHeart = data->HelpCnt;
  FillHeart(*data);
  messageType = MessageGetType::Heart;
}

// Redraws the request from its data and may be called repeatedly: on first display, after each
// update and after a failed help.
void GuildChatSlot::FillHeart(const DataGuildChatEnergy& data) {
  const std::size_t side = data.SenderUID == Player() ? 1 : 0;
  Show(pnHeartRow, true);
  for (std::size_t i = 0; i < pnHeart.size(); ++i) Show(pnHeart[i], i == side);
  if (side < txtHeartRqName.size() && txtHeartRqName[side]) txtHeartRqName[side]->SetText(data.Sender);
  if (side < txtHeartCnt.size() && txtHeartCnt[side])
    txtHeartCnt[side]->SetText(std::to_string(data.HelpCnt) + "/" + kShownMaxHelps);
  if (side < sldHeart.size() && sldHeart[side]) {
    const Ref<Slider> bar = sldHeart[side];
    // With 2 helps of 5 the bar goes to 0.4. A limit of 0 gives an empty bar instead of a division
    // by zero.
    const float share = data.MaxCnt > 0 ? static_cast<float>(data.HelpCnt) / static_cast<float>(data.MaxCnt) : 0;
    // The bar moves from where it stands now, so an update continues the motion. The tween can
    // outlast the row, hence the test in the callback.
    Tweens::Value<float>(*bar, bar->NormalizedValue(), share, kBarSeconds, [bar](float now) {
      if (bar) bar->SetNormalizedValue(now);
    });
  }
  // Only another member's request can be helped; the player's own has no button.
  if (btnHelp) btnHelp->GetNode().SetActive(side == 0);
  // The saved record decides the button's look, so a request helped earlier still shows as helped
  // when its row is built again.
  ShowHelped(PlayerDataManager::FindHeartData(static_cast<int>(data.SenderUID), data.Key));
}

void GuildChatSlot::ShowHelped(bool isHelped) {
  // Image 0 is the button that can be pressed, image 1 the one already used; isHelpAble follows
  // the same state.
  for (std::size_t i = 0; i < sprBtnHelp.size(); ++i) Show(sprBtnHelp[i], i == (isHelped ? 1u : 0u));
  isHelpAble = !isHelped;
}

void GuildChatSlot::OnClickHelp() {
  if (!setHeartData || messageType != MessageGetType::Heart) return;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  // The saved record is checked as well as the flag, because the help may have been recorded after
  // this row was drawn.
  if (!isHelpAble || PlayerDataManager::FindHeartData(static_cast<int>(setHeartData->SenderUID), setHeartData->Key)) {
    ShowHelped(true);
    Toast("Team_Error_Request_1", 120);
    lobby->HideLoading();
    return;
  }
  // One help at a time across all rows: the next can start only after the current one completes or
  // fails.
  if (lobby->heartReqSlot) return;
  // A row whose help is already out takes no slot: holding one here would block every other row's help.
  if (isClickHeart) return;
  // Set before sending, because SetRefreshHeartUI and FailHelp recognise the row in flight by this
  // reference.
  lobby->heartReqSlot = this;
  lobby->ShowLoading();
  isClickHeart = true;
  ChatManager& chat = ChatManager::Instance();
  chat.ResetTimer();
  chat.isChat = true;
  const Ref<GuildChatSlot> self = this;
  // No success action is passed. A help that went through comes back as an update of the request,
  // and SetRefreshHeartUI completes it there.
  chat.SendCustomMessage(
      ChatMessageType::HELP_ENERGY,
      VerifyHelp(static_cast<int>(setHeartData->SenderUID), setHeartData->RequestMessageKey, setHeartData->Message_id),
      {}, [self] {
        if (self) self->FailHelp();
      });
}

// Applies a new state of the request, whoever helped. The player's own pending help is completed
// first, so its reward is given before a full request can remove the row.
void GuildChatSlot::SetRefreshHeartUI(const std::shared_ptr<DataGuildChatEnergy>& data, bool isOwnHelp) {
  if (!data) return;
  setHeartData = data;
  FillHeart(*data);
  GuildHelpListManager::AddSetHelpLocal(data->Key);
  const bool isFull = data->HelpCnt >= data->MaxCnt;
  UIManagerLobby* lobby = Lobby();
  // Only the player's own help completes the help in flight; a mate's help on the same request keeps it waiting.
  if (lobby && lobby->heartReqSlot.Get() == this && isOwnHelp) CompletePendingHelp();

  const bool isChatShown =
      lobby && !lobby->goChatBtn.empty() && lobby->goChatBtn[0] && lobby->goChatBtn[0]->IsActiveInHierarchy();
  // With the chat out of view nobody sees the bar fill up, so a full row goes at once instead of
  // after the delay.
  if (!isChatShown && isFull) {
    RemoveMessage();
    return;
  }
  if (isChatShown && GetNode().IsActiveInHierarchy()) StartRoutine(RemoveWhenFull(isFull));
}

// Rewards the help and then frees heartReqSlot, without which no other row could send one.
void GuildChatSlot::CompletePendingHelp() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  OkHelp();
  if (lobby) lobby->heartReqSlot = nullptr;
  ChatManager& chat = ChatManager::Instance();
  if (setHeartData) chat.LowerReqHeartCnt(setHeartData->Key);
  chat.ResetTimer();
  if (lobby) lobby->RefreshHeart();
}

Routine GuildChatSlot::RemoveWhenFull(bool isFull) {
  co_await Seconds(kFullRowSeconds);
  if (!isFull) co_return;
  // The key is read before RemoveMessage, since after that the row is back in the pool and may be
  // given other data.
  const std::int64_t request = setHeartData ? setHeartData->Key : key;
  RemoveMessage();
  if (ChatManager* chat = ChatManager::Find()) chat->LowerReqHeartCnt(request);
  if (UIManagerLobby* lobby = Lobby()) lobby->RefreshHeart();
}

// Pays the help's reward, records the help and marks the button as used. The coins are granted
// even without a lobby; only the flying coin effect needs one.
void GuildChatSlot::OkHelp() {
  if (!setHeartData) return;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby) lobby->HideLoading();
  PlayerDataManager::GetSaveItem(ItemType::Coin, kHelpCoins, EarnedBy::PurchaseByCoin, "RewardByHelp", "RewardByHelp");
  if (lobby && btnHelp) lobby->GetCoinEffectChat(btnHelp->GetNode().Position(), kHelpCoins, {}, kChatCoinCounter);
  PlayerDataManager::ChageHeartData(static_cast<int>(setHeartData->SenderUID), setHeartData->RequestMessageKey);
  // The player's own help count is raised in the local list, so the refreshed member rows show it
  // without a new fetch.
  for (auto& member : GuildManager::Instance().member_list)
    if (member.uid == Player()) ++member.assist_count;
  if (lobby && lobby->myGuilddynamicPanel) lobby->myGuilddynamicPanel->RefreshRows();
  ShowHelped(true);
}

void GuildChatSlot::ChatFailHelp() {
  // The refused help is over whatever the count says: the next tap may send again.
  isClickHeart = false;
  HideLoading();
  // If updates have moved the count since the row was first drawn, say from 2 to 3, the row stays
  // as it is. If it is still 2, the request is recorded as helped, its button is marked as used
  // and the alert is shown.
  if (!setHeartData || currentHeart != setHeartData->HelpCnt) return;
  PlayerDataManager::ChageHeartData(static_cast<int>(setHeartData->SenderUID), setHeartData->Key);
  ShowHelped(true);
  Toast("Team_Error_Request_1", 0);
  ChatManager::Instance().LowerReqHeartCnt(setHeartData->Key);
  if (UIManagerLobby* lobby = Lobby()) lobby->RefreshHeart();
}

// Runs when the help could not be sent. It frees the lobby's place only if this row holds it, and
// FillHeart redraws the button from the saved record so that the player can try again.
void GuildChatSlot::FailHelp() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->heartReqSlot.Get() == this)
    lobby->heartReqSlot = nullptr;
  isClickHeart = false;
  HideLoading();
  if (setHeartData) FillHeart(*setHeartData);
  if (ChatManager* chat = ChatManager::Find()) chat->ResetTimer();
}

void GuildChatSlot::SetVip(const std::shared_ptr<DataGuildVipPass>& data) {
  Show(pnVipPass, true);
  // Icon 1 is shown while the event runs, icon 0 otherwise.
  const std::size_t skin = PlayerDataManager::CheckEvent(kSpringEvent) ? 1 : 0;
  for (std::size_t i = 0; i < objEventIcon.size(); ++i) Show(objEventIcon[i], i == skin);
  uid = data->SenderUID;
  key = data->Key;
  vipData = data;
  if (txtVipName) txtVipName->SetText(data->Sender);
  isVipClaimAble = true;
  messageType = MessageGetType::Vip;
}

void GuildChatSlot::OnClickVip() {
  // The flag is the same one the life requests use; a row shows one kind of message at a time and
  // Init resets it.
  if (!isVipClaimAble || isClickHeart || !vipData) return;
  isClickHeart = true;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby || lobby->vipReqSlot) return;
  lobby->vipReqSlot = this;
  lobby->ShowLoading();
  const Ref<GuildChatSlot> self = this;
  // Unlike a life request, a gift gets its result through both of these actions, and each of them
  // frees vipReqSlot.
  ChatManager::Instance().SendCustomMessage(
      ChatMessageType::BUY_VIP_PASS,
      VerifyVIPPassGet(2, GuildManager::Instance().myGuildinfo.guild_id, static_cast<int>(vipData->SenderUID), Player(),
                       vipData->Payment_id, 1, false, vipData->Key, vipData->Message_id),
      [self] {
        if (self) self->VipOk();
      },
      [self] {
        if (self) self->VipFail();
      });
}

void GuildChatSlot::VipOk() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (vipData) {
    PlayerDataManager::GetSaveItem(ItemType::Coin, kGiftCoins, EarnedBy::PurchaseByCoin, "RewardByTeam", "Coin");
    // The coins fly from the button, so its position is read before RemoveMessage returns the row
    // to the pool.
    if (lobby && btnSeasonPass)
      lobby->GetCoinEffectChat(btnSeasonPass->GetNode().Position(), kGiftCoins, {}, kChatCoinCounter);
    PlayerDataManager::ChageHeartData(static_cast<int>(vipData->SenderUID), vipData->Key);
    // Dropping the data makes the reward a single one: a second call finds none and only clears
    // the lobby's state.
    vipData = nullptr;
    // Freed before RemoveMessage, which would otherwise treat the claim as still in flight.
    if (lobby) lobby->vipReqSlot = nullptr;
    RemoveMessage();
  }
  if (lobby) lobby->vipReqSlot = nullptr;
  HideLoading();
}

// A gift that could not be claimed leaves the chat too, and no coins are given.
void GuildChatSlot::VipFail() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby) lobby->vipReqSlot = nullptr;
  if (vipData) RemoveMessage();
  HideLoading();
}
