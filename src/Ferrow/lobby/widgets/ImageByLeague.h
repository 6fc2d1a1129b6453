#pragma once

#include <optional>

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Image;
}

/// Swaps an image for its league look while the player is in a league, and back to the look it was made with
/// otherwise. The lobby refreshes it when the league state changes.
class ImageByLeague : public Component {
public:
  /// The league look, or the original one; captures the original on first use.
  void Refresh();
  /// Captures the image, its sprite and its colour, the first time only.
  void Initialize();

  std::optional<Sprite> originImg;
  Color originColor = Color::White();
  std::optional<Sprite> leagueImg;
  Color leagueColor = Color::White();
  Ref<Image> image;

private:
  void OnEnable() override;
};
