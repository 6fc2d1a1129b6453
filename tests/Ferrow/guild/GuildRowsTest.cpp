// The team lists' rows and pickers, drawn from records set by hand.

#include <gtest/gtest.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/chat/GuildChatSlot.h"
#include "Ferrow/guild/data/GuildChatData.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/guild/ranking/GuildRankSlot.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/guild/rows/UIListSelectPanelBase.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Platform/core/Localization.h"
#include "Platform/render/TextLayout.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/Slider.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

using Tamblin::Guild::Net::GuildInfoMemberListData;

// Steps a three-value picker once around in each direction, then empties it. Both loops work on
// the same picker, so the second begins where the first ended.
TEST(GuildRows, ThePickerWrapsAtBothEnds) {
  Node& canvas = Kit::MakeCanvas("Canvas");
  Node& node = canvas.AddChild("Picker");
  Label& text = node.AddChild("Value").Add<Label>();
  auto& picker = node.Add<Community::Guild::UI::UIListSelectPanelBase<int>>();
  picker.Txt_SelectValue = &text;
  picker.data = {10, 20, 30};
  StepFrames();
  std::vector<int> forwards, backwards;
  // The index is recorded before each step, so three passes give 0, 1, 2 and the extra push
  // catches the wrap back to 0. Going backwards from there records 0, 2, 1, and the last step,
  // taken after the last record, returns to index 0. That is why the value below is 10.
  for (int i = 0; i < 3; ++i, picker.OnNextValue()) forwards.push_back(picker.SelectIndex());
  forwards.push_back(picker.SelectIndex());
  for (int i = 0; i < 3; ++i, picker.OnPrevValue()) backwards.push_back(picker.SelectIndex());
  EXPECT_EQ(forwards, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(backwards, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(picker.GetSelectValue(), 10);
  EXPECT_EQ(text.Text(), "10");
  picker.data.clear();
  EXPECT_EQ(picker.GetSelectValue(), 0) << "nothing to choose gives the default";
}

// The sort runs by tiara from high to low and has to be stable. Members 1 and 4 both hold 5, so 1
// stays ahead of 4 as in the input, while 3 with 9 leads and 2 with none comes last.
TEST(GuildRows, MembersWithTrophiesComeFirstAndTiesKeepTheirOrder) {
  const auto member = [](int uid, int tiara) { return GuildInfoMemberListData{.uid = uid, .tiara = tiara}; };
  const auto sorted = UIManagerLobby::SortMemberList({member(1, 5), member(2, 0), member(3, 9), member(4, 5)});
  std::vector<int> order;
  for (const auto& row : sorted) order.push_back(row.uid);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 2}));
}

TEST(GuildRows, ACrestOutOfRangeShowsTheEmptyCrest) {
  Node& canvas = Kit::MakeCanvas("Canvas");
  Image& image = canvas.AddChild("Crest").Add<Image>();
  const std::string empty = Sprite::Load("guild/logo_none").Id();
  // Crest numbers run from 1 to 12. The loop tries zero, a negative number and the first number
  // past the end, and 12 below is the last one that must still show its own picture.
  for (const int logo : {-1, 0, 13}) {
    ShowTeamLogo(image, logo);
    EXPECT_EQ(image.GetSprite().Id(), empty) << logo;
  }
  ShowTeamLogo(image, 12);
  EXPECT_EQ(image.GetSprite().Id(), Sprite::Load("guild/logo_12").Id());
  EXPECT_GE(MNRes::Instance().GetAllLogoSprite().size(), 12u);
}

