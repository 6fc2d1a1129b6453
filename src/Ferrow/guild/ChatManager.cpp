#include "Ferrow/guild/ChatManager.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/chat/GuildChatOlderPage.h"
#include "Ferrow/guild/chat/GuildChatSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/device/Application.h"
#include "Platform/device/DeviceInfo.h"
#include "Tamblin.Auth/TmblAuth.h"
#include "Tamblin.Chat/TmblChat.h"

using namespace Community::Guild::Data;
using Tamblin::Chat::EnumChannel;
using Tamblin::Chat::EnumChatSocketState;
using Tamblin::Chat::ReceiveMessage;
using Tamblin::Chat::TmblChat;
using Tamblin::Chat::Feature::SystemLanguage;

namespace {

constexpr float kToastHeight = 120;

bool IsLobby() { return SceneControlManager::IsCurrent(E_SCENE::Lobby); }

void Toast(std::string_view term) {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ShowSimpleAlert(Localization::Get(term), kToastHeight);
}

/// The lobby, while it is the scene shown.
UIManagerLobby* Lobby() { return IsLobby() ? UIManagerLobby::Find() : nullptr; }

std::int64_t Player() { return PlayerDataManager::UserID(); }

}  // namespace

std::string ByteSubstring(std::string_view text, int start, int length) {
  const size_t from = std::min<size_t>(std::max(start, 0), text.size());
  const std::string_view bytes = text.substr(from, std::max(length, 0));
  // Decoding turns the bytes of a character cut at either end into U+FFFD, as a byte-wise decoder does.
  return Text::Encode(Text::Decode(bytes));
}

void ChatManager::Awake() {
  MonoSingleton::Awake();
  pauseSubscription = Application::OnPause().Subscribe(Lifetime(this), [this](bool paused) { OnPause(paused); });
}

void ChatManager::OnDestroy() {
  pauseSubscription.Cancel();
  Detach();
  MonoSingleton::OnDestroy();
}

void ChatManager::Start() { TmblChat::SetBadWordFilter(); }

void ChatManager::Update() { ChatTimer(); }

void ChatManager::Initialize() {
  if (_chat) _chat->isInitCreateChat = false;
  if (IsLobby() && _chat) {
    UIManagerLobby* lobby = UIManagerLobby::Find();
    const int count = static_cast<int>(GuildManager::Instance().dicGuildChatList.size());
    if (lobby)
      for (int i = 0; i < count; ++i) lobby->CreateChat(i, nullptr, false);
    _chat->isInitCreateChat = count > 0;
    return;
  }
  Init(Player());
}

void ChatManager::Init(std::int64_t userId) {
  uid = userId;
  // A listener added while authentication data exists is called at once.
  Tamblin::Auth::TmblAuth::OnAuth->Subscribe(this, &ChatManager::OnAuth);
  Tamblin::Auth::TmblAuth::SetServer(Tamblin::Auth::EnumServer::PRODUCTION);
  Tamblin::Auth::TmblAuth::SetUID(userId);
  SetBadWorldLanguage();
}

void ChatManager::OnAuth(const Tamblin::Auth::AuthData&) {
  Tamblin::Auth::TmblAuth::OnAuth->Unsubscribe(this, &ChatManager::OnAuth);
  Connect();
}

void ChatManager::Connect() {
  const int guild = PlayerDataManager::state->guild_id;
  const bool isOpen = IsLive();
  if (!TmblChat::IsPossibleConnectChat(EnumChannel::GUILD) || isOpen || guild == 0) {
    // Nothing is coming that would take the cover away, such as after leaving the guild.
    if (!isOpen) SetBlockingOverlay(false);
    return;
  }
  reqHeartCnt = 0;
  countedRequests.clear();
  JoinChannel(guild);
  StartRoutine(JoinChatCheck());
}

