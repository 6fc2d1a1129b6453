// The team page of the lobby: which of its states shows, its header, its sub-tabs, its loading indicators and the
// tutorial that leads a player to it once the team level is reached.

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

#include "Ferrow/common/ui/ClickFeedback.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/bubbles/RowBubble.h"
#include "Ferrow/guild/chat/GuildChatSlot.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Routine.h"
#include "Platform/device/Input.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/LayoutElement.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/kit/Kit.h"

using namespace Community::Guild::Data;

namespace {

constexpr std::string_view kTutorialSeenKey = "InitGuildDialog";
constexpr float kChatBuiltSeconds = 2;
constexpr float kScrollSnapSeconds = 0.2f;
constexpr float kArrowLift = 120;
constexpr float kArrowTurn = 180;
constexpr const char* kTabIdle = "#7d552f";
constexpr const char* kTabChosen = "#fff5e1";

bool IsOffline() {
  const IRVManager* net = IRVManager::Find();
  return net && net->CurrentNetStatus() == NetStatus::Offline;
}

void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

void ShowOnly(const std::vector<Ref<Node>>& nodes, int idx) {
  for (std::size_t i = 0; i < nodes.size(); ++i) Show(nodes[i], static_cast<int>(i) == idx);
}

void HideAll(const std::vector<Ref<Node>>& nodes) { ShowOnly(nodes, -1); }

/// Stands the tutorial's arrow over the middle of the target, pointing down at it, wherever its layer lies.
void PointDownAt(Node& arrow, const Node& target) {
  const RectTransform* goal = target.Get<RectTransform>();
  const RectTransform* own = arrow.Get<RectTransform>();
  const RectTransform* layer = own ? own->Parent() : nullptr;
  if (!goal || !layer) return;
  const Vec2 at = layer->ScreenToLocalPoint(goal->ScreenRect().Center());
  const Vec3 place{at.x, at.y + kArrowLift, 0};
  if (arrow.LocalPosition() != place) arrow.SetLocalPosition(place);
  arrow.SetLocalRotation(kArrowTurn);
}

/// How far the tutorial's bubble stands over the top of its arrow, from the screen's sides and from buttons.
constexpr float kBubbleGap = 16;
/// How many of its own heights the bubble may be lifted over buttons.
constexpr float kMostLift = 4;
/// How far the bubble's tail keeps from either end of the bubble.
constexpr float kTailMargin = 40;
/// Half the height of the arrow's picture, and half the width of its shaft and head, which the tail may point at.
constexpr float kArrowHalfHeight = 45;
constexpr float kArrowHalfWidth = 24;
/// How far below the bubble's foot the tail's tip lies, and how wide its line of sight down to the arrow is kept clear.
constexpr float kTailLength = 16;
constexpr float kSightWidth = 14;
/// How far over the arrow's top a tail's tip may end and still touch it.
constexpr float kTipReach = 0.5f;
/// The widths the bubble tries, as shares of its own: narrower, its words take more lines.
constexpr float kBubbleWidths[] = {1, 0.8f, 0.65f};
/// Where the lobby's tutorial bubble stands in its layout, and how wide it is, while the team step has it over the tab.
std::optional<Vec3> bubbleHome;
std::optional<float> bubbleWidth;
/// What the bubble was last placed by, and where: the lobby asks every frame, mostly with nothing moved.
struct Placing {
  Vec2 arrow;
  Rect room;
  std::vector<Rect> buttons;
  std::vector<Rect> displays;
  std::string words;
  Vec3 at;
  bool operator==(const Placing&) const = default;
};
std::optional<Placing> lastPlacing;

/// Gives the bubble that width and lays its words out at once; returns its size.
Vec2 Reshape(Node& bubble, float width) {
  LayoutElement& element = bubble.GetOrAdd<LayoutElement>();
  element.SetMinSize({width, element.MinSize().y}).SetPreferredSize({width, element.PreferredSize().y});
  RectTransform& rect = RectTransform::Of(bubble);
  rect.SetSize(Axis::Horizontal, width);
  Layout::RebuildNow(bubble);
  return rect.Size();
}

/// The rectangles of the screen in the layer's coordinates.
std::vector<Rect> InLayer(const RectTransform& layer, const std::vector<Rect>& onScreen) {
  std::vector<Rect> rects;
  for (const Rect& over : onScreen) {
    const Vec2 low = layer.ScreenToLocalPoint(over.Min()), high = layer.ScreenToLocalPoint(over.Max());
    rects.push_back(Rect::FromCorners(glm::min(low, high), glm::max(low, high)));
  }
  return rects;
}

/// Where along the bubble's foot, between `from` and `to`, the tail stands over the arrow with nothing between its tip
/// and the arrow's top but what the arrow itself stands on (its button, which it points past); the place nearest the
/// arrow's middle, or none.
std::optional<float> SightedTail(float from, float to, float tip, Vec2 arrowTop, const std::vector<Rect>& blockers) {
  from = std::max(from, arrowTop.x - kArrowHalfWidth);
  to = std::min(to, arrowTop.x + kArrowHalfWidth);
  if (from > to || tip <= arrowTop.y) return std::nullopt;
  const auto isClear = [&](float x) {
    const Rect sight = Rect::FromCorners({x - kSightWidth / 2, arrowTop.y}, {x + kSightWidth / 2, tip});
    return std::ranges::none_of(
        blockers, [&](const Rect& blocker) { return sight.Overlaps(blocker) && !blocker.Contains({x, arrowTop.y}); });
  };
  // Just beside each thing in the way, or straight over the arrow's middle.
  std::vector<float> tried{std::clamp(arrowTop.x, from, to)};
  for (const Rect& blocker : blockers)
    tried.insert(tried.end(), {blocker.x - kSightWidth / 2 - 1, blocker.x + blocker.width + kSightWidth / 2 + 1});
  std::optional<float> best;
  for (const float x : tried)
    if (x >= from && x <= to && isClear(x) && (!best || std::abs(x - arrowTop.x) < std::abs(*best - arrowTop.x)))
      best = x;
  return best;
}

/// Stands the tutorial bubble over the arrow, its tail on its foot over the arrow, clear of every one of `clearOf`
/// (rectangles on the screen) and whole within the screen. It covers `displays` (what shows and takes no tap) only
/// where no place leaves them clear. Its tail points at the arrow only where it sees it: never through a display or a
/// button, which it would seem to point at; without a sight of the arrow the bubble has no tail. Of the places that
/// leave the buttons clear it takes first one that leaves the displays clear, then one from which the tail sees the
/// arrow, then the lowest, at its own width if it can, else narrower with its words on more lines, and nearest the
/// arrow across. A place more than a few of its heights up would point at nothing: with none nearer, it stays just
/// over the arrow. Coordinates are the bubble's layer's, which count up from the screen's bottom.
void StandOver(Node& bubble, const Node& arrow, const std::vector<Rect>& clearOf = {},
               const std::vector<Rect>& displays = {}) {
  const RectTransform* own = bubble.Get<RectTransform>();
  const RectTransform* mark = arrow.Get<RectTransform>();
  const RectTransform* layer = own ? own->Parent() : nullptr;
  if (!own || !mark || !layer) return;
  if (!bubbleHome) bubbleHome = bubble.LocalPosition();
  if (!bubbleWidth) bubbleWidth = own->Size().x;
  // The arrow's picture keeps its shape in the middle of its rectangle, which its layer may stretch.
  const Vec2 middle = layer->ScreenToLocalPoint(mark->ScreenRect().Center());
  const Vec2 top{middle.x, middle.y + kArrowHalfHeight};
  const Rect room = layer->LocalRect();
  const std::vector<Rect> buttons = InLayer(*layer, clearOf);
  const Label* words = bubble.GetInChildren<Label>();
  Placing asked{
      middle, room, buttons, InLayer(*layer, displays), words ? words->Text() : std::string(), bubble.LocalPosition()};
  if (asked == lastPlacing) return;
  std::vector<Rect> blockers = buttons;
  blockers.insert(blockers.end(), asked.displays.begin(), asked.displays.end());
  const float lowestFoot = top.y + kBubbleGap;
  struct Place {
    float width, height, left, foot;
    /// Where along the foot the tail sees the arrow, if anywhere.
    std::optional<float> tail;
    bool coversDisplay;
  };
  // The displays left clear first, then a tail that sees the arrow, then the lower top, then the nearer across.
  const auto isBetter = [&](const Place& place, const std::optional<Place>& than) {
    if (!than) return true;
    if (place.coversDisplay != than->coversDisplay) return !place.coversDisplay;
    if (place.tail.has_value() != than->tail.has_value()) return place.tail.has_value();
    const float topOf = place.foot + place.height, thanTop = than->foot + than->height;
    if (std::abs(topOf - thanTop) > 0.5f) return topOf < thanTop;
    return std::abs(place.left + place.width / 2 - top.x) < std::abs(than->left + than->width / 2 - top.x);
  };
  std::optional<Place> best;
  float highestFoot = lowestFoot;
  for (const float share : kBubbleWidths) {
    const float width = std::min(*bubbleWidth * share, room.width - 2 * kBubbleGap);
    const float height = Reshape(bubble, width).y;
    if (share == kBubbleWidths[0]) highestFoot = lowestFoot + kMostLift * height;
    // The tail stands over the arrow only within the bubble's straight foot.
    const float leftmost = std::max(room.x + kBubbleGap, top.x + kTailMargin - width);
    const float rightmost = std::min(room.x + room.width - kBubbleGap - width, top.x - kTailMargin);
    if (leftmost > rightmost) continue;
    // Clear places begin where the bubble stands just beside or just over a button or a display.
    std::vector<float> lefts{std::clamp(top.x - width / 2, leftmost, rightmost)};
    std::vector<float> feet{lowestFoot};
    for (const Rect& button : blockers) {
      lefts.insert(lefts.end(), {button.x + button.width + kBubbleGap, button.x - kBubbleGap - width});
      feet.push_back(button.y + button.height + kBubbleGap);
    }
    // Off the arrow's middle the tail may stand over either side of it, where it sees past what lies between: the
    // bubble then reaches that much further either way.
    lefts.insert(lefts.end(), {leftmost - kArrowHalfWidth, rightmost + kArrowHalfWidth});
    for (const float foot : feet) {
      if (foot < lowestFoot || foot > highestFoot || foot + height > room.y + room.height) continue;
      for (const float left : lefts) {
        if (left < leftmost - kArrowHalfWidth || left > rightmost + kArrowHalfWidth) continue;
        if (left < room.x + kBubbleGap || left + width > room.x + room.width - kBubbleGap) continue;
        // Buttons keep a gap on every side of the bubble.
        const Rect taken{left - kBubbleGap / 2, foot - kBubbleGap / 2, width + kBubbleGap, height + kBubbleGap};
        if (std::ranges::any_of(buttons, [&](const Rect& button) { return taken.Overlaps(button); })) continue;
        const std::optional<float> tail =
            SightedTail(left + kTailMargin, left + width - kTailMargin, foot - kTailLength, top, blockers);
        // Without a sight of the arrow the bubble still stands straight over its middle.
        if (!tail && (left < leftmost || left > rightmost)) continue;
        const bool covers =
            std::ranges::any_of(asked.displays, [&](const Rect& shown) { return taken.Overlaps(shown); });
        const Place place{width, height, left, foot, tail, covers};
        if (isBetter(place, best)) best = place;
      }
    }
  }
  // Held in everywhere, the bubble stands just over the arrow, its tail pointing down at it; so does a tail whose tip
  // comes down to the arrow's top, with nothing between them.
  const bool isTailShown = !best || best->tail || best->foot - kTailLength <= top.y + kTipReach;
  if (!best) {
    const float width = *bubbleWidth;
    const float height = Reshape(bubble, width).y;
    const float lowest = room.x + kBubbleGap, highest = room.x + room.width - kBubbleGap - width;
    best = Place{width,      height,       lowest <= highest ? std::clamp(top.x - width / 2, lowest, highest) : room.x,
                 lowestFoot, std::nullopt, true};
  } else {
    Reshape(bubble, best->width);
  }
  const Vec2 pivot = own->Pivot();
  bubble.SetLocalPosition({best->left + pivot.x * best->width, best->foot + pivot.y * best->height, 0});
  // Off the arrow's middle, held in by the screen's side or by buttons, the bubble's tail still stands over it,
  // never past the bubble's rounded corners; where it sees the arrow past the build controls, there.
  const float centreX = best->left + best->width / 2;
  const float reach = std::max(best->width / 2 - kTailMargin, 0.f);
  Kit::PointTail(bubble, Kit::TailSide::Bottom, std::clamp(best->tail.value_or(top.x) - centreX, -reach, reach));
  if (Node* tail = bubble.Find("Tail")) tail->SetActive(isTailShown);
  asked.at = bubble.LocalPosition();
  lastPlacing = std::move(asked);
}

/// Puts the tutorial bubble back where, and as wide as, the lobby's other steps expect it.
void SendHome(Node& bubble) {
  lastPlacing.reset();
  if (bubbleWidth) Reshape(bubble, *bubbleWidth);
  if (bubbleHome) bubble.SetLocalPosition(*bubbleHome);
  Kit::PointTail(bubble, Kit::TailSide::Bottom);
  if (Node* tail = bubble.Find("Tail")) tail->SetActive(true);
}

/// "#RRGGBB" as a colour; none for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return Color::Hex(rgb);
}

