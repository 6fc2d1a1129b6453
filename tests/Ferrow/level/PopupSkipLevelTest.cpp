/*
 * Checks the offer to skip ahead from its opening to its reported answer, the moved player and the
 * cleaned-up popup stack. The first fixture builds the player, the options and the lobby scene by
 * hand, then calls the popup's handlers directly and steps time between them. Its tests share the
 * static player data and the popup manager, so those that loop over cases reset both. The second
 * fixture wins a real level and lets the lobby make the offer, which also covers the star counter.
 */
#include <gmock/gmock.h>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/common/hud/StarPanel.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/level/PopupSkipLevel.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/BackBlocking.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Text.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "support/platform/Frames.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A new player in the lobby, on the level after the first, with the skip level as the options say.
class SkipLevel : public testing::Test {
protected:
  void SetUp() override {
    LoadPopupCatalogue();
    SetSkipLevel(std::nullopt);
    UserData record;
    // Level() reads this back: the tests that set no level of their own start at level 2 with one
    // star.
    record.gid = 2;
    record.star = 1;
    PlayerDataManager::state->userData = std::make_shared<UserData>(std::move(record));
    SceneControlManager::Instance().currentSceneType = E_SCENE::Lobby;
    // Only the popup's own report is kept, in order. A missing or non-string "skip" is stored as
    // "?", so a malformed report fails the ElementsAre checks instead of passing unnoticed.
    AppEventManager::OnReport().Subscribe([this](const std::string& name, const AppEventCustomParams& params) {
      if (name != "FTUE_SKIP_POPUP") return;
      const auto* skip = params.Find("skip");
      answers.push_back(skip && std::holds_alternative<std::string>(*skip) ? std::get<std::string>(*skip) : "?");
    });
  }

  // Replaces the whole option list, so nothing carries over from an earlier case. With nullopt
  // there is no SKIP_LEVEL row and the tests expect the fallback, level 21. The load callback
  // comes last because it has to see the finished list.
  static void SetSkipLevel(std::optional<int> level) {
    SpecDataManager& spec = SpecDataManager::Instance();
    spec.specData.option.emplace();
    if (level) spec.specData.option->push_back({.option_id = "SKIP_LEVEL", .option_value = std::to_string(*level)});
    spec.onCompleteLoadSpecData();
  }

  static PopupManager& Popups() { return PopupManager::Instance(); }

  // Half a second passes after the opening, so callers act on a popup that has had time to come
  // up.
  PopupSkipLevel& Offer() {
    PopupSkipLevel* popup = PopupSkipLevel::Offer();
    EXPECT_NE(popup, nullptr);
    StepSeconds(0.5f);
    return *popup;
  }

  std::vector<std::string> answers;
};

TEST_F(SkipLevel, TakingItMovesThePlayerToTheSkipLevelWithItsStarsAndLeavesNoPopup) {
  struct Case {
    std::optional<int> option;
    int level;
    // One star is added for each level passed over: from level 2 to 21 that is 19, on top of the
    // one held, so 20. From 2 to 30 it is 28, so 29.
    int stars;
  };
  for (const Case& skip : {Case{std::nullopt, 21, 1 + 19}, Case{30, 30, 1 + 28}}) {
    SetSkipLevel(skip.option);
    PlayerDataManager::SetLevel(2);
    PlayerDataManager::SetStar(1);
    // The first round ends with the skip marked as taken, which would block the second offer. Both
    // copies of the flag are cleared, and the answers too, so that each round expects exactly one.
    PlayerDataManager::state->is_ftue_skip = 0;
    PlayerDataManager::LiveRecord().is_ftue_skip = 0;
    answers.clear();

    PopupSkipLevel& popup = Offer();
    popup.OnClickLevel();
    EXPECT_EQ(popup.canvasGroup->alpha, 0) << "it stays in the stack unseen";
    EXPECT_EQ(Popups().GetCurrentPopupType(), E_Popup::PopupSkipLevel_Loading);
    // Checked before any time is stepped: level, stars and flag change within the click, and the
    // loading popup only covers what follows.
    EXPECT_EQ(PlayerDataManager::Level(), skip.level);
    EXPECT_EQ(PlayerDataManager::Star(), skip.stars);
    EXPECT_EQ(PlayerDataManager::LiveRecord().is_ftue_skip, 1);
    StepSeconds(PopupSkipLevel::kLoadingSeconds + 0.5f);
    EXPECT_FALSE(Popups().IsOpendedPopup());
    EXPECT_THAT(answers, ElementsAre("1")) << "it leaves without its own close";
    EXPECT_FALSE(PopupSkipLevel::IsOfferable()) << "once taken, never again";
  }

  // Pooled, it comes back seen.
  PlayerDataManager::state->is_ftue_skip = 0;
  PlayerDataManager::LiveRecord().is_ftue_skip = 0;
  PlayerDataManager::SetLevel(2);
  EXPECT_EQ(Offer().canvasGroup->alpha, 1);
}

