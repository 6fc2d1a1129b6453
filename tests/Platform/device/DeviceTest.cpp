/*
 * Checks which addresses get through to the browser, and that the clipboard keeps text without a
 * window.
 */
#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/device/Browser.h"
#include "Platform/device/Clipboard.h"

namespace {

TEST(Browser, OpensOnlyWebAndMailAddresses) {
  std::vector<std::string> opened;
  // Records addresses instead of opening them, so the final list also proves that refused ones
  // never got this far.
  Browser::SetStandIn([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  for (const char* address : {"", "file:///etc/passwd", "javascript:x", "--help", "https://a.test/ b", "mailto:a\nb"})
    EXPECT_FALSE(Browser::Open(address)) << address;
  // The scheme matches in any case, and the address is passed on unchanged.
  EXPECT_TRUE(Browser::Open("HTTPS://a.test/?q=$(x)"));
  EXPECT_TRUE(Browser::Open("mailto:help@a.test"));
  EXPECT_THAT(opened, testing::ElementsAre("HTTPS://a.test/?q=$(x)", "mailto:help@a.test"));
}

TEST(Clipboard, WorksWithNoWindow) {
  EXPECT_EQ(Clipboard::Get(), "");
  Clipboard::Set("안녕");
  EXPECT_EQ(Clipboard::Get(), "안녕");
}

}  // namespace