/// A tab label's look: its text style (0 chosen, 1 idle), then its colour.
void SetMaterial(Label& label, int idx) {
  if (const MNRes* res = MNRes::Find())
    if (const TextStyle* style = res->ChangeMaterial(idx)) {
      TextStyle look = *style;
      look.color = label.Style().color;
      label.SetStyle(look);
    }
}

void SetLogo(Image* image, int logo) {
  if (!image) return;
  const MNRes* res = MNRes::Find();
  // A logo number the page has no picture for shows the empty crest.
  const Sprite* sprite = res && logo >= 1 ? res->GetLogoSprite(logo - 1) : nullptr;
  image->SetSprite(sprite ? *sprite : Sprite::Load("guild/logo_none"));
}

}  // namespace

Routine UIManagerLobby::SetGuild() {
  co_await EndOfFrame();
  if (isInitGuildTutorial()) {
    RefreshHeart();
    HideAll(pnInitGuild);
    ShowOnly(pnStartGuild, 0);
    ShowOnly(pnGuildTutorial, 1);
    // A won level starts the tutorial from its reward chain; a player who came to the team level some other way (a
    // restart, a level given by the server) meets it once the lobby's own popups are through.
    const Ref<UIManagerLobby> self = this;
    onEntryChainEnd.Subscribe([self] {
      if (self && self->isInitGuildTutorial()) self->StartRoutine(self->GuildTutorialAfterPopups());
    });
    co_return;
  }
  InitGuildUI();
}

