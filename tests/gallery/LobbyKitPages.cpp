/*
 * Pictures small pieces of the lobby's interface: a run of popups over a sample screen, the
 * pre-booster toggles in their different states, and rewards in flight. The popup page loads the
 * catalogue first, then repeats one cycle of opening, waiting half a second, shooting and
 * deleting. The toggle page writes its own item specs, player record and item counts into the
 * shared managers before it builds a toggle, because those decide what a toggle shows. The reward
 * page needs only a canvas and the tween's shared instance.
 */
#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/lobby/popups/PopupLoadingTooltip.h"
#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Ferrow/lobby/popups/PopupNotifications.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/lobby/toggle/ItemToggle.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"
#include "support/sample/SampleScreen.h"

using namespace Kit;

namespace {

// Unix seconds. The clock and the end of the unlimited time are both set from this value, so the
// time left does not depend on the day of the run.
constexpr std::int64_t kNow = 1715767200;

Widget Board() { return Overlay(Backdrop(), Panel(Tone::Calm, Spacer()).Size(680, 1180).At(Anchor::kCenter)); }

// Returns a toggle owned by its node under `parent`; the reference is good only until that node or
// its canvas is destroyed.
ItemToggle& ToggleAt(Node& parent, ItemType type, Vec2 at) {
  Node& node = TemplateOf<ItemToggle>("ItemToggle").Instantiate(&parent);
  // A start popup names the pre-booster in its layout, before the switch wakes.
  node.SetActive(false);
  node.Get<ItemToggle>()->itemType = type;
  // Waking the node comes after itemType is set, so the toggle becomes active with the right item
  // already in place.
  node.SetActive(true);
  RectTransform::Of(node).SetAnchoredPosition(at);
  return *node.Get<ItemToggle>();
}

}  // namespace

GALLERY_PAGE(LobbyPopups) {
  LoadPopupCatalogue();
  ShowSampleScreen();
  StepFrames(2);
  PopupManager& popups = PopupManager::Instance();

  popups.Open<PopupNotifications>(E_Popup::PopupNotifications)->Init(PopupNotificationsType::General, {});
  StepSeconds(0.5f);
  gallery.Shoot("popup_push_reward");
  // Clearing the popups here keeps this one from standing in the next picture, which opens the
  // same popup with another type.
  popups.DeleteAllPopup();
  popups.Open<PopupNotifications>(E_Popup::PopupNotifications)->Init(PopupNotificationsType::Heart, {});
  StepSeconds(0.5f);
  gallery.Shoot("popup_push_life");
  popups.DeleteAllPopup();

  popups.Open(E_Popup::PopupNotifications_ON);
  StepSeconds(0.5f);
  gallery.Shoot("popup_push_settings");
  popups.DeleteAllPopup();

  popups.Open<PopupNotice>(E_Popup::PopupNotice)
      ->SetNoticeDesc(Localization::Get("Popup_ForceUpdate_Title"), Localization::Get("Popup_ForceUpdate_Desc"));
  StepSeconds(0.5f);
  gallery.Shoot("popup_notice_update");
  popups.DeleteAllPopup();

  popups.Open(E_Popup::PopupNotEnoughStars);
  StepSeconds(0.5f);
  gallery.Shoot("popup_not_enough_stars");
  popups.DeleteAllPopup();

  popups.Open(E_Popup::PopupConnectionLost);
  StepSeconds(0.5f);
  gallery.Shoot("popup_connection_lost");
  popups.DeleteAllPopup();

  popups.Open(E_Popup::Loading_Tooltip);
  StepSeconds(0.5f);
  gallery.Shoot("popup_loading_tip");
  popups.DeleteAllPopup();
}

GALLERY_PAGE(PreBoosterToggles) {
  Clock::Set(DateTime::FromUnixSeconds(kNow));
  SpecDataManager& spec = SpecDataManager::Instance();
  // Against a player at level 8, the unlock levels 3, 8 and 12 give one item already passed, one
  // just reached and one still ahead. Level 13, used further down, is past all three.
  spec.specData.item = {{.id = 4, .unlock_level = 3}, {.id = 5, .unlock_level = 8}, {.id = 6, .unlock_level = 12}};
  // The rows were assigned by hand rather than loaded, so the completion callback is called by
  // hand too, once they are in place.
  spec.onCompleteLoadSpecData();
  UserData record;
  record.gid = 8;
  PlayerDataManager::state->userData = std::make_shared<UserData>(std::move(record));
  PlayerDataManager::SetItemCount(ItemType::PreBoosterHBomb, 2);
  // This count holds an end time, not a quantity: 5400 seconds, or 90 minutes, after the clock's
  // setting.
  PlayerDataManager::SetItemCount(ItemType::PreBoosterRainbowUnlimitedSec, kNow + 5400);

  PlayerDataManager::SetItemCount(ItemType::PreBoosterSimpleBomb, 0);
  PlayerDataManager::SetItemCount(ItemType::PreBoosterRainbow, 0);

  // At level 8: owned and picked, the unlock level's gift, and locked below its level.
  Node& canvas = MakeCanvas("Canvas");
  TemplateOf("Board", Board).Instantiate(&canvas);
  ItemToggle& owned = ToggleAt(canvas, ItemType::PreBoosterHBomb, {-200, 0});
  ToggleAt(canvas, ItemType::PreBoosterSimpleBomb, {0, 0});
  ToggleAt(canvas, ItemType::PreBoosterRainbow, {200, 0});
  StepFrames();
  owned.SetIsOn(true);
  StepSeconds(0.3f);
  gallery.Shoot("preboosters_picked_free_locked");
  canvas.Destroy();

  // Later on: none owned, and unlimited time running.
  PlayerDataManager::state->userData->gid = 13;
  // The second set is built afresh on a new canvas, after the level has changed. The item counts
  // carry over from above: two of the first item, none of the second, and the third's unlimited
  // time still running.
  Node& later = MakeCanvas("Canvas");
  TemplateOf("Board", Board).Instantiate(&later);
  ToggleAt(later, ItemType::PreBoosterHBomb, {-200, 0});
  ToggleAt(later, ItemType::PreBoosterSimpleBomb, {0, 0});
  ToggleAt(later, ItemType::PreBoosterRainbow, {200, 0});
  StepSeconds(0.3f);
  gallery.Shoot("preboosters_owned_buy_unlimited");
}

GALLERY_PAGE(RewardFlyIn) {
  Node& canvas = MakeCanvas("Canvas");
  TemplateOf("Board", Board).Instantiate(&canvas);
  StepFrames();
  ItemGetTween& tween = ItemGetTween::Instance();
  // Both rewards are launched in the same frame, so one picture catches the coins on the straight
  // path and the stars on the other.
  tween.ShowGetItemffect(nullptr, ShowGetItemType::Straight, ItemType::Coin, 40, {0, 0, 0}, {600, 1220, 0}, nullptr,
                         {.startScale = 0.7f, .endScale = 0.6f, .delay = 0.7f, .radius = 50, .isWingEffect = true});
  tween.ShowGetItemffect(nullptr, ShowGetItemType::Beizer, ItemType::Star, 3, {0, -250, 0}, {120, 1220, 0}, nullptr,
                         {.delay = 0.8f, .radius = 40, .isCreateScale = true, .isSpawnEffct = true});
  // At 0.55 seconds the picture comes earlier than either delay given above, 0.7 and 0.8.
  StepSeconds(0.55f);
  gallery.Shoot("reward_fly_in");
  // The effects get two more seconds to play on before the page ends.
  StepSeconds(2);
}
