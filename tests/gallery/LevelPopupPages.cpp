#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupGameQuit.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Content.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

/// The popups of a level that ends without a clear, over a board: out of moves, the pause, and the quit question
/// with each set of stakes.
GALLERY_PAGE(LevelPopups) {
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  Pebblegrid::InGameManager& game = Pebblegrid::BoardScene().Build(Scenes::Active());
  const std::string first = Content::List("levels", ".json").front();
  const Pebblegrid::GameJsonData level = Pebblegrid::GameJsonData::FromJson(Content::Read(first), first);
  game.InitializeGame(level.ConvertToData(), level.id);
  StepSeconds(0.6f);
  PopupManager& popups = PopupManager::Instance();

  popups.Open(E_Popup::PopupIngameNoMove);
  StepSeconds(0.5f);
  gallery.Shoot("level_no_moves");
  popups.DeleteAllPopup();

  popups.Open(E_Popup::PopupIngamePause);
  StepSeconds(0.5f);
  gallery.Shoot("level_pause");

  struct Stakes {
    const char* name;
    int giftStep;
    int collected;
  };
  const auto shootQuit = [&](const Stakes& stakes) {
    FerrowIngameManager::gameEndInfo->lastPumbleGiftStep = stakes.giftStep;
    auto* quit = popups.Open<PopupGameQuit>(E_Popup::PopupIngameQuit);
    quit->collectCnt = stakes.collected;
    quit->ReSettingPopup();
    StepSeconds(0.5f);
    gallery.Shoot(std::string("level_quit_") + stakes.name);
    popups.Close();
    StepSeconds(0.3f);
  };
  for (const Stakes& stakes : {Stakes{"life", 0, 0}, Stakes{"gift", 3, 0}, Stakes{"gift_and_pieces", 1, 12}})
    shootQuit(stakes);
  // While unlimited lives run no life is at stake: the warning says so when nothing else is, and otherwise lists only
  // the rest.
  constexpr std::int64_t kFarFuture = 4'102'444'800;  // the first second of 2100
  PlayerDataManager::SetItemCount(ItemType::LifeUnlimitedSec, kFarFuture);
  for (const Stakes& stakes : {Stakes{"unlimited", 0, 0}, Stakes{"unlimited_gift", 2, 0}}) shootQuit(stakes);
  PlayerDataManager::SetItemCount(ItemType::LifeUnlimitedSec, 0);
  popups.DeleteAllPopup();
  FerrowIngameManager::gameEndInfo->lastPumbleGiftStep = 0;
}
