/*
 * The back key and the return of focus both lead to OpenPopup, which alone checks whether the
 * level's state allows a pause. Before calling it, both paths make sure that no popup is up, so
 * the pause does not open on top of another one.
 */
#include "Ferrow/level/BtnOption.h"

#include "Ferrow/level/FerrowIngameManager.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Platform/device/Application.h"
#include "Platform/device/Input.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(BtnOption);

namespace {

// Without a popup manager this answers false, the same as when nothing is open.
bool IsAnyPopupOpen() {
  const PopupManager* popups = PopupManager::Find();
  return popups && popups->GetCurrentPopup();
}

}  // namespace

void BtnOption::Awake() { Application::OnFocus().Subscribe(this, &BtnOption::OnApplicationFocus); }

void BtnOption::Update() {
  if (!Input::IsBackPressed() || IsAnyPopupOpen()) return;
  if (const Loading* loading = Loading::Find(); loading && loading->IsLoading()) return;
  // The press is ours: the scene's own handler must not read it too and close the popup that it opened.
  Input::ConsumeBack();
  // The press is already consumed here, so it is used up even when OpenPopup declines, as during a
  // tutorial step.
  OpenPopup();
}

void BtnOption::OnApplicationFocus(bool hasFocus) {
  if (hasFocus && !IsAnyPopupOpen()) OpenPopup();
}

void BtnOption::OpenPopup() {
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  if (!game) return;
  if (game->tutorialAssistant && game->tutorialAssistant->IsActive()) return;
  if (game->state == Pebblegrid::GameState::Success || game->state == Pebblegrid::GameState::Stop) return;
  if (!PopupList::GetPopup(popupType)) return;
  PopupManager::Instance().Open(popupType);
}
