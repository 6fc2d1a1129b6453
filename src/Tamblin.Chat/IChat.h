#pragma once

#include <functional>
#include <string>

#include "Platform/core/Event.h"
#include "Platform/core/Record.h"
#include "Platform/core/Task.h"
#include "Tamblin.Chat/ChatRecords.h"

namespace Tamblin::Chat {

using ChatSocketOpenEventHandler = std::function<void()>;
using ChatMessageEventHandler = std::function<void(const ReceiveMessage&)>;
using ChatSocketErrorEventHandler = std::function<void(const std::string&)>;
using ChatErrorEventHandler = std::function<void(const ReceiveError&)>;
using ChatSocketCloseEventHandler = std::function<void(bool isNormal)>;
using ChatChannelUsersEventHandler = std::function<void(const ChannelUsers&)>;
using ChatHistoryEventHandler = std::function<void(const ReceiveHistory&)>;
using ChatNewUserConnectedEventHandler = std::function<void(const ReceiveConnected&)>;

/// One chat channel. Its events are raised on the main thread; a send resolves there too.
class IChat {
public:
  virtual ~IChat() = default;

  Platform::Event<> OnOpen;
  Platform::Event<const ReceiveMessage&> OnMessage;
  /// The transport's error text.
  Platform::Event<const std::string&> OnSocketError;
  /// An error, or an action that could not be understood, from the service.
  Platform::Event<const ReceiveError&> OnError;
  /// Whether the closing code was the normal one.
  Platform::Event<bool> OnClose;
  /// Never raised by the channels of this client.
  Platform::Event<const ChannelUsers&> OnChannelUsers;
  Platform::Event<const ReceiveHistory&> OnHistory;

  /// True once the channel's first messages have been delivered.
  bool isInitCreateChat = false;

  /// True while the messages of an enter reply are raised through `OnMessage`: what the channel held before this
  /// connection opened, history as much as a page is, never news.
  virtual bool IsEnterReply() const = 0;
  /// The HTTP status with which the service turned down the last connection attempt (403: not a member of the
  /// channel's guild); 0 when it did not.
  virtual int RefusedStatus() const = 0;

  virtual EnumChatSocketState SocketState() const = 0;
  virtual EnumChannel ChannelType() const = 0;
  virtual const std::string& Channel() const = 0;
  virtual void Close() = 0;
  virtual void Connect() = 0;

  Platform::Task<EnumSendResult> SendMessage(EnumMessage kind, std::string text) {
    return SendMessageJson(static_cast<int>(kind), std::move(text), "{}");
  }
  /// `extra_param` goes out as the JSON object of the record; a text it leaves absent is written as null.
  template <class T>
  Platform::Task<EnumSendResult> SendMessage(EnumMessage kind, std::string text, const T& extra_param) {
    return SendMessageJson(static_cast<int>(kind), std::move(text), ToTree(extra_param));
  }
  /// No text, no checks of emptiness, length or words: the record is the message.
  template <class T>
  Platform::Task<EnumSendResult> SendCustomMessage(int type, const T& extraJsonParam) {
    return SendCustomMessageJson(type, ToTree(extraJsonParam));
  }

  virtual void RequestChannelUser() = 0;
  virtual void RequestHistory(std::int64_t lastMessageTime) = 0;
  virtual void ChangeNickname(std::string name) = 0;

protected:
  /// `extra` is the compact JSON of an object.
  virtual Platform::Task<EnumSendResult> SendMessageJson(int kind, std::string text, std::string extra) = 0;
  virtual Platform::Task<EnumSendResult> SendCustomMessageJson(int type, std::string extra) = 0;

private:
  /// Anything but an object, such as a null record, goes out as the empty object.
  template <class T>
  static std::string ToTree(const T& record) {
    std::string text = Platform::ToJson(record);
    return text.starts_with('{') ? text : "{}";
  }
};

}  // namespace Tamblin::Chat
