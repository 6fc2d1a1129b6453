// The players' board rows, drawn from a cached board set by hand.

#include <gtest/gtest.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/PopupLeagueRank.h"
#include "Ferrow/events/PopupWinningRank.h"
#include "Ferrow/events/RankingSlot.h"
#include "Ferrow/events/WinStreakStartPopupBottom.h"
#include "Platform/render/Texture.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

TEST(RankingSlot, MedalsForThePodiumOthersLevelOneAboveTheirScoreAndTheOwnRowTheLevelToPlay) {
  PlayerDataManager::LoadLocalData();
  // Clearing levels 1 to 19 puts the player on level 20, which the own row has to show.
  for (int won = 1; won < 20; ++won) PlayerDataManager::LevelClear(won);
  const int me = PlayerDataManager::UserID();
  ResponPacket_GlobalRank board{.globalRankingInfo = RequestPacket_GlobalRank{}};
  for (int i = 0; i < 5; ++i) {
    RankInfo row;
    row.rank = i + 1;
    // The last row carries the player's uid, with a name and a score that differ from the local
    // data.
    row.uid = i == 4 ? me : 900 + i;
    row.nickname = i == 4 ? "Stale name" : "Rival <b>" + std::to_string(i) + "</b>";
    // Scores run from 60 down to 56 and a rival's level is one more, so rank 4 with 57 reads
    // "Level 58". The own row's 56 would read "Level 57" if the board were used.
    row.score = 60 - i;
    // Just rank 2 has a guild, so the guild name has to appear for that place and go away again
    // for the next.
    row.guild_id = i == 1 ? 31 : 0;
    row.guild_name = i == 1 ? "Owls" : "";
    row.guild_logo = i == 1 ? 4 : 0;
    board.globalRankingInfo->ranking_list.push_back(row);
  }
  // The slot gets nothing but a place, so the board and the player's rank must be in the player
  // state before the first Init.
  PlayerDataManager::state->globalRank = board;
  PlayerDataManager::state->myRankIdx = 5;

  Node& canvas = Kit::MakeCanvas("Canvas");
  auto& slot = *Kit::TemplateOf<RankingSlot>("RankingSlot").Instantiate(&canvas).Get<RankingSlot>();
  const struct {
    int place;
    bool medal;
    std::string level;
    bool team;
  } cases[] = {{1, true, "Level 61", false},
               {2, true, "Level 60", true},
               {3, true, "Level 59", false},
               {4, false, "Level 58", false},
               // The own row shows the level the player is on, not the board's.
               {5, false, "Level 20", false}};
  for (const auto& [place, medal, level, team] : cases) {
    // The same slot is used for each place; dropping the row it holds makes every Init start
    // without the one before.
    slot.info.reset();
    slot.Init(place);
    EXPECT_EQ(slot.imgRank->GetNode().IsActiveSelf(), medal) << place;
    EXPECT_EQ(slot.txtRank->GetNode().IsActiveSelf(), !medal) << place;
    EXPECT_EQ(slot.txtLevel->Text(), level) << place;
    EXPECT_EQ(slot.txtGuildName->GetNode().IsActiveSelf(), team) << place;
    EXPECT_EQ(slot.isMy, place == 5) << place;
    if (place == 3) EXPECT_EQ(slot.imgRank->GetSprite().Id(), Sprite::Load("guild/medal_3").Id());
  }
  // The slot still shows place 5, the last case of the loop.
  EXPECT_EQ(slot.txtRank->Text(), "5");
  EXPECT_EQ(slot.imgFrame->GetSprite().Id(), slot.sprFrame[0].Id()) << "the own row's look";

  slot.info.reset();
  // Going back from the own row to a rival's checks that the name and the frame change back as
  // well.
  slot.Init(1);
  EXPECT_EQ(slot.txtNickName->Text(), "Rival <b>0</b>") << "another player's name is plain text";
  EXPECT_FALSE(slot.txtNickName->Style().hasMarkup);
  EXPECT_EQ(slot.imgFrame->GetSprite().Id(), slot.sprFrame[1].Id());
}

/// Whether two pictures draw the same: a sprite's name may differ where its look does not.
bool DrawTheSame(const Sprite& a, const Sprite& b) {
  const Texture one = a.Pixels();
  const Texture two = b.Pixels();
  // The sizes are compared too, since a 2x8 and a 4x4 picture could hold the same run of pixels.
  return one.Size() == two.Size() && std::ranges::equal(one.Pixels(), two.Pixels());
}

TEST(RankingRows, ThePlayersOwnRowDrawsApartFromTheOthersInEveryRankingList) {
  Node& canvas = Kit::MakeCanvas("Canvas");
  // The row type can't be deduced from the name, so the calls below spell out operator() with it.
  // The frames are returned as a copy, and the rows stay under the shared canvas.
  const auto frames = [&canvas]<class Row>(const char* name) {
    return Kit::TemplateOf<Row>(name).Instantiate(&canvas).template Get<Row>()->sprFrame;
  };
  const struct {
    std::string_view list;
    std::vector<Sprite> looks;
  } cases[] = {
      {"players' board", frames.operator()<RankingSlot>("RankingSlot")},
      {"league group", frames.operator()<LeagueRankingSlot>("LeagueRankingSlot")},
      {"win streak group", frames.operator()<WinningRankingSlot>("WinningRankingSlot")},
      {"level start strip", frames.operator()<WinStreakBottomSlot>("WinStreakBottomSlot")},
      {"level start talent strip", frames.operator()<WinStreakBottomSlot>("TalentShowBottomSlot")},
  };
  for (const auto& [list, looks] : cases) {
    SCOPED_TRACE(list);
    // Stops before the two frames are indexed, as a list with fewer has nothing to compare. Frame
    // 0 is the player's own look and frame 1 everyone else's.
    ASSERT_GE(looks.size(), 2u);
    EXPECT_FALSE(DrawTheSame(looks[0], looks[1])) << "the player's row looks like everyone else's";
  }
}

}  // namespace
