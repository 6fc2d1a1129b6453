/*
 * Sends hearts from the sample screen once at each of three screen sizes with one driver
 * throughout, so the coin label is read after all three rounds have run.
 */
#include "support/sample/SampleScreen.h"

#include "Platform/device/Screen.h"
#include "Platform/ui/Label.h"
#include "support/platform/Driver.h"

TEST(SampleScreenTest, HeartsCanBeSentAtEverySize) {
  Driver driver(ShowSampleScreen);
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(720, 1280), Vec2i(1080, 2400)}) {
    Screen::SetSize(size);
    driver.Wait(0.5f);
    driver.Tap("Pip/Row/Pick");
    driver.Tap("Note");
    driver.Type("Good luck");
    driver.Tap("AskBack");
    driver.Tap("Send");
    driver.Tap("Open");
  }
  EXPECT_EQ(driver.Find("Coins")->GetInChildren<Label>()->Text(), "1,340");
}