// Init takes a place counted from 1 and reads that row from the ranking held in the player's
// state, so the list has to be filled before the slot is drawn.
TEST(GuildRows, TheRankingShowsMedalsForTheFirstThreeAndTheEmptyLookForNoTeam) {
  PlayerDataManager::state->guildRank = ResponPacket_GuildRank{.globalRankingInfo = RequestPacket_GlobalRank{}};
  auto& rows = PlayerDataManager::state->guildRank->globalRankingInfo->ranking_list;
  for (int place = 1; place <= 10; ++place) {
    RankInfo row;
    // A guild_id of 0 marks a place without a team. Place 4 still gets a name, crest and head
    // count, so its name must be hidden because of the id and not because the text is empty.
    row.guild_id = place == 4 ? 0 : 100 + place;
    row.guild_name = "Team " + std::to_string(place);
    row.guild_logo = place;
    row.user_count = 40 + place;
    row.score = 1000 - place;
    rows.push_back(row);
  }
  Node& canvas = Kit::MakeCanvas("Canvas");
  auto& slot = *Kit::TemplateOf<GuildRankSlot>("GuildRankSlot").Instantiate(&canvas).Get<GuildRankSlot>();
  // The order matters: 2 is the last case with a medal, and the checks after the loop read what
  // places 2 and 10 left in the slot.
  const struct {
    int place;
    bool medal;
    bool named;
  } cases[] = {{1, true, true}, {2, true, true}, {4, false, false}, {10, false, true}};
  for (const auto& [place, medal, named] : cases) {
    // One slot serves every case, so the record it holds is dropped before each Init and no place
    // is drawn from the one before.
    slot.info.reset();
    slot.Init(place);
    EXPECT_EQ(slot.imgRank->GetNode().IsActiveSelf(), medal) << place;
    // Medal and number exclude each other. Place 4 has no team but still shows its number, since
    // only places 1 to 3 take a medal.
    EXPECT_EQ(slot.txtRank->GetNode().IsActiveSelf(), !medal) << place;
    EXPECT_EQ(slot.txtGuildName->GetNode().IsActiveSelf(), named) << place;
    // The head count is written even for the place without a team: place 4 reads 44/50.
    EXPECT_EQ(slot.txtMember->Text(), std::to_string(40 + place) + "/50") << place;
  }
  EXPECT_EQ(slot.txtRank->Text(), "10");
  // Places 4 and 10 hide the medal image without changing its sprite, so the medal of place 2 is
  // still set on it.
  EXPECT_EQ(slot.imgRank->GetSprite().Id(), Sprite::Load("guild/medal_2").Id()) << "from the second case";
}

// Draws one member row again and again from the shared member list. The role label follows
// user_level, 9 for the leader and 8 for a co-leader, while the medal follows the position in the
// list.
TEST(GuildRows, AMemberRowShowsItsRoleAndPlace) {
  GuildManager& guilds = GuildManager::Instance();
  guilds.myGuildinfo = {};
  guilds.myGuildinfo.guild_id = 7;
  PlayerDataManager::state->guild_id = 7;
  guilds.member_list = {{.nickname = "<b>Lead</b>", .gid = 40, .uid = 1, .user_level = 9},
                        {.nickname = "Co", .gid = 30, .uid = 2, .user_level = 8},
                        {.nickname = "Plain", .gid = 20, .uid = 3, .user_level = 1},
                        {.nickname = "Fourth", .gid = 20, .uid = 4, .user_level = 1}};
  Node& canvas = Kit::MakeCanvas("Canvas");
  auto& slot = *Kit::TemplateOf<GuildInfoSlot>("GuildInfoSlot").Instantiate(&canvas).Get<GuildInfoSlot>();
  const struct {
    int index;
    // The localization key of the expected role label, or null where the label must be hidden.
    const char* role;
  } cases[] = {{0, "Team_Leader"}, {1, "Team_Co_Leader"}, {2, nullptr}, {3, nullptr}};
  for (const auto& [index, role] : cases) {
    slot.idx = index;
    slot.SettingUI(index);
    EXPECT_EQ(slot.txtLeader->GetNode().IsActiveSelf(), role != nullptr) << index;
    if (role) EXPECT_EQ(slot.txtLeader->Text(), Localization::Get(role));
    EXPECT_EQ(slot.imgRank->GetNode().IsActiveSelf(), index < 3) << index;
  }
  // The index counts from 0 and the shown place from 1, so the last case, index 3, reads 4.
  EXPECT_EQ(slot.txtRank->Text(), "4");
  slot.SettingUI(0);
  // The tags stay in the text as plain characters, and with markup off in the style they are not
  // read as formatting.
  EXPECT_EQ(slot.txtName->Text(), "<b>Lead</b>");
  EXPECT_FALSE(slot.txtName->Style().hasMarkup) << "a player's name is shown as typed";
  // A demotion shows once the list reads the member again.
  guilds.member_list[1].user_level = 1;
  slot.SettingUI(1);
  EXPECT_FALSE(slot.txtLeader->GetNode().IsActiveSelf());
  // A row beyond the list keeps what it showed.
  slot.SettingUI(9);
  // The list has four members, so index 9 is past its end. Row 1 was the last one drawn, and its
  // name stays.
  EXPECT_EQ(slot.txtName->Text(), "Co");
}

