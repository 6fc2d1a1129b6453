#include "Ferrow/lobby/popups/PopupLoadingTooltip.h"

#include "Platform/core/Random.h"

PopupLoadingTooltip::PopupLoadingTooltip() {
  popupName = "Loading_Tooltip";
  // A tip is not a question: it neither dims the screen's taps away nor goes on the back key.
  canBackButtonClose = false;
  useBackBlockClose = false;
}

void PopupLoadingTooltip::OnEnable() {
  if (objTooltip.empty()) return;
  for (const Ref<Node>& tip : objTooltip)
    if (tip) tip->SetActive(false);
  const int shown = Random::Range(0, static_cast<int>(objTooltip.size()));
  if (objTooltip[shown]) objTooltip[shown]->SetActive(true);
}
