/*
 * Taps each of the popup's two buttons in turn after a driver restart, and checks that the tap,
 * not the popup's opening, sets off the game's restart and leaves no popup behind.
 */
#include <gmock/gmock.h>

#include "Ferrow/common/PopupCatalogue.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/device/Application.h"
#include "support/platform/Driver.h"

namespace {

TEST(PopupConnectionLost, EveryWayOfClosingItRestartsTheGame) {
  Driver driver(LoadPopupCatalogue);
  for (const char* way : {"Restart", "Close"}) {
    SCOPED_TRACE(way);
    driver.Restart();
    PopupManager::Instance().Open(E_Popup::PopupConnectionLost);
    driver.Wait(0.5f);
    EXPECT_FALSE(Application::IsRestarting());
    driver.Tap(way);
    EXPECT_TRUE(Application::IsRestarting());
    EXPECT_TRUE(Application::IsQuitting());
    driver.Wait(0.5f);
    EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::Null);
  }
}

}  // namespace