Routine UIManagerLobby::GuildTutorialAfterPopups() {
  // The chain may end on an event's introduction, whose dimmer would cover the tutorial's arrow.
  while (PopupManager::Instance().IsOpendedPopup()) co_await NextFrame();
  if (isInitGuildTutorial()) GuildTutorial_1();
}

void UIManagerLobby::InitGuildUI() {
  const int guild = PlayerDataManager::state->guild_id;
  const bool isShut = SetOffline();
  if (guild == 0) {
    if (!isShut) InitGuild();
    GuildManager::Instance().isInitGuildInfo = true;
  } else if (!isShut) {
    ChatManager::Instance().Initialize();
    if (PlayerDataManager::state->guild_id != 0) {
      const Ref<UIManagerLobby> self = this;
      GuildManager::Instance().MyTeamInfo(
          [self] {
            if (self) self->SetJoinData();
          },
          false, true, {}, false, false, "");
    }
    StartRoutine(InitSetChat());
    isFisetSetGuild = false;
  }
  RefreshHeart();
}

bool UIManagerLobby::SetOffline() {
  if (IsOffline()) {
    HideAll(pnStartGuild);
    Show(pnOffline, true);
    return true;
  }
  HideAll(pnStartGuild);
  if (PlayerDataManager::Level() >= OptionDataManager::Default_Guild_Create_Level()) {
    ShowOnly(pnStartGuild, 1);
    Show(pnOffline, false);
    return false;
  }
  ShowOnly(pnStartGuild, 0);
  // Below the team level the cover says only that teams come later.
  ShowOnly(pnGuildTutorial, 0);
  return true;
}