void ChatManager::JoinChannel(std::int64_t guildID) {
  RemoveAllChat();
  if (!TmblChat::IsPossibleConnectChat(EnumChannel::GUILD)) return;
  // The old channel, whatever its state, must not reconnect to the guild it was for.
  Detach();
  _chat = TmblChat::CreateGuildChat(PlayerDataManager::NickName(), std::to_string(guildID));
  if (!_chat) return;
  Attach();
  _chat->Connect();
}

Routine ChatManager::JoinChatCheck() {
  co_await Seconds(kJoinCheckSeconds);
  InitJoin = false;
  if (IsLobby()) SetBlockingOverlay(false);
}

void ChatManager::Attach() {
  channelSubscriptions = {_chat->OnOpen.Subscribe(Lifetime(this), [this] { OnOpen(); }),
                          _chat->OnClose.Subscribe(Lifetime(this), [this](bool normal) { OnClose(normal); }),
                          _chat->OnMessage.Subscribe(Lifetime(this), [this](const ReceiveMessage& m) { OnMessage(m); }),
                          _chat->OnError.Subscribe(Lifetime(this), [this](const auto& error) { OnError(error); }),
                          _chat->OnHistory.Subscribe(Lifetime(this), [this](const auto& page) { OnHistory(page); })};
}

void ChatManager::Detach() {
  retry.Stop();
  for (const Subscription& subscription : std::exchange(channelSubscriptions, {})) subscription.Cancel();
}

void ChatManager::OnMessage(const ReceiveMessage& msg) {
  // The enter reply's messages were in the channel before this connection: history, as a page's are, and an old
  // removal or help among them is no news.
  const bool wasHistory = isHistory;
  if (_chat && _chat->IsEnterReply()) isHistory = true;
  isSameKeyCheck = false;
  const bool added = AddMessage(msg);
  isHistory = wasHistory;
  if (!added || !isSameKeyCheck || !IsLobby()) return;
  const auto& list = GuildManager::Instance().dicGuildChatList;
  if (const auto entry = list.find(msg.timestamp); entry != list.end())
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetRefreshChatUi(entry->second);
  SetBlockingOverlay(false);
}

