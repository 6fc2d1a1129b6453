#pragma once

#include <memory>

#include "Platform/core/Event.h"
#include "Platform/core/Task.h"
#include "Platform/net/WebSocket.h"
#include "Tamblin.Chat/IChat.h"

namespace Tamblin::Chat::Feature {

/// A guild channel over its own websocket. Made by `TmblChat::CreateGuildChat`; whoever holds it owns it, and
/// dropping it drops the connection without any further event.
class ChatImpl final : public IChat, public std::enable_shared_from_this<ChatImpl> {
public:
  ChatImpl(std::string appId, std::string url, std::string token, std::string channel, std::int64_t uid,
           std::string nickname, EnumChannel kind);
  ~ChatImpl() override;

  /// Outside the channel interface: someone else entered the channel.
  Platform::Event<const ReceiveConnected&> OnNewUserConnected;

  bool IsEnterReply() const override { return isEnterReply; }
  int RefusedStatus() const override { return socket->RefusedStatus(); }
  EnumChatSocketState SocketState() const override;
  EnumChannel ChannelType() const override { return kind; }
  const std::string& Channel() const override { return channel; }
  void Close() override;
  void Connect() override;
  void RequestChannelUser() override;
  void RequestHistory(std::int64_t lastMessageTime) override;
  void ChangeNickname(std::string name) override { nickname = std::move(name); }

  /// The headers of the next connection. For tests.
  const Platform::HttpHeaders& Headers() const { return socket->Headers(); }

  /// The key under which the last opened connection of a user is kept, and the form of its time.
  static std::string LastConnectedKey(std::int64_t uid);
  static std::string FormatConnectedTime(std::chrono::sys_seconds time);
  /// "1" until a connection of this user has opened on the current UTC day.
  static std::string DayFirst(std::int64_t uid);

protected:
  Platform::Task<EnumSendResult> SendMessageJson(int kind, std::string text, std::string extra) override;
  Platform::Task<EnumSendResult> SendCustomMessageJson(int type, std::string extra) override;

private:
  static Platform::Task<EnumSendResult> FilterAndSend(std::weak_ptr<ChatImpl> weak, int kind, std::string text,
                                                      std::string extra);
  static Platform::Task<EnumSendResult> SendWhole(std::weak_ptr<ChatImpl> weak, std::string action);
  static Platform::Task<> FinishEnter(std::weak_ptr<ChatImpl> weak, std::uint64_t connection);

  void OnSocketOpen();
  void OnSocketClose(int code);
  void OnText(const std::string& text);

  EnumChannel kind;
  std::string channel;
  std::string appId;
  std::int64_t uid;
  std::string nickname;
  std::unique_ptr<Platform::WebSocket> socket;
  Platform::Subscription quitSubscription;
  /// Counts connections, so that the end of an old enter reply does not mark a newer connection ready.
  std::uint64_t connection = 0;
  bool isEnterReply = false;
};

}  // namespace Tamblin::Chat::Feature
