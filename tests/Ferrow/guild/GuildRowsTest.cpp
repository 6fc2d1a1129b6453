// The team lists' rows and pickers, drawn from records set by hand.

#include <gtest/gtest.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/guild/ranking/GuildRankSlot.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/guild/rows/UIListSelectPanelBase.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Platform/core/Localization.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

using Tamblin::Guild::Net::GuildInfoMemberListData;

TEST(GuildRows, ThePickerWrapsAtBothEnds) {
  Node& canvas = Kit::MakeCanvas("Canvas");
  Node& node = canvas.AddChild("Picker");
  Label& text = node.AddChild("Value").Add<Label>();
  auto& picker = node.Add<Community::Guild::UI::UIListSelectPanelBase<int>>();
  picker.Txt_SelectValue = &text;
  picker.data = {10, 20, 30};
  StepFrames();
  std::vector<int> forwards, backwards;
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
  for (const int logo : {-1, 0, 13}) {
    ShowTeamLogo(image, logo);
    EXPECT_EQ(image.GetSprite().Id(), empty) << logo;
  }
  ShowTeamLogo(image, 12);
  EXPECT_EQ(image.GetSprite().Id(), Sprite::Load("guild/logo_12").Id());
  EXPECT_GE(MNRes::Instance().GetAllLogoSprite().size(), 12u);
}

TEST(GuildRows, TheRankingShowsMedalsForTheFirstThreeAndTheEmptyLookForNoTeam) {
  PlayerDataManager::state->guildRank = ResponPacket_GuildRank{.globalRankingInfo = RequestPacket_GlobalRank{}};
  auto& rows = PlayerDataManager::state->guildRank->globalRankingInfo->ranking_list;
  for (int place = 1; place <= 10; ++place) {
    RankInfo row;
    row.guild_id = place == 4 ? 0 : 100 + place;
    row.guild_name = "Team " + std::to_string(place);
    row.guild_logo = place;
    row.user_count = 40 + place;
    row.score = 1000 - place;
    rows.push_back(row);
  }
  Node& canvas = Kit::MakeCanvas("Canvas");
  auto& slot = *Kit::TemplateOf<GuildRankSlot>("GuildRankSlot").Instantiate(&canvas).Get<GuildRankSlot>();
  const struct {
    int place;
    bool medal;
    bool named;
  } cases[] = {{1, true, true}, {2, true, true}, {4, false, false}, {10, false, true}};
  for (const auto& [place, medal, named] : cases) {
    slot.info.reset();
    slot.Init(place);
    EXPECT_EQ(slot.imgRank->GetNode().IsActiveSelf(), medal) << place;
    EXPECT_EQ(slot.txtRank->GetNode().IsActiveSelf(), !medal) << place;
    EXPECT_EQ(slot.txtGuildName->GetNode().IsActiveSelf(), named) << place;
    EXPECT_EQ(slot.txtMember->Text(), std::to_string(40 + place) + "/50") << place;
  }
  EXPECT_EQ(slot.txtRank->Text(), "10");
  EXPECT_EQ(slot.imgRank->GetSprite().Id(), Sprite::Load("guild/medal_2").Id()) << "from the second case";
}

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
    const char* role;
  } cases[] = {{0, "Team_Leader"}, {1, "Team_Co_Leader"}, {2, nullptr}, {3, nullptr}};
  for (const auto& [index, role] : cases) {
    slot.idx = index;
    slot.SettingUI(index);
    EXPECT_EQ(slot.txtLeader->GetNode().IsActiveSelf(), role != nullptr) << index;
    if (role) EXPECT_EQ(slot.txtLeader->Text(), Localization::Get(role));
    EXPECT_EQ(slot.imgRank->GetNode().IsActiveSelf(), index < 3) << index;
  }
  EXPECT_EQ(slot.txtRank->Text(), "4");
  slot.SettingUI(0);
  EXPECT_EQ(slot.txtName->Text(), "<b>Lead</b>");
  EXPECT_FALSE(slot.txtName->Style().hasMarkup) << "a player's name is shown as typed";
  // A demotion shows once the list reads the member again.
  guilds.member_list[1].user_level = 1;
  slot.SettingUI(1);
  EXPECT_FALSE(slot.txtLeader->GetNode().IsActiveSelf());
  // A row beyond the list keeps what it showed.
  slot.SettingUI(9);
  EXPECT_EQ(slot.txtName->Text(), "Co");
}

}  // namespace
