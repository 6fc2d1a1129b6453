// Every kind of popup in the catalogue opens, in turn, as its opener would open it, over a level in play. A term, a
// sprite or a sound that the popup asks for and the content lacks is logged as missing, which fails the test, so a
// popup cannot ship with a hole that only its own test would have found. A kind added to the catalogue without an
// opening here fails too, by name.

#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/PopupEpisodeAnimation.h"
#include "Ferrow/episodes/PopupEpisodeClear.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/events/AlbumPopups.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/CollectEventPopups.h"
#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/events/PopupLeagueEnter.h"
#include "Ferrow/events/PopupLeagueRank.h"
#include "Ferrow/events/PopupTalentShowRank.h"
#include "Ferrow/events/PopupWinningRank.h"
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/events/VIPPassPopups.h"
#include "Ferrow/guild/admin/PopupTeamEdit.h"
#include "Ferrow/guild/admin/PopupTeamKickOut.h"
#include "Ferrow/guild/admin/PopupTeamLeave.h"
#include "Ferrow/guild/join/PopupTeamChange.h"
#include "Ferrow/guild/join/PopupTeamLogo.h"
#include "Ferrow/guild/join/PopupTeamSearch.h"
#include "Ferrow/guild/members/PopupTeamInfo.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/level/PopupGameClear.h"
#include "Ferrow/level/PopupGameContinue.h"
#include "Ferrow/level/PopupGameQuit.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/level/PopupIngamePurchaseBooster.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Ferrow/lobby/popups/PopupNotifications.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Ferrow/lobby/settings/PopupAccountDelete.h"
#include "Ferrow/shop/PopupShop.h"
#include "Ferrow/shop/PopupShopPurchaseOK.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/popup/PopupManager.h"

