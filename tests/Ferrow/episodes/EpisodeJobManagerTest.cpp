// The job model on its own: which jobs are open, the repair of rows that no longer follow the job order, what the
// stars pay for, the start row of an episode that lacks one, and the stored switches of the room's parts.

#include <gmock/gmock.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Platform/storage/Preferences.h"

namespace {

/// A player at level 2 in episode 1, nothing built.
UserData& NewPlayer() {
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  PlayerDataManager::state->userData->gid = 2;
  PlayerDataManager::state->userData->episode_id = 1;
  return *PlayerDataManager::state->userData;
}

SpecEpisodeJobData Job(int prop, int star, std::string precede) {
  return {.episode_id = 1, .type = "Room", .prob_id = prop, .star = star, .precede_build_id = std::move(precede)};
}

std::shared_ptr<UserEpisodeData> Built(int prop) {
  return std::make_shared<UserEpisodeData>(UserEpisodeData{1, prop, 1, 2, 0});
}

std::vector<int> Props(const std::vector<SpecEpisodeJobData>& jobs) {
  std::vector<int> props;
  for (const SpecEpisodeJobData& job : jobs) props.push_back(job.prob_id);
  return props;
}

std::vector<int> Props(const std::vector<std::shared_ptr<UserEpisodeData>>& rows) {
  std::vector<int> props;
  for (const auto& row : rows) props.push_back(row->prop_id);
  return props;
}

TEST(EpisodeJobManager, AJobOpensWhenAllItsPropsAreBuiltAndAPropBuiltOnceClosesEveryJobOfIt) {
  EpisodeJobManager& jobs = EpisodeJobManager::Instance();
  jobs.listCurrentEpisodeJob = {Job(1, 1, "-1"), Job(2, 2, "1"), Job(3, 2, "1"), Job(4, 3, "2,3"), Job(4, 1, "1")};
  jobs.maxProbCount = 4;
  jobs.listProbInfodData = {Built(-1)};
  EXPECT_THAT(Props(jobs.SearchNextBuildIndex()), testing::ElementsAre(1));
  jobs.listProbInfodData.push_back(Built(1));
  EXPECT_THAT(Props(jobs.SearchNextBuildIndex()), testing::ElementsAre(2, 3, 4));
  jobs.listProbInfodData.push_back(Built(4));
  EXPECT_THAT(Props(jobs.SearchNextBuildIndex()), testing::ElementsAre(2, 3));
}

TEST(EpisodeJobManager, TheBadgeCountsTheOpenJobsTheStarsPayForInJobOrder) {
  NewPlayer();
  EpisodeJobManager& jobs = EpisodeJobManager::Instance();
  jobs.listCurrentEpisodeJob = {Job(1, 1, "-1"), Job(2, 8, "1"), Job(3, 5, "1"), Job(4, 2, "1")};
  jobs.maxProbCount = 4;
  jobs.listProbInfodData = {Built(-1), Built(1)};
  PlayerDataManager::SetStar(10);
  EXPECT_EQ(jobs.CheckNoti(), 2);
  PlayerDataManager::SetStar(1);
  EXPECT_EQ(jobs.CheckNoti(), 0);
}

TEST(EpisodeJobManager, RowsThatNoLongerFollowTheJobOrderAreRenumberedInOnePass) {
  EpisodeJobManager& jobs = EpisodeJobManager::Instance();
  jobs.listCurrentEpisodeJob = {Job(5, 1, "-1"), Job(7, 1, "5"), Job(8, 1, "7"), Job(9, 1, "8")};
  jobs.maxProbCount = 4;
  jobs.listProbInfodData = {Built(-1), Built(7), Built(8)};
  EXPECT_THAT(Props(jobs.SearchNextBuildIndex()), testing::ElementsAre(8));
  EXPECT_THAT(Props(jobs.listProbInfodData), testing::ElementsAre(-1, 5, 7));

  // More rows than jobs can never match the order; the search still ends, and the rows past the jobs keep theirs.
  jobs.listCurrentEpisodeJob = {Job(5, 1, "-1"), Job(7, 1, "5")};
  jobs.maxProbCount = 3;
  jobs.listProbInfodData = {Built(-1), Built(60), Built(61)};
  EXPECT_THAT(Props(jobs.SearchNextBuildIndex()), testing::IsEmpty());
  EXPECT_THAT(Props(jobs.listProbInfodData), testing::ElementsAre(-1, 5, 7));

  // A row kept past the jobs whose number the renumbering gave out is a second build of that prop: it goes, from the
  // save as well, so that no two rows share a key.
  NewPlayer();
  auto& save = PlayerDataManager::GetEpisodeListData();
  save = {Built(-1), Built(60), Built(61), Built(5)};
  jobs.listProbInfodData = save;
  jobs.SearchNextBuildIndex();
  EXPECT_THAT(Props(jobs.listProbInfodData), testing::ElementsAre(-1, 5, 7));
  EXPECT_THAT(Props(save), testing::ElementsAre(-1, 5, 7));
  EXPECT_EQ(jobs.BuiltCount(), 2);

  // The renumbering passes over a start row, so rows with the start row second never come into job order: the search
  // repairs once and ends.
  jobs.listCurrentEpisodeJob = {Job(5, 1, "-1"), Job(7, 1, "5")};
  jobs.maxProbCount = 2;
  jobs.listProbInfodData = {Built(7), Built(-1)};
  EXPECT_THAT(Props(jobs.SearchNextBuildIndex()), testing::ElementsAre(5));
  EXPECT_THAT(Props(jobs.listProbInfodData), testing::ElementsAre(7, -1));
}

TEST(EpisodeJobManager, ASavedPropWhoseJobIsGoneIsNotCountedTowardTheEnd) {
  NewPlayer();
  EpisodeJobManager& jobs = EpisodeJobManager::Instance();
  jobs.listCurrentEpisodeJob = {Job(1, 1, "-1")};
  for (int prop = 2; prop <= 10; ++prop) jobs.listCurrentEpisodeJob.push_back(Job(prop, 1, std::to_string(prop - 1)));
  jobs.maxProbCount = 10;
  // Prop 42 was dropped from the tables after the player built it.
  jobs.listProbInfodData = {Built(-1), Built(1), Built(2), Built(42)};
  EXPECT_EQ(jobs.BuiltCount(), 2);
  EXPECT_FALSE(jobs.IsCheckCompleteEpisode());
  for (int prop = 3; prop <= 9; ++prop) jobs.listProbInfodData.push_back(Built(prop));
  EXPECT_FALSE(jobs.IsCheckCompleteEpisode());
  EXPECT_THAT(Props(jobs.SearchNextBuildIndex()), testing::ElementsAre(10));
  jobs.listProbInfodData.push_back(Built(10));
  EXPECT_TRUE(jobs.IsCheckCompleteEpisode());
}

TEST(EpisodeJobManager, AnEpisodeWithoutAStartRowGetsOneWhateverElseTheSaveHolds) {
  NewPlayer();
  EpisodeJobManager& jobs = EpisodeJobManager::Instance();
  auto& save = PlayerDataManager::GetEpisodeListData();
  // An earlier episode's rows, and a second start row of the current episode that a merge left behind.
  save = {std::make_shared<UserEpisodeData>(UserEpisodeData{2, -1, 1, 3, 0})};
  jobs.GetEpisodeData(save);
  const int episode = PlayerDataManager::CurrentEpisode();
  ASSERT_EQ(jobs.listProbInfodData.size(), 1u);
  EXPECT_EQ(jobs.listProbInfodData[0]->episode_id, episode);
  EXPECT_EQ(jobs.listProbInfodData[0]->prop_id, -1);
  EXPECT_EQ(save.size(), 2u) << "the start row is saved";

  save.push_back(std::make_shared<UserEpisodeData>(UserEpisodeData{episode, -1, 1, 3, 0}));
  save.push_back(std::make_shared<UserEpisodeData>(UserEpisodeData{episode, 4, 1, 3, 0}));
  jobs.GetEpisodeData(save);
  EXPECT_THAT(Props(jobs.listProbInfodData), testing::ElementsAre(-1, 4));
}

TEST(EpisodeJobManager, APartsSwitchIsStoredAndReadBackAndAnUnreadableStoreStartsEmpty) {
  EpisodeJobManager& jobs = EpisodeJobManager::Instance();
  jobs.probInterationList.clear();
  jobs.SaveInteractionData(1, 3, 2, true);
  jobs.SaveInteractionData(1, 3, 2, false);
  jobs.SaveInteractionData(2, 5, 1, true);
  EXPECT_EQ(Preferences::GetString("episodeInteraction"),
            R"({"interactionInfo":[{"episode":1,"idx":3,"bone":2,"interaction":false},)"
            R"({"episode":2,"idx":5,"bone":1,"interaction":true}]})");
  jobs.probInterationList.clear();
  jobs.GetInteractionData();
  ASSERT_TRUE(jobs.GetProbInteractionData(2, 5, 1));
  EXPECT_TRUE(jobs.GetProbInteractionData(2, 5, 1)->interaction);
  EXPECT_FALSE(jobs.GetProbInteractionData(1, 3, 2)->interaction);

  Preferences::SetString("episodeInteraction", "{not json");
  jobs.probInterationList.clear();
  jobs.GetInteractionData();
  EXPECT_TRUE(jobs.probInterationList.empty());
}

TEST(EpisodeJobManager, AnimationNamesOfTheRoomsParts) {
  const std::vector<std::string> animations = {"LV03_01_02_touch", "LV03_01_02_idle", "LV04_01_01_off"};
  struct Case {
    std::string name;
    std::string next;
  };
  for (const Case& c : {Case{"LV03_01_02_touch", "LV03_01_02_idle"}, Case{"LV05_01_01_touch", ""},
                        Case{"LV04_01_01_off", "on"}, Case{"LV04_01_01_on", "on"}, Case{"LV04_01_01_dialog", "dialog"},
                        Case{"LV04_01_01_click", "click"}, Case{"LV04_01_01_spin", ""}})
    EXPECT_EQ(EpisodeJobManager::FindEndAnimation(animations, c.name), c.next) << c.name;
  EXPECT_EQ(EpisodeJobManager::FindAnimation(animations, "LV04_01_01", true), "LV04_01_01_off");
  EXPECT_EQ(EpisodeJobManager::FindAnimation(animations, "LV03_01_02", false), "LV03_01_02_idle");
  EXPECT_EQ(EpisodeJobManager::SetSpineAnimTrack(12, 2, 3), 1213);
  const ProbInteraction on{1, 3, 2, true};
  EXPECT_EQ(EpisodeJobManager::SetInitOnOffAnim(on, 3, 2, "LV03"), "LV03_01_02_on");
  EXPECT_EQ(EpisodeJobManager::SetInitClickAnim(on, 3, 0, "LV03"), "LV03_01_02_click");
  EXPECT_EQ(EpisodeJobManager::SetInitClickAnim(std::nullopt, 3, 0, "LV03"), "");
}

}  // namespace