// Every case goes through the same row, so a panel that an earlier kind switched on and a later
// one failed to switch off shows up as an extra name in the list of active panels.
TEST(GuildRows, OneChatRowShowsEveryKindOfEntryAndNothingOfTheKindBefore) {
  using namespace Community::Guild::Data;
  using Tamblin::Chat::ReceiveMessage;
  const int me = PlayerDataManager::UserID();
  const auto message = [](std::int64_t uid, int kind, std::string extra = "{}") {
    return ReceiveMessage{.timestamp = 1000, .uid = uid, .name = "Bo", .message_type = kind, .extra_param = extra};
  };
  // The message is the same for each plain line; only the type set afterwards tells a co-leader
  // who left from a member who left.
  const auto line = [&](ChatType type) {
    auto entry = std::make_shared<DataGuildChat>(message(7, 1));
    entry->Type = type;
    return entry;
  };
  const auto notice = [&](int kind) {
    return std::make_shared<DataGuildChatNotice>(message(7, kind), ExtraParam{.memberID = 7, .memberName = "Bo"});
  };
  // The player's own request is typed Energy and a mate's EnergyRequest, chosen by comparing the
  // sender with the player's id. The row draws the two on different sides.
  const auto request = [&](std::int64_t uid, int wanted, int received) {
    return std::make_shared<DataGuildChatEnergy>(
        message(uid, 100), ReqExtraParam{.requestMessageKey = 1000, .requestCount = wanted, .receiveCount = received},
        uid == me ? ChatType::Energy : ChatType::EnergyRequest);
  };
  const std::string join = Localization::Get("Team_Message_Join_Team");
  const struct Case {
    const char* what;
    std::shared_ptr<IDataGuildChat> entry;
    const char* panel;  // the one row panel that shows, or none
    MessageGetType kind;
    std::string text;  // the panel's main text
  } cases[] = {
      {"a join notice", notice(52), "PanelNotice", MessageGetType::Noti, "Bo " + join},
      {"kind 55 takes a row and shows nothing", notice(55), nullptr, MessageGetType::Noti, ""},
      {"a co-leader's line", line(ChatType::LeftSubLeader), "MateLine", MessageGetType::Basic,
       "-" + Localization::Get("Team_Co_Leader")},
      {"a line of someone who left has no label", line(ChatType::Left), "MateLine", MessageGetType::Basic, ""},
      {"a join request", std::make_shared<DataGuildChatJoinRequest>(message(7, 51)), "PanelJoin", MessageGetType::Join,
       "Bo"},
      {"a mate's request of three, helped twice", request(7, 3, 2), "PanelHeart", MessageGetType::Heart, "2/5"},
      {"the player's own request", request(me, 5, 1), "PanelHeart", MessageGetType::Heart, "1/5"},
      {"a gift", std::make_shared<DataGuildVipPass>(message(7, 102), HeartExtraParam{.nickname = "Bo"}), "PanelVip",
       MessageGetType::Vip, "Bo"},
      {"no entry", nullptr, nullptr, MessageGetType::Basic, ""},
  };
  Node& canvas = Kit::MakeCanvas("Canvas");
  // One row for every case, as the pool hands any row to any kind.
  auto& row = *Kit::TemplateOf<GuildChatSlot>("GuildChatSlot").Instantiate(&canvas).Get<GuildChatSlot>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    row.Init(c.entry);
    StepSeconds(0.2f);
    std::vector<std::string> shown;
    // Gathers every active panel instead of checking only the expected one, so two panels showing
    // at once fail the comparison.
    for (const Ref<RectTransform>& panel : row.allPn)
      if (panel->GetNode().IsActiveSelf()) shown.push_back(panel->GetNode().name);
    EXPECT_EQ(shown, c.panel ? std::vector<std::string>{c.panel} : std::vector<std::string>{});
    // A row without a panel must also take no height, which covers both kind 55 and the missing
    // entry.
    EXPECT_EQ(row.GetSize() > 0, c.panel != nullptr);
    // With no entry the kind is not checked, so the Basic in the last case is only a filler.
    if (c.entry) EXPECT_EQ(row.messageType, c.kind);
    const std::string_view panel = c.panel ? c.panel : "";
    if (panel == "PanelNotice") EXPECT_EQ(row.txtNotice->Text(), c.text);
    if (panel == "MateLine") EXPECT_EQ(row.txtLeader[0]->Text(), c.text);
    if (panel == "PanelJoin") EXPECT_EQ(row.txtJoinName->Text(), c.text);
    if (panel == "PanelVip") EXPECT_EQ(row.txtVipName->Text(), c.text);
    if (panel == "PanelHeart") {
      // Index 0 holds the widgets for a mate's request and index 1 those for the player's own.
      // Exactly one of the two may be active.
      const std::size_t side = c.entry->SenderUID == me ? 1 : 0;
      EXPECT_TRUE(row.pnHeart[side]->IsActiveSelf());
      EXPECT_FALSE(row.pnHeart[1 - side]->IsActiveSelf());
      EXPECT_EQ(row.txtHeartCnt[side]->Text(), c.text) << "counted out of the fixed five";
      EXPECT_EQ(row.btnHelp->GetNode().IsActiveSelf(), side == 0) << "only a mate's request can be helped";
    }
  }
  // The bar of the request of three stood at two thirds.
  row.Init(request(7, 3, 2));
  StepSeconds(0.2f);
  // The bar divides by the number asked for, unlike the text beside it: 2 of 3 is about 0.67,
  // while the 2/5 in the text would give 0.4.
  EXPECT_NEAR(row.sldHeart[0]->NormalizedValue(), 2.0f / 3.0f, 0.01f);
}

