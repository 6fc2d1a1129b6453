/*
 * Fetches the service's settings and runs the loop that reports sessions. The reply goes through
 * SetSetting, which passes the batching part to BufferDispatcher and the "enabled" part to
 * TmblEvent; the loop then looks at that state each round.
 */
#include "Tamblin.Analytics/Feature/SpecDispatcher.h"

#include "Platform/core/Log.h"
#include "Platform/core/Record.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Tamblin.Analytics/Data/Requests.h"
#include "Tamblin.Analytics/Feature/BufferDispatcher.h"
#include "Tamblin.Analytics/Feature/NetDispatcher.h"
#include "Tamblin.Analytics/TmblEvent.h"
#include "Tamblin.Analytics/Util/ClassPoolScope.h"

namespace Tamblin::Analytics::Feature {

using namespace Platform;

namespace {

struct TokenBody {
  std::string token;
  DESCRIBE(TokenBody, token)
};

Task<> SessionLoop() {
  while (true) {
    // Checked every round, so a change of state takes effect within about a minute without
    // restarting the loop.
    if (TmblEvent::HasState(EnumEventState::EndOperation)) {
      const auto session = Util::ClassPoolScope<Data::ReqSession>::Spawn();
      NetDispatcher::Post(session.Value(), nullptr, nullptr, 1);
    }
    co_await RealSeconds(60);
  }
}

}  // namespace

void SpecDispatcher::Initialize() {
  // One try: if it fails, SetSetting is not called and the current settings stay.
  NetDispatcher::RequestPost(
      NetDispatcher::SpecUrl(), ToJson(TokenBody{.token = TmblEvent::Token()}),
      [](const std::string& reply) { SetSetting(reply); }, 1);
}

void SpecDispatcher::SetSetting(std::string_view json) {
  try {
    const JsonReader reply = JsonReader::Parse(json, "analytics settings");
    // BufferDispatcher passes over a non-object silently, so it is refused here to get it logged.
    if (!reply.IsObject()) reply.Fail("not an object");
    BufferDispatcher::SetSetting(json);
    const std::optional<JsonReader> enabled = reply.Find("enabled");
    // A reply without "enabled" counts as 1.
    TmblEvent::SetState(enabled ? static_cast<int>(enabled->Integer(INT32_MIN, INT32_MAX)) : 1);
  } catch (const FormatError& error) {
    Log::Warning("The analytics settings were not understood: {}", error.what());
  }
}

void Session::Initialize() { SessionLoop(); }

}  // namespace Tamblin::Analytics::Feature
