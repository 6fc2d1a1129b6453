#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Task.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Image;
class Label;
}  // namespace Platform

/// The player's picture and name: the social account's picture and name while one is signed in, else the frame's own
/// picture and the nickname the player chose.
class MyPhotoFrame : public Component {
public:
  /// The size the account picture is asked for at.
  static constexpr int kPictureSize = 90;

  void Refresh();

  /// The frame picture's own sprite, shown when there is no account picture.
  Sprite baseTexture;

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  Image* Picture() const;
  Label* Name() const;

  Task<> profileLoad;
};
