/*
 * Fills a crest slot and clears its mark, so a refilled slot does not look chosen.
 */
#include "Ferrow/guild/rows/LogoSlot.h"

#include "Platform/ui/Image.h"

void LogoSlot::Init(int index, const Sprite& sprite) {
  idx = index;
  if (imgBg) imgBg->SetSprite(sprite);
  SetCheck(false);
}

void LogoSlot::SetCheck(bool isCheck) {
  if (check) check->SetActive(isCheck);
  if (shine) shine->SetActive(isCheck);
}
