/*
 * Works out which difficulty applies and puts the mapped sprite and colour on the image. This
 * happens at every enable; nothing here listens for a level or league change, so an enabled
 * component needs a call to Refresh.
 */
#include "Ferrow/lobby/widgets/ImageByDifficulty.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"

REGISTER_COMPONENT(ImageByDifficulty);

ImageByDifficulty::Difficulty ImageByDifficulty::Current() {
  // Stays 0, the value of Normal, when there is no map record to read.
  int level = 0;
  if (SceneControlManager::IsCurrent(E_SCENE::Game)) {
    if (FerrowIngameManager::gameStartMapData->has_value())
      level = (*FerrowIngameManager::gameStartMapData)->difficulty;
  } else if (SpecDataManager* tables = SpecDataManager::Find()) {
    if (const std::optional<Pebblegrid::GameJsonData> record = tables->GetMapData()) level = record->difficulty;
  }
  const auto difficulty = static_cast<Difficulty>(level);
  // Only Normal gives way to the league: 0 becomes League, while 1 and 2 stay Hard and SuperHard.
  return difficulty == Difficulty::Normal && PlayerDataManager::IsLeagueEnter() ? Difficulty::League : difficulty;
}

void ImageByDifficulty::Awake() {
  if (!image) image = GetNode().Get<Image>();
}

void ImageByDifficulty::OnEnable() { Refresh(); }

void ImageByDifficulty::Refresh() {
  if (!image) return;
  const Difficulty difficulty = Current();
  // A difficulty missing from a map leaves the image's present sprite or colour as it is.
  if (const auto sprite = sprites.find(difficulty); sprite != sprites.end()) image->SetSprite(sprite->second);
  if (const auto color = colors.find(difficulty); color != colors.end()) image->color = color->second;
}
