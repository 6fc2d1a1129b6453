#include "Ferrow/level/PopupSkipLevel_Loading.h"

#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonGraphic.h"

PopupSkipLevel_Loading::PopupSkipLevel_Loading() {
  popupName = "PopupSkipLevel_Loading";
  // It goes away by itself; nothing the player does closes it early.
  canBackButtonClose = false;
  useBackBlockClose = false;
}

void PopupSkipLevel_Loading::OnPopupOpen() {
  if (skeleton) skeleton->GetSkeleton().Play(0, kStartAnimation);
  Popup::OnPopupOpen();
}
