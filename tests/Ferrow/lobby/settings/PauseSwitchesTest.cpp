/*
 * Plays a level on a board without matches, opens the pause popup and taps its music and sound
 * switches, comparing the stored flags with the audio layer after each tap.
 */
#include <gtest/gtest.h>

#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/level/LevelFixture.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/storage/Preferences.h"

namespace {

/// Nothing lines up, so the board is still until the player moves.
const Pebblegrid::TestLevel kStillLevel{.rows = {"R G B Y", "G B Y R", "B Y R G"}, .goals = "N:R:10", .moves = 5};

class PauseSwitches : public LevelFixture {
protected:
  void SetUp() override {
    LevelFixture::SetUp();
    PlayLevel(kStillLevel);
    // The test begins only after the board has dropped its input lock, so that the first tap is
    // not made while the level is still starting.
    driver.WaitUntil([] { return !Pebblegrid::BoardManager::Instance().isInputLock; });
  }
};

TEST_F(PauseSwitches, TheLevelsPauseSwitchesMusicAndSoundsAndMusicComesBackWithTheLevelsTune) {
  driver.Tap("BtnOption");
  driver.Wait(1);
  ASSERT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupIngamePause);
  ASSERT_TRUE(LocalUserDataManager::IsBGMOn());

  driver.Tap("BGM");
  EXPECT_FALSE(LocalUserDataManager::IsBGMOn());
  EXPECT_FALSE(Platform::Audio::IsMusicEnabled());
  driver.Tap("SFX");
  EXPECT_FALSE(LocalUserDataManager::IsSFXOn());
  EXPECT_TRUE(Platform::Audio::AreSoundsMuted());
  EXPECT_NE(Platform::Preferences::GetString("LocalUserData").find("\"isSFXOn\":false"), std::string::npos);

  // With the music stopped first, the tune found after the next tap must have been started by the
  // switch itself.
  Platform::Audio::StopMusic();
  driver.Tap("BGM");
  EXPECT_TRUE(LocalUserDataManager::IsBGMOn());
  EXPECT_TRUE(Platform::Audio::IsMusicEnabled());
  EXPECT_EQ(Platform::Audio::CurrentMusic(), "BGM_GAME");
  driver.Tap("SFX");
  EXPECT_FALSE(Platform::Audio::AreSoundsMuted());
}

}  // namespace