void UIManagerLobby::InitGuild() {
  if (SetOffline()) return;
  guildType = GuildTypeEnum::Type_Public;
  if (txtGuildType) txtGuildType->SetText(Localization::Get("Team_Type_Open"));
  // The minimum level is kept while the lobby lives; only its text is set again.
  if (txtMimumLevel) txtMimumLevel->SetText(std::to_string(minumLevel));
  GuildIdManager::Instance().SetLogo(1);
  SetGuildTitle(0);
  SetInitPanel(1);
  OnCilckBtnGuild(0);
  SetCreatePanel();
  InitSearch();
  if (txtCreateCoin) txtCreateCoin->SetText(std::to_string(OptionDataManager::Default_Guild_Create_Price()));
  SetViewAsync();
}

void UIManagerLobby::SetJoinData() {
  if (SetOffline()) return;
  OnCilckChatBtnGuild(0);
  SetGuildTitle(1);
  SetInitPanel(0);
  // The own member row belongs to the team just fetched: it says at once whether the header offers the edit.
  myGuildData.reset();
  for (const auto& member : GuildManager::Instance().member_list)
    if (member.uid == PlayerDataManager::UserID()) myGuildData = member;
  SetEditorBtn(myGuildData ? myGuildData->user_level : 0);
  SetFirstSetting();
  SetInputField();
}

