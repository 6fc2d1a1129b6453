/*
 * Checks the JSON text that the analytics events are turned into. Fixed-form events keep the types
 * of their parameters, while a custom event merges the shared fixed values with its own and writes
 * them as texts. The fixed values are static state, so the order of the steps in the second test
 * matters.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "Platform/Prelude.h"
#include "Tamblin.Analytics/Data/Requests.h"
#include "Tamblin.Analytics/Feature/TmblEventJson.h"
#include "Tamblin.Analytics/TmblEvent.h"
#include "Tamblin.Analytics/Util/DictParamHelper.h"

namespace Tamblin::Analytics {
namespace {

using Feature::TmblEventJson::ConvertJObject;
using Feature::TmblEventJson::ConvertJson;

TEST(EventJson, WritesAFixedFormEventWithTypedParameters) {
  Data::ReqProgress progress;
  progress.event_params.step = 4;
  progress.event_params.init = true;
  const Json event = Json::parse(ConvertJson(progress));
  std::vector<std::string> names;
  for (const auto& [name, value] : event.items()) names.push_back(name);
  // The matcher wants exactly these eight names, so an additional field fails the test just as a
  // lost one does.
  EXPECT_THAT(names, testing::UnorderedElementsAre("event_name", "token", "device_id", "custom_user_id", "bundle_id",
                                                   "app_version", "platform", "event_params"));
  EXPECT_EQ(event["event_name"], "progress");
  EXPECT_EQ(event["platform"], "android");
  EXPECT_EQ(event["event_params"]["step"], 4);
  EXPECT_EQ(event["event_params"]["init"], true);
  // The test never sets this parameter: unset numbers are written as 0 and not left out.
  EXPECT_EQ(event["event_params"]["network_code"], 0);
}

TEST(EventJson, GivesACustomEventItsFixedAndOwnParametersAsTextsTheOwnWinning) {
  Data::ReqCustom custom;
  custom.SetEventName("level_start");
  // This has to come before the first fixed value is set, since fixed values reach an event even
  // without parameters of its own.
  EXPECT_EQ(ConvertJObject(custom, nullptr)["event_params"], Json::object()) << "no parameters at all";

  TmblEvent::SetCustomFixedValue("mode", "adventure");
  TmblEvent::SetCustomFixedValue("chapter", 2);
  TmblEvent::SetCustomFixedValue("Bundle_Id", "never");
  Util::ParamMap own;
  Util::DictParamHelper::Assign(Util::CustomParams{{"level", 12.0f},
                                                   {"Platform", "never"},
                                                   {"", "never"},
                                                   {"mode", "x"},
                                                   {"ratio", 0.5},
                                                   {"won", true},
                                                   {"note", std::monostate{}},
                                                   {"level", 13.0f}},
                                own);
  // Names of the event's own fields are dropped whatever their case, as is the empty name. The own
  // "x" beats the fixed "adventure", the later level beats the earlier, 13.0f loses its fraction,
  // and a value of no type becomes an empty text.
  EXPECT_EQ(ConvertJObject(custom, &own)["event_params"],
            Json::parse(R"({"mode":"x","chapter":"2","level":"13","ratio":"0.5","won":"true","note":""})"));
  EXPECT_EQ(Json::parse(ConvertJson(custom, &own))["event_name"], "level_start");

  Util::DictParamHelper::Assign(std::nullopt, own);
  EXPECT_TRUE(own.IsEmpty());
  TmblEvent::RemoveCustomFixedValue("MODE");
  // Just "chapter" is left: removal ignores case, and "Bundle_Id" was refused when it was set
  // rather than when the event was written.
  EXPECT_EQ(TmblEvent::DictCustomFixedValue().Count(), 1u);
}

}  // namespace
}  // namespace Tamblin::Analytics
