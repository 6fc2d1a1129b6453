/*
 * Exercises the static GuildHelpListManager in one sequence, where each step relies on the state
 * the step before left behind. Three received helps are set and one is removed, then a locally
 * recorded help and a list of sent helps are added before a final clean-up. The clean-up at the
 * start drops lists that another test in the same process could have left.
 */
#include "Ferrow/guild/GuildHelpListManager.h"

#include <gtest/gtest.h>

namespace {

using Community::Guild::Data::DataGuildEnergy;

TEST(GuildHelpListManager, TakingALifeRemovesItsRowAndTheCountFollowsEveryChange) {
  GuildHelpListManager::CleanUp();
  const std::vector<GetHelpList> helps = {{100, 7, "Marigold", 101}, {200, 8, "Tobin", 101}, {300, 7, "Marigold", 101}};
  GuildHelpListManager::SetHelpList(&helps);
  EXPECT_EQ(GuildHelpListManager::GetHelpCnt(), 3);

  const DataGuildEnergy taken(helps[1]);
  EXPECT_EQ(taken.TimeStamp, 200);
  EXPECT_EQ(taken.Uid, 8);
  EXPECT_TRUE(taken.Able);
  GuildHelpListManager::RemoveGetHelpList(taken);
  EXPECT_EQ(GuildHelpListManager::GetHelpListTimestamp(), (std::vector<std::int64_t>{100, 300}));
  EXPECT_EQ(GuildHelpListManager::GetHelpCnt(), 2);

  // A life taken twice, or a missing list, changes nothing.
  GuildHelpListManager::RemoveGetHelpList(taken);
  GuildHelpListManager::SetHelpList(nullptr);
  EXPECT_EQ(GuildHelpListManager::GetHelpCnt(), 2);

  // The helps of this run survive a clean-up; the server's lists do not.
  GuildHelpListManager::AddSetHelpLocal(500);
  // The same time goes in twice, yet the list read back below must hold 500 once.
  GuildHelpListManager::AddSetHelpLocal(500);
  GuildHelpListManager::SetSendHelpList({{600}});
  GuildHelpListManager::CleanUp();
  EXPECT_EQ(GuildHelpListManager::GetHelpCnt(), 0);
  EXPECT_TRUE(GuildHelpListManager::GetHelps().empty());
  EXPECT_EQ(GuildHelpListManager::SetHelps_Local(), (std::vector<std::int64_t>{500}));
  EXPECT_TRUE(GuildHelpListManager::IsHelped(500));
  EXPECT_FALSE(GuildHelpListManager::IsHelped(600));
}

}  // namespace
