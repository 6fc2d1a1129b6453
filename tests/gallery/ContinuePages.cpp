/*
 * Photographs the offer to continue a lost level in its free, paid and ad forms, then the warnings
 * shown when the player closes it. The page sets up the price rows, a running level and simulated
 * ads, and then changes the saved data, the continue count and the level's end info between one
 * offer and the next. Those are shared state, so each offer is shaped by what was set before it,
 * and the order of the steps matters.
 */
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupGameContinue.h"
#include "Ferrow/services/ads/AdNetworkManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/services/AdMediation.h"
#include "Platform/storage/Preferences.h"
#include "gallery/BoardShot.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

namespace {

PopupGameContinue& OpenOffer(int collected) {
  auto* offer = PopupManager::Instance().Open<PopupGameContinue>(E_Popup::PopupIngameContinue);
  // Set before InitPopup, so that every offer is built from the same starting point. The reference
  // returned is good only until the popups are next deleted.
  offer->isSeapassBuy = false;
  offer->InitPopup(collected);
  StepSeconds(0.6f);
  return *offer;
}

}  // namespace

GALLERY_PAGE(ContinueOffer) {
  SpecDataManager& spec = SpecDataManager::Instance();
  // The rows rise in price from 900 to 2500 for the same five moves, and only the second and third
  // carry pre-boosters.
  spec.specData.continue_info = {{.id = 1, .price = 900, .extra_move = 5},
                                 {.id = 2, .price = 1500, .pre_booster_list = SpecText("4|1"), .extra_move = 5},
                                 {.id = 3, .price = 2500, .pre_booster_list = SpecText("4|1,5|2"), .extra_move = 5}};
  spec.onCompleteLoadSpecData();
  ShowGameLevel();
  // The simulation is in place before the ad network starts up on the next line.
  AdMediation::Simulate();
  AdNetworkManager::Instance().AdNetworkInit("gallery");
  StepSeconds(2);
  FerrowIngameManager& game = *FerrowIngameManager::Find();
  PopupManager& popups = PopupManager::Instance();

  OpenOffer(0);
  gallery.Shoot("continue_free");
  popups.DeleteAllPopup();

  // Once the free continue is taken, the first row is paid for, and the ad continue shows beside it.
  PlayerDataManager::SaveContinueData();
  OpenOffer(0);
  gallery.Shoot("continue_paid_or_ad");
  AdNetworkManager::Instance().ShowRewardAVIAd([](bool) {});
  StepSeconds(1.5f);
  gallery.Shoot("continue_ad_playing");
  popups.DeleteAllPopup();
  // Gives the simulated ad time to run out, so that it does not lie over the next offer.
  StepSeconds(6);

  // The later rows add pre-boosters, and offer no ad.
  game.continueCnt = 2;
  OpenOffer(0);
  gallery.Shoot("continue_paid_boosters");

  struct Stakes {
    const char* name;
    int giftStep;
    int collected;
  };
  for (const Stakes& stakes : {Stakes{"life", 0, 0}, Stakes{"gift_and_pieces", 2, 12}}) {
    popups.DeleteAllPopup();
    // Written before the offer opens, since the warning that follows tells of what is at stake.
    // The first case has nothing in either field, the second a gift step of 2 and 12 pieces.
    FerrowIngameManager::gameEndInfo->lastPumbleGiftStep = stakes.giftStep;
    PopupGameContinue& offer = OpenOffer(stakes.collected);
    // Closing the offer is what brings up the warning, which is why the picture comes after this
    // call.
    offer.OnPopupClose();
    StepSeconds(0.5f);
    gallery.Shoot(std::string("continue_warning_") + stakes.name);
  }
  popups.DeleteAllPopup();
  // Cleared so that the next warning is about the streak and not the gift as well.
  FerrowIngameManager::gameEndInfo->lastPumbleGiftStep = 0;

  // A win streak of three is at stake too.
  UserWinStreak streak;
  streak.best_win_streak = 5;
  streak.curr_win_streak = 3;
  ResponsePacket_Login::WinningState winning;
  winning.user_win_streak = streak;
  PlayerDataManager::state->winningEventData = std::make_shared<ResponsePacket_Login::WinningState>(winning);
  // Repeats the current streak of 3 held in the record above, so the two have to be changed
  // together.
  PlayerDataManager::state->winningStreakValue = 3;
  OpenOffer(0).OnPopupClose();
  StepSeconds(0.5f);
  gallery.Shoot("continue_warning_win_streak");
  popups.DeleteAllPopup();
  // The player state is static and would carry the streak into whatever runs next, so it is put
  // back along with the continue count.
  PlayerDataManager::state->winningEventData.reset();
  PlayerDataManager::state->winningStreakValue = 0;
  game.continueCnt = 0;
}
