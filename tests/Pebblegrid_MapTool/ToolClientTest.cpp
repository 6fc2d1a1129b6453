/*
 * Runs the tool's network client against an in-process backend, a listening server or a port that
 * refuses connections. Saves and loads go through MapDataManager, and a plain form goes straight
 * to NetworkManager. The Driver comes before the calls because its start-up function decides which
 * backend they reach. Results are read only after it has stepped or waited, since replies, retries
 * and callbacks need that time to arrive.
 */
#include <gmock/gmock.h>

#include "Backend/InProcess.h"
#include "Pebblegrid_MapTool/ListeningServer.h"
#include "Pebblegrid_MapTool/net/MapDataManager.h"
#include "Pebblegrid_MapTool/net/NetworkManager.h"
#include "Platform/core/Log.h"
#include "Platform/storage/Settings.h"
#include "main/ExpectedLog.h"
#include "support/platform/Driver.h"

namespace Pebblegrid {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// Asks for the timed levels, and notes every callback and every warning or error in the order they come.
struct LoadCall {
  // Both members are built before this body runs, so the listener already hears what the request
  // logs. The callbacks capture this, so the object must stay where it is until the reply or the
  // failure has come.
  LoadCall() {
    MapDataManager::GetAllMap([this](const auto& levels) { heard.push_back(fmt::format("{} levels", levels.size())); },
                              [this] { heard.emplace_back("failed"); }, MapType::TimeLimit);
  }

  std::vector<std::string> heard;
  Log::Listener log{[this](LogLevel level, std::string_view message) {
    if (level >= LogLevel::Warning) heard.emplace_back(message);
  }};
};

TEST(ToolClient, WhatIsSavedComesBackFromTheBackend) {
  Driver driver([] { Backend::StartUnlessNamed(); });
  // The quote and the Hangul must survive being written as JSON and read again, and 1.1f must come
  // back exactly, as the whole level is compared.
  const GameJsonData level{.id = 7, .board = {.width = 3}, .dynamic_rate = 1.1f, .map_type = 2, .tutorials = "한\"글"};
  MapDataManager::SaveMap(level, {}, {});
  MapDataManager::SaveDynamicDefault({.percent = 35}, {}, {});
  driver.Step(2);
  driver.Restart();

  // Nothing held in memory before the restart can answer these loads.
  std::vector<GameJsonData> levels;
  int percent = 0;
  MapDataManager::GetAllMap([&](const auto& loaded) { levels = loaded; }, {}, MapType::Test);
  MapDataManager::GetDynamicDefault([&](const auto& loaded) { percent = loaded.percent; }, {});
  driver.Step(2);
  EXPECT_THAT(levels, testing::Contains(level));
  EXPECT_EQ(percent, 35);
}

TEST(ToolClient, CallsThatRetrySideBySideEachKeepTheirOwnAddressAndBody) {
  // The reply carries no data, which a load takes as an empty list: hence "0 levels" below.
  ListeningServer server({.body = R"({"code":200})"});
  Driver driver([&] { Backend::StartUnlessNamed(server.Url()); });
  Settings::Override("toolPrefix", "../a b&c=#");
  driver.SetOnline(false);
  const LoadCall load;
  const GameJsonData level{.id = 4};
  MapDataManager::SaveMap(level, {}, {});
  NetworkManager::Form form;
  form["note"] = "a&b";
  NetworkManager::Instance().Request("form", form, {}, {});
  // Still inside the six seconds or so after which a call gives up, so a retry is left to succeed
  // once the network is back.
  driver.Wait(5);
  driver.SetOnline(true);
  driver.Wait(2);

  std::vector<std::string> seen;
  for (Backend::Request& request : server.Requests())
    seen.push_back(fmt::format("{} [{}] {}", request.path, request.query["prefix"], request.body));
  // Arrival order is left open, but the count is not: one request per call. The prefix is shown
  // decoded, so its reserved characters must have been escaped in the address.
  EXPECT_THAT(seen,
              UnorderedElementsAre(R"(/tool/loadData [../a b&c=#] {"platform":"android","device_id":"","map_type":1})",
                                   "/tool/saveData [../a b&c=#] " + ToJson(level),
                                   "/form [] note=a%26b&platform=android&device_id="));
  EXPECT_THAT(load.heard, ElementsAre("0 levels"));
}

TEST(ToolClient, GivesUpAfterThreeRetries) {
  Driver driver([] { Backend::StartUnlessNamed("http://127.0.0.1:1"); });
  const ExpectedLog error("Network Error");
  const LoadCall load;
  driver.Wait(5.9f);
  EXPECT_THAT(load.heard, ElementsAre());
  driver.Wait(0.5f);
  EXPECT_THAT(load.heard, ElementsAre("failed", "Network Error : ConnectionFailed"));
}

TEST(ToolClient, ARefusalIsAWarningAndAnUnreadableReplyAnErrorAndNeitherIsRetried) {
  const auto isError = testing::StartsWith("Network Error : ");
  // The order inside a case matters: a refusal by code warns before the failure callback, while
  // the other faults call back first and log after. The 503 fails although its body alone would
  // pass.
  const std::pair<Backend::Reply, testing::Matcher<std::vector<std::string>>> cases[] = {
      {{.body = R"({"code":500,"msg":"no","data":""})"}, ElementsAre("Network Server Error : 500", "failed")},
      {{.status = 503, .body = R"({"code":200,"data":[]})"}, ElementsAre("failed", isError)},
      {{.body = "<html>"}, ElementsAre("failed", isError)},
      {{.body = R"({"code":200,"data":[{"id":"x"}]})"}, ElementsAre("failed", isError)},
  };
  const ExpectedLog error("Network Error");
  for (const auto& [reply, expected] : cases) {
    ListeningServer server(reply);
    Driver driver([&] { Backend::StartUnlessNamed(server.Url()); });
    const LoadCall load;
    // Three retries take about six seconds, so at an even spacing a first one would fall within
    // this wait and raise the request count.
    driver.Wait(3);
    EXPECT_THAT(load.heard, expected) << reply.body;
    EXPECT_EQ(server.Requests().size(), 1u);
  }
}

}  // namespace
}  // namespace Pebblegrid