bool ChatManager::AddMessage(const ReceiveMessage& msg) {
  GuildManager& guild = GuildManager::Instance();
  auto& list = guild.dicGuildChatList;
  if (list.contains(msg.timestamp)) return true;
  isNewData = true;
  isSameKeyCheck = true;

  const auto notice = [&]() -> std::optional<ExtraParam> {
    const std::optional<ExtraParam> extra = ReadExtra<ExtraParam>(msg.extra_param);
    if (extra) list[msg.timestamp] = std::make_shared<DataGuildChatNotice>(msg, *extra);
    return extra;
  };

  switch (static_cast<ChatMessageType>(msg.message_type)) {
    case ChatMessageType::NOTICE:
    case ChatMessageType::MESSAGE:
      list[msg.timestamp] = std::make_shared<DataGuildChat>(msg);
      isCreateChat = true;
      return true;
    case ChatMessageType::GUILD_NOTICE:
    case ChatMessageType::BAN: {
      const std::optional<ExtraParam> extra = notice();
      if (!extra) return true;
      SetUI(msg);
      // An old removal paged in from history is no news about the player's membership now.
      if (extra->memberID == Player() && IsLobby() && !isHistory) {
        if (UIManagerLobby* lobby = Lobby()) {
          const Ref<UIManagerLobby> page = lobby;
          lobby->ReqLeaveGuild(
              GuildManager::Instance().myGuildinfo,
              [page] {
                if (page) page->LeaveSettingUI();
              },
              true);
        }
      }
      if (UIManagerLobby* lobby = Lobby()) lobby->RemoveReqHeart(extra->memberID);
      isCreateChat = true;
      return true;
    }
    case ChatMessageType::REQ_JOIN: return AddJoinRequest(msg);
    case ChatMessageType::JOIN:
    case ChatMessageType::JOIN_REJECT: {
      if (const auto extra = ReadExtra<ExtraParam>(msg.extra_param)) {
        guild.RemoveJoinReq(extra->memberID);
        RemoveJoinRows(extra->memberID);
      }
      if (!notice()) return true;
      isCreateChat = true;
      if (msg.message_type == static_cast<int>(ChatMessageType::JOIN)) SetUI(msg);
      return true;
    }
    case ChatMessageType::LEAVE:
      if (!notice()) return true;
      SetUI(msg);
      // A leave in the enter reply happened while the player was away: its rows go too. A paged-in one is older
      // than anything shown.
      if (UIManagerLobby* lobby = Lobby(); lobby && (!isHistory || (_chat && _chat->IsEnterReply())))
        if (const auto extra = ReadExtra<ExtraParam>(msg.extra_param)) lobby->RemoveReqHeart(extra->memberID);
      isCreateChat = true;
      return true;
    case ChatMessageType::REQ_ENERGY: {
      const std::optional<ReqExtraParam> extra = ReadExtra<ReqExtraParam>(msg.extra_param);
      if (!extra) return true;
      const bool isOwn = msg.uid == Player();
      // Only the echo of the player's own request ends the wait and starts the cooldown. A connection that dropped
      // before the echo brings it back in the enter reply, newer than anything seen when the player asked.
      const bool isEcho = !isHistory || (_chat && _chat->IsEnterReply() && msg.timestamp > reqHeartAskedAfter);
      if (IsLobby() && isEcho && isOwn && isReqHeart) {
        if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetOK();
        isReqHeart = false;
      }
      // A member's newer request replaces the older ones; an old one paged in removes nothing newer, and is no
      // longer the member's request.
      if (guild.HasNewerEnergyReq(msg.uid, msg.timestamp)) return true;
      guild.RemoveOlderEnergyReq(msg.uid, msg.timestamp);
      if (UIManagerLobby* lobby = Lobby()) lobby->RemoveReqHeart(msg.uid);
      list[msg.timestamp] =
          std::make_shared<DataGuildChatEnergy>(msg, *extra, isOwn ? ChatType::Energy : ChatType::EnergyRequest);
      isCreateChat = true;
      if (!isOwn && !PlayerDataManager::FindHeartData(static_cast<int>(msg.uid), msg.timestamp) &&
          countedRequests.insert(msg.timestamp).second) {
        ++reqHeartCnt;
        if (UIManagerLobby* lobby = Lobby()) lobby->RefreshHeart();
      }
      return true;
    }
    case ChatMessageType::HELP_ENERGY: AddLifeHelp(msg); return false;
    case ChatMessageType::BUY_VIP_PASS: {
      const std::optional<HeartExtraParam> extra = ReadExtra<HeartExtraParam>(msg.extra_param);
      if (!extra) return false;
      heartParamData = extra;
      if (extra->sender_uid == Player()) return false;
      if (extra->gift_uid_list.empty()) {
        if (UIManagerLobby* lobby = Lobby()) lobby->HideLoading();
        return false;
      }
      const bool isReceiver =
          std::ranges::any_of(extra->gift_uid_list, [](const auto& row) { return row.uid == Player(); });
      if (!isReceiver || PlayerDataManager::FindHeartData(extra->sender_uid, msg.timestamp)) return false;
      list[msg.timestamp] = std::make_shared<DataGuildVipPass>(msg, *extra);
      isCreateChat = true;
      return true;
    }
    default: return true;
  }
}

bool ChatManager::AddJoinRequest(const ReceiveMessage& msg) {
  GuildManager& guild = GuildManager::Instance();
  // Until the member list of the player's guild is in, the player's role is unknown: a leader would count as a
  // member and lose the request.
  if (guild.member_list.empty() || guild.myGuildinfo.guild_id != PlayerDataManager::state->guild_id) {
    pendingJoinRequests.push_back(msg);
    return true;
  }
  const GuildMemberType role = guild.FindMemberType(Player());
  if (role == GuildMemberType::SubLeader || role == GuildMemberType::Leader) {
    if (!guild.AbleJoinRequestUser(msg.uid)) {
      guild.dicGuildChatList[msg.timestamp] = std::make_shared<DataGuildChatJoinRequest>(msg);
      isCreateChat = true;
    }
    guild.CheckJoinRequestCnt();
  }
  return true;
}