void UIManagerLobby::ElseJoinData() {
  if (SetOffline()) return;
  myGuildInit();
}

void UIManagerLobby::JoinElsePlayer() {
  const Ref<UIManagerLobby> self = this;
  GuildManager::Instance().MyTeamInfo([self] {
    if (self) self->ElseJoinData();
  });
}

void UIManagerLobby::SetFirstSetting() {
  const Tamblin::Guild::Net::GuildInfoInfoData& info = GuildManager::Instance().myGuildinfo;
  SetLogo(guildTitleLogo.Get(), info.logo);
  // Names and descriptions are the players' own text, shown as it stands.
  if (txtDesc) txtDesc->SetText(info.comment);
  if (txtGuildName) txtGuildName->SetText(info.name);
  if (txtTeamScore) txtTeamScore->SetText(std::to_string(info.guild_score));
  if (txtTeamLevel) txtTeamLevel->SetText(std::to_string(info.minimum_level));
  const bool isActive = info.activity == 1;
  if (txtActivity) txtActivity->SetTerm(isActive ? "Team_Activity_High" : "Team_Activity_Medium");
  ChangeGuildColor(isActive ? "#8EFF00" : "#FFDE00");
  if (txtTeamType) txtTeamType->SetTerm(info.type == 1 ? "Team_Type_Open" : "Team_Type_Closed");
  if (txtPeople) txtPeople->SetText(PopulationText(info.user_count));
  GuildIdManager::Instance().SetId(info.guild_id);
}

void UIManagerLobby::SetEditUI(std::string comment, int level, int type) {
  if (txtDesc) txtDesc->SetText(std::move(comment));
  if (txtTeamLevel) txtTeamLevel->SetText(std::to_string(level));
  if (txtTeamType) txtTeamType->SetTerm(type == 1 ? "Team_Type_Open" : "Team_Type_Closed");
}

void UIManagerLobby::SetGuildTitle(int idx) { ShowOnly(pnTeamTitle, idx); }

void UIManagerLobby::SetInitPanel(int idx) { ShowOnly(pnInitGuild, idx); }

void UIManagerLobby::OnCilckBtnGuild(int idx) {
  if (IsOffline()) {
    HideAll(pnStartGuild);
    Show(pnOffline, true);
    return;
  }
  for (std::size_t i = 0; i < pnGuild.size(); ++i) {
    Show(pnGuild[i], false);
    if (i < btnCheckGuild.size()) Show(btnCheckGuild[i], false);
    if (i < txtLabel.size() && txtLabel[i]) {
      ChangeColor(*txtLabel[i], kTabIdle, static_cast<int>(i));
      SetMaterial(*txtLabel[i], 1);
    }
  }
  const auto chosen = static_cast<std::size_t>(idx);
  if (chosen < txtLabel.size() && txtLabel[chosen]) {
    SetMaterial(*txtLabel[chosen], 0);
    ChangeColor(*txtLabel[chosen], kTabChosen, idx);
  }
  if (chosen < btnCheckGuild.size()) Show(btnCheckGuild[chosen], true);
  if (chosen < pnGuild.size()) Show(pnGuild[chosen], true);
  // A first list that failed or came back empty is asked for again whenever the player comes back to it.
  if (idx == 0 && guildDatas.empty() && !isViewListFetching && PlayerDataManager::state->guild_id == 0) SetViewAsync();
  if (idx != 1) return;
  if (!isInitPendingList) {
    isInitPendingList = true;
    OnClickCheckPendingGuildList();
  } else {
    SetPendingList();
  }
}

