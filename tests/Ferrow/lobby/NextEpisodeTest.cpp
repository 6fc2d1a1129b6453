// The next-episode button once the last episode of this version is built: the league start while levels remain,
// the store's update notice when none does.

#include <gtest/gtest.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Localization.h"
#include "Platform/device/Browser.h"
#include "Platform/ui/Label.h"

namespace {

E_Popup TopPopup() { return PopupManager::Instance().GetCurrentPopupType(); }

class NextEpisodeFixture : public LobbyFixture {
protected:
  /// The player stands in the version's last episode with every prop of it built, at `level`.
  void BuildTheLastEpisode(int level) {
    WinIntoQuietLobby();
    const int last = SpecDataManager::Instance().GetVersionSpec()->max_episode;
    const Ref<EpisodeJobManager> before = EpisodeJobManager::Find();
    PlayerDataManager::ChagneEpisode(last);
    // The lobby comes again; the rows of the episode are then read as the save stands.
    driver.WaitUntil(
        [&] {
          const EpisodeJobManager* jobs = EpisodeJobManager::Find();
          return jobs && jobs != before.Get() && UIManagerLobby::Find() &&
                 !SceneControlManager::Instance().IsSwitching();
        },
        30);
    // The lobby it opens comes in as every lobby does, and is quiet once its entry is through.
    entryChainEnds = 0;
    Lobby().onEntryChainEnd.Subscribe([this] { ++entryChainEnds; });
    driver.WaitUntil([this] { return entryChainEnds > 0 && IsLobbyFree(); }, 30);
    EpisodeJobManager& jobs = *EpisodeJobManager::Find();
    jobs.Init();
    jobs.GetEpisodeData(PlayerDataManager::GetEpisodeListData());
    for (const SpecEpisodeJobData& job : std::vector(jobs.listCurrentEpisodeJob))
      jobs.ChageProbData(last, job.prob_id, 0, 1, false);
    PlayerDataManager::SetLevel(level);
    Lobby().InitProbData();
    driver.WaitUntil([this] { return IsLobbyFree(); }, 10);
    ASSERT_TRUE(jobs.IsCompleteAllEpisode());
  }
};

TEST_F(NextEpisodeFixture, PastTheLastLevelTheButtonSaysAnUpdateIsComingAndItsCloseOpensTheStore) {
  std::vector<std::string> opened;
  Platform::Browser::SetStandIn([&opened](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  BuildTheLastEpisode(SpecDataManager::Instance().GetVersionSpec()->max_level + 1);
  // The league's button stands in the build button's place then; a next-episode button still up from before leads
  // to the store.
  Lobby().OnClickNewEpisode();
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupNotice; }, 5);
  const auto& notice = dynamic_cast<PopupNotice&>(*PopupManager::Instance().GetCurrentPopup());
  EXPECT_EQ(notice.textTitle->Text(), Localization::Get("Popup_ForceUpdate_Title"));
  EXPECT_TRUE(opened.empty());
  driver.WaitUntil(IsPopupAtRest, 5);
  driver.Tap("Ok");
  driver.WaitUntil([&opened] { return !opened.empty(); }, 5);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
}

TEST_F(NextEpisodeFixture, WithLevelsLeftTheButtonInvitesToTheLeague) {
  BuildTheLastEpisode(30);
  // The lobby says all is built in the button's place then; a button still up from before invites to the league,
  // whose close starts the level.
  Lobby().OnClickNewEpisode();
  ASSERT_EQ(TopPopup(), E_Popup::PopupLeagueStart);
}

}  // namespace
