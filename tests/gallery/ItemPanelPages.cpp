#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/InGameItemPanelController.h"
#include "Platform/scene/Scenes.h"
#include "gallery/BoardShot.h"
#include "support/platform/Frames.h"

/// The spotlight that a hold on the booster bar or the options button brings up: a Hammer in stock, the Shuffler
/// still locked, and the options.
GALLERY_PAGE(ItemPanel) {
  LoadPopupCatalogue();
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::LoadLocalData();
  PlayerDataManager::SetLevel(15);
  PlayerDataManager::SetItemCount(ItemType::BoosterHammer, 3);
  OpenGameLevel("samples/level.json");
  StepSeconds(4);
  InGameItemPanelController& panel = *Scenes::Find<InGameItemPanelController>();

  const auto shoot = [&](int item, const char* name) {
    panel.Show(item);
    StepSeconds(0.6f);
    gallery.Shoot(name);
    panel.Hide();
    StepSeconds(0.6f);
  };
  shoot(0, "spotlight-booster-in-stock");
  shoot(3, "spotlight-booster-locked");
  shoot(InGameItemPanelController::kOptionItem, "spotlight-options");
}
