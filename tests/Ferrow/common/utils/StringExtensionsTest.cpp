#include "Ferrow/common/utils/StringExtensions.h"

#include <gmock/gmock.h>

#include "Ferrow/common/utils/GameUtils.h"
#include "Platform/Prelude.h"
#include "Platform/device/DeviceInfo.h"

namespace {

TEST(StringExtensions, Djb2Hashes) {
  EXPECT_EQ(StringExtensions::djb2Hash(""), 5381u);
  EXPECT_EQ(StringExtensions::djb2HashCaseInsensitive(""), 5381u);
  EXPECT_EQ(StringExtensions::djb2Hash("a"), 5381u * 33 + 'a');
  EXPECT_EQ(StringExtensions::djb2HashCaseInsensitive("abc"), 193443493u);
  EXPECT_EQ(StringExtensions::djb2HashCaseInsensitive("ABC"), 193443493u);
  EXPECT_EQ(StringExtensions::djb2HashCaseInsensitive("Bundle_Spring_01"),
            StringExtensions::djb2HashCaseInsensitive("bundle_spring_01"));
  EXPECT_NE(StringExtensions::djb2Hash("Bundle"), StringExtensions::djb2Hash("bundle"));
  // Long names wrap around in 64 bits rather than stop.
  const std::string longName(40, 'z');
  std::uint64_t expected = 5381;
  for (const char c : longName) expected = expected * 33 + static_cast<std::uint64_t>(c);
  EXPECT_EQ(StringExtensions::djb2Hash(longName), expected);
}

TEST(StringExtensions, HashesCountUtf16Units) {
  // "é" is one unit though two bytes; the frog is two units (a surrogate pair).
  EXPECT_EQ(StringExtensions::djb2Hash("\u00E9"), 5381u * 33 + 0xE9);
  EXPECT_EQ(StringExtensions::djb2Hash("\U0001F438"), (5381u * 33 + 0xD83D) * 33 + 0xDC38);
}

TEST(StringExtensions, InvariantTextIgnoresTheDevicesCulture) {
  DeviceInfo::Current().language = "de";
  DeviceInfo::Current().country = "DE";
  // The device writes counts its own way...
  EXPECT_EQ(Modules::GameUtils::GetCurrencyNumberString(1500), "1.500");
  // ...but values that are read back keep one form.
  EXPECT_EQ(StringExtensions::ToInvariantString(1.5f), "1.5");
  // A float keeps its own shortest text, not that of the double it widens to.
  EXPECT_EQ(StringExtensions::ToInvariantString(0.1f), "0.1");
  EXPECT_EQ(StringExtensions::ToInvariantString(-0.25), "-0.25");
  EXPECT_EQ(StringExtensions::ToInvariantString(1234567), "1234567");
  EXPECT_EQ(StringExtensions::ToInvariantString(std::uint64_t{18446744073709551615u}), "18446744073709551615");
  EXPECT_EQ(StringExtensions::ToInvariantString(std::int8_t{-8}), "-8");
  EXPECT_EQ(StringExtensions::ToInvariantString(true), "True");
  EXPECT_EQ(StringExtensions::ToInvariantString('x'), "x");
  EXPECT_EQ(StringExtensions::ToInvariantString(std::string("as is")), "as is");
}

}  // namespace