TEST(GuildRows, ATeamAlreadyAskedShowsItsHeadCountBesideTheClock) {
  Node& canvas = Kit::MakeCanvas("Canvas");
  auto& row = *Kit::TemplateOf<GuildTeamViewSlot>("GuildTeamViewSlot").Instantiate(&canvas).Get<GuildTeamViewSlot>();
  row.txtPopulationCnt->SetText(PopulationText(48));
  // Asked before the row was ever laid out, as a list built from the server's record of the request is.
  row.goOpen->SetActive(false);
  row.btnPending->GetNode().SetActive(true);
  StepSeconds(0.2f);
  // The two nodes have their own local spaces, so they are compared by their rectangles on screen.
  const Rect count = row.txtPopulationCnt->GetNode().Get<RectTransform>()->ScreenRect();
  const Rect clock = row.btnPending->GetNode().Get<RectTransform>()->ScreenRect();
  EXPECT_FALSE(count.Overlaps(clock)) << "the head count lies under the waiting clock";
  // Stricter than the overlap check, which a count above, below or to the right of the clock would
  // also pass: the count has to end before the clock begins.
  EXPECT_LE(count.Max().x, clock.Min().x);
}

TEST(GuildRows, AChatLineOfOneLongWordBreaksAcrossLinesAtItsFullSize) {
  using namespace Community::Guild::Data;
  Node& canvas = Kit::MakeCanvas("Canvas");
  auto& row = *Kit::TemplateOf<GuildChatSlot>("GuildChatSlot").Instantiate(&canvas).Get<GuildChatSlot>();
  auto entry = std::make_shared<DataGuildChat>(
      Tamblin::Chat::ReceiveMessage{.timestamp = 1000, .uid = 7, .name = "Bo", .message_type = 1});
  entry->Type = ChatType::Left;
  // A hundred letters with no space leave no word boundary to break at, so the line can only wrap
  // inside the word.
  entry->Chat = std::string(100, 'w');
  row.Init(entry);
  StepSeconds(0.2f);
  // As the line is set in its bubble.
  const Label& line = *row.txtChat[0];
  // The layout is built again from the label's own text, style and rectangle, so it gives the size
  // and line count for the width the bubble really has. The row must have been stepped first for
  // that rectangle to be settled.
  const TextLayout set(line.Text(), line.Style(), line.GetNode().Get<RectTransform>()->LocalRect());
  // Shrinking the text would also make a long word fit, so the fitted size has to equal the
  // style's size as well as the text filling three lines or more.
  EXPECT_EQ(set.FittedSize(), line.Style().size) << "at the size of any line";
  EXPECT_GE(set.LineCount(), 3);
}

}  // namespace
