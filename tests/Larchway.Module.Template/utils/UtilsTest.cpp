/*
 * Covers small helpers that do not depend on one another: a list used as a stack, version numbers
 * packed into an integer, file times in JSON, the lists of sound ids, and the cache of loaded
 * resources. Much of it concerns input that is empty, malformed or out of range, and whether a
 * helper answers with null, zero, the nearest valid value or an exception.
 */
#include <gmock/gmock.h>

#include "Larchway.Module.Template/utils/IListExtensions.h"
#include "Larchway.Module.Template/utils/JsonDateTime.h"
#include "Larchway.Module.Template/utils/ResourcesManager.h"
#include "Larchway.Module.Template/utils/SoundList.h"
#include "Larchway.Module.Template/utils/VersionNumberParser.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Record.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"
#include "main/ExpectedLog.h"

namespace {

TEST(IListExtensions, PushPeekAndPopWorkAtTheEnd) {
  std::vector<std::shared_ptr<int>> stack;
  // Popping an empty list gives null and leaves it empty, while peeking at one throws.
  EXPECT_EQ(IListExtensions::Pop(stack), nullptr);
  EXPECT_TRUE(stack.empty());
  EXPECT_THROW(IListExtensions::Peek(stack), std::out_of_range);

  IListExtensions::Push(stack, std::make_shared<int>(1));
  IListExtensions::Push(stack, std::make_shared<int>(2));
  EXPECT_EQ(*IListExtensions::Peek(stack), 2);
  EXPECT_EQ(*IListExtensions::Pop(stack), 2);
  EXPECT_EQ(*IListExtensions::Pop(stack), 1);
  EXPECT_TRUE(stack.empty());
}

TEST(VersionNumberParser, ReadsThreePartsOrGivesZero) {
  // The number is first * 10000 + second * 100 + third, so 1.2.3 gives 10000 + 200 + 3. Parts
  // after the third are ignored; blanks and a single sign are accepted. Zero stands for anything
  // unreadable, and also for a number too large for an int: 214749 * 10000 exceeds 2147483647,
  // while 214747.99.99 still fits.
  const std::pair<const char*, int> cases[] = {
      {"1.2.3", 10203},
      {"2.10.0", 21000},
      {"1.2", 0},
      {"1.2.3.4", 10203},
      {" 1 . +2 .3 ", 10203},
      {"-1.0.0", -10000},
      {"1.x.3", 0},
      {"1..3", 0},
      {"", 0},
      {"+-1.0.0", 0},
      {"214749.0.0", 0},
      {"99999999999.0.0", 0},
      {"214747.99.99", 2147479999},
  };
  for (const auto& [text, number] : cases) {
    EXPECT_EQ(VersionNumberParser::ParseVersionNumber(text), number) << text;
    EXPECT_EQ(VersionNumberParser::StringToVersionNumber(text), number) << text;
  }
  EXPECT_EQ(VersionNumberParser::ParseVersionNumber(std::nullopt), 0);
  const std::string parts[] = {"3", "4", "5"};
  EXPECT_EQ(VersionNumberParser::StringArrayToVersionNumber(parts), 30405);
}

TEST(JsonDateTime, FileTimesConvertInTheirZone) {
  Clock::SetZone(TimeZone::Fixed(TimeSpan::FromHours(9)));
  // A file time counts steps of 100 nanoseconds from the start of 1601 in UTC. In the zone set
  // above, nine hours ahead, the same zero reads as nine in the morning.
  EXPECT_EQ(JsonDateTimeUtc(0).ToDateTime(), DateTime(1601, 1, 1));
  EXPECT_EQ(JsonDateTime(0).ToDateTime(), DateTime(1601, 1, 1, 9));

  const DateTime noon(2024, 3, 9, 12);
  const std::int64_t noonUtc = JsonDateTimeUtc(noon).value;
  EXPECT_EQ(noonUtc, (noon - DateTime(1601, 1, 1)).Ticks());
  // Local noon is three in the morning in UTC.
  EXPECT_EQ(JsonDateTime(noon).value, JsonDateTimeUtc(DateTime(2024, 3, 9, 3)).value);
  // The second argument says which zone the given time is in, and overrides the one that the type
  // would assume.
  EXPECT_EQ(JsonDateTime(noon, DateTimeKind::Utc).value, noonUtc);
  EXPECT_EQ(JsonDateTimeUtc(noon, DateTimeKind::Local).value, JsonDateTime(noon).value);
  EXPECT_EQ(JsonDateTime(noon).ToDateTime(), noon);
  EXPECT_EQ(JsonDateTimeUtc(noon).ToDateTime(), noon);

  // Beyond the range of dates, the nearest end.
  EXPECT_EQ(JsonDateTimeUtc(INT64_MAX).ToDateTime(), DateTime::MaxValue());
  EXPECT_EQ(JsonDateTimeUtc(INT64_MIN).ToDateTime(), DateTime::MinValue());

  JsonDateTimeUtc read;
  // In JSON the value is the bare count, not a date in text.
  ReadJson(JsonReader::Parse("133000000000000000", "test"), read);
  EXPECT_EQ(read.value, 133000000000000000);
}

TEST(SoundList, GivesTheIdOfEachTypeOrNothing) {
  const auto music = std::make_shared<BGMList>();
  Read(JsonReader::Parse(R"({ "dicBGMList": { "Null": "lobby_tune" } })", "test"), *music);
  DataAssets::Load(music);
  EXPECT_EQ(BGMList::Instance()->GetBGM(E_BGM::Null), "lobby_tune");

  const auto sounds = std::make_shared<SFXList>();
  DataAssets::Load(sounds);
  // The list was loaded without entries, so the look-up gives no value instead of an empty id.
  EXPECT_EQ(SFXList::Instance()->GetSFX(E_SFX::Null), std::nullopt);
}

TEST(ResourcesManager, LoadsTemplatesOnceAndForgetsThemOnUnload) {
  const char* path = "test/resource";
  // The look-up in the cache does not load anything, which lets the test see what the other calls
  // have cached.
  EXPECT_EQ(ResourcesManager::LoadNodeFromCache(path), nullptr);
  Node* loaded = ResourcesManager::LoadNode(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(ResourcesManager::LoadNodeFromCache(path), loaded);
  ASSERT_NE(ResourcesManager::Load<RectTransform>(path), nullptr);
  EXPECT_EQ(ResourcesManager::Load<RectTransform>(path)->Size(), Vec2(120, 40));
  // The resource exists but has no component of this type, so the result is null.
  EXPECT_EQ(ResourcesManager::Load<ScrollView>(path), nullptr);

  EXPECT_EQ(ResourcesManager::LoadNode("test/no_such_template"), nullptr);
  EXPECT_EQ(ResourcesManager::LoadNode("test/resource#no_such_entry"), nullptr);

  ResourcesManager::Unload(path);
  EXPECT_EQ(ResourcesManager::LoadNodeFromCache(path), nullptr);
  // Loading again gives the same node as before: unloading made the cache forget it but did not
  // replace it.
  EXPECT_EQ(ResourcesManager::LoadNode(path), loaded);
  ResourcesManager::UnloadAll();
  EXPECT_EQ(ResourcesManager::LoadNodeFromCache(path), nullptr);

  // A look-up by a type the resource lacks caches nothing; one by a type it has does.
  EXPECT_EQ(ResourcesManager::Load<ScrollView>(path), nullptr);
  EXPECT_EQ(ResourcesManager::LoadNodeFromCache(path), nullptr);
  ASSERT_NE(ResourcesManager::Load<RectTransform>(path), nullptr);
  EXPECT_NE(ResourcesManager::LoadFromCache<RectTransform>(path), nullptr);
  // Empties the cache, so that the path is not left in it for a later test.
  ResourcesManager::UnloadAll();
}

TEST(ResourcesManager, RefusesPathsThatLeaveTheContent) {
  // The last path would end up inside the content again, yet it is refused too: what counts is the
  // step upwards, not where the path leads.
  for (const char* path : {"../settings", "test/../../CMakeLists", "/etc/passwd", "test/../test/resource"}) {
    const ExpectedLog refused("Refused the resource path");
    EXPECT_EQ(ResourcesManager::LoadNode(path), nullptr) << path;
  }
  // An empty path gives null as well, but here no refusal is expected in the log.
  EXPECT_EQ(ResourcesManager::LoadNode(""), nullptr);
}

}  // namespace
