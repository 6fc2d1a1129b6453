#pragma once

#include <map>

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Image;
}

/// Gives an image the sprite and colour of the level the player is about to play or is playing: the hard and
/// super-hard levels have their own looks, and a league round its own in place of the normal one.
class ImageByDifficulty : public Component {
public:
  /// The first three are the level file's difficulty values.
  enum class Difficulty { Normal = 0, Hard = 1, SuperHard = 2, League = 3 };

  /// The look that applies now: the level being played in the Game scene, elsewhere the player's next level; a
  /// normal level while a league is entered shows as a league round.
  static Difficulty Current();

  /// Takes the sprite and the colour mapped to the current difficulty, each only when the map has it.
  void Refresh();

  std::map<Difficulty, Sprite> sprites;
  std::map<Difficulty, Color> colors;
  /// The image on the same node, found when the component wakes.
  Ref<Image> image;

private:
  void Awake() override;
  void OnEnable() override;
};
