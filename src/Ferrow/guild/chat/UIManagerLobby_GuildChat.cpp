// The chat tab of the team page: the input and its send, the rows as entries arrive live or from older pages, the
// life request with its four-hour cooldown and badges, and the coin counter that helping fills.

#include <optional>
#include <utility>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/chat/GuildChatOlderPage.h"
#include "Ferrow/guild/chat/GuildChatSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/lobby/settings/OptionValueToggle_TeamChat.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Event.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/core/Text.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/controls/TextField.h"
#include "Tamblin.Chat/Feature/BadWordFilter.h"

using namespace Community::Guild::Data;

namespace {

/// Four hours between two life requests.
constexpr std::int64_t kRequestCooldownSeconds = 14400;
/// A player with more lives than this, or with more than this many waiting, cannot ask.
constexpr int kMostLivesToAsk = 10;
constexpr float kCoinFadeInSeconds = 0.5f;
constexpr float kCoinFadeOutSeconds = 0.1f;
// The count-up in RefeshCoinTextChat lasts this long for each unit that CheckCoinCnt returns: a
// result of 5 gives 0.75 seconds.
constexpr float kCoinCountSecondsPerSprite = 0.15f;

bool IsLobby() { return SceneControlManager::IsCurrent(E_SCENE::Lobby); }

// A part that is not bound is passed over, so callers need no null test of their own.
void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

/// Without the spaces (U+0020 only) at both ends.
std::string TrimSpaces(std::string_view text) {
  // For "  hi " the first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 = 2. A
  // text that is empty or all spaces has no first index and must return early, as substr throws on
  // a start of npos. Tabs and line breaks are kept.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Coins(int count) { return Platform::Text::Number(count, "N0"); }

}  // namespace

// Each event is replaced by an empty one before subscribing, so a second call leaves one handler
// rather than two, and one finished edit does not send the line twice. Handlers that others added
// to these events are dropped as well.
void UIManagerLobby::SetInputField() {
  if (inputFieldChat) {
    inputFieldChat->onEndEdit = {};
    inputFieldChat->onEndEdit.Subscribe(this, [this](const std::string&) { ChatSendOn(); });
    inputFieldChat->onValueChanged = {};
    inputFieldChat->onValueChanged.Subscribe(this, &UIManagerLobby::OnChatInputValueChange);
  }
  if (btnMessage) {
    btnMessage->onClick = {};
    btnMessage->onClick.Subscribe(this, [this] {
      if (OptionValueToggle_TeamChat::IsChating()) {
        if (inputFieldChat) inputFieldChat->Focus();
      } else {
        ShowSimpleAlert(Localization::Get("Team_Chatting_Error_Disabled"), 0);
      }
    });
  }
}

// The limit counts bytes, not characters, so a line whose characters take several bytes each
// reaches it sooner than its visible length suggests.
void UIManagerLobby::OnChatInputValueChange(const std::string& text) {
  if (static_cast<int>(text.size()) > ChatManager::kLineBytes && inputFieldChat)
    inputFieldChat->SetText(ByteSubstring(text, 0, ChatManager::kLineBytes));
}

// Runs whenever an edit of the field ends, so it must also cope with an untouched or empty field.
// The order is: chat switch, trim, word filter, empty test, send. An empty field ends without any
// alert.
Task<> UIManagerLobby::ChatSendOn() {
  if (!inputFieldChat) co_return;
  // The field takes a tap of its own: with the team chat off, what was typed stays here and goes to nobody.
  if (!OptionValueToggle_TeamChat::IsChating()) {
    if (!inputFieldChat->Text().empty()) ShowSimpleAlert(Localization::Get("Team_Chatting_Error_Disabled"), 0);
    co_return;
  }
  std::string text = TrimSpaces(inputFieldChat->Text());
  // The trimmed text goes back into the field without raising onValueChanged, so what stays there
  // after a refusal or a failed send is exactly what was tested.
  inputFieldChat->SetTextWithoutNotify(text);
  if (Tamblin::Chat::Feature::BadWordFilter::HasBadWord(text)) {
    // The line stays in the input, for the player to mend.
    ShowSimpleAlert(Localization::Get("Team_Chatting_Error_Wrong_Text"), -120);
    co_return;
  }
  if (text.empty()) co_return;
  // The field is held by its own reference because the lobby may be gone when the send completes.
  // After the wait only this local is touched, never a member.
  const Ref<TextField> input = inputFieldChat;
  // A line that did not go out stays in the input, to be sent again.
  if (co_await ChatManager::Instance().Send(text) == Tamblin::Chat::EnumSendResult::SUCCESS && input)
    input->SetTextWithoutNotify("");
}

// Draws `data`, or with none the entry at position `value` of dicGuildChatList. `instert` puts the
// row above all others, for older pages; otherwise the view follows the new row to the bottom.
void UIManagerLobby::CreateChat(int value, std::shared_ptr<IDataGuildChat> data, bool instert) {
  if (!chatSlot || !trChatParent) return;
  auto* row = ObjectGenerator::Instance().GenerateObject<GuildChatSlot>(chatSlot, &trChatParent->GetNode());
  if (!row) return;
  Node& node = row->GetNode();
  if (instert) node.SetSiblingIndex(0);
  // Scale and position are set afresh because the row comes from a pool and was placed under a
  // parent that may be scaled.
  node.SetLocalScale(1);
  node.SetLocalPosition(Vec3(0));
  if (!data) {
    const auto& list = GuildManager::Instance().dicGuildChatList;
    // The position is checked against the size before std::next walks to it, since stepping past
    // the end is undefined. Out of range, `data` stays null and the row shows nothing.
    if (value >= 0 && value < static_cast<int>(list.size())) data = std::next(list.begin(), value)->second;
  }
  row->Init(data);
  ChatManager::Instance().chatSlotList.emplace_back(row);
  // With the chat switch off, lines and membership notices stay hidden; requests, gifts and join requests show.
  const bool isLine = row->messageType == MessageGetType::Basic || row->messageType == MessageGetType::Noti;
  if (data && isLine) node.SetActive(OptionValueToggle_TeamChat::IsChating());
  // An older row leaves the view to its page, which moves it once the page is in.
  if (!instert) StartRoutine(SetScrollVertical());
}

// Position 0 is the bottom of the list and 1 the top. The wait of a frame lets the new row enter
// the layout first, and the scroll view is tested after it because it may have gone meanwhile.
Routine UIManagerLobby::SetScrollVertical() {
  co_await NextFrame();
  if (!chatScroll) co_return;
  chatScroll->SetNormalizedPosition(Axis::Vertical, 0);
  Platform::Layout::RebuildNow(chatScroll->GetNode());
}

void UIManagerLobby::SetRefreshChatUi(std::shared_ptr<IDataGuildChat> data) { CreateChat(0, std::move(data), false); }

// Draws the first entry of dicGuildChatList, the one with the lowest key. An older entry must
// therefore be in the map before its call, and the calls must alternate with the additions: with
// 49 and 48 both added first, two calls would draw 48 twice.
void UIManagerLobby::RefreshChatHistory() { CreateChat(0, nullptr, true); }

namespace {

/// The chat's content with its layout brought up to date; hidden rows, with the chat switched off, count nothing.
float LaidOutChatHeight(const UIManagerLobby& lobby) {
  // Falls back to the rows' column when the scroll view has no content. The rebuild comes before
  // the reading, or the size would still be that of the last layout.
  const Ref<RectTransform> content =
      lobby.chatScroll && lobby.chatScroll->content ? lobby.chatScroll->content : lobby.trChatParent;
  if (!content) return 0;
  Platform::Layout::RebuildNow(content->GetNode());
  return content->Size().y;
}

}  // namespace

// The first row of a page records the height before anything is added, and later rows of the same
// page leave that record alone. A page still open on another lobby is landed first, so its record
// is not lost or mixed with this one.
void GuildChatOlderPage::Insert(UIManagerLobby& into) {
  if (!heightBefore || lobby.Get() != &into) {
    Land();
    lobby = &into;
    heightBefore = LaidOutChatHeight(into);
  }
  into.RefreshChatHistory();
}

// Ends the page and shifts the view by what it added: 900 before and 1300 after moves the content
// by 400. Both fields are emptied before the move, so a second call does nothing and the next
// Insert starts a new page.
void GuildChatOlderPage::Land() {
  const std::optional<float> before = std::exchange(heightBefore, std::nullopt);
  UIManagerLobby* const into = std::exchange(lobby, nullptr);
  if (before && into) into->SetScrollSize(LaidOutChatHeight(*into) - *before);
}

void UIManagerLobby::SetScrollSize(float size) {
  // The rows' column sits in the scroll view's content, where the layout puts it back: the content itself moves.
  const Ref<RectTransform> content = chatScroll && chatScroll->content ? chatScroll->content : trChatParent;
  if (!content) return;
  const Vec2 at = content->AnchoredPosition();
  content->SetAnchoredPosition({at.x, at.y + size});
}

void UIManagerLobby::SetScroll() {
  // The lobby is passed as a parameter, not captured: a parameter is copied into the coroutine,
  // while a capture would die with the temporary lambda before the routine resumes. The reference
  // is then tested after the wait.
  StartRoutine([](Ref<UIManagerLobby> lobby) -> Routine {
    co_await EndOfFrame();
    if (!lobby) co_return;
    if (lobby->chatScroll) lobby->chatScroll->SetNormalizedPosition(Axis::Vertical, 0);
    lobby->isInitCraeteChat = true;
    if (lobby->chatScroll) Platform::Layout::RebuildNow(lobby->chatScroll->GetNode());
  }(this));
}

// Asks for an older page once the view reaches the top, at position 1. While isInitCreateChat is
// false the event is ignored, so scrolling during the first load asks for nothing.
void UIManagerLobby::ScrollerScrollingChanged() {
  ChatManager* chat = ChatManager::Find();
  if (!chat || !chat->Chat() || !chat->Chat()->isInitCreateChat) return;
  if (!chatScroll || !chatScroll->GetNode().IsActiveInHierarchy()) return;
  if (chatScroll->NormalizedPosition(Axis::Vertical) < 1) return;
  ShowGuildLoading();
  // The loading cover goes up before the request, and the flag is read again afterwards: still
  // set, no page is on its way and the cover must come down here.
  chat->RequestHistory();
  // A history that has nothing older leaves nothing to wait for.
  if (chat->Chat()->isInitCreateChat) HideGuildLoading();
}

// The reply may arrive after the lobby is gone, so the callback holds a reference and tests it.
// The second callback is empty, and a failed request leaves the list and badge as they were.
void UIManagerLobby::GetHeart() {
  const Ref<UIManagerLobby> self = this;
  NetworkRequest::RequestGuildGetHeartReqest(
      [self](const ResponsePacketGetHeartList& res) {
        if (self) self->SetHeartGuildList(res);
      },
      {});
}

void UIManagerLobby::SetHeartGuildList(const ResponsePacketGetHeartList& res) {
  if (!res.help_list.empty()) GuildManager::Instance().heartList = res.help_list;
  CheckNoti();
}

void UIManagerLobby::CheckNoti() {
  if (!IsLobby()) return;
  const auto& waiting = GuildManager::Instance().heartList;
  Show(lobbyHeartNoti, !waiting.empty());
  if (txtHeartNoti) txtHeartNoti->SetText(std::to_string(waiting.size()));
}

// Switches between the two buttons, index 0 when a request can be made and index 1 with the
// countdown. Both must exist, which the size test ensures before either is indexed.
void UIManagerLobby::SetRequestHeartTimer() {
  if (!IsLobby() || !txtHeartTimer || goHeartBtn.size() < 2) return;
  // Despite its name, the value is used as the seconds still to wait: zero or less means the
  // cooldown is over.
  const int left = MNTimer::GetSpendTime();
  if (left <= 0) {
    if (goHeartBtn[1] && goHeartBtn[1]->IsActiveSelf()) goHeartBtn[1]->SetActive(false);
    Show(goHeartBtn[0], true);
    return;
  }
  if (goHeartBtn[0] && goHeartBtn[0]->IsActiveSelf()) goHeartBtn[0]->SetActive(false);
  // The time is written before its button is shown, so an outdated countdown does not appear for a
  // moment.
  Modules::GameUtils::SetLocalizedTimeFormat(*txtHeartTimer, left);
  Show(goHeartBtn[1], true);
}

Task<> UIManagerLobby::OnClickHeart() {
  if (MNTimer::GetSpendTime() > 0) {
    ShowSimpleAlert(Localization::Get("Team_Request_Error"), 120);
    co_return;
  }
  // The comparison is strict: with exactly 10 lives and 10 waiting the player may still ask, with
  // 11 of either not.
  if (PlayerDataManager::Life() > kMostLivesToAsk ||
      static_cast<int>(GuildManager::Instance().heartList.size()) > kMostLivesToAsk) {
    ShowSimpleAlert(Localization::Get("Team_Request_Error_2"), 120);
    co_return;
  }
  ChatManager& chat = ChatManager::Instance();
  // One request at a time: the flag is raised before the first wait, so a second tap while the
  // send is pending ends here. After a successful send it stays raised.
  if (chat.isReqHeart) co_return;
  chat.isReqHeart = true;
  const auto& entries = GuildManager::Instance().dicGuildChatList;
  // The newest key known before the send marks where the request's own entry can come after. It is
  // taken before the wait because other entries may arrive during it; with no entries it is 0.
  chat.reqHeartAskedAfter = entries.empty() ? 0 : entries.rbegin()->first;
  const Tamblin::Chat::EnumSendResult sent = co_await chat.SendCustomMessage(ChatMessageType::REQ_ENERGY, VerifyReq());
  // A request that never went out is no request: the button works again.
  if (sent != Tamblin::Chat::EnumSendResult::SUCCESS)
    if (ChatManager* still = ChatManager::Find()) still->isReqHeart = false;
}

void UIManagerLobby::Test1() {
  const Ref<UIManagerLobby> self = this;
  ChatManager::Instance().SendCustomMessage(ChatMessageType::REQ_ENERGY, VerifyReq(), [self] {
    if (self) self->SetOK();
  });
}

void UIManagerLobby::OnClickDisableHeart() {
  if (MNTimer::GetSpendTime() > 0) ShowSimpleAlert(Localization::Get("Team_Request_Error"), 120);
}

void UIManagerLobby::SetOK() {
  // On the UTC clock: a clock change for summer time moves no cooldown.
  PlayerDataManager::state->guild_life_expire_timestamp =
      static_cast<int>(Clock::UtcNow().ToUnixSeconds() + kRequestCooldownSeconds);
}

// Takes every life request of one member out of the chat. The loop walks a copy of the list, so
// removing a row cannot upset the iteration.
void UIManagerLobby::RemoveReqHeart(std::int64_t uid) {
  ChatManager& chat = ChatManager::Instance();
  bool isLowered = false;
  for (const Ref<GuildChatSlot>& row : std::vector(chat.chatSlotList)) {
    if (!row || row->uid != uid || row->messageType != MessageGetType::Heart) continue;
    // A mate's open request that goes with its row no longer counts on the badge.
    if (uid != PlayerDataManager::UserID() && row->setHeartData &&
        !PlayerDataManager::FindHeartData(static_cast<int>(uid), row->setHeartData->Key)) {
      // Must come before RemoveMessage, while the row still holds its request. A request already
      // helped by the player is not counted down again.
      chat.LowerReqHeartCnt(row->setHeartData->Key);
      isLowered = true;
    }
    row->RemoveMessage();
  }
  if (isLowered) RefreshHeart();
}

// Only the first row with the key is refreshed. When no row has it any more, nothing else would
// end the wait, so the loading cover is taken down here.
void UIManagerLobby::SetRefreshHeartChatUi(std::int64_t Key, std::shared_ptr<DataGuildChatEnergy> data,
                                           bool isOwnHelp) {
  if (!IsLobby()) return;
  for (const Ref<GuildChatSlot>& row : std::vector(ChatManager::Instance().chatSlotList))
    if (row && row->key == Key) {
      row->SetRefreshHeartUI(data, isOwnHelp);
      return;
    }
  HideLoading();
}

void UIManagerLobby::GetCoinEffectChat(Vec3 startPos, int coinCnt, Action complete, int idx) {
  // Called for what it does rather than for its result: it stores the counter index and the amount
  // that RefeshCoinTextChat reads later, so it must come first.
  const Vec2 start = GetCoinEffectPos(startPos, coinCnt, {}, idx);
  static_cast<void>(start);
  const auto counter = static_cast<std::size_t>(idx);
  // Without a target for the coins there is no flight: the count runs at once and `complete` is
  // still called, so the caller is not left waiting. A negative index becomes a huge unsigned one
  // and ends here too.
  if (counter >= trCoinPos.size() || !trCoinPos[counter]) {
    RefeshCoinTextChat();
    if (complete) complete();
    return;
  }
  FlyOptions options;
  options.startScale = 0.7f;
  options.endScale = 0.6f;
  options.delay = 0.7f;
  options.onComplete = std::move(complete);
  options.radius = 50;
  options.isMovePos = true;
  options.isWingEffect = true;
  options.isSpawnEffct = true;
  options.effectAmount = 1;
  // The count-up is tied to the start of the flight's action, not to this call, so the label keeps
  // the lower amount until then.
  options.OnActionStart = [self = Ref<UIManagerLobby>(this)] {
    if (self) self->RefeshCoinTextChat();
  };
  const Vec2 from = GetRelativePositionCam(startPos, uiCamera.Get());
  FlyHome(ShowGetItemType::Straight, ItemType::Coin, coinCnt, {from.x, from.y, 0}, &trCoinPos[counter]->GetNode(),
          std::move(options));
}

// The coins must already be in the player's total: with 105 coins and a gain of 5 the label starts
// at 100.
Vec2 UIManagerLobby::GetCoinEffectPos(Vec3, int coinCnt, Action, int idx) {
  getCoinCanvasIdx = idx;
  reAddCoin = coinCnt;
  const auto counter = static_cast<std::size_t>(idx);
  if (counter < txtCoinChat.size() && txtCoinChat[counter])
    txtCoinChat[counter]->SetText(Coins(PlayerDataManager::Coin() - coinCnt));
  if (counter < cvsCoinGroup.size() && cvsCoinGroup[counter])
    Tweens::Fade(*cvsCoinGroup[counter], 1, kCoinFadeInSeconds);
  if (counter >= trCoinPos.size() || !trCoinPos[counter]) return {};
  return GetRelativePositionCam(trCoinPos[counter]->GetNode().Position(), uiCamera.Get());
}

void UIManagerLobby::RefeshCoinTextChat() {
  addCoin = reAddCoin;
  RefeshCoinText();
  const auto counter = static_cast<std::size_t>(getCoinCanvasIdx);
  if (counter >= txtCoinChat.size() || !txtCoinChat[counter]) return;
  const Ref<Label> text = txtCoinChat[counter];
  const Ref<CanvasGroup> group = counter < cvsCoinGroup.size() ? cvsCoinGroup[counter] : Ref<CanvasGroup>();
  const int to = PlayerDataManager::Coin();
  // Matches the amount GetCoinEffectPos wrote, so the count goes on without a jump: a total of 105
  // and a gain of 5 run from 100 to 105.
  const int from = to - reAddCoin;
  const float seconds = kCoinCountSecondsPerSprite * static_cast<float>(CheckCoinCnt(reAddCoin));
  // The tween holds the label and group themselves, so a later gain on another counter does not
  // redirect this one. The group fades only once the count is done.
  Tweens::Value<float>(*text, static_cast<float>(from), static_cast<float>(to), seconds, [text](float now) {
    if (text) text->SetText(Coins(static_cast<int>(now)));
  }).OnComplete([group] {
    if (group) Tweens::Fade(*group, 0, kCoinFadeOutSeconds);
  });
}
