#pragma once

#include "Larchway.Module.Template/core/MonoSingleton.h"

namespace Platform {
class Camera;
}

/// The controller of the scene that developers try things in. It does nothing of its own.
class TestScene : public MonoSingleton<TestScene> {
public:
  Ref<Camera> uiCamera;
};
