/*
 * Turns the game's calls into analytics records and hands them to the dispatchers.
 * AppEventInitialize opens the gate: it loads the switch and the start count, starts the helper
 * features and subscribes to the authentication events. From then on a fixed-form report checks
 * the gate, borrows a pooled record, fills it and posts it, while a custom event goes to the
 * buffer. One process-wide state holds the switch, the parameters, the user override and the user
 * id whose report is still waiting.
 */
#include "Tamblin.Analytics/TmblEvent.h"

#include <fmt/format.h>

#include <utility>

#include "Platform/core/ProcessState.h"
#include "Platform/net/Reachability.h"
#include "Platform/storage/Preferences.h"
#include "Tamblin.Analytics/Data/DeviceSpecInfo.h"
#include "Tamblin.Analytics/Data/Requests.h"
#include "Tamblin.Analytics/Feature/BufferDispatcher.h"
#include "Tamblin.Analytics/Feature/NetDispatcher.h"
#include "Tamblin.Analytics/Feature/SpecDispatcher.h"
#include "Tamblin.Analytics/Feature/UIDManager.h"
#include "Tamblin.Analytics/Util/ClassPoolScope.h"
#include "Tamblin.Analytics/Util/DictParamHelper.h"
#include "Tamblin.Auth/TmblAuth.h"

