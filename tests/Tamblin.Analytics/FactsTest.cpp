/*
 * Checks the facts about user and device that go with analytics events. The first-login flags come
 * from a history kept in the preferences: setting a user id compares it with that history, updates
 * the flags and stores the result, so each step of a test depends on the ids set before it. The
 * language, country and carrier lookups are checked as plain conversions.
 */
#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/core/Record.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/storage/Preferences.h"
#include "Tamblin.Analytics/Feature/UIDManager.h"
#include "Tamblin.Analytics/Plugin/CarrierInfo.h"
#include "Tamblin.Analytics/Plugin/Country.h"
#include "Tamblin.Analytics/Plugin/StoreInfo.h"
#include "Tamblin.Analytics/Util/LanguageHelper.h"

namespace Tamblin::Analytics {
namespace {

using Feature::UIDManager;
using testing::ElementsAre;

/// The four flags in the order uid, device, uid in this version, device in this version.
std::array<bool, 4> FlagsAfter(std::int64_t uid) {
  // The id is set first because that call works out the flags read below.
  UIDManager::SetUID(uid);
  const UIDManager::Flags& flags = UIDManager::Current();
  return {flags.IsUIDFirstLogin, flags.IsDeviceFirstLogin, flags.IsUIDVersionFirstLogin,
          flags.IsDeviceVersionFirstLogin};
}

TEST(FirstLogin, TellsAFirstSightOfAUserSinceTheLastChangeOnTheDeviceAndInTheVersion) {
  DeviceInfo::Current().appVersion = "1.0";
  EXPECT_THAT(FlagsAfter(123), ElementsAre(true, true, true, true));
  const UIDManager::FirstInfo first = UIDManager::LoadInfo();
  EXPECT_EQ(first.version, "1.0");
  EXPECT_EQ(first.uid_first_login, 123);
  EXPECT_EQ(first.uid_version_first_login, 123);
  EXPECT_THAT(first.device_first_login, ElementsAre(123));
  EXPECT_THAT(first.device_version_first_login, ElementsAre(123));

  EXPECT_THAT(FlagsAfter(123), ElementsAre(false, false, false, false)) << "the same user at the next start";

  EXPECT_THAT(FlagsAfter(0), ElementsAre(true, true, true, true)) << "logging out is a change to user 0";
  // The uid flags compare with the last user, which was 0, so they are set again. The device flags
  // look through the list of users seen, which already holds 123.
  EXPECT_THAT(FlagsAfter(123), ElementsAre(true, false, true, false));

  DeviceInfo::Current().appVersion = "1.1";
  // The user is unchanged but the version is new, so just the two version flags are set.
  EXPECT_THAT(FlagsAfter(123), ElementsAre(false, false, true, true));
  const UIDManager::FirstInfo updated = UIDManager::LoadInfo();
  EXPECT_EQ(updated.version, "1.1");
  EXPECT_THAT(updated.device_first_login, ElementsAre(123, 0));
  // A new version restarts this list, while the list for the device keeps both users.
  EXPECT_THAT(updated.device_version_first_login, ElementsAre(123));
}

TEST(FirstLogin, StartsAFreshHistoryFromOneThatCannotBeRead) {
  // Not JSON, a text where a number belongs, and two JSON values that are no object. Each pass
  // overwrites the history stored by the one before, or user 7 would already be known.
  for (const char* stored : {"garbage", R"({"uid_first_login":"7"})", "[7]", "null"}) {
    Preferences::SetString(UIDManager::KeyFirstInfo, stored);
    EXPECT_THAT(FlagsAfter(7), ElementsAre(true, true, true, true)) << stored;
    EXPECT_THAT(UIDManager::LoadInfo().device_first_login, ElementsAre(7)) << stored;
  }
}

TEST(DeviceFacts, GiveTheServiceItsCodesForLanguageCountryAndCarrier) {
  // Chinese keeps its region, the other languages lose theirs. The old code "iw" and the variant
  // "nb" are mapped, an empty language gives "zz" and an unknown one falls back to "en".
  const std::pair<std::pair<const char*, const char*>, const char*> languages[]{
      {{"zh", "CN"}, "zh-cn"}, {{"zh", "TW"}, "zh-tw"}, {{"zh", ""}, "zh"}, {{"pt", "BR"}, "pt"}, {{"DE", "AT"}, "de"},
      {{"iw", "IL"}, "he"},    {{"nb", "NO"}, "no"},    {{"", ""}, "zz"},   {{"xx", "YY"}, "en"},
  };
  for (const auto& [locale, code] : languages)
    EXPECT_EQ(Util::LanguageHelper::CodeOf(locale.first, locale.second), code) << locale.first << '_' << locale.second;

  EXPECT_EQ(Plugin::Country::List().size(), 249u);
  // Case does not matter, and a code that is not in the list gives an empty text instead of an
  // error.
  EXPECT_EQ(Plugin::Country::Convert3To2("deu"), "DE");
  EXPECT_EQ(Plugin::Country::Convert3To2("DEU"), "DE");
  EXPECT_EQ(Plugin::Country::Convert3To2("XXX"), "");
  EXPECT_EQ(Plugin::Country::Convert3To2(""), "");

  EXPECT_EQ(Plugin::StoreInfo::GetStoreCountryCode(), "");
  EXPECT_EQ(Plugin::CarrierInfo::GetNetworkOperator(), 0) << "no SIM card";
}

}  // namespace
}  // namespace Tamblin::Analytics