void UIManagerLobby::OnCilckChatBtnGuild(int idx) {
  if (IsOffline()) {
    HideAll(pnStartGuild);
    Show(pnOffline, true);
    return;
  }
  ClickFeedback::Play();
  for (std::size_t i = 0; i < goChatBtn.size(); ++i) {
    Show(goChatBtn[i], false);
    if (i < btnChatCheckGuild.size()) Show(btnChatCheckGuild[i], false);
    if (i < txtChatLabel.size() && txtChatLabel[i]) {
      ChangeChatColor(*txtChatLabel[i], kTabIdle, static_cast<int>(i));
      SetMaterial(*txtChatLabel[i], 1);
    }
  }
  const auto chosen = static_cast<std::size_t>(idx);
  if (chosen < txtChatLabel.size() && txtChatLabel[chosen]) {
    SetMaterial(*txtChatLabel[chosen], 0);
    ChangeChatColor(*txtChatLabel[chosen], kTabChosen, idx);
  }
  if (chosen < btnChatCheckGuild.size()) Show(btnChatCheckGuild[chosen], true);
  if (chosen < goChatBtn.size()) Show(goChatBtn[chosen], true);
  if (chatScroll) chatScroll->SetNormalizedPosition(Axis::Vertical, 0);
  ChatManager::Instance().InitChatActive = idx == 0;
  if (idx != 1) return;
  ChatManager& chat = ChatManager::Instance();
  if (!isFisetSetGuild && chat.isJoinElsePlayer) {
    JoinElsePlayer();
    chat.isJoinElsePlayer = false;
  }
  myGuildInit();
}

void UIManagerLobby::ChangeColor(Label& label, std::string colorHex, int idx) {
  const std::optional<Color> parsed = ParseHtmlColor(colorHex);
  if (!parsed || idx < 0 || idx >= 3) return;
  color[idx] = *parsed;
  label.SetTextColor(*parsed);
}

void UIManagerLobby::ChangeChatColor(Label& label, std::string colorHex, int idx) {
  const std::optional<Color> parsed = ParseHtmlColor(colorHex);
  if (!parsed || idx < 0 || idx >= 2) return;
  colorChat[idx] = *parsed;
  label.SetTextColor(*parsed);
}

void UIManagerLobby::ChangeGuildColor(std::string colorHex) {
  const std::optional<Color> parsed = ParseHtmlColor(colorHex);
  if (!parsed) return;
  colorGuild = *parsed;
  if (imgActivity) imgActivity->color = *parsed;
}

void UIManagerLobby::LeaveSettingUI() {
  myGuildData.reset();
  HideAll(pnInitGuild);
  ShowOnly(pnInitGuild, 1);
  ChatManager& chat = ChatManager::Instance();
  for (const Ref<GuildChatSlot>& row : std::vector(chat.chatSlotList))
    if (row) row->RemoveMessage();
  chat.chatSlotList.clear();
  InitGuild();
}

void UIManagerLobby::ShowLoading() {
  // One blocking popup at a time: a second request keeps the one already open.
  if (popupLoading && popupLoading->GetNode().IsActiveInHierarchy()) return;
  popupLoading = PopupManager::Instance().Open(E_Popup::PopupLoading_1);
}

void UIManagerLobby::HideLoading() {
  const Ref<Popup> open = std::exchange(popupLoading, nullptr);
  if (open && open->GetNode().IsActiveInHierarchy()) open->OnPopupClose();
}

void UIManagerLobby::ShowGuildLoading() { Show(goLoading, true); }

void UIManagerLobby::HideGuildLoading() {
  Show(goLoading, false);
  Show(goLoading_notBack, false);
}

