/*
 * Checks formatting, splitting, parsing, measuring and cutting of UTF-8 text, then the lookup of
 * localized terms. The text tests are tables of inputs and expected outputs and share no state.
 * The localization test adds a term and counts log messages, so the order of its steps matters.
 */
#include "Platform/core/Text.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/core/DateTime.h"
#include "Platform/core/Localization.h"
#include "main/ExpectedLog.h"

namespace {

using testing::ElementsAre;

// Has values 0 and 1 only, so a Fruit cast from 7 has no name and prints as its number.
DESCRIBED_ENUM(Fruit, Apple, Pear)

TEST(Text, FormatsNumbers) {
  const struct {
    FormatArgument number;
    const char* format;
    const char* expected;
  } cases[] = {
      {7, "00", "07"},
      {-7, "D3", "-007"},
      {123, "00", "123"},
      {999, "N0", "999"},
      {-1234567, "N0", "-1,234,567"},
      {INT64_MIN, "#,0", "-9,223,372,036,854,775,808"},
      {0, "#,##0", "0"},
      {999.95, "N1", "1,000.0"},
      {2.5f, "F0", "3"},
      {1.005, "F2", "1.01"},
      {-0.04f, "F1", "0.0"},
      {1.5f, "0.##", "1.5"},
      {2.f, "x0.##!", "x2!"},
      {0.1f, "", "0.1"},
      {255, "X4", "00FF"},
      {12, "N999999999", "12"},
      {NAN, "N0", "NaN"},
  };
  // Halves round away from zero, as 2.5 to 3, and a carry can open a new group, as 999.95 to
  // 1,000.0. The double nearest 1.005 lies slightly below it, yet 1.01 is expected, so rounding
  // follows the decimal digits as written. A negative that rounds to zero loses its sign.
  for (const auto& [number, format, expected] : cases) EXPECT_EQ(Text::Number(number, format), expected) << format;
}

TEST(Text, FillsPlaceholdersOfEveryKind) {
  // Doubled braces are literal, so {{{1}}} reads as a brace, placeholder 1 and a brace.
  EXPECT_EQ(Text::Format("{1:00}:{0:00} {{{1}}}", 5, 9), "09:05 {9}");
  // Width counts characters, not bytes: é takes two bytes but still gets two spaces of padding. A
  // negative width aligns left.
  EXPECT_EQ(Text::Format("[{0,3}|{0,-3}]", "é"), "[  é|é  ]");
  EXPECT_EQ(Text::Format("{0} {1} {2} {3}", Fruit::Pear, static_cast<Fruit>(7), true, 'c'), "Pear 7 True c");
  EXPECT_EQ(Text::Format("{0:yy/MM HH:mm}", DateTime(2024, 3, 9, 17, 5)), "24/03 17:05");
  // Inserted text is not scanned again, or the first argument would turn into x.
  EXPECT_EQ(Text::Format("{0}{1}", "{1}", "x"), "{1}x");
}

TEST(Text, LeavesFaultyPlaceholdersAsWritten) {
  // Only argument 0 exists, so {1} is out of range and stays as written, like the malformed ones.
  for (const char* pattern : {"{", "}", "{}", "{0", "{1}", "{-1}", "{name}", "{99999999999}", "{0,2000000000}", "{0,}"})
    EXPECT_EQ(Text::Format(pattern, 5), pattern);
  EXPECT_EQ(Text::Format("{ oops {0}", 5), "{ oops 5");
}

TEST(Text, SplitsJoinsAndTrims) {
  // Four separators give five pieces, counting the empty ones at both ends.
  EXPECT_THAT(Text::Split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
  EXPECT_THAT(Text::Split("::a::::b", "::", Text::Empties::Skip), ElementsAre("a", "b"));
  EXPECT_THAT(Text::Split("", ','), ElementsAre(""));
  EXPECT_EQ(Text::Join(std::vector<std::string>{"", "a", ""}, "|"), "|a|");
  // The search resumes after the inserted text; rescanning it would never end.
  EXPECT_EQ(Text::Replace("aXa", "a", "aa"), "aaXaa");
  EXPECT_EQ(Text::Replace("a", "", "b"), "a");
  EXPECT_EQ(Text::Trim("\u3000\t가 나\u00A0\n"), "가 나");
  EXPECT_TRUE(Text::IsBlank(" \u3000"));
  // The characters { and @ sit just outside the ASCII letter ranges, and é is left alone.
  EXPECT_EQ(Text::ToUpper("az{é@"), "AZ{é@");
}

TEST(Text, ParsesOnlyWholeNumbersThatFit) {
  EXPECT_EQ(Text::ParseInt(" +12 "), 12);
  EXPECT_EQ(Text::ParseInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(Text::ParseFloat("-.5"), -0.5f);
  // The last entry is INT32_MAX plus one.
  for (const char* text : {"", "+", "+-1", "1x", "1 2", "1.0", "0x10", "2147483648"})
    EXPECT_EQ(Text::ParseInt(text), std::nullopt) << text;
  for (const char* text : {"nan", "inf", "1e99", "1,5"}) EXPECT_EQ(Text::ParseFloat(text), std::nullopt) << text;
}

TEST(Text, MeasuresAndCutsWithoutSplittingACodePoint) {
  const std::string text = "aé가😀z";
  EXPECT_EQ(Text::CodePointCount(text), 5);
  EXPECT_EQ(Text::Utf16Length(text), 6);
  EXPECT_EQ(Text::Encode(Text::Decode(text)), text);
  // The next character needs three bytes and would end at byte 6, so the cut falls back to byte 3.
  EXPECT_EQ(Text::CutToBytes(text, 5), "aé");
  // The emoji takes two UTF-16 units, 4 and 5, so it is dropped whole.
  EXPECT_EQ(Text::CutToUtf16Length(text, 4), "aé가");
  EXPECT_EQ(Text::CutToCodePoints(text, 4), "aé가😀");
  EXPECT_EQ(Text::CutToCodePoints(text, 9), text);
  // Cut short, too long a form, a surrogate, and beyond Unicode.
  for (const std::string_view bad : {"\xF0\x9F\x98", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
    EXPECT_EQ(Text::Decode(bad), std::u32string(bad.size(), Text::kReplacementCharacter));
}

TEST(Localization, LooksUpTermsAndReportsAMissingOneOnce) {
  EXPECT_EQ(Localization::Get("Common_Yes"), "Yes");
  Localization::Override("Coins", "{0:N0} coins");
  EXPECT_EQ(Localization::Format("Coins", 1200), "1,200 coins");
  EXPECT_FALSE(Localization::SetLanguage("../settings"));
  EXPECT_EQ(Localization::Language(), "en");

  const ExpectedLog missing("No_Such_Term");
  EXPECT_EQ(Localization::Get("No_Such_Term"), "No_Such_Term");
  // A repeated miss still returns the key but logs nothing more.
  Localization::Get("No_Such_Term");
  EXPECT_EQ(missing.Count(), 1);
}

}  // namespace
