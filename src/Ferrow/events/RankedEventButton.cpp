/*
 * Gives the contest buttons their shared parts: the connection check with its toast, label and
 * notice updates that tolerate missing nodes, and the closing of a request's loader.
 */
#include "Ferrow/events/RankedEventButton.h"

#include <cstdint>

#include "Ferrow/common/alert/SimpleAlert.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/ui/Label.h"

namespace {

constexpr float kToastY = 120;

}  // namespace

bool RankedEventButton::IsOnline(bool running, bool rewardAble) {
  if (NetworkRequest::IsOnlineWithToken()) return true;
  // A running contest wins over a waiting reward, so with both true the progress message shows;
  // with neither, the access message does.
  Toast(running      ? "Message_NoInternet_Progress"
        : rewardAble ? "Message_NoInternet_Reward"
                     : "Message_NoInternet_Access");
  return false;
}

void RankedEventButton::Toast(const char* term) {
  SimpleAlert::Instance().ShowAlert(GetNode(), Localization::Get(term), kToastY);
}

void RankedEventButton::SetText(const Ref<Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void RankedEventButton::ShowNotice(bool isShown) {
  if (objNotice) objNotice->SetActive(isShown);
}

void RankedEventButton::ShowCountdown(double seconds) {
  // The cast drops the fraction, so 61.8 seconds show as 61.
  if (txtProgress) Modules::GameUtils::SetLocalizedTimeFormat(*txtProgress, static_cast<std::int64_t>(seconds));
}

void RankedEventButton::CloseLoading(const Lease<Popup>& shown) {
  if (!shown) return;
  PopupManager& popups = PopupManager::Instance();
  // Close acts on the top popup, so a loader that lies under another one is removed by name
  // instead. A loader already gone needs nothing.
  if (popups.GetCurrentPopup() == shown.Get())
    popups.Close();
  else
    popups.Remove(*shown);
}
