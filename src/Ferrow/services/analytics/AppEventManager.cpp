/*
 * Turns what happens in the game into analytics events. An event starts as a dictionary of texts
 * and one of numbers, which are merged into a single list, shown to the listeners of `OnReport`
 * and then handed to the Tamblin client. Cloud events take a separate path, in a task that waits
 * for the platform. The transaction id, the popup hook flag and the day watcher are process-wide
 * state shared between calls. `RegisterPopupHooks` and `CheckUTC0Time` have to be called before
 * popup closes and day changes are reported.
 */
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"

#include <fmt/format.h>

#include <random>

#include "Ferrow/common/device/DeviceIdHolderWrapper.h"
#include "Ferrow/services/analytics/AppEventCommonParameters.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/analytics/AppEventPlayerFacts.h"
#include "Ferrow/services/analytics/CloudManager.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/services/CloudAnalytics.h"
#include "Tamblin.Analytics/TmblEvent.h"

namespace {

/// How often the day-change check looks at the clock, in seconds of game time.
constexpr float kDayCheckSeconds = 120;

ProcessState<Event<const std::string&, const AppEventCustomParams&>> onReport;
ProcessState<bool> arePopupHooksRegistered;
ProcessState<Task<>> dayCheck;

// Takes both arguments by value because the coroutine can suspend before it reads them; references
// to the caller's strings could dangle by the time it resumes.
Task<> LogWhenCloudReady(std::string name, AppEventParams dicParam) {
  co_await Until([] { return CloudManager::isReady(); });
  std::vector<CloudParameter> parameters;
  // Each key gets a suffix on this path, so "at" is logged as "at_string".
  for (const auto& [key, value] : dicParam) parameters.push_back({key + "_string", value});
  CloudAnalytics::Service().LogEvent(std::move(name), std::move(parameters));
}

// Compares days only after each wait, so the login can follow midnight by up to one interval of
// game time: a check at 23:59 UTC sees no change, the next at 00:01 does.
Task<> WatchUtcDay() {
  DateTime reference = Clock::UtcNow();
  while (true) {
    co_await Seconds(kDayCheckSeconds);
    const DateTime now = Clock::UtcNow();
    if (now.Day() != reference.Day()) {
      // Without moving the reference, each later check on the new day would send another login.
      reference = now;
      AppEventManager::SendAppEventHistoryLogin();
    }
  }
}

}  // namespace

Event<const std::string&, const AppEventCustomParams&>& AppEventManager::OnReport() { return *onReport; }

// The common entries go in first, so an event that assigns the same key in the same dictionary
// afterwards replaces the common one. Without them both dictionaries start empty.
AppEventManager::Draft::Draft(bool withCommon) {
  if (withCommon) AppEventCommonParameters::AddAllCommonParameter(params, values);
}

void AppEventManager::SendAppEvent(const std::string& name, const AppEventParams& dicParam,
                                   const AppEventValues& dicValue, AppEventType appeventType) {
  if (appeventType == AppEventType::Tamblin || appeventType == AppEventType::All)
    SendTamblinAppEvent(name, dicParam, dicValue);
}

namespace {

/// The bus's texts and 32-bit values, as the analytics client takes its parameters.
Tamblin::Analytics::Util::CustomParams ToCustomParams(const AppEventCustomParams& merged) {
  Tamblin::Analytics::Util::CustomParams params;
  // The generic lambda is instantiated for each type the variant can hold, so a text reaches the
  // client as a text and a number as a number.
  for (const auto& [key, value] : merged) std::visit([&](const auto& held) { params.emplace_back(key, held); }, value);
  return params;
}

}  // namespace

AppEventCustomParams AppEventManager::Merge(const AppEventParams& dicParam, const AppEventValues& dicValue) {
  AppEventCustomParams merged;
  for (const auto& [key, text] : dicParam) merged.TryAdd(key, text);
  // A number whose key already has a text is dropped without notice, so swapping the two loops
  // would change what is sent for such keys.
  for (const auto& [key, value] : dicValue) merged.TryAdd(key, value);
  return merged;
}