void ChatManager::ApplyPendingJoinRequests() {
  GuildManager& guild = GuildManager::Instance();
  for (const ReceiveMessage& msg : std::exchange(pendingJoinRequests, {})) {
    const bool isNew = !guild.dicGuildChatList.contains(msg.timestamp);
    AddJoinRequest(msg);
    const auto entry = guild.dicGuildChatList.find(msg.timestamp);
    if (isNew && entry != guild.dicGuildChatList.end())
      if (UIManagerLobby* lobby = Lobby()) lobby->SetRefreshChatUi(entry->second);
  }
}

void ChatManager::AddLifeHelp(const ReceiveMessage& msg) {
  const std::optional<SendExtraParam> extra = ReadExtra<SendExtraParam>(msg.extra_param);
  if (!extra) return;
  GuildManager& guild = GuildManager::Instance();
  const std::shared_ptr<DataGuildChatEnergy> entry = guild.FindEnergyRequestKey(*extra);
  if (!entry) return;
  entry->HelpCnt = extra->receiveCount;
  const bool isOwnHelp = msg.uid == Player();
  if (isOwnHelp) {
    if (entry->HelpCnt >= kFullHelpCount) entry->AbleHelp = false;
    if (entry->Type == ChatType::EnergyRequest) entry->HelpReward = true;
  }
  // Every help moves the request's count on screen; only the player's own pays the player.
  if (UIManagerLobby* lobby = Lobby(); lobby && !isHistory) lobby->SetRefreshHeartChatUi(entry->Key, entry, isOwnHelp);
  // A life for the player's own request, once for each helper however often the help is seen again.
  if (entry->Type == ChatType::Energy && msg.uid != Player() && !isHistory &&
      countedHelps.insert({entry->Key, msg.uid}).second)
    guild.heartList.emplace_back(entry->Key, static_cast<int>(msg.uid), msg.name, msg.message_type);
}

void ChatManager::SetUI(const ReceiveMessage& msg) {
  if (IsLobby() && !InitChatActive) isJoinElsePlayer = true;
  // A member who comes or goes now changes the header's count at once, on whichever tab shows. The player's own
  // removal is the leaving's, and old pages change nothing.
  const std::optional<ExtraParam> extra = ReadExtra<ExtraParam>(msg.extra_param);
  if (isHistory || !extra || extra->memberID == Player()) return;
  if (UIManagerLobby* lobby = Lobby(); lobby && PlayerDataManager::state->guild_id != 0) lobby->JoinElsePlayer();
}

void ChatManager::RequestHistory() {
  if (_isLastPage || !_chat) return;
  const auto& list = GuildManager::Instance().dicGuildChatList;
  // An empty chat has nothing older to ask for.
  if (list.empty()) return;
  // A page that made no entry still moves the paging on.
  const std::int64_t before = std::min(list.begin()->first, _lastItemTime);
  _chat->isInitCreateChat = false;
  _chat->RequestHistory(before);
}

void ChatManager::OnHistory(const Tamblin::Chat::ReceiveHistory& page) {
  _isLastPage = page.isLastPage;
  isHistory = true;
  if (page.lastItemTime >= 0) _lastItemTime = page.lastItemTime;
  GuildChatOlderPage rows;
  if (page.items)
    for (const ReceiveMessage& item : *page.items) {
      isNewData = false;
      isCreateChat = false;
      AddMessage(item);
      if (isNewData && isCreateChat && IsLobby())
        if (UIManagerLobby* lobby = UIManagerLobby::Find()) rows.Insert(*lobby);
    }
  rows.Land();
  isHistory = false;
  if (_chat) _chat->isInitCreateChat = true;
  if (UIManagerLobby* lobby = Lobby()) lobby->HideGuildLoading();
}

