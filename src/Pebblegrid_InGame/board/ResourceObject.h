#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Animator;
}

namespace Pebblegrid {

class ComponentDictionary;
class SpriteAssistant;

/// The root of the view of a piece or cell. Rules reach its sprites, animations and named parts through it.
class ResourceObject : public Component {
public:
  /// The components beside this one; each is null when the view has none.
  Pebblegrid::SpriteAssistant* SpriteAssistant() const;
  Platform::Animator* Animator() const;
  ComponentDictionary* Entity() const;

  /// Moves the whole view to a render layer.
  void LayerChange(int layer);

  /// Whether the art is finished; the level editor marks kinds whose art is not.
  bool isCompleteResource = true;
  /// The kind's picture in palettes and goals, unless it picks another.
  Sprite commonIcon;
  /// Played by whoever creates such a piece during a level.
  std::string createSoundId;
  /// Which of the states that the board plays on a piece its animator has, one bit each, once a piece has asked: a
  /// view's animator keeps its states, and the view comes back from the pool for piece after piece.
  std::uint8_t pieceStates = 0;
  bool knowsPieceStates = false;

  DESCRIBE(ResourceObject, isCompleteResource, commonIcon, createSoundId)

private:
  // Kept while the view rests in the pool: a view keeps its components for life, and a Ref reads as empty should one
  // be taken away. Every piece that a blast crushes asks for its parts as it hides, and the view comes back from the
  // pool for piece after piece.
  mutable Ref<Pebblegrid::SpriteAssistant> spriteAssistant;
  mutable Ref<Platform::Animator> animator;
  mutable Ref<ComponentDictionary> entity;
};

}  // namespace Pebblegrid
