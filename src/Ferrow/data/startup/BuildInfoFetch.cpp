/*
 * Fetches the build info into the shared player state and answers whether an update is forced.
 * Fetch has to complete before IsForceUpdate means anything, and the question is shown only when
 * the caller asks for it.
 */
#include "Ferrow/data/startup/BuildInfoFetch.h"

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/review/AppReviewManager.h"
#include "Platform/device/Application.h"
#include "Platform/device/DeviceInfo.h"

namespace BuildInfoFetch {

// Uses the running version for both platforms and never forces an update.
ResponsePacket_GetBuildInfo Fallback() {
  const std::string version = Platform::DeviceInfo::Current().appVersion;
  return {.id = -1, .android = version, .ios = version, .is_force_update = 0, .is_staging = 0, .staging_url = ""};
}

Task<> Fetch() {
  const auto answered = std::make_shared<bool>(false);
  NetworkRequest::RequestGetBuildInfo(
      [answered](ResponsePacket_GetBuildInfo reply) {
        // An id of -1 still counts as an answer, so the build info is filled and those waiting for
        // it can go on.
        PlayerDataManager::state->buildInfo = reply.id == -1 ? Fallback() : std::move(reply);
        *answered = true;
      },
      [answered] {
        // A failed request also ends the wait without an error, so callers must test whether the
        // build info is present.
        PlayerDataManager::state->buildInfo.reset();
        *answered = true;
      });
  co_await Until([answered] { return *answered; });
}

bool IsForceUpdate() {
  const auto& info = PlayerDataManager::state->buildInfo;
  return info && info->is_force_update == 1;
}

void ShowForceUpdateQuestion() {
  auto* ask = PopupManager::Instance().Open<PopupAsk>(E_Popup::PopupAsk);
  if (!ask) return;
  ask->SetAskSetting(
      "Popup_ForceUpdate_Title", "Popup_ForceUpdate_Desc", false, false, [] { AppReviewManager::GoToReview_URL(); },
      [] { Application::Quit(); });
}

}  // namespace BuildInfoFetch
