#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Routine.h"
#include "Platform/ui/EventSystem.h"

namespace {

/// The album's first-time tutorial waits for the lobby to be quiet: no popup, input on.
Routine StartAlbumTutorialWhenQuiet(Ref<UIManagerLobby> lobby) {
  while (lobby && (PopupManager::Instance().GetCurrentPopup() || !Platform::EventSystem::IsEnabled()))
    co_await NextFrame();
  if (MNAlbum* album = MNAlbum::Find()) album->ColletTutorial_1();
}

}  // namespace

void UIManagerLobby::EventPhotoAlbumInit() {
  if (iconEventPhotoAlbum) iconEventPhotoAlbum->SetActive(false);
  if (MNAlbum* album = MNAlbum::Find(); album && album->IsTutorialDue())
    StartRoutine(StartAlbumTutorialWhenQuiet(this));
}
