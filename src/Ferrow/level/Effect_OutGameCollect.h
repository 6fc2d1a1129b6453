#pragma once

#include "Pebblegrid_InGame/view/Effect.h"

namespace Platform {
class TextRenderer;
}

namespace Pebblegrid {

class SpriteAssistant;

/// The "+3" with the event's icon that rises where pieces counted for the running collect event were gathered.
class Effect_OutGameCollect : public Effect {
public:
  /// `parameter` is the collect key and the count joined by "-", such as "NB-3".
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;

  Ref<TextRenderer> text;
  /// Its two pictures, an icon and its glow, both show the key's sprite.
  Ref<SpriteAssistant> spriteAssistant;

  DESCRIBE_DERIVED(Effect_OutGameCollect, Effect, text, spriteAssistant)
};

}  // namespace Pebblegrid
