/*
 * Word and web address masking is checked with tables of input and expected output. The bad-word
 * cases run through two filters that differ in the simple matching flag, and the last test shares
 * one filter among threads.
 */
#include "Platform/services/WordFilter.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Platform::WordFilter;

const std::vector<std::string> kLists = {"english", "_global", "_emoji", "korean"};

// Simple matching masks "shit" inside "shitty" and across dots, keeping the dots: "s.h.i.t"
// becomes "*.*.*.*". "assess" stays whole in both modes. One asterisk stands for one character,
// not one byte, so the emoji gives a single one.
TEST(WordFilter, MasksWholeWordsOrWithSimpleMatchingInsideWordsToo) {
  const WordFilter plain(WordFilter::Kind::BadWords, false), simple(WordFilter::Kind::BadWords, true);
  const struct {
    std::string text;
    std::string plain;
    std::string simple;
  } cases[] = {
      {"Oh SHIT, fine", "Oh ****, fine", "Oh ****, fine"},
      {"shitty weather", "shitty weather", "****ty weather"},
      {"s.h.i.t happens", "s.h.i.t happens", "*.*.*.* happens"},
      {"assess the class", "assess the class", "assess the class"},
      {"이 씨발놈아", "이 씨발놈아", "이 **놈아"},
      {"그냥 병신", "그냥 **", "그냥 **"},
      {"nice 🖕 there", "nice * there", "nice * there"},
      {"", "", ""},
  };
  for (const auto& [text, masked, squeezed] : cases) {
    EXPECT_EQ(plain.Replace(text, kLists), masked) << text;
    EXPECT_EQ(simple.Replace(text, kLists), squeezed) << text;
  }
  EXPECT_EQ(plain.Replace("shit", {}), "shit") << "only the lists named are searched";
  EXPECT_EQ(plain.Replace("shit", std::vector<std::string>{"../english"}), "shit") << "a name is no path";
}

TEST(WordFilter, MasksWebAddressesWholeAndLeavesOtherDotsAlone) {
  const WordFilter domains(WordFilter::Kind::Domains, false);
  const struct {
    std::string text;
    std::string masked;
  } cases[] = {
      {"see evil.example.com now", "see **************** now"},
      {"go https://x.io/free?gems=1 !", "go ************************ !"},
      {"shop.co.kr", "**********"},
      {"the end. com later", "the end. com later"},
      {"version 1.2.3 and e.g. this", "version 1.2.3 and e.g. this"},
  };
  for (const auto& [text, masked] : cases) EXPECT_EQ(domains.Replace(text), masked) << text;
  EXPECT_TRUE(domains.Finds("a.com"));
  EXPECT_FALSE(domains.Finds("a com"));
}

TEST(WordFilter, ManyThreadsFilterAtOnce) {
  const WordFilter filter(WordFilter::Kind::BadWords, true);
  std::vector<std::jthread> threads;
  std::atomic<int> wrong = 0;
  for (int thread = 0; thread < 4; ++thread)
    threads.emplace_back([&] {
      for (int round = 0; round < 50; ++round)
        if (filter.Replace("you shit", kLists) != "you ****") ++wrong;
    });
  // Destroying a jthread joins it, so the count is read after the 200 calls have ended.
  threads.clear();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
