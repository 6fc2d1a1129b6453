/*
 * Runs one chat channel over a websocket: it connects, asks for the channel's users and history,
 * raises events for what arrives and sends messages. Connect sets the day header and opens the
 * socket; OnSocketOpen then sends the enter request, whose reply OnText replays as messages before
 * FinishEnter marks the channel ready a frame later. Outgoing text passes the checks in
 * SendMessageJson, then the bad word filter, then SendWhole. Work that outlives a call holds a
 * weak pointer, because the channel may be released while it waits.
 */
#include "Tamblin.Chat/Feature/ChatImpl.h"

#include <date/date.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "Platform/core/Clock.h"
#include "Platform/core/Text.h"
#include "Platform/core/Wait.h"
#include "Platform/device/Application.h"
#include "Platform/storage/Preferences.h"
#include "Tamblin.Chat/Feature/BadWordFilter.h"
#include "Tamblin.Chat/Feature/ChatConvert.h"
#include "Tamblin.Chat/TmblChat.h"

namespace Tamblin::Chat::Feature {

using Platform::Json;

namespace {

// FormatConnectedTime writes with this and DayFirst parses with it, so a change makes the times
// already stored unreadable.
constexpr const char* kTimeFormat = "%m/%d/%Y %H:%M:%S";

// Gives an already finished task, so a refusal can be returned without starting a coroutine.
Platform::Task<EnumSendResult> Done(EnumSendResult result) {
  const Platform::TaskSource<EnumSendResult> done;
  done.Complete(result);
  return done.GetTask();
}

}  // namespace

ChatImpl::ChatImpl(std::string appId, std::string url, std::string token, std::string channel, std::int64_t uid,
                   std::string nickname, EnumChannel kind)
    : kind(kind),
      channel(std::move(channel)),
      appId(std::move(appId)),
      uid(uid),
      nickname(std::move(nickname)),
      socket(std::make_unique<Platform::WebSocket>(std::move(url))) {
  socket->SetHeader("Authorization", "Bearer " + token);
  // `this->` matters: the parameter of the same name has been moved from and no longer holds the
  // channel.
  socket->SetHeader("channel", this->channel);
  socket->SetHeader("app_id", this->appId);
  socket->OnOpen.Subscribe([this] { OnSocketOpen(); });
  socket->OnError.Subscribe([this](const std::string& text) { OnSocketError.Raise(text); });
  socket->OnClose.Subscribe([this](int code) { OnSocketClose(code); });
  socket->OnMessage.Subscribe([this](const std::string& text) { OnText(text); });
}

// The quit handler captures a bare `this`, so it must not outlast the object.
ChatImpl::~ChatImpl() { quitSubscription.Cancel(); }

// Converted by number, so both enums must number their states alike.
EnumChatSocketState ChatImpl::SocketState() const { return static_cast<EnumChatSocketState>(socket->State()); }

// The uid in the key keeps the times of several accounts on one device apart.
std::string ChatImpl::LastConnectedKey(std::int64_t uid) { return fmt::format("LastConnectedChatGuild_{}", uid); }

std::string ChatImpl::FormatConnectedTime(std::chrono::sys_seconds time) { return date::format(kTimeFormat, time); }

std::string ChatImpl::DayFirst(std::int64_t uid) {
  const std::string stored = Platform::Preferences::GetString(LastConnectedKey(uid));
  if (Platform::Text::IsBlank(stored)) return "1";
  std::istringstream input{std::string(Platform::Text::Trim(stored))};
  std::chrono::sys_seconds last{};
  input >> date::parse(kTimeFormat, last);
  // A stored time that cannot be parsed counts as not the first visit, whereas nothing stored
  // counts as the first.
  if (input.fail()) return "0";
  // Whole UTC days are compared, not 24-hour spans. At 1710000000 seconds today is day 19791; a
  // stored "03/09/2024 07:05:00" is the same day and gives "0", while "03/08/2024 23:59:00" is day
  // 19790 and gives "1".
  const std::int64_t today = Platform::Clock::UtcNow().ToUnixSeconds() / 86400;
  return std::chrono::floor<date::days>(last).time_since_epoch().count() == today ? "0" : "1";
}

void ChatImpl::Connect() {
  isInitCreateChat = false;
  if (socket->State() != Platform::WebSocketState::Closed) return;
  // Has to be worked out before connecting, since OnSocketOpen overwrites the stored time.
  socket->SetHeader("isDayFirstGuild", DayFirst(uid));
  // Makes a FinishEnter still waiting from an earlier connection stale.
  ++connection;
  socket->Connect();
}

void ChatImpl::Close() {
  if (socket->State() == Platform::WebSocketState::Open) socket->Close();
}

void ChatImpl::RequestChannelUser() {
  if (socket->State() == Platform::WebSocketState::Open)
    socket->Send(ChatConvert::MessageToActionParam(appId, EnumAction::ENTER, uid));
}

void ChatImpl::RequestHistory(std::int64_t lastMessageTime) {
  if (socket->State() != Platform::WebSocketState::Open) return;
  socket->Send(ChatConvert::MessageToActionParam(appId, EnumAction::HISTORY, uid,
                                                 {{"channel_id", channel}, {"lastItemTime", lastMessageTime}}));
}

void ChatImpl::OnSocketOpen() {
  RequestChannelUser();
  Platform::Preferences::SetString(
      LastConnectedKey(uid),
      FormatConnectedTime(std::chrono::sys_seconds(std::chrono::seconds(Platform::Clock::UtcNow().ToUnixSeconds()))));
  // Cancelled first, so that a reconnect does not leave two quit handlers behind.
  quitSubscription.Cancel();
  quitSubscription = Platform::Application::OnQuit().Subscribe([this] { Close(); });
  OnOpen.Raise();
}

void ChatImpl::OnSocketClose(int code) {
  quitSubscription.Cancel();
  OnClose.Raise(code == Platform::WebSocket::kNormalClosure);
}

void ChatImpl::OnText(const std::string& text) {
  if (text.empty()) return;
  // With exceptions switched off, malformed text gives a discarded value, which is no object and
  // is dropped below.
  const Json object = Json::parse(text, nullptr, false);
  if (!object.is_object()) return;
  try {
    switch (ChatConvert::ParseReceiveType(object)) {
      case EnumAction::RECEIVED: OnMessage.Raise(ChatConvert::ParseReceivedMessage(object)); break;
      case EnumAction::ENTER: {
        const auto history = object.find("history");
        if (history == object.end() || !history->is_object()) return;
        const auto items = history->find("items");
        if (items == history->end() || !items->is_array()) return;
        // Newest first on the wire; the channel hands them on oldest first.
        const std::weak_ptr<ChatImpl> weak = weak_from_this();
        // True just while the replayed messages are raised, which sets them apart from live ones.
        isEnterReply = true;
        try {
          // Items 30, 20, 10 on the wire are raised as 10, 20, 30.
          for (auto item = items->rbegin(); item != items->rend(); ++item) {
            if (!item->is_object()) continue;
            try {
              OnMessage.Raise(ChatConvert::ParseReceivedMessage(*item));
            } catch (const Platform::FormatError&) {
              // One unreadable message must not leave the channel unready for good.
            }
          }
        } catch (...) {
          // The channel may be gone when an exception gets here, so the member is written only if
          // it still exists.
          if (weak.lock()) isEnterReply = false;
          throw;
        }
        // A subscriber may have let the channel go meanwhile.
        if (weak.expired()) return;
        isEnterReply = false;
        FinishEnter(weak, connection);
        break;
      }
      case EnumAction::HISTORY:
        // The page is not parsed when nobody listens.
        if (OnHistory.HasListeners()) OnHistory.Raise(ChatConvert::ParseReceivedHistory(object));
        break;
      case EnumAction::CONNECTED: OnNewUserConnected.Raise(ChatConvert::ParseReceiveConnected(object)); break;
      case EnumAction::BROADCAST:
      case EnumAction::DISCONNECTED: break;
      case EnumAction::ERROR:
      // An unknown action is reported as an error too, with defaults for the fields it lacks.
      case EnumAction::INVALID: OnError.Raise(ChatConvert::ParseReceiveError(object)); break;
    }
  } catch (const std::exception&) {
    // An unreadable action is dropped; whatever was raised before stays raised.
  }
}

Platform::Task<> ChatImpl::FinishEnter(std::weak_ptr<ChatImpl> weak, std::uint64_t connection) {
  co_await Platform::NextFrame();
  // If the socket reconnects within that frame, the number passed in is 1 and the member is 2, so
  // the old reply cannot mark the new connection ready.
  if (const auto self = weak.lock(); self && self->connection == connection) self->isInitCreateChat = true;
}

Platform::Task<EnumSendResult> ChatImpl::SendMessageJson(int kind, std::string text, std::string extra) {
  if (socket->State() != Platform::WebSocketState::Open) return Done(EnumSendResult::ERROR_SOCKET_NOT_OPEN);
  if (text.empty()) return Done(EnumSendResult::ERROR_MESSAGE_EMPTY);
  // Counted in UTF-16 units before filtering: an emoji outside the basic plane takes two. A text
  // exactly at the limit passes.
  if (Platform::Text::Utf16Length(text) > TmblChat::MessageLimitLength())
    return Done(EnumSendResult::ERROR_MESSAGE_LIMIT_LENGTH);
  return FilterAndSend(weak_from_this(), kind, std::move(text), std::move(extra));
}

Platform::Task<EnumSendResult> ChatImpl::FilterAndSend(std::weak_ptr<ChatImpl> weak, int kind, std::string text,
                                                       std::string extra) {
  const std::string filtered = co_await BadWordFilter::AsyncFilter(std::move(text));
  // The filter may take several frames, so the channel is looked up again only now.
  const auto self = weak.lock();
  if (!self) co_return EnumSendResult::ERROR_SOCKET_NOT_OPEN;
  // Extra text that is not valid JSON does not stop the message; MessageToJsonParam sends {} in
  // its place.
  const std::string action =
      ChatConvert::MessageToJsonParam(self->appId, EnumAction::BROADCAST, self->channel, self->uid, self->nickname,
                                      filtered, kind, Json::parse(extra, nullptr, false));
  co_return co_await SendWhole(weak, action);
}

// Neither the length check nor the word filter applies here; the message text is empty and `extra`
// goes out as given when it is a JSON object.
Platform::Task<EnumSendResult> ChatImpl::SendCustomMessageJson(int type, std::string extra) {
  if (socket->State() != Platform::WebSocketState::Open) return Done(EnumSendResult::ERROR_SOCKET_NOT_OPEN);
  return SendWhole(weak_from_this(),
                   ChatConvert::MessageToJsonExtraParam(appId, EnumAction::BROADCAST, channel, uid, nickname, type,
                                                        Json::parse(extra, nullptr, false)));
}

Platform::Task<EnumSendResult> ChatImpl::SendWhole(std::weak_ptr<ChatImpl> weak, std::string action) {
  // This strong reference lasts until the send has its result, so the socket is not destroyed in
  // the middle of it.
  const auto self = weak.lock();
  if (!self) co_return EnumSendResult::ERROR_SOCKET_NOT_OPEN;
  const Platform::Task<bool> sent = self->socket->Send(std::move(action));
  // A text that never went out is no success, whatever happened to the socket meanwhile.
  co_return co_await sent ? EnumSendResult::SUCCESS : EnumSendResult::ERROR_SOCKET_NOT_OPEN;
}

}  // namespace Tamblin::Chat::Feature