void AppEventManager::SendTamblinAppEvent(const std::string& name, const AppEventParams& dicParam,
                                          const AppEventValues& dicValue) {
  const AppEventCustomParams merged = Merge(dicParam, dicValue);
  // Listeners run before the client is called and see the same merged entries that it is given
  // next.
  onReport->Raise(name, merged);
  Tamblin::Analytics::TmblEvent::ReportCustom(name, ToCustomParams(merged));
}

void AppEventManager::SendTamblinPlayCount() { Tamblin::Analytics::TmblEvent::ReportPlayCount("Default"); }

void AppEventManager::FlushBuffer() { Tamblin::Analytics::TmblEvent::FlushBuffer(); }

void AppEventManager::SendCloudCustomEvent(std::string name, AppEventParams dicParam) {
  // Nobody waits for it; an error inside is logged by the task and drops only this event.
  LogWhenCloudReady(std::move(name), std::move(dicParam));
}

// Transactions do not nest: a second start before `EndTransaction` replaces the current id.
void AppEventManager::StartTransaction(const std::string& forceTransactionId) {
  *transactionId = forceTransactionId.empty() ? NewGuid() : forceTransactionId;
}

void AppEventManager::EndTransaction() { transactionId->clear(); }

// The fresh id is not stored, so two events reported outside a transaction carry different order
// ids. Start a transaction first to tie them together.
std::string AppEventManager::GetTransactionId() { return transactionId->empty() ? NewGuid() : *transactionId; }

std::string AppEventManager::NewGuid() {
  std::random_device device;
  std::array<unsigned, 16> bytes{};
  // The mask keeps one byte of the random number, so that each element prints as exactly two hex
  // digits below.
  for (unsigned& byte : bytes) byte = device() & 0xFFu;
  // The low four bits stay random: 0xAB becomes 0x4B.
  bytes[6] = (bytes[6] & 0x0Fu) | 0x40u;  // version 4: random
  // The top two bits become 10: 0xFF turns into 0xBF and 0x00 into 0x80, so this group starts with
  // 8, 9, a or b.
  bytes[8] = (bytes[8] & 0x3Fu) | 0x80u;  // the standard variant
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before these bytes split the 32 digits into groups of 8, 4, 4, 4 and 12, which makes
    // 36 characters.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += fmt::format("{:02x}", bytes[i]);
  }
  return text;
}

std::string AppEventManager::GetRoute() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  if (!scenes) return {};
  std::string route;
  // The popup stack answers first. The scene decides only when there is no previous route to take
  // from it.
  if (const PopupManager* popups = PopupManager::Find(); popups && popups->TryGetPreviousRoute(route)) return route;
  switch (scenes->currentSceneType) {
    case E_SCENE::Game: return "ingame";
    case E_SCENE::Lobby: return GetLobbyTabType();
    // Scenes other than the game and the lobby have no route name and report an empty text.
    default: return {};
  }
}

std::string AppEventManager::GetLobbyTabType() {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby || !lobby->mnScroll) return "lobby";
  const int index = lobby->mnScroll->targetIndex;
  // Keeps the lookup inside the five names: index 2 gives "lobby_main", while -1 or 5 falls back
  // to plain "lobby".
  if (index < 0 || index >= static_cast<int>(lobbyTypes.size())) return "lobby";
  return std::string(lobbyTypes[static_cast<std::size_t>(index)]);
}

void AppEventManager::OnPopupOpenCheck() {
  if (!SceneControlManager::Find()) return;
  const PopupManager* popups = PopupManager::Find();
  const Popup* top = popups ? popups->GetCurrentPopup() : nullptr;
  if (!top) return;
  SendAppEventPopupOpen(top->PopupName(), GetRoute());
}

void AppEventManager::OnGlobalPopupCloseEvent(Popup& closedPopup) {
  // Popups not marked as offers end here, so only marked ones report how long they stayed open.
  if (closedPopup.appEventPopupType == PopupTypeForIAPAppEvent::None) return;
  // `openTime` must come from the same real-time clock: opened at 12 and closed at 20.5 gives
  // "8.5" as the reported time.
  const float openSeconds = static_cast<float>(Time::RealNow()) - closedPopup.openTime;
  SendAppEventInAppPurchasePopupOpen({
      {"at", GetRoute()},
      {"type",
       closedPopup.appEventPopupType == PopupTypeForIAPAppEvent::HasInAppPurchase ? "purchase_pop" : "shop_move_pop"},
      {"id", closedPopup.PopupName()},
      {"image_name", closedPopup.imageNameHash},
      {"time", fmt::format("{}", openSeconds)},
  });
}

