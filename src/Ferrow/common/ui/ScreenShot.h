#pragma once

#include <memory>

#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/render/Texture.h"

namespace Platform {
class Camera;
class RectTransform;
}  // namespace Platform

/// The picture of the lobby's background that the level screen shows behind the board.
class ScreenShot : public MonoSingleton<ScreenShot> {
public:
  /// Takes the lobby's background, just before a level started from the lobby.
  void SetImage();
  /// Draws what `camera` sees at the size of `canvas`, in place of the last capture, and returns it.
  std::shared_ptr<const Texture> CreateGameBackgroundTexture();

  /// The camera of the last capture; none for a canvas drawn straight onto the screen.
  Ref<Camera> camera;
  /// Whose size in canvas units the capture has.
  Ref<RectTransform> canvas;
  /// Opaque; null before the first capture.
  std::shared_ptr<const Texture> saveTexture;
};
