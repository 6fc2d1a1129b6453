/*
 * Checks how a version is read from text and compared. Reading takes the first three dotted parts
 * and puts 0 for one that is missing or no number; comparing goes number by number. An absent
 * version is an empty optional.
 */
#include "Ferrow/common/utils/Version.h"

#include <gmock/gmock.h>

namespace {

using Modules::Version;

TEST(Version, ReadsThreeNumbersAndZeroesWhatIsMissing) {
  // Spaces and a plus sign around a number are accepted, and a minus sign is kept.
  const std::pair<const char*, Version> cases[] = {
      {"1.2.3", Version(1, 2, 3)},      {"2.0", Version(2, 0, 0)},     {"1.x.3", Version(1, 0, 3)},
      {" 4 . +5 .6", Version(4, 5, 6)}, {"1.2.3.4", Version(1, 2, 3)}, {"", Version(0, 0, 0)},
      {"-1.0.0", Version(-1, 0, 0)},
  };
  for (const auto& [text, version] : cases) EXPECT_EQ(Version(text), version) << text;
  const Version read("7.8.9");
  EXPECT_EQ(read.Major(), 7);
  EXPECT_EQ(read.Minor(), 8);
  EXPECT_EQ(read.Patch(), 9);
}

TEST(Version, ComparesPartByPartAsNumbers) {
  // As text, 1.10.0 would sort before 1.9.9.
  EXPECT_GT(Version("1.10.0"), Version("1.9.9"));
  EXPECT_LT(Version("1.9.9"), Version("2.0.0"));
  EXPECT_LE(Version("1.2"), Version("1.2.0"));
  EXPECT_GE(Version("1.2"), Version("1.2.0"));
  EXPECT_FALSE(Version("1.2.1") < Version("1.2.1"));
  EXPECT_NE(Version("1.2.1"), Version("1.2.2"));
}

TEST(Version, AnAbsentVersionEqualsOnlyAnotherAndOrdersWithNothing) {
  const std::optional<Version> none;
  const std::optional<Version> one = Version(1, 0, 0);
  EXPECT_TRUE(none == std::optional<Version>());
  EXPECT_FALSE(none != std::optional<Version>());
  EXPECT_FALSE(one == none);
  EXPECT_TRUE(one != none);
  EXPECT_FALSE(Version(1, 0, 0) == none);
  // Plain std::optional ordering would put an empty value before a full one; here even absent <=
  // absent is false.
  for (const bool result :
       {one<none, one <= none, one> none, one >= none, none<one, none <= one, none> one, none >= one,
        Version(1, 0, 0) <= none, none >= Version(1, 0, 0), none <= std::optional<Version>()})
    EXPECT_FALSE(result);
  EXPECT_TRUE(one <= Version(1, 0, 0));
  EXPECT_TRUE(Version(0, 9, 0) < one);
}

}  // namespace
