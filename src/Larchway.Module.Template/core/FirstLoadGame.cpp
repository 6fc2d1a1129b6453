#include "Larchway.Module.Template/core/FirstLoadGame.h"

#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Scenes.h"

REGISTER_COMPONENT(FirstLoadGame);
REGISTER_COMPONENT(DontDestoryObject);

void FirstLoadGame::Awake() {
  // Our tween library needs no set-up, so the root's only work is to stay unique.
  if (Scenes::FindTagged(kRootTag).size() > 1) GetNode().Destroy();
}

void DontDestoryObject::Start() { Scenes::MakePersistent(GetNode()); }
