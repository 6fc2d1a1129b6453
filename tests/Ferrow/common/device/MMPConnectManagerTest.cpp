/*
 * Checks the device identifier wrapper and the attribution manager against a simulated service
 * that records how it was started and what it tracked. Each manager test writes settings.json
 * first, then installs the simulation, and only then calls Init, which reads the settings and
 * starts the service. SendEvent forwards nothing until Init has run.
 */
#include "Ferrow/common/device/MMPConnectManager.h"

#include <gmock/gmock.h>

#include "Ferrow/common/device/DeviceIdHolderWrapper.h"
#include "Platform/core/Json.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/services/Attribution.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"

namespace {

TEST(DeviceIdHolderWrapperTest, ReadsThePlatformsIdentifierOnce) {
  const std::string platformId = DeviceInfo::Current().id;
  EXPECT_EQ(DeviceIdHolderWrapper::DeviceId(), platformId);
  // Changes the platform's value after the first read, so a wrapper that asked again would return
  // the new one.
  DeviceInfo::Current().id = "changed";
  EXPECT_EQ(DeviceIdHolderWrapper::DeviceId(), platformId);
}

TEST(MMPConnectManagerTest, StartsTheServiceWithTheAccountsSettingsAndTracksOnePreparedLoginEvent) {
  Files::Replace(DataFolder::File("settings.json"), R"({
    "attributionAppToken": "abcdef123456", "attributionSecretId": 7, "attributionSecret1": 4294967295,
    "attributionSecret2": 2, "attributionSecret3": 3, "attributionSecret4": 4, "attributionLoginToken": "login1"})");
  SimulatedAttribution& service = Attribution::Simulate();
  MMPConnectManager& manager = MMPConnectManager::Instance();
  manager.SendEvent(MMPBase::EventName::login);
  EXPECT_TRUE(service.tracked.empty()) << "nothing to forward to before the set-up";

  manager.Init();
  ASSERT_TRUE(service.started);
  const AttributionConfig& config = *service.started;
  EXPECT_EQ(config.appToken, "abcdef123456");
  EXPECT_EQ(config.environment, AttributionEnvironment::Production);
  EXPECT_EQ(config.logLevel, AttributionLogLevel::Info);
  EXPECT_FALSE(config.allowSuppressLogLevel);
  ASSERT_TRUE(config.appSecret);
  EXPECT_EQ(config.appSecret->secretId, 7);
  // 4294967295 is the largest unsigned 32-bit value; a signed 32-bit field on the way could not
  // hold it.
  EXPECT_THAT(config.appSecret->info, testing::ElementsAre(4294967295u, 2u, 3u, 4u));
  EXPECT_FALSE(config.sendInBackground);
  EXPECT_FALSE(config.eventBufferingEnabled);
  EXPECT_TRUE(config.launchDeferredDeepLink);
  EXPECT_EQ(service.sessionParameters.at("user_id"), DeviceIdHolderWrapper::DeviceId());

  manager.SendEvent(MMPBase::EventName::login);
  manager.SendEvent(MMPBase::EventName::login);
  // A value for which no event was prepared is dropped without an error, so three sends leave two
  // tracked events.
  manager.SendEvent(static_cast<MMPBase::EventName>(1));
  ASSERT_EQ(service.tracked.size(), 2u);
  EXPECT_EQ(service.tracked[0]->eventToken, "login1");
  // Compares the pointers, not the contents: SendEvent reuses one event object instead of building
  // a new one for each call.
  EXPECT_EQ(service.tracked[0], service.tracked[1]) << "the same prepared event each time";
}

// One setting that must be refused. The value is raw JSON text, written without quotes, so it is
// parsed as a number.
struct BadSecretSetting {
  const char* key;
  const char* value;
};

class MMPBadSecretTest : public testing::TestWithParam<BadSecretSetting> {};

TEST_P(MMPBadSecretTest, RefusesASecretThatIsNotAWholeNumberOfItsSizeWithoutShowingIt) {
  // Doubled braces are literal ones in fmt, so the first case writes {"attributionSecret1": -1}.
  Files::Replace(DataFolder::File("settings.json"), fmt::format(R"({{"{}": {}}})", GetParam().key, GetParam().value));
  const SimulatedAttribution& service = Attribution::Simulate();
  // The message must name the key, so that the setting can be found, but must not contain the
  // value, which would put a secret into logs.
  EXPECT_THAT([] { MMPConnectManager::Instance().Init(); },
              testing::ThrowsMessage<FormatError>(testing::AllOf(testing::HasSubstr(GetParam().key),
                                                                 testing::Not(testing::HasSubstr(GetParam().value)))));
  // The settings are checked before the service starts, so a refusal leaves nothing half set up.
  EXPECT_FALSE(service.started);
}

// In turn: below zero, one above the unsigned 32-bit maximum, a fraction, a whole number far too
// large for an integer, and a negative fraction. A plain cast would silently turn some of these
// into another number.
INSTANTIATE_TEST_SUITE_P(Values, MMPBadSecretTest,
                         testing::Values(BadSecretSetting{"attributionSecret1", "-1"},
                                         BadSecretSetting{"attributionSecret2", "4294967296"},
                                         BadSecretSetting{"attributionSecret3", "2.5"},
                                         BadSecretSetting{"attributionSecretId", "1e30"},
                                         BadSecretSetting{"attributionSecretId", "-9.5"}));

}  // namespace