Task<Tamblin::Chat::EnumSendResult> ChatManager::Send(std::string text) {
  if (text.empty()) co_return Tamblin::Chat::EnumSendResult::ERROR_MESSAGE_EMPTY;
  if (!_chat) {
    Connect();
    co_return Tamblin::Chat::EnumSendResult::ERROR_PARAMS;
  }
  if (static_cast<int>(text.size()) > kLineBytes && IsLobby()) text = ByteSubstring(text, 0, kLineBytes);
  co_return co_await _chat->SendMessage(Tamblin::Chat::EnumMessage::MESSAGE, std::move(text), ChatExtraParam{});
}

void ChatManager::OnError(const Tamblin::Chat::ReceiveError& error) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  switch (error.statusCode) {
    case 9018:
      if (lobby && lobby->vipReqSlot) {
        const Ref<GuildChatSlot> row = std::exchange(lobby->vipReqSlot, nullptr);
        row->VipFail();
      }
      break;
    case 9010:
      if (lobby && lobby->heartReqSlot) {
        const Ref<GuildChatSlot> row = std::exchange(lobby->heartReqSlot, nullptr);
        row->ChatFailHelp();
      }
      ResetTimer();
      break;
    case 9009:
      // The last life went to another helper first: the help is over at once, and says why.
      if (lobby && lobby->heartReqSlot) {
        const Ref<GuildChatSlot> row = std::exchange(lobby->heartReqSlot, nullptr);
        row->FailHelp();
      }
      ResetTimer();
      if (IsLobby()) Toast(GuildManager::GetGuildToastMessageKey(error.statusCode));
      break;
    case 9007:
      isReqHeart = false;
      if (IsLobby()) Toast("Team_Request_Error");
      break;
    default: break;
  }
  if (UIManagerLobby* shown = Lobby()) shown->HideLoading();
}

void ChatManager::ChatTimer() {
  if (!isChat) return;
  timer += Time::Delta();
  if (timer <= kHelpReplySeconds) return;
  ResetTimer();
  UIManagerLobby* lobby = Lobby();
  if (!lobby) return;
  if (const Ref<GuildChatSlot> row = lobby->heartReqSlot) row->FailHelp();
  lobby->HideLoading();
  Toast("Networt_Error");
}

void ChatManager::LowerReqHeartCnt(std::int64_t requestKey) {
  if (countedRequests.erase(requestKey) == 0) return;
  reqHeartCnt = std::max(reqHeartCnt - 1, 0);
}

void ChatManager::ResetTimer() {
  timer = 0;
  isChat = false;
}

void ChatManager::OnClose(bool isNormal) {
  if (isNormal) {
    Detach();
    _chat = nullptr;
    return;
  }
  retry.Stop();
  if (_chat && _chat->RefusedStatus() == kNotMemberStatus) return CheckMembership();
  retry = StartRoutine(ReconnectLater());
}

void ChatManager::CheckMembership() {
  // The service no longer lets the player into this guild's channel, such as after a removal whose notice never
  // reached this device. Asking it again every ten seconds would go on for ever: the guild service says whether the
  // player is still a member, and one who is not is left with no guild.
  const Ref<ChatManager> self = this;
  const std::weak_ptr<Tamblin::Chat::IChat> channel = _chat;
  const int guild = PlayerDataManager::state->guild_id;
  const auto retryIfStillIn = [self, channel, guild] {
    if (!self) return;
    if (PlayerDataManager::state->guild_id != guild) {
      // Out of the guild: no chat is coming that would take the cover away.
      if (self->_chat == channel.lock()) self->SetBlockingOverlay(false);
      return;
    }
    if (self->_chat != channel.lock() || !self->_chat || self->channelSubscriptions.empty()) return;
    self->retry.Stop();
    self->retry = self->StartRoutine(self->ReconnectLater());
  };
  // Still a member (or no answer): the channel tries again as after any other failure.
  GuildManager::Instance().MyTeamInfo(retryIfStillIn, false, false, retryIfStillIn);
}

