/*
 * Runs the services' set-up calls and fills the popup and scene catalogues before it loads the
 * first scene by its enum name, so that both are in place when that scene's controller starts.
 */
#include "Ferrow/data/startup/GameStart.h"

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/scene/Scenes.h"
#include "Tamblin.Analytics/TmblEvent.h"
#include "Tamblin.Chat/TmblChat.h"
#include "Tamblin.Guild/TamblinGuild.h"

namespace GameStart {

void Begin() {
  Tamblin::Analytics::TmblEvent::AppEventInitialize();
  Tamblin::Chat::TmblChatAuthEvent::RuntimeInit();
  Tamblin::Guild::TamblinGuild::RuntimeInit();
  LoadPopupCatalogue();
  GameScenes::Register();
  Platform::Scenes::LoadNow(std::string(Platform::EnumName(E_SCENE::FirstLoadScene)));
}

}  // namespace GameStart