void UIManagerLobby::RefreshHeart() {
  const int open = ChatManager::Instance().reqHeartCnt;
  if (!txtReqHeart) return;
  txtReqHeart->SetText(std::to_string(open));
  const bool isShown =
      PlayerDataManager::state->guild_id != 0 && Platform::Preferences::GetInt(kTutorialSeenKey, 0) != 0 && open > 0;
  if (Node* badge = txtReqHeart->GetNode().Parent()) badge->SetActive(isShown);
}

Routine UIManagerLobby::InitSetChat() {
  co_await Seconds(kChatBuiltSeconds);
  isInitCraeteChat = true;
}

std::string UIManagerLobby::ByteSubstring(const std::string& data, int startIndex, int byteLength) {
  return ::ByteSubstring(data, startIndex, byteLength);
}

bool UIManagerLobby::isInitGuildTutorial() const {
  return PlayerDataManager::Level() >= OptionDataManager::Default_Guild_Create_Level() &&
         Platform::Preferences::GetInt(kTutorialSeenKey, 0) == 0 && PlayerDataManager::state->guild_id == 0;
}

void UIManagerLobby::StandTutorialBoxOver(const Node& arrow) {
  if (pnLevelTutorialBox) StandOver(*pnLevelTutorialBox, arrow);
}

namespace {

/// The build gauge over the build controls: it shows how far the next job is and takes no tap.
constexpr const char* kBuildGauge = "ProbSlider";

/// Adds where a holder shows on the screen, down to its shown parts (a holder is often larger than them or has no size
/// of its own), leaving out `skip` and everything in it.
void AddShownParts(const Node& node, std::vector<Rect>& shown, const Node* skip = nullptr) {
  if (&node == skip) return;
  bool hasShownChild = false;
  for (Node* child : node.Children())
    if (child->IsActiveSelf()) {
      hasShownChild = true;
      AddShownParts(*child, shown, skip);
    }
  if (hasShownChild) return;
  if (const RectTransform* rect = node.Get<RectTransform>(); rect && !rect->ScreenRect().IsEmpty())
    shown.push_back(rect->ScreenRect());
}

}  // namespace

std::vector<Rect> UIManagerLobby::HomeButtonsOnScreen() {
  std::vector<Rect> shown;
  const Node* gauge = GetNode().FindDescendant(kBuildGauge);
  // The play and build controls (the gauge over them is no button), the counters and the settings button, and the
  // event buttons down both edges (the collect event's among them).
  for (const Ref<RectTransform>& control : {btnStart, tweenUIArray[1], trCurrencyParents, tweenUITopArray[1]})
    if (control && control->GetNode().IsActiveInHierarchy()) AddShownParts(control->GetNode(), shown, gauge);
  for (const char* name : {"LeftSide", "RightSide"})
    if (const Node* column = GetNode().FindDescendant(name))
      for (const Node* button : column->Children())
        if (button->IsActiveInHierarchy()) AddShownParts(*button, shown);
  return shown;
}

void UIManagerLobby::KeepTeamTutorialBubbleClear() {
  if (!isGuildTutorial || !guildArrow || !pnLevelTutorialBox || !pnTutorial || !pnTutorial->IsActiveInHierarchy() ||
      !guildArrow->IsWithin(*pnTutorial))
    return;
  // A turned or resized screen moves the team tab, and the arrow with it.
  if (cvsBottomGuild) PointDownAt(*guildArrow, *cvsBottomGuild);
  // The bubble keeps clear of the build gauge where it can, and its tail never points at the arrow through it.
  std::vector<Rect> gauge;
  if (const Node* node = GetNode().FindDescendant(kBuildGauge); node && node->IsActiveInHierarchy())
    AddShownParts(*node, gauge);
  StandOver(*pnLevelTutorialBox, *guildArrow, HomeButtonsOnScreen(), gauge);
}

void UIManagerLobby::SendTutorialBoxHome() {
  if (pnLevelTutorialBox) SendHome(*pnLevelTutorialBox);
}

