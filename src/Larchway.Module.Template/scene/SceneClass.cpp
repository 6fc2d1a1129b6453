/*
 * Registers the scene's controller, turns its raycasters off and on by a nested lock count, and
 * routes the back key to the current popup or the scene.
 */
#include "Larchway.Module.Template/scene/SceneClass.h"

#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/device/Input.h"
#include "Platform/ui/GraphicRaycaster.h"

void SceneClass::Awake() {
  SceneControlManager::Instance().Register(*this);
  for (GraphicRaycaster* raycaster : GetNode().GetAllInChildren<GraphicRaycaster>())
    raycasterArray.emplace_back(raycaster);
}

void SceneClass::LockInput() {
  ++inputLockCount;
  for (const Ref<GraphicRaycaster>& raycaster : raycasterArray)
    if (raycaster) raycaster->SetEnabled(false);
}

void SceneClass::UnlockInput() {
  // After two locks, the first unlock leaves the count at 1 and input off; the second reaches 0
  // and turns it on.
  if (--inputLockCount > 0) return;
  for (const Ref<GraphicRaycaster>& raycaster : raycasterArray)
    if (raycaster) raycaster->SetEnabled(true);
}

void SceneClass::LateUpdate() {
  if (!Input::IsBackPressed()) return;
  if (const Loading* loading = Loading::Find(); loading && loading->IsLoading()) return;
  if (CheckTutorial()) return;
  // During loading or a tutorial the press is left unconsumed; a popup that may not close still
  // uses it up.
  Input::ConsumeBack();
  const PopupManager* popups = PopupManager::Find();
  if (Popup* top = popups ? popups->GetCurrentPopup() : nullptr) {
    if (top->canBackButtonClose) top->OnClickBackKey();
  } else {
    OnPressEscapeButton();
  }
}