void AppEventManager::RegisterPopupHooks() {
  // A second subscription would report each popup close twice.
  if (*arePopupHooksRegistered) return;
  *arePopupHooksRegistered = true;
  PopupManager::AddPopupNameNeedPrevRoute({"PopupShop"});
  Popup::OnCloseEvent().Subscribe([](Popup& closed) { OnGlobalPopupCloseEvent(closed); });
}

// An unlimited item's count is the Unix second at which it ends, so it is running while that lies
// after now. With now at 1000 and ends of 1600, 0, 900 and 1000 the text is "1000"; an end equal
// to now counts as over.
std::string AppEventManager::StateUnlimitedText() {
  const AppEventPlayerFacts player = AppEventPlayerFacts::Current();
  const std::int64_t now = Clock::UtcNow().ToUnixSeconds();
  std::string text;
  for (const ItemType item : {ItemType::LifeUnlimitedSec, ItemType::PreBoosterHBombUnlimitedSec,
                              ItemType::PreBoosterSimpleBombUnlimitedSec, ItemType::PreBoosterRainbowUnlimitedSec})
    text += player.ItemCount(item) > now ? '1' : '0';
  return text;
}

// The number in a description is not the step's enum value: `LevelCleared2` is 5 but reads "1-3".
std::string_view AppEventManager::StepDescription(FunnelStep step) {
  switch (step) {
    case FunnelStep::AppLaunched: return "0-1. App Launched";
    case FunnelStep::TitleScreenDisplayed: return "0-2. Title Screen Displayed";
    case FunnelStep::Level1Entered: return "1-0. Level 1 Entered";
    case FunnelStep::Level1Cleared: return "1-1. Level 1 Cleared";
    case FunnelStep::Ep1Task1Cleared: return "1-2. Ep1 Task 1 Cleared";
    case FunnelStep::LevelCleared2: return "1-3. Level 2 Cleared";
    case FunnelStep::LevelCleared3: return "1-4. Level 3 Cleared";
    case FunnelStep::LevelCleared5: return "1-5. Level 5 Cleared";
    case FunnelStep::LevelCleared10: return "1-6. Level 10 Cleared";
    case FunnelStep::LevelCleared15: return "1-7. Level 15 Cleared";
    case FunnelStep::LevelCleared20: return "1-8. Level 20 Cleared";
    case FunnelStep::LevelCleared25: return "1-9. Level 25 Cleared";
    case FunnelStep::LevelCleared50: return "1-10. Level 50 Cleared";
  }
  // Reached only for a number outside the enum, since each step has its case above.
  return {};
}

void AppEventManager::SendAppEventFunnel(FunnelStep step) {
  if (AppEventDataManager::IsSendedStep(step)) return;
  // The steps before the server login carry no common entries.
  Draft event(AppEventPlayerFacts::Current().isLoginSuccess);
  event.params["step"] = std::to_string(static_cast<int>(step));
  event.params["step_desc"] = std::string(StepDescription(step));
  event.params["device_id"] = DeviceIdHolderWrapper::DeviceId();
  // Recorded before anything is sent, so a listener that asks for the same step during the send is
  // turned away by the check at the top.
  AppEventDataManager::AddSenededStep(step);
  Tamblin::Analytics::TmblEvent::ReportProgress(static_cast<int>(step), true);
  SendAppEvent("LAUNCH_FUNNEL", event.params, event.values, AppEventType::All);
}

void AppEventManager::CheckUTC0Time() {
  // The watcher never finishes by itself, so later calls return here; a second watcher would
  // double the day-change logins. It starts from the current day, for which it sends nothing.
  if (!dayCheck->IsDone()) return;
  *dayCheck = WatchUtcDay();
}

bool AppEventManager::IsTestScene() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  // Without a scene manager the answer is false, so the events are not held back.
  return scenes && scenes->currentSceneType == E_SCENE::TestScene;
}

void AppEventManager::AddPushStatus(AppEventParams& params) {
  const NotificationWrapper::NotificationsManager& notifications =
      NotificationWrapper::NotificationsManager::Instance();
  params["status_push"] = std::string(EnumName(notifications.GetNotificationPermission()));
}