Routine ChatManager::ReconnectLater() {
  co_await Seconds(kReconnectSeconds);
  if (_chat) _chat->Connect();
}

void ChatManager::Disconnect() {
  if (_chat) {
    if (IsLobby()) _chat->isInitCreateChat = false;
    // Whatever its state, the channel must neither report back nor reconnect.
    Detach();
    if (_chat->SocketState() == EnumChatSocketState::OPEN) _chat->Close();
  }
  RemoveAllChat();
}

void ChatManager::RemoveJoinRows(std::int64_t memberID) {
  if (!IsLobby()) return;
  // An ask answered elsewhere, or by a join of the asker's own, leaves nothing to answer here. A row whose own answer
  // is in flight takes itself away when that answer comes back.
  for (const Ref<GuildChatSlot>& row : std::vector(chatSlotList))
    if (row && row->messageType == MessageGetType::Join && row->uid == memberID && !row->isBtnClick)
      row->RemoveMessage();
}

void ChatManager::RemoveAllChat() {
  GuildManager::Instance().dicGuildChatList.clear();
  // Requests held for the list just emptied belong to it, and perhaps to a guild the player is no longer in.
  pendingJoinRequests.clear();
  // Each row once: the list is emptied before the rows go, as a row going back unlists itself.
  for (const Ref<GuildChatSlot>& row : std::exchange(chatSlotList, {}))
    if (row) ObjectGenerator::Instance().UnActiveObject(&row->GetNode());
  // A help or a gift claim in flight was on one of those rows: it ends with them, rather than later on whatever row
  // the pool hands out next.
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && (lobby->heartReqSlot || lobby->vipReqSlot)) {
    lobby->heartReqSlot = nullptr;
    lobby->vipReqSlot = nullptr;
    lobby->HideLoading();
  }
  ResetTimer();
  _isLastPage = false;
  // The next pages are of the list that the next enter reply builds.
  _lastItemTime = INT64_MAX;
}

void ChatManager::ReConnect() {
  RemoveAllChat();
  if (!IsLive()) Connect();
}

bool ChatManager::IsLive() const {
  // A channel let go while it was still connecting may open by itself later; nothing of it reaches the chat, so it
  // counts as no channel and the next connection replaces it.
  return _chat && !channelSubscriptions.empty() && _chat->SocketState() == EnumChatSocketState::OPEN;
}

void ChatManager::ReConnectBackGround() {
  Disconnect();
  Connect();
}

void ChatManager::OnPause(bool isPaused) {
  if (!_chat) return;
  if (isPaused) return Disconnect();
  _isLastPage = false;
  if (IsLobby()) SetBlockingOverlay(true);
  ReConnect();
}

void ChatManager::SetBlockingOverlay(bool isShown) {
  isBlockingOverlayShown = isShown;
  if (UIManagerLobby* lobby = Lobby(); lobby && lobby->goLoading_notBack) lobby->goLoading_notBack->SetActive(isShown);
}

void ChatManager::SetBadWorldLanguage() {
  const SystemLanguage language = Tamblin::Chat::Feature::ToSystemLanguage(DeviceInfo::Current().language);
  switch (language) {
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
    case SystemLanguage::German:
    case SystemLanguage::Vietnamese:
    case SystemLanguage::Russian:
    case SystemLanguage::French:
    case SystemLanguage::Japanese:
    case SystemLanguage::Spanish:
    case SystemLanguage::Turkish:
    case SystemLanguage::Korean:
    case SystemLanguage::Portuguese:
    case SystemLanguage::Italian: TmblChat::SetBadWordLanguage(language); break;
    default: break;
  }
}
