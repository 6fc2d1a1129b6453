/*
 * Splits the parameter into a sprite key and a count, dresses the effect with them, then hands
 * over to the base effect.
 */
#include "Ferrow/level/Effect_OutGameCollect.h"

#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/render/TextRenderer.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(Effect_OutGameCollect);

void Effect_OutGameCollect::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                                       const std::string& spreadBlockKeyID) {
  if (!parameter.empty()) {
    // "NB-3" splits at the first dash into "NB" and "3". Without a dash the whole text is the key
    // and the count stays empty, so the label reads just "+".
    const size_t dash = parameter.find('-');
    const std::string key = parameter.substr(0, dash);
    const std::string count = dash == std::string::npos ? std::string() : parameter.substr(dash + 1);
    if (spriteAssistant) {
      spriteAssistant->SetSprite(key, 0);
      spriteAssistant->SetSprite(key, 1);
    }
    if (text) text->text = "+" + count;
  }
  if (animator) animator->Play("Show");
  Effect::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

}  // namespace Pebblegrid
