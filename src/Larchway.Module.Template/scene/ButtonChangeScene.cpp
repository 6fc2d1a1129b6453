/*
 * On waking, hooks the click of the button on the same node, if there is one, to an animated
 * switch to the configured scene.
 */
#include "Larchway.Module.Template/scene/ButtonChangeScene.h"

#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Button.h"

REGISTER_COMPONENT(ButtonChangeScene);

void ButtonChangeScene::Awake() {
  if (Button* button = GetNode().Get<Button>()) button->onClick.Subscribe(this, &ButtonChangeScene::OnClick);
}

void ButtonChangeScene::OnClick() { SceneControlManager::Instance().LoadSceneAsync(targetScene, loadingType); }
