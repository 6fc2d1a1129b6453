/*
 * Switches an image between its league look and its original one, capturing the original before
 * the first change.
 */
#include "Ferrow/lobby/widgets/ImageByLeague.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"

REGISTER_COMPONENT(ImageByLeague);

void ImageByLeague::OnEnable() { Refresh(); }

void ImageByLeague::Initialize() {
  // A filled originImg marks the capture as done; capturing again during a league would save the
  // league look as the original.
  if (originImg) return;
  if (!image) image = GetNode().Get<Image>();
  if (!image) return;
  originImg = image->GetSprite();
  originColor = image->color;
}

void ImageByLeague::Refresh() {
  Initialize();
  if (!image) return;
  const bool inLeague = PlayerDataManager::IsLeagueEnter();
  const std::optional<Sprite>& sprite = inLeague ? leagueImg : originImg;
  if (sprite) image->SetSprite(*sprite);
  image->color = inLeague ? leagueColor : originColor;
}
