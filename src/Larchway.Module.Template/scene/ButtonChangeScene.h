#pragma once

#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// Beside a button: a click switches to the scene, behind the transition.
class ButtonChangeScene : public Component {
public:
  E_SCENE targetScene = E_SCENE::Null;
  LoadingType loadingType = LoadingType::Dissolve;

  DESCRIBE(ButtonChangeScene, targetScene, loadingType)

private:
  void Awake() override;
  void OnClick();
};