void UIManagerLobby::GuildTutorial_1() {
  // Already leading the player: a second start would leave a second arrow behind.
  if (isGuildTutorial) return;
  HideAll(pnGuildTutorial);
  if (PlayerDataManager::Level() < OptionDataManager::Default_Guild_Create_Level() ||
      Platform::Preferences::GetInt(kTutorialSeenKey, 0) != 0) {
    ShowOnly(pnGuildTutorial, 0);
    return;
  }
  ShowOnly(pnGuildTutorial, 1);
  SetLevelTutorialBox(true, "Tutorial_Team");
  Show(pnTutorial, true);
  if (pnTutorial && cvsBottomGuild) {
    guildArrow = CreateArrow(*pnTutorial);
    if (guildArrow) PointDownAt(*guildArrow, *cvsBottomGuild);
  }
  if (mnScroll && mnScroll->scrollView) mnScroll->scrollView->SetEnabled(false);
  // The tutorial's cover leaves the tab bar uncovered, so the team tab stays tappable.
  isGuildTutorial = true;
  // The bubble stands over its arrow, by the tab it asks the player to tap.
  KeepTeamTutorialBubbleClear();
}

void UIManagerLobby::SetClickScroll() {
  // Coming to the page with the recommended teams showing and none listed asks for them again.
  const bool isRecommendShown = !pnInitGuild.empty() && pnInitGuild.back() &&
                                pnInitGuild.back()->IsActiveInHierarchy() && !pnGuild.empty() && pnGuild[0] &&
                                pnGuild[0]->IsActiveSelf();
  if (isRecommendShown && guildDatas.empty() && !isViewListFetching) SetViewAsync();
  if (!isGuildTutorial) return;
  SetLevelTutorialBox(false, "");
  if (pnLevelTutorialBox) SendHome(*pnLevelTutorialBox);
  Show(pnTutorial, false);
  Show(pnGuildTutorialBlack, true);
  if (mnScroll && mnScroll->scrollView) mnScroll->scrollView->SetEnabled(true);
  StartRoutine(ChageScroll());
  if (guildArrow) ObjectGenerator::Instance().UnActiveObject(guildArrow.Get());
  guildArrow = nullptr;
  if (pnGuildTutorialBlack && goGuildJoinBtn) {
    guildArrow = CreateArrow(*pnGuildTutorialBlack);
    if (guildArrow) PointDownAt(*guildArrow, *goGuildJoinBtn);
  }
  // The join button lies over the dark cover, which leaves it the one thing to tap.
  Platform::Preferences::SetInt(kTutorialSeenKey, 1);
}

void UIManagerLobby::ShowTeamTutorialOn(int page) {
  // Only the first step, whose arrow stands on the tutorial's cover; the team page takes the next one itself.
  if (!isGuildTutorial || page == ScrollManager::kTeamTab || !guildArrow || !pnTutorial ||
      !guildArrow->IsWithin(*pnTutorial))
    return;
  const bool isHome = page == ScrollManager::kHomeTab;
  if (pnTutorial->IsActiveSelf() == isHome) return;
  Show(pnTutorial, isHome);
  SetLevelTutorialBox(isHome, isHome ? "Tutorial_Team" : "");
  if (isHome) KeepTeamTutorialBubbleClear();
}

Routine UIManagerLobby::ChageScroll() {
  co_await Seconds(kScrollSnapSeconds);
  if (!mnScroll) co_return;
  mnScroll->SetScrollBar();
  if (mnScroll->scrollView) mnScroll->scrollView->SetEnabled(false);
}

Node* UIManagerLobby::CreateArrow(Node& parent) {
  return arrow ? ObjectGenerator::Instance().GenerateObject(arrow, &parent) : nullptr;
}

void UIManagerLobby::GuildTutorial_2() {
  if (mnScroll && mnScroll->scrollView) mnScroll->scrollView->SetEnabled(true);
  if (guildArrow) ObjectGenerator::Instance().UnActiveObject(guildArrow.Get());
  guildArrow = nullptr;
  Show(pnGuildTutorialBlack, false);
  InitGuildUI();
  isGuildTutorial = false;
  Platform::Preferences::SetInt(kTutorialSeenKey, 1);
}

void UIManagerLobby::CloseBubblesOnTapBeside() {
  if (!Input::IsPointerHeld()) return;
  const Vec2 at = Input::PointerPosition();
  for (Ref<Node>* open : {&guildBubble, &rankBubble}) {
    if (!*open) continue;
    // A press on the bubble is for its buttons.
    if (auto* bubble = (*open)->Get<RowBubble>(); bubble && !bubble->Contains(at)) bubble->UnActive();
  }
}
