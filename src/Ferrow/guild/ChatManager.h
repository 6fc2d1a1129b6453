#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Ferrow/guild/data/GuildChatData.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Tamblin.Auth/AuthData.h"
#include "Tamblin.Chat/IChat.h"

class GuildChatSlot;

using Community::Guild::Data::ChatMessageType;
using Community::Guild::Data::HeartExtraParam;

/// The game's side of the guild chat: one channel for the player's guild, kept open across pauses and dropped
/// connections, every message turned into an entry of `GuildManager`'s chat by its kind, the player's lines and the
/// game's custom messages sent, older pages fetched on request. Effects on the guild page happen only in the Lobby.
class ChatManager : public MonoSingleton<ChatManager> {
public:
  static constexpr float kReconnectSeconds = 10;
  static constexpr float kJoinCheckSeconds = 2;
  static constexpr float kHelpReplySeconds = 7;
  /// A chat line sent from the guild page is cut to this many bytes of UTF-8.
  static constexpr int kLineBytes = 100;
  static constexpr int kFullHelpCount = 5;
  /// How the chat service refuses a channel to someone who is not a member of its guild.
  static constexpr int kNotMemberStatus = 403;

  void Initialize();
  void ReConnect();
  /// Closes the channel without reconnecting; the closed channel stays held.
  void Disconnect();
  /// Takes away the chat rows of a join request of `memberID` once that request has been answered.
  void RemoveJoinRows(std::int64_t memberID);
  void RemoveAllChat();
  void RequestHistory();
  /// Sends a line of the player's; anything but SUCCESS means the line did not go out.
  Task<Tamblin::Chat::EnumSendResult> Send(std::string text);
  template <class T>
  Task<Tamblin::Chat::EnumSendResult> SendCustomMessage(ChatMessageType kind, T extraParam, Action onSuccess = {},
                                                        Action onFail = {});
  void ResetTimer();
  /// One fewer open request of a mate: only for a request that was counted, once, and never below none.
  void LowerReqHeartCnt(std::int64_t requestKey);
  void ReConnectBackGround();

  void Init(std::int64_t uid);
  void Connect();
  /// The join requests that arrived before the player's role was known, now that it is.
  void ApplyPendingJoinRequests();

  /// The blocking cover of the guild page, shown on resume until the chat answers.
  bool IsBlockingOverlayShown() const { return isBlockingOverlayShown; }
  const std::shared_ptr<Tamblin::Chat::IChat>& Chat() const { return _chat; }

  std::int64_t uid = 0;
  bool InitChatActive = false;
  bool InitJoin = false;
  bool isJoinElsePlayer = false;
  std::vector<Ref<GuildChatSlot>> chatSlotList;
  int reqHeartCnt = 0;
  bool isHistory = false;
  bool isNewData = false;
  bool isCreateChat = false;
  bool isSameKeyCheck = false;
  /// A help send of the player waits for its reply.
  bool isChat = false;
  float timer = 0;
  /// Set by the guild page's life request while it waits for the echo of the player's own request.
  bool isReqHeart = false;
  /// The newest chat entry when the player asked: an own request after it in a reconnect's enter reply is the echo.
  std::int64_t reqHeartAskedAfter = 0;
  std::optional<HeartExtraParam> heartParamData;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void Start() override;
  void Update() override;

  void JoinChannel(std::int64_t guildID);
  Routine JoinChatCheck();
  Routine ReconnectLater();
  void CheckMembership();
  bool AddMessage(const Tamblin::Chat::ReceiveMessage& msg);
  bool AddJoinRequest(const Tamblin::Chat::ReceiveMessage& msg);
  void AddLifeHelp(const Tamblin::Chat::ReceiveMessage& msg);
  void SetUI(const Tamblin::Chat::ReceiveMessage& msg);
  void ChatTimer();
  void SetBadWorldLanguage();
  void Attach();
  void Detach();
  /// An open channel whose events reach the chat.
  bool IsLive() const;
  void SetBlockingOverlay(bool isShown);
  void OnPause(bool isPaused);

  void OnAuth(const Tamblin::Auth::AuthData& data);
  void OnOpen() {}
  void OnClose(bool isNormal);
  void OnMessage(const Tamblin::Chat::ReceiveMessage& msg);
  void OnHistory(const Tamblin::Chat::ReceiveHistory& page);
  void OnError(const Tamblin::Chat::ReceiveError& error);

  std::shared_ptr<Tamblin::Chat::IChat> _chat;
  std::int64_t _lastItemTime = INT64_MAX;
  bool _isLastPage = false;
  bool isBlockingOverlayShown = false;
  RoutineHandle retry;
  std::vector<Subscription> channelSubscriptions;
  Subscription pauseSubscription;
  /// Join requests held back until the player's role is known.
  std::vector<Tamblin::Chat::ReceiveMessage> pendingJoinRequests;
  /// The lives already counted, by request and helper.
  std::set<std::pair<std::int64_t, std::int64_t>> countedHelps;
  /// The requests counted in `reqHeartCnt` and not yet taken off it. The player's own requests, and those helped
  /// before they arrived, are never in it, so their filling takes nothing off the badge.
  std::set<std::int64_t> countedRequests;
};

template <class T>
Task<Tamblin::Chat::EnumSendResult> ChatManager::SendCustomMessage(ChatMessageType kind, T extraParam, Action onSuccess,
                                                                   Action onFail) {
  if (!_chat) {
    Connect();
    // Nothing went out, so whatever waits on the send must hear so.
    if (onFail) onFail();
    co_return Tamblin::Chat::EnumSendResult::ERROR_PARAMS;
  }
  const Tamblin::Chat::EnumSendResult result = co_await _chat->SendCustomMessage(static_cast<int>(kind), extraParam);
  if (result == Tamblin::Chat::EnumSendResult::SUCCESS) {
    if (onSuccess) onSuccess();
  } else if (onFail) {
    onFail();
  }
  co_return result;
}

/// The first `length` bytes of the UTF-8 text from `start`; a character cut in two becomes U+FFFD.
std::string ByteSubstring(std::string_view text, int start, int length);