namespace {

// Takes the popup's own class, so that a setup can call the Init of that class, which the base
// Popup does not offer in a common form.
template <class T>
using Setup = std::function<void(T&)>;

/// What the opener of a kind does with the popup it opened. A kind that its opener opens bare has an empty one.
using Opening = std::function<void(Popup&)>;

// Turns a setup for one popup class into the Opening that all kinds share, which lets a single map
// hold them. The class has to be written out, as in As<PopupNotice>(...), because a lambda is not
// itself a std::function and T cannot be deduced from it.
template <class T>
Opening As(Setup<T> setup) {
  // The setup is captured by copy, since the parameter is gone once As returns while the map keeps
  // the closure. The cast is to a reference, so a kind whose popup is of another class throws
  // std::bad_cast and fails the test there, instead of running a setup on the wrong object.
  return [setup](Popup& popup) { setup(dynamic_cast<T&>(popup)); };
}

/// A box of coins, a hammer and a life, as a gift's opener shows one.
void GiveRewards(PopupItemReward& gift) {
  const auto reward = [](ItemType item, int count) {
    return SpecReward{.item_id = static_cast<int>(item), .reward_count = count};
  };
  // The landing box is made by the gift itself and handed back to it in the same call.
  // PopupComebackReward goes through this function too, so what is changed here changes the
  // openings of both kinds.
  gift.Init(gift.CreateLandingBox(1), {}, {},
            {reward(ItemType::Coin, 500), reward(ItemType::BoosterHammer, 2), reward(ItemType::Life, 1)});
}

/// A team of three as the guild service describes one.
Tamblin::Guild::Net::GuildInfoInfoData Owls() {
  Tamblin::Guild::Net::GuildInfoInfoData owls;
  owls.guild_id = 7;
  owls.name = "Owls";
  owls.logo = 3;
  owls.type = 2;
  owls.minimum_level = 50;
  // Set by hand to match the three rows of member_list in OwlsReply. Nothing ties the two
  // together, so a row added there needs this number raised as well.
  owls.user_count = 3;
  owls.guild_score = 18420;
  owls.comment = "We clear boards at night. Say hi in the chat!";
  return owls;
}

// Wraps the same team in a reply with code 200, the form that PopupTeamInfo takes; the popups that
// need just the team take Owls directly. The rows use designated initializers, which must follow
// the order in which the members are declared; a member left out, such as Quill's assist_count,
// keeps its default.
Tamblin::Guild::Net::GuildInfoRes OwlsReply() {
  Tamblin::Guild::Net::GuildInfoRes res{};
  res.code = 200;
  res.data = Tamblin::Guild::Net::GuildInfoData{
      .info = Owls(),
      .member_list = {{.nickname = "Marigold", .gid = 212, .assist_count = 54, .uid = 2, .user_level = 8},
                      {.nickname = "Tobin", .gid = 96, .assist_count = 12, .uid = 3, .user_level = 8},
                      {.nickname = "Quill", .gid = 45, .uid = 5, .user_level = 1}}};
  return res;
}

// Pairs each kind with the setup to run once it is open. The map is built at the first call and
// lives until the program ends, and each call returns the same object; the test depends on that
// when it compares a find from one call with the end from another. An entry with empty braces says
// that the kind needs no setup, which differs from having no entry: that fails the test. A kind
// listed twice would keep just one of its openings.
const std::map<E_Popup, Opening>& Openings() {
  static const std::map<E_Popup, Opening> openings = {
      {E_Popup::PopupNotice, As<PopupNotice>([](PopupNotice& notice) {
         notice.SetNoticeDesc("Notice", "The shop is closed for a moment. Please try again in a few minutes.");
       })},
      {E_Popup::PopupAsk,
       As<PopupAsk>([](PopupAsk& ask) { ask.SetAskSetting("Popup_Quit_Title", "Popup_Quit_Desc"); })},
      {E_Popup::PopupFacebookLogInFailed, {}},
      {E_Popup::PopupFacebookLogIn, {}},
      {E_Popup::PopupAppleLogIn, {}},
      {E_Popup::PopupNotifications,
       As<PopupNotifications>([](PopupNotifications& prompt) { prompt.Init(PopupNotificationsType::Heart, {}); })},
      {E_Popup::PopupNotifications_ON, {}},
      {E_Popup::PopupConnectionLost, {}},
      {E_Popup::PopupNotEnoughStars, {}},
      {E_Popup::PopupIngamePurchaseBooster, As<PopupIngamePurchaseBooster>([](PopupIngamePurchaseBooster& offer) {
         offer.InitPopup(ItemType::BoosterHammer, 3, 900, {});
       })},
      {E_Popup::Loading_Tooltip, {}},
      {E_Popup::PopupIngameNoMove, {}},
      {E_Popup::PopupIngamePause, {}},
      {E_Popup::PopupIngameQuit, As<PopupGameQuit>([](PopupGameQuit& quit) { quit.InitPopup(); })},
      {E_Popup::PopupMoreLives, As<PopupMoreLives>([](PopupMoreLives& lives) { lives.Init(); })},
      {E_Popup::PopupSkipLevel, {}},
      {E_Popup::PopupSkipLevel_Loading, {}},
      {E_Popup::PopupShopPurchaseOK, As<PopupShopPurchaseOK>([](PopupShopPurchaseOK& thanks) {
         // Two rewards of different types, 3000 coins and 2 hammers, so the popup is opened with
         // more than a single entry.
         thanks.Init({{.item_id = static_cast<int>(ItemType::Coin), .reward_count = 3000},
                      {.item_id = static_cast<int>(ItemType::BoosterHammer), .reward_count = 2}},
                     false, false, {}, false, false);
       })},
      {E_Popup::PopupShopPurchaseFail, {}},
      {E_Popup::PopupShopPurchaseOK_VIPPass, {}},
      {E_Popup::PopupShopPurchaseOK_VIPPass_Event, {}},
      {E_Popup::PopupVIPPass, As<PopupSeasonPass>([](PopupSeasonPass& pass) { pass.Init(true, 0, true); })},
      {E_Popup::PopupVIPPass_Event, As<PopupSeasonPass>([](PopupSeasonPass& pass) { pass.Init(false, 0, true); })},
      {E_Popup::PopupVIPPassActivate,
       As<PopupVIPPassActivate>([](PopupVIPPassActivate& buy) { buy.Init(nullptr, true, {}, nullptr); })},
      {E_Popup::PopupVIPPassActivate_Event, As<PopupVIPPassActivate>([](PopupVIPPassActivate& buy) {
         // The same class serves this kind and the one above. Here the flag is false and one pair
         // of item and amount is passed, where the other passes true and an empty list, so both
         // forms of the call are opened.
         buy.Init(nullptr, false, {{ItemType::LifeUnlimitedSec, 1800}}, nullptr);
       })},
      {E_Popup::PopupVIPPassActRewards, {}},
      {E_Popup::PopupVIPPassInfo, As<PopupVIPPassInfo>([](PopupVIPPassInfo& info) { info.Init(); })},
      {E_Popup::PopupVIPPassInfo_Event, As<PopupVIPPassInfo>([](PopupVIPPassInfo& info) { info.Init(); })},
      {E_Popup::PopupVIPPassStart, {}},
      {E_Popup::PopupPhotoAlbumInfo,
       As<PopupPhotoAlbumInfo>([](PopupPhotoAlbumInfo& info) { info.Init(ItemType::photo_album_ticket, {}); })},
      {E_Popup::PopupPhotoAlbumLocked,
       As<PopupPhotoAlbumLocked>([](PopupPhotoAlbumLocked& photo) { photo.SetImage(2); })},
      {E_Popup::PopupPhotoAlbumUnlock, As<PopupPhotoAlbumUnlock>([](PopupPhotoAlbumUnlock& photo) {
         // The album is looked up when the popup opens and not when the map is built, because the
         // call sits inside the lambda. The result is dereferenced at once, so the spec data has
         // to hold a collect album 2 by then.
         photo.SetImage(2, *SpecDataManager::Instance().GetCollectAlbum(2), MNAlbum::kNormalKind);
       })},
      {E_Popup::PopupVIPPassStart_Event, {}},
      {E_Popup::PopupVIPPassEnd, {}},
      {E_Popup::PopupTalentShowStart, {}},
      {E_Popup::PopupWinningStart, {}},
      {E_Popup::PopupShop, As<PopupShop>([](PopupShop& shop) { shop.Init(true, 0); })},
      {E_Popup::IAP_WarmWelcomeBundle, {}},
      {E_Popup::IAP_WonderfulWeekendBundle, {}},
      {E_Popup::IAP_EpisodeClearBundle, {}},
      {E_Popup::IAP_EasterEggBundle, {}},
      {E_Popup::IAP_BraceYourself, {}},
      {E_Popup::IAP_DontGiveUpNow, {}},
      {E_Popup::PopupIngameContinue, As<PopupGameContinue>([](PopupGameContinue& offer) { offer.InitPopup(0); })},
      {E_Popup::PopupGameClear, As<PopupGameClear>([](PopupGameClear& clear) { clear.InitGameLevel(1, 7, 0); })},
      {E_Popup::PopupLevelClear, {}},
      {E_Popup::PopupGameStart, As<PopupGameStart>([](PopupGameStart& start) { start.InitGameStartData(2); })},
      {E_Popup::PopupSettings_Full, {}},
      {E_Popup::PopupAccountDelete, As<PopupAccountDelete>([](PopupAccountDelete& remove) { remove.Init(); })},
      {E_Popup::PopupEnterName, {}},
      {E_Popup::PopupChangeName_Obsolete, {}},
      {E_Popup::PopupAppleLogout, {}},
      {E_Popup::PopupLoading_1, {}},
      {E_Popup::PopupItemReward, As<PopupItemReward>([](PopupItemReward& gift) { GiveRewards(gift); })},
      {E_Popup::PopupComebackReward, As<PopupComebackReward>([](PopupComebackReward& gift) { GiveRewards(gift); })},
      {E_Popup::PopupDailyEvent, {}},
      {E_Popup::PopupDailyEvent_2023Spring, {}},
      {E_Popup::PopupPumbleCookie, {}},
      {E_Popup::PopupBalloonCollect, {}},
      {E_Popup::PopupPumbleGiftInfo, {}},
      {E_Popup::PopupMissionStart,
       As<PopupMissionStart>([](PopupMissionStart& start) { start.Init(3, 10, nullptr, nullptr, {}); })},
      {E_Popup::PopupLeagueRank, As<PopupLeagueRank>([](PopupLeagueRank& rank) {
         // One row, so that the board opens with an entry and not empty. The two boards below are
         // given the same row, but their Init takes a flag as well, so each kind has a setup of
         // its own.
         RankInfo row;
         row.rank = 1;
         row.nickname = "Marigold";
         rank.Init(std::vector<RankInfo>{row});
       })},
      {E_Popup::PopupTalentShowRank, As<PopupTalentShowRank>([](PopupTalentShowRank& rank) {
         RankInfo row;
         row.rank = 1;
         row.nickname = "Marigold";
         rank.Init(std::vector<RankInfo>{row}, false);
       })},
      {E_Popup::PopupWinningRank, As<PopupWinningRank>([](PopupWinningRank& rank) {
         RankInfo row;
         row.rank = 1;
         row.nickname = "Marigold";
         rank.Init(std::vector<RankInfo>{row}, false);
       })},
      {E_Popup::PopupLeagueEnter, {}},
      {E_Popup::PopupLeagueStart, As<PopupLeagueStart>([](PopupLeagueStart& start) {
         start.SetNoticeDesc("A new league season has begun. Enter now and climb your group!");
       })},
      {E_Popup::PopupMissionRewardInfo,
       As<PopupMissionRewardInfo>([](PopupMissionRewardInfo& list) { list.Init(3, 10, nullptr, nullptr); })},
      // The first episode's opening dialogue.
      {E_Popup::PopupDialog, As<PopupDialog>([](PopupDialog& dialog) { dialog.Init(1); })},
      {E_Popup::PopupJobList, As<PopupJobList>([](PopupJobList& list) {
         // InitData comes first, so that SetProgress is called on a list that already has its
         // data, here an empty one.
         list.InitData({}, false, false, false);
         list.SetProgress(0, 10, {});
       })},
      {E_Popup::PopupJopListInfo, As<PopupJopListInfo>([](PopupJopListInfo& info) { info.Init({}); })},
      {E_Popup::PopupEpisodeClear, {}},
      {E_Popup::PopupEpisodeClearAnimSpeed, {}},
      {E_Popup::PopupEpisodeUnlock, As<PopupEpisodeUnlock>([](PopupEpisodeUnlock& unlock) { unlock.Init(); })},
      {E_Popup::PopupEpisodeAnimation, As<PopupEpisodeAnimation>([](PopupEpisodeAnimation& view) { view.Init(1); })},
      {E_Popup::PopupTeamInfo, As<PopupTeamInfo>([](PopupTeamInfo& info) { info.Init(OwlsReply()); })},
      {E_Popup::PopupTeamLeave, As<PopupTeamLeave>([](PopupTeamLeave& leave) { leave.Init(Owls(), {}); })},
      {E_Popup::PopupTeamSearch, As<PopupTeamSearch>([](PopupTeamSearch& search) { search.Init(); })},
      {E_Popup::PopupTeamEdit, As<PopupTeamEdit>([](PopupTeamEdit& edit) { edit.Init(Owls()); })},
      {E_Popup::PopupTeamLogo, {}},
      {E_Popup::PopupTeamChange, As<PopupTeamChange>([](PopupTeamChange& change) { change.Init(Owls()); })},
      {E_Popup::PopupTeamKickOut, As<PopupTeamKickOut>([](PopupTeamKickOut& ask) {
         ask.Init({}, "Team_Title_Kick_Out", "Team_Kick_Out_Desc_Open", "Quill", true);
       })},
  };
  return openings;
}

// Adds nothing to LevelFixture, which supplies the driver and the level; the class exists to give
// the test a suite name of its own.
class PopupCatalogue : public LevelFixture {};

TEST_F(PopupCatalogue, EveryKindOpensWithAllItsContent) {
  // The kinds come from the catalogue and not from Openings, which is how a kind without an entry
  // is noticed. They are copied out first, so the loop below holds no iterator into dicPopupList
  // while popups open and close.
  std::vector<E_Popup> kinds;
  for (const auto& [kind, origin] : PopupList::Instance()->dicPopupList) kinds.push_back(kind);
  // With an empty catalogue the loop would run zero times and the test would pass without having
  // opened a popup.
  ASSERT_FALSE(kinds.empty());
  for (const E_Popup kind : kinds) {
    // Adds the name of the kind to a failure reported during this pass, including one raised
    // outside this function, where the kind would not be known.
    SCOPED_TRACE(EnumName(kind));
    const auto opening = Openings().find(kind);
    // Has to stop the test and not just note the failure, since the lines below dereference the
    // iterator. The first kind without an entry therefore ends the run, and the kinds after it are
    // not tried.
    ASSERT_NE(opening, Openings().end()) << EnumName(kind) << " has no opening in this test";
    Popup* popup = PopupManager::Instance().Open(kind);
    ASSERT_NE(popup, nullptr);
    // An empty std::function tests as false, and calling it would throw std::bad_function_call, so
    // bare kinds skip this step. The setup follows Open directly, before the driver is told to let
    // time pass, so the popup already has its data when the wait begins.
    if (opening->second) opening->second(*popup);
    // Keeps the popup up for a while, so that content it asks for after opening, and not just
    // during Open or the setup, is asked for within this pass.
    driver.Wait(1);
    // Clears all popups and not just this one, which also covers a popup that the kind itself may
    // have opened. The pause after it gives the removal time to finish, so the next kind does not
    // open on top of what this one left.
    PopupManager::Instance().DeleteAllPopup();
    driver.Wait(0.5f);
  }
}

}  // namespace