namespace Tamblin::Analytics {

using namespace Platform;
using Util::ClassPoolScope;

namespace {

struct EventState {
  bool initialized = false;
  // Memory copy of the stored switch, and the one that HasState tests; 1 lets both kinds of event
  // through.
  int eventState = 1;
  int appStartCount = 0;
  std::string screenView;
  Util::ParamMap fixedValues;
  // Working map of ReportCustom, refilled by each call that passes the gate; fixedValues, in
  // contrast, stay until they are removed.
  Util::ParamMap customValues;
  // When present, UID() returns this instead of the signed-in user.
  std::optional<std::int64_t> uidOverride;
  /// The user whose report waits for the token.
  std::optional<std::int64_t> unreportedUid;
};

ProcessState<EventState> state;

// Tests `initialized` first, so a report made before the stored switch is loaded is refused
// whatever the default would allow.
bool Passes(EnumEventState kind) { return state->initialized && TmblEvent::HasState(kind); }

/// The device has a network, and it is not a carrier's: there is no carrier network here.
bool IsWifi() { return Reachability::IsReachable(); }

// Posts with neither callback set, so the caller learns nothing of the outcome.
template <class Record>
void PostOnce(const Record& record) {
  Feature::NetDispatcher::Post(record, nullptr, nullptr, 1);
}

// The record is made directly and not through ClassPoolScope, so OnSpawn has to be called by hand.
// The preference is written only in the callback; until that has run, each start sends the facts
// again if the switch allows it. Exceptions end here so that AppEventInitialize can carry on.
void SendDeviceSpecInfo() {
  try {
    Data::DeviceSpecInfo record;
    record.OnSpawn();
    Feature::NetDispatcher::Post(
        record, nullptr, [](const std::string&) { Preferences::SetInt(TmblEvent::kKeyDeviceSpecInfo, 1); }, 1);
  } catch (const std::exception&) {
    // The facts go again at the next start.
  }
}

}  // namespace

// A second call returns at once; otherwise it would count another start and subscribe the handlers
// twice. With 4 stored, this start becomes 5 both in memory and in the preference.
void TmblEvent::AppEventInitialize() {
  EventState& current = *state;
  if (current.initialized) return;
  current.eventState = Preferences::GetInt(kKeyEnabled, 1);
  current.appStartCount = Preferences::GetInt(kKeyAppStart, 0) + 1;
  Preferences::SetInt(kKeyAppStart, current.appStartCount);
  // Needs the switch loaded above. It asks HasState and not Passes, which would still refuse
  // because `initialized` is false here.
  if (HasState(EnumEventState::EndOperation) && Preferences::GetInt(kKeyDeviceSpecInfo, 0) != 1) SendDeviceSpecInfo();
  Feature::Session::Initialize();
  Feature::SpecDispatcher::Initialize();
  Feature::UIDManager::Initialize();
  // Set before the subscriptions, so that a user id arriving through them finds the gate open in
  // ReportUserInfo.
  current.initialized = true;
  Auth::TmblAuth::OnUID->Subscribe(&TmblEvent::OnUID);
  // Taking the waiting id also clears it, so a later token does not report the same user again. If
  // 7 waits but 9 is now signed in, 7 is dropped without a report.
  Auth::TmblAuth::OnAuth->Subscribe([](const Auth::AuthData&) {
    // The token is always the current user's.
    if (const std::optional<std::int64_t> uid = std::exchange(state->unreportedUid, std::nullopt))
      if (*uid == Auth::TmblAuth::UID()) ReportUserInfo(*uid);
  });
}

bool TmblEvent::Initialized() { return state->initialized; }

// Reads the preference and not the memory copy, so it gives the saved value even before
// AppEventInitialize.
int TmblEvent::GetState() { return Preferences::GetInt(kKeyEnabled, 1); }

// Storing the value also preserves a call made before AppEventInitialize, which reloads the memory
// copy from the preference.
void TmblEvent::SetState(int value) {
  state->eventState = value;
  Preferences::SetInt(kKeyEnabled, value);
}

// Any value other than 1 and 2, such as 0, refuses both kinds.
bool TmblEvent::HasState(EnumEventState kind) {
  switch (state->eventState) {
    case 1: return true;
    case 2: return kind == EnumEventState::EndOperation;
    default: return false;
  }
}

int TmblEvent::AppStartCount() { return state->appStartCount; }
const std::string& TmblEvent::ScreenView() { return state->screenView; }
void TmblEvent::SetScreenView(std::string screen) { state->screenView = std::move(screen); }

// The id comes from the caller, so an override set with SetUID does not change custom_user_id.
void TmblEvent::ReportUserInfo(std::int64_t uid) {
  if (!Passes(EnumEventState::Operation)) return;
  const auto record = ClassPoolScope<Data::ReqUserInfo>::Spawn();
  record.Value().custom_user_id = uid;
  record.Value().event_params.store_country.clear();
  PostOnce(record.Value());
}

void TmblEvent::ReportProgress(int step, bool isFirstPlay) {
  if (!Passes(EnumEventState::EndOperation)) return;
  const auto record = ClassPoolScope<Data::ReqProgress>::Spawn();
  Data::ProgressParams& params = record.Value().event_params;
  params.step = step;
  params.init = isFirstPlay;
  params.is_wifi = IsWifi();
  PostOnce(record.Value());
}

void TmblEvent::ReportAdImpression(EnumAdType type) {
  if (!Passes(EnumEventState::EndOperation)) return;
  const auto record = ClassPoolScope<Data::ReqAdImpression>::Spawn();
  record.Value().event_params.ad_type = std::string(EnumName(type));
  PostOnce(record.Value());
}

void TmblEvent::ReportInAppPurchase(const std::string& order_id, const std::string& product_id,
                                    const std::string& currency_code, double currency_price,
                                    const std::string& receipt) {
  if (!Passes(EnumEventState::EndOperation)) return;
  const auto record = ClassPoolScope<Data::ReqInappPurchase>::Spawn();
  Data::InappPurchaseParams& params = record.Value().event_params;
  params.order_id = order_id;
  params.product_id = product_id;
  params.currency_code = currency_code;
  // Sent as text: a price of 4.99 becomes "4.99", with no currency sign or padding.
  params.currency_price = Util::StringHelper::ObjectToString(currency_price);
  params.receipt = receipt;
  PostOnce(record.Value());
}

void TmblEvent::ReportCustom(const std::string& eventName, const std::optional<Util::CustomParams>& customParams) {
  if (!Passes(EnumEventState::Operation)) return;
  const auto record = ClassPoolScope<Data::ReqCustom>::Spawn();
  // Assign empties the map first, so no parameter of the previous event is left in it. The
  // dispatcher gets a pointer to this shared map, whose contents last only until the next custom
  // event.
  Util::DictParamHelper::Assign(customParams, state->customValues);
  record.Value().SetEventName(eventName);
  Feature::BufferDispatcher::Add(record.Value(), &state->customValues);
}

void TmblEvent::ReportPlayCount(const std::string& type) {
  // An empty type is dropped before a record is borrowed.
  if (!Passes(EnumEventState::EndOperation) || type.empty()) return;
  const auto record = ClassPoolScope<Data::ReqPlayCount>::Spawn();
  record.Value().event_params.type = type;
  PostOnce(record.Value());
}

void TmblEvent::ReportLoadingProgress(int step, float cumulativeSuccessResponseTime, int cumulativeSuccessCount,
                                      int cumulativeFailCount) {
  if (!Passes(EnumEventState::Operation)) return;
  const auto record = ClassPoolScope<Data::ReqLoadingProgress>::Spawn();
  Data::LoadingProgressParams& params = record.Value().event_params;
  const Feature::UIDManager::Flags& firstLogin = Feature::UIDManager::Current();
  params.step = step;
  // Four decimals, always: 1.5 is sent as "1.5000".
  params.success_response_time = fmt::format("{:.4f}", cumulativeSuccessResponseTime);
  params.success_count = cumulativeSuccessCount;
  params.fail_count = cumulativeFailCount;
  params.is_wifi = IsWifi();
  // The signed-in user, whatever the override says.
  params.uid = Auth::TmblAuth::UID();
  params.uid_first_login = firstLogin.IsUIDFirstLogin;
  params.device_first_login = firstLogin.IsDeviceFirstLogin;
  params.uid_version_first_login = firstLogin.IsUIDVersionFirstLogin;
  params.device_version_first_login = firstLogin.IsDeviceVersionFirstLogin;
  params.app_start_count = state->appStartCount;
  PostOnce(record.Value());
}

void TmblEvent::FlushBuffer() { Feature::BufferDispatcher::FlushBuffer(); }

void TmblEvent::SetCustomFixedValue(std::string_view paramName, const Util::ParamValue& value) {
  Util::DictParamHelper::Set(paramName, value, state->fixedValues);
}
void TmblEvent::RemoveCustomFixedValue(std::string_view paramName) { state->fixedValues.Remove(paramName); }
void TmblEvent::RemoveAllCustomFixedValue() { state->fixedValues.Clear(); }
const Util::ParamMap& TmblEvent::DictCustomFixedValue() { return state->fixedValues; }

void TmblEvent::SetUID(std::int64_t uid) { state->uidOverride = uid; }

// The waiting id is cleared before anything else, so a change of user cancels the previous user's
// report. If 7 waits and 0 arrives, nothing is sent for either.
void TmblEvent::OnUID(std::int64_t uid) {
  state->unreportedUid.reset();
  if (uid == 0) return;
  // Without the service no post carries a user's token, and waiting would lose the report.
  if (Auth::TmblAuth::HasService())
    state->unreportedUid = uid;
  else
    ReportUserInfo(uid);
}

// An absent token becomes the empty text, so callers can't tell the two apart.
std::string TmblEvent::Token() { return Auth::TmblAuth::Token().value_or(""); }

// Presence decides, not the value: an override of 0 still replaces the signed-in id.
std::int64_t TmblEvent::UID() { return state->uidOverride.value_or(Auth::TmblAuth::UID()); }

}  // namespace Tamblin::Analytics