// An ordinary close is what reports "0". That is why a lone "1" in the other tests shows that the
// unseen offer was removed without going through it.
TEST_F(SkipLevel, DecliningOnlyClosesIt) {
  PopupSkipLevel& popup = Offer();
  popup.OnPopupClose();
  StepSeconds(0.5f);
  EXPECT_FALSE(Popups().IsOpendedPopup());
  EXPECT_THAT(answers, ElementsAre("0"));
  EXPECT_EQ(PlayerDataManager::Level(), 2);
  EXPECT_EQ(PlayerDataManager::Star(), 1);
  EXPECT_EQ(PlayerDataManager::LiveRecord().is_ftue_skip, 0);
}

TEST_F(SkipLevel, APopupThatComesUpDuringTheLoadingIsLeftAloneOnAnEmptyStack) {
  PopupSkipLevel& popup = Offer();
  popup.OnClickLevel();
  StepSeconds(0.5f);
  Popup* notice = Popups().Open(E_Popup::PopupNotice);
  // The notice opened half a second into the loading, so this step runs half a second past its
  // end. The loading popup and the offer then have to go from beneath the notice, not from the top
  // of the stack.
  StepSeconds(PopupSkipLevel::kLoadingSeconds);
  ASSERT_THAT(Popups().OpenedPopups(), testing::SizeIs(1)) << "neither the loading popup nor the unseen offer stays";
  EXPECT_EQ(Popups().GetCurrentPopup(), notice);
  EXPECT_THAT(Popups().BackBlocks(), testing::SizeIs(1)) << "their dimmers go with them";
  EXPECT_EQ(PlayerDataManager::Level(), 21) << "the skip was taken all the same";
  notice->OnPopupClose();
  StepSeconds(0.5f);
  EXPECT_FALSE(Popups().IsOpendedPopup());
  EXPECT_THAT(answers, ElementsAre("1"));
}

TEST_F(SkipLevel, IsOfferedOnlyToANewPlayerBelowTheSkipLevel) {
  struct Case {
    int level;
    int taken;
    std::optional<int> option;
    bool offered;
  };
  // In order: offered; already taken; level 5, too far on although still below 21; level 2 with
  // the skip level also 2, so nothing to gain; and level 1, not yet past the first level.
  for (const Case& offer : {Case{2, 0, std::nullopt, true}, Case{2, 1, std::nullopt, false},
                            Case{5, 0, std::nullopt, false}, Case{2, 0, 2, false}, Case{1, 0, std::nullopt, false}}) {
    SetSkipLevel(offer.option);
    PlayerDataManager::SetLevel(offer.level);
    PlayerDataManager::LiveRecord().is_ftue_skip = offer.taken;
    EXPECT_EQ(PopupSkipLevel::IsOfferable(), offer.offered) << offer.level << " " << offer.taken;
    EXPECT_EQ(PopupSkipLevel::Offer() != nullptr, offer.offered) << offer.level;
    // A successful Offer() really opens the popup, so the stack is emptied before the next case.
    Popups().DeleteAllPopup();
  }
}

TEST_F(SkipLevel, TakingItAtOrPastTheSkipLevelNeverMovesThePlayerBack) {
  PopupSkipLevel& popup = Offer();
  // The level rises while the offer is already open, so the check made at opening no longer holds
  // and the click has to compare again. 25 is past 21: nothing is granted and the answer is
  // reported as "0".
  PlayerDataManager::SetLevel(25);
  popup.OnClickLevel();
  StepSeconds(PopupSkipLevel::kLoadingSeconds + 0.5f);
  EXPECT_EQ(PlayerDataManager::Level(), 25);
  EXPECT_EQ(PlayerDataManager::Star(), 1);
  EXPECT_EQ(PlayerDataManager::LiveRecord().is_ftue_skip, 0);
  EXPECT_FALSE(Popups().IsOpendedPopup());
  EXPECT_THAT(answers, ElementsAre("0"));
}

/// The first visit to the lobby, after level 1 is won.
class SkipLevelOffer : public LevelFixture {
protected:
  static std::string StarsShown() { return UIManagerLobby::Find()->starPanel->textStar->Text(); }
};

TEST_F(SkipLevelOffer, TheLobbyMakesTheOfferOnceItIsQuietAndTheSkipTakesThePlayerAhead) {
  EndLevel(Pebblegrid::GameState::Success);
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupSkipLevel; }, 10);
  // Read before the tap, because the player's stars change at once while the label lags behind.
  const std::string starsBefore = StarsShown();
  driver.Tap("SkipLevel");
  // Just past the loading: the popups are gone, but the star is still flying.
  driver.Wait(PopupSkipLevel::kLoadingSeconds + 0.2f);
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
  EXPECT_EQ(PlayerDataManager::Level(), 21);
  EXPECT_EQ(PlayerDataManager::LiveRecord().is_ftue_skip, 1);
  // A star flies to the counter, which counts the skipped levels' stars once it has landed.
  EXPECT_EQ(StarsShown(), starsBefore) << "while the star is on its way";
  driver.Wait(2);
  EXPECT_EQ(StarsShown(), Text::Number(PlayerDataManager::Star(), "N0"));
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
}

}  // namespace
