/*
 * Checks that described types survive the trip to JSON and back, that a fault names the exact
 * field it was found in, and that a JsonReader knows its own path through the document.
 */
#include "Platform/core/Record.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"

namespace {

DESCRIBED_ENUM(Metal, Iron, Gold = 5)

struct Coin {
  Metal metal = Metal::Iron;
  float weight = 0;
  DESCRIBE(Coin, metal, weight)
};

// The default owner is not zero, so a field left alone can be told from one that was cleared.
struct Purse {
  int owner = 7;
  std::optional<std::string> label;
  std::vector<std::shared_ptr<Coin>> coins;
  OrderedMap<Metal, int> counts;
  DESCRIBE(Purse, owner, label, coins, counts)
};

TEST(Record, ReadsWhatItWroteAndKeepsDefaultsForAbsentKeys) {
  const std::string text =
      R"({"owner":1,"label":"","coins":[{"metal":"Gold","weight":0.1},null],"counts":{"Gold":2,"Iron":1}})";
  // Gold stays ahead of Iron despite its larger value, so the map keeps the order of the text; the
  // null coin survives as well.
  EXPECT_EQ(ToJson(FromJson<Purse>(text, "purse")), text);
  // Unknown keys are ignored.
  EXPECT_EQ(ToJson(FromJson<Purse>(R"({"other":1})", "purse")), R"({"owner":7,"label":null,"coins":[],"counts":{}})");
}

TEST(Record, AFaultNamesItsField) {
  // A fraction is refused, not rounded, and 3000000000 exceeds what an int holds. The 100,000
  // brackets must meet a depth limit before they exhaust the stack.
  const std::pair<std::string, std::string> cases[] = {
      {"{\n\"owner\":", "purse: not valid JSON at line 2"},
      {R"({"owner":1.5})", "purse: owner: expected a whole number"},
      {R"({"owner":3000000000})", "owner: expected a number from"},
      {R"({"owner":1e300})", "owner: expected a number from"},
      {R"({"coins":[{},{"metal":"Tin"}]})", "coins[1].metal: unknown name \"Tin\""},
      {R"({"counts":{"Tin":1}})", "counts.Tin: not a valid key"},
      {std::string(100'000, '['), "nested too deeply"}};
  for (const auto& [text, message] : cases)
    EXPECT_THAT([&] { FromJson<Purse>(text, "purse"); },
                testing::ThrowsMessage<FormatError>(testing::HasSubstr(message)));
}

TEST(Record, AReaderNamesItsPlaceAfterTheReadersItCameFromAreGone) {
  const JsonReader root = JsonReader::Parse(R"({"a":[[1,{"b":{"[c]":2,"d":null}}]],"e":[{},{}]})", "doc");
  std::optional<JsonReader> kept;
  {
    const JsonReader b = root["a"].Elements()[0].Elements()[1]["b"];
    // Outlives `b` and all the temporaries on the way, so its path must not depend on them.
    kept = b.Members()[1].second;
    // A key that begins with a bracket is joined without a dot.
    EXPECT_EQ(b["[c]"].Where(), "doc: a[0][1].b[c]");
  }
  EXPECT_EQ(kept->Where(), "doc: a[0][1].b.d");
  EXPECT_EQ(root.Where(), "doc");
  // Equal values are told apart by their place.
  EXPECT_EQ(root["e"].Elements()[1].Where(), "doc: e[1]");
  EXPECT_THAT([&] { (void)root["e"].Elements()[0]["f"]; },
              testing::ThrowsMessage<FormatError>(testing::StrEq("doc: e[0]: \"f\" is missing")));
}

}  // namespace
