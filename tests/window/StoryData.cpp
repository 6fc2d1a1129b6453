// Leaves the data folder of a player partway through the story, for the real-window scripts and for looking at the
// rooms by hand: "phone" (the first room's sofa, rug and lamp built, the telephone's job next), "last" (every prop of
// the first room but its painting), "messenger" (the first room done, the second one's first three props built), or
// "kitchen" and "garden" (the rooms before done and this one just opened, nothing built in it yet).
#include <fmt/format.h>

#include <filesystem>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Log.h"
#include "Platform/device/CommandLine.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Preferences.h"
#include "support/platform/Driver.h"

using namespace Platform;

namespace {

bool IsQuiet() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene &&
         scenes->currentSceneType != E_SCENE::BlackScene && !scenes->IsSwitching();
}

void AddRows(int episode, const std::vector<int>& props) {
  for (const int prop : props) {
    auto row = std::make_shared<UserEpisodeData>();
    row->episode_id = episode;
    row->prop_id = prop;
    row->build_state = 1;
    row->variation = prop > 0 && prop < 50 ? 1 : 0;
    PlayerDataManager::GetEpisodeListData().push_back(row);
  }
}

/// The props of an episode in job order, the start row first.
std::vector<int> Props(int episode, size_t count) {
  std::vector<int> props{-1};
  for (const SpecEpisodeJobData& job : SpecDataManager::Instance().GetEpisodeJobSpecList(episode))
    if (props.size() <= count) props.push_back(job.prob_id);
  return props;
}

}  // namespace

int main(int argc, char** argv) {
  std::string stage;
  std::string copyTo;
  CommandLine flags("ferrow-story-data", "Leaves the data folder of a player partway through the story.");
  flags.Add("--stage", stage, "phone, last, messenger, kitchen or garden");
  flags.Add("--data-dir", copyTo, "Where to leave the player's data folder");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;
  if (copyTo.empty() ||
      (stage != "phone" && stage != "last" && stage != "messenger" && stage != "kitchen" && stage != "garden")) {
    fmt::print(stderr, "ferrow-story-data: --stage phone|last|messenger|kitchen|garden and --data-dir are needed\n");
    return 2;
  }
  Log::SetConsoleLevel(LogLevel::Error);
  DataFolder::UseTemporaryByDefault();
  Driver driver([] {
    for (const char* seen : {"InitDialog", "InitTutorial", "InitOskel", "InitTutorialOskel"})
      Preferences::SetInt(seen, 1);
    Backend::StartUnlessNamed();
    GameStart::Begin();
  });
  driver.WaitUntil(IsQuiet, 60);
  UserData& record = PlayerDataManager::LiveRecord();
  record.nickname = "Robin";
  PlayerDataManager::GetEpisodeListData().clear();
  const size_t firstRoom = SpecDataManager::Instance().GetEpisodeJobSpecList(1).size();
  if (stage == "phone") {
    record.gid = 12;
    record.episode_id = 1;
    AddRows(1, Props(1, 3));
    PlayerDataManager::SetStar(30);
  } else if (stage == "last") {
    record.gid = 30;
    record.episode_id = 1;
    AddRows(1, Props(1, firstRoom - 1));
    PlayerDataManager::SetStar(6);
  } else if (stage == "kitchen" || stage == "garden") {
    const int open = stage == "kitchen" ? 2 : 3;
    record.gid = open == 2 ? 50 : 90;
    record.episode_id = open;
    for (int done = 1; done < open; ++done)
      AddRows(done, Props(done, SpecDataManager::Instance().GetEpisodeJobSpecList(done).size()));
    AddRows(open, {-1});
    PlayerDataManager::SetStar(10);
    // A player this far on met the team page and the rating prompt long ago.
    Preferences::SetInt("InitGuildDialog", 1);
    Preferences::SetInt("RatePopup_IsShown", 1);
  } else {
    record.gid = 60;
    record.episode_id = 2;
    AddRows(1, Props(1, firstRoom));
    AddRows(2, Props(2, 3));
    PlayerDataManager::SetStar(12);
  }
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  driver.WaitUntil([] { return IsQuiet() && SceneControlManager::Instance().currentSceneType == E_SCENE::Lobby; }, 60);
  driver.Wait(2);
  std::filesystem::create_directories(copyTo);
  std::filesystem::copy(driver.Folder(), copyTo,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  return 0;
}
