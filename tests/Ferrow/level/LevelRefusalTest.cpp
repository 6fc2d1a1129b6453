#include <gmock/gmock.h>

#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Log.h"
#include "Platform/ui/Label.h"

namespace {

using Spoil = void (*)(std::optional<Pebblegrid::GameJsonData>&);

/// Nothing lines up, so the board is still until the player moves.
const Pebblegrid::TestLevel kStillLevel{.rows = {"R G B Y", "G B Y R", "B Y R G"}, .goals = "N:R:10", .moves = 5};

class LevelRefusal : public LevelFixture {};

TEST_F(LevelRefusal, ALevelThatCannotBePlayedIsRefusedNamingItsFieldAndThePlayerGoesBackToTheLobby) {
  const std::pair<std::string, Spoil> cases[]{
      {"level: none was handed over", [](auto& record) { record.reset(); }},
      {"moves: 0 leaves no move to make", [](auto& record) { record->moves = 0; }},
      {"missions: N:R asks for 0", [](auto& record) { record->missions = "N:R:0"; }},
      {"map_type: 9 is no kind of level", [](auto& record) { record->map_type = 9; }},
      {"board.slots: there are no 3 cells in a line",
       [](auto& record) { record = Pebblegrid::TestLevel{.rows = {"R G", "G R"}, .goals = "N:R:3"}.ToRecord(); }},
      {"missions: N:Q has a parameter that is not valid", [](auto& record) { record->missions = "N:Q:3"; }},
  };
  const size_t plays = PlayIds().size();
  for (const auto& [message, spoil] : cases) {
    SCOPED_TRACE(message);
    std::optional<Pebblegrid::GameJsonData> record = kStillLevel.ToRecord();
    spoil(record);
    if (record) record->id = 1;
    std::vector<std::string> warnings;
    const Log::Listener listener([&](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    *FerrowIngameManager::gameStartMapData = record;
    SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Game, LoadingType::Fade_Default);
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupNotice; });
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("is refused: " + message)));
    EXPECT_EQ(Game().state, Pebblegrid::GameState::Stop);
    EXPECT_EQ(dynamic_cast<PopupNotice&>(*PopupManager::Instance().GetCurrentPopup()).textTitle->Text(),
              Localization::Get("Popup_LevelRefused_Title"));
    driver.Wait(0.5f);
    driver.Tap("Ok");
    driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && !SceneControlManager::Instance().IsSwitching(); });
  }
  EXPECT_EQ(PlayIds().size(), plays) << "a refused level reports no start";
}

}  // namespace
