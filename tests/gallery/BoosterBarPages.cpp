/*
 * Photographs the booster bar in two states of one player, then the purchase popup for two kinds
 * of booster. The page writes the design table and the player's record by hand before it builds
 * the bar, then changes the record under the same bar and raises an event for it. The popup
 * catalogue is loaded only before the first popup opens.
 */
#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Ferrow/level/PopupIngamePurchaseBooster.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

using namespace Kit;

namespace {

Widget Board() { return Overlay(Backdrop(), Panel(Tone::Calm, Spacer()).Size(680, 900).At(Anchor::kTop, {0, -150})); }

}  // namespace

GALLERY_PAGE(BoosterBar) {
  SpecDataManager& spec = SpecDataManager::Instance();
  // The player's gid is set against these levels: 10 is past the first, equal to the second and
  // short of 14 and 17, while the later 20 is past all four.
  spec.specData.item = {{.id = 7, .unlock_level = 6},
                        {.id = 8, .unlock_level = 10},
                        {.id = 9, .unlock_level = 14},
                        {.id = 10, .unlock_level = 17}};
  // The table was filled in place rather than loaded, so the page raises the completion callback
  // itself.
  spec.onCompleteLoadSpecData();
  UserData record;
  record.gid = 10;
  PlayerDataManager::state->userData = std::make_shared<UserData>(std::move(record));
  PlayerDataManager::SetItemCount(ItemType::BoosterHammer, 3);
  PlayerDataManager::SetItemCount(ItemType::BoosterHBomb, 0);

  // At level 10: the Hammer in stock, the Darts free on its unlock level, the other two locked.
  Node& canvas = MakeCanvas("Canvas");
  TemplateOf("Board", Board).Instantiate(&canvas);
  TemplateOf("BoosterBar", &IngameBoosterButton::ComposeBar).Instantiate(&canvas);
  StepSeconds(0.3f);
  gallery.Shoot("booster_bar_stock_free_locked");

  // Later: the Hammer used up, everything unlocked.
  PlayerDataManager::SetItemCount(ItemType::BoosterHammer, 0);
  PlayerDataManager::state->userData->gid = 20;
  // The gid was written straight into the record, so the event is raised after it, for the bar
  // already on the canvas to follow.
  PlayerDataManager::PlayEvent(PlayerDataManager::EventType::ItemChanged);
  StepSeconds(0.3f);
  gallery.Shoot("booster_bar_none_left");

  LoadPopupCatalogue();
  auto* popup = PopupManager::Instance().Open<PopupIngamePurchaseBooster>(E_Popup::PopupIngamePurchaseBooster);
  popup->InitPopup(ItemType::BoosterHammer, 3, 500, {});
  StepSeconds(0.6f);
  gallery.Shoot("popup_purchase_booster");
  PopupManager::Instance().DeleteAllPopup();

  // The first popup has been deleted, so the pointer must be replaced before it is used again.
  popup = PopupManager::Instance().Open<PopupIngamePurchaseBooster>(E_Popup::PopupIngamePurchaseBooster);
  popup->InitPopup(ItemType::PreBoosterRainbow, 3, 900, {});
  StepSeconds(0.6f);
  gallery.Shoot("popup_purchase_prebooster");
}
