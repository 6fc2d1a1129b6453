/*
 * Builds the table that leads from a popup's `E_Popup` value to the template made for it, hands
 * the table over as a loaded asset, and then registers the shop with `PopupManager`. An entry
 * joins three things: the enum value as key, the component class as template argument, and the
 * template's name as text. Often the three are spelt alike, but several entries pair a key with a
 * class or name of another spelling, and a few classes serve two keys. To add a kind of popup,
 * include its class and add one entry before the list is moved away.
 */
#include "Ferrow/common/PopupCatalogue.h"

#include "Ferrow/data/social/PopupFacebookLogInFailed.h"
#include "Ferrow/episodes/PopupEpisodeAnimation.h"
#include "Ferrow/episodes/PopupEpisodeClear.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/events/AlbumPopups.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/CollectEventPopups.h"
#include "Ferrow/events/CollectionEventPopup.h"
#include "Ferrow/events/PopupLeagueEnter.h"
#include "Ferrow/events/PopupLeagueRank.h"
#include "Ferrow/events/PopupTalentShowRank.h"
#include "Ferrow/events/PopupTalentShowStart.h"
#include "Ferrow/events/PopupWinningRank.h"
#include "Ferrow/events/PopupWinningStart.h"
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/events/VIPPassPopups.h"
#include "Ferrow/guild/admin/PopupTeamEdit.h"
#include "Ferrow/guild/admin/PopupTeamKickOut.h"
#include "Ferrow/guild/admin/PopupTeamLeave.h"
#include "Ferrow/guild/join/PopupTeamChange.h"
#include "Ferrow/guild/join/PopupTeamLogo.h"
#include "Ferrow/guild/join/PopupTeamSearch.h"
#include "Ferrow/guild/members/PopupTeamInfo.h"
#include "Ferrow/level/PopupGameClear.h"
#include "Ferrow/level/PopupGameContinue.h"
#include "Ferrow/level/PopupGameNoMove.h"
#include "Ferrow/level/PopupGameQuit.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/level/PopupIngamePause.h"
#include "Ferrow/level/PopupIngamePurchaseBooster.h"
#include "Ferrow/level/PopupLevelClear.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/level/PopupSkipLevel.h"
#include "Ferrow/level/PopupSkipLevel_Loading.h"
#include "Ferrow/lobby/popups/PopupAppleLogIn.h"
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Ferrow/lobby/popups/PopupConnectionLost.h"
#include "Ferrow/lobby/popups/PopupFacebookLogIn.h"
#include "Ferrow/lobby/popups/PopupLoadingTooltip.h"
#include "Ferrow/lobby/popups/PopupNotEnoughStars.h"
#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Ferrow/lobby/popups/PopupNotifications.h"
#include "Ferrow/lobby/popups/PopupNotifications_ON.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Ferrow/lobby/settings/PopupAccountDelete.h"
#include "Ferrow/lobby/settings/PopupAppleLogout.h"
#include "Ferrow/lobby/settings/PopupEnterName.h"
#include "Ferrow/lobby/settings/PopupLoading_1.h"
#include "Ferrow/lobby/settings/PopupSettings.h"
#include "Ferrow/shop/PopupIAPBundle.h"
#include "Ferrow/shop/PopupShop.h"
#include "Ferrow/shop/PopupShopPurchaseOK.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/ui/kit/Compose.h"

void LoadPopupCatalogue() {
  // The entries do not depend on each other, since each key is written once and none reads
  // another, so their order is free. A second line with the same key would compile and replace the
  // earlier template without a word.
  auto list = std::make_shared<PopupList>();
  // One line for each kind of popup.
  list->dicPopupList[E_Popup::PopupNotice] = Kit::TemplateOf<PopupNotice>("PopupNotice");
  // The compiler checks the key and the class, but the name is plain text: a slip in it still
  // builds, so compare it by eye when you copy a line.
  list->dicPopupList[E_Popup::PopupFacebookLogInFailed] =
      Kit::TemplateOf<PopupFacebookLogInFailed>("PopupFacebookLogInFailed");
  list->dicPopupList[E_Popup::PopupAsk] = Kit::TemplateOf<PopupAsk>("PopupAsk");
  list->dicPopupList[E_Popup::PopupFacebookLogIn] = Kit::TemplateOf<PopupFacebookLogIn>("PopupFacebookLogIn");
  list->dicPopupList[E_Popup::PopupAppleLogIn] = Kit::TemplateOf<PopupAppleLogIn>("PopupAppleLogIn");
  list->dicPopupList[E_Popup::PopupNotifications] = Kit::TemplateOf<PopupNotifications>("PopupNotifications");
  list->dicPopupList[E_Popup::PopupNotifications_ON] = Kit::TemplateOf<PopupNotifications_ON>("PopupNotifications_ON");
  list->dicPopupList[E_Popup::PopupConnectionLost] = Kit::TemplateOf<PopupConnectionLost>("PopupConnectionLost");
  list->dicPopupList[E_Popup::PopupNotEnoughStars] = Kit::TemplateOf<PopupNotEnoughStars>("PopupNotEnoughStars");
  list->dicPopupList[E_Popup::PopupJobList] = Kit::TemplateOf<PopupJobList>("PopupJobList");
  // The key, the class and the template name all say `Jop`, unlike `PopupJobList` above, so a
  // search for `JobListInfo` finds none of the three.
  list->dicPopupList[E_Popup::PopupJopListInfo] = Kit::TemplateOf<PopupJopListInfo>("PopupJopListInfo");
  list->dicPopupList[E_Popup::PopupEpisodeClear] = Kit::TemplateOf<PopupEpisodeClear>("PopupEpisodeClear");
  list->dicPopupList[E_Popup::PopupEpisodeClearAnimSpeed] =
      Kit::TemplateOf<PopupEpisodeClearAnimSpeed>("PopupEpisodeClearAnimSpeed");
  list->dicPopupList[E_Popup::PopupEpisodeUnlock] = Kit::TemplateOf<PopupEpisodeUnlock>("PopupEpisodeUnlock");
  list->dicPopupList[E_Popup::PopupEpisodeAnimation] = Kit::TemplateOf<PopupEpisodeAnimation>("PopupEpisodeAnimation");
  list->dicPopupList[E_Popup::PopupIngamePurchaseBooster] =
      Kit::TemplateOf<PopupIngamePurchaseBooster>("PopupIngamePurchaseBooster");
  // Here the key and the template name agree while the class is spelt `PopupLoadingTooltip`.
  // Search for both spellings before you rename either.
  list->dicPopupList[E_Popup::Loading_Tooltip] = Kit::TemplateOf<PopupLoadingTooltip>("Loading_Tooltip");
  // Some keys that say `Ingame` lead to classes that say `Game`: this one, `PopupIngameQuit` and
  // `PopupIngameContinue`. Their template names follow the class and not the key, so looking up
  // `PopupIngameNoMove` gives the template named `PopupGameNoMove`. `PopupIngamePause`, between
  // them, keeps one spelling throughout.
  list->dicPopupList[E_Popup::PopupIngameNoMove] = Kit::TemplateOf<PopupGameNoMove>("PopupGameNoMove");
  list->dicPopupList[E_Popup::PopupIngamePause] = Kit::TemplateOf<PopupIngamePause>("PopupIngamePause");
  list->dicPopupList[E_Popup::PopupIngameQuit] = Kit::TemplateOf<PopupGameQuit>("PopupGameQuit");
  list->dicPopupList[E_Popup::PopupMoreLives] = Kit::TemplateOf<PopupMoreLives>("PopupMoreLives");
  list->dicPopupList[E_Popup::PopupSkipLevel] = Kit::TemplateOf<PopupSkipLevel>("PopupSkipLevel");
  list->dicPopupList[E_Popup::PopupSkipLevel_Loading] =
      Kit::TemplateOf<PopupSkipLevel_Loading>("PopupSkipLevel_Loading");
  list->dicPopupList[E_Popup::PopupIngameContinue] = Kit::TemplateOf<PopupGameContinue>("PopupGameContinue");
  list->dicPopupList[E_Popup::PopupGameClear] = Kit::TemplateOf<PopupGameClear>("PopupGameClear");
  list->dicPopupList[E_Popup::PopupLevelClear] = Kit::TemplateOf<PopupLevelClear>("PopupLevelClear");
  list->dicPopupList[E_Popup::PopupGameStart] = Kit::TemplateOf<PopupGameStart>("PopupGameStart");
  // The suffix `_Full` exists in the key alone; the class and the template name are plain
  // `PopupSettings`.
  list->dicPopupList[E_Popup::PopupSettings_Full] = Kit::TemplateOf<PopupSettings>("PopupSettings");
  list->dicPopupList[E_Popup::PopupAccountDelete] = Kit::TemplateOf<PopupAccountDelete>("PopupAccountDelete");
  list->dicPopupList[E_Popup::PopupEnterName] = Kit::TemplateOf<PopupEnterName>("PopupEnterName");
  // This is the class of the entry above under a second key. Only the template name passed in
  // differs, `PopupChangeName` against `PopupEnterName`, so a change to the class reaches both
  // kinds.
  list->dicPopupList[E_Popup::PopupChangeName_Obsolete] = Kit::TemplateOf<PopupEnterName>("PopupChangeName");
  list->dicPopupList[E_Popup::PopupAppleLogout] = Kit::TemplateOf<PopupAppleLogout>("PopupAppleLogout");
  list->dicPopupList[E_Popup::PopupLoading_1] = Kit::TemplateOf<PopupLoading_1>("PopupLoading_1");
  list->dicPopupList[E_Popup::PopupItemReward] = Kit::TemplateOf<PopupItemReward>("PopupItemReward");
  list->dicPopupList[E_Popup::PopupDialog] = Kit::TemplateOf<PopupDialog>("PopupDialog");
  // Some classes, such as `PopupComebackReward` and `PopupLeagueStart`, have no include of their
  // own name above; they come in through a header named after something else. An include whose
  // name appears in no entry may therefore still be needed.
  list->dicPopupList[E_Popup::PopupComebackReward] = Kit::TemplateOf<PopupComebackReward>("PopupComebackReward");
  list->dicPopupList[E_Popup::PopupDailyEvent] = Kit::TemplateOf<PopupDailyEvent>("PopupDailyEvent");
  // This variant has a class of its own, while the `_Event` variants of the pass further down
  // reuse the class of the plain kind. The template name follows the key, not the class.
  list->dicPopupList[E_Popup::PopupDailyEvent_2023Spring] =
      Kit::TemplateOf<PopupDailyEvent_20230302>("PopupDailyEvent_2023Spring");
  // For this kind and the balloon one after it, the class name ends in `Event` while the key and
  // the template name do not.
  list->dicPopupList[E_Popup::PopupPumbleCookie] = Kit::TemplateOf<PopupPumbleCookieEvent>("PopupPumbleCookie");
  list->dicPopupList[E_Popup::PopupBalloonCollect] =
      Kit::TemplateOf<PopupBalloonCollectingEvent>("PopupBalloonCollect");
  list->dicPopupList[E_Popup::PopupPumbleGiftInfo] = Kit::TemplateOf<PopupPumbleGiftInfo>("PopupPumbleGiftInfo");
  list->dicPopupList[E_Popup::PopupMissionStart] = Kit::TemplateOf<PopupMissionStart>("PopupMissionStart");
  list->dicPopupList[E_Popup::PopupLeagueRank] = Kit::TemplateOf<PopupLeagueRank>("PopupLeagueRank");
  list->dicPopupList[E_Popup::PopupLeagueEnter] = Kit::TemplateOf<PopupLeagueEnter>("PopupLeagueEnter");
  list->dicPopupList[E_Popup::PopupLeagueStart] = Kit::TemplateOf<PopupLeagueStart>("PopupLeagueStart");
  list->dicPopupList[E_Popup::PopupMissionRewardInfo] =
      Kit::TemplateOf<PopupMissionRewardInfo>("PopupMissionRewardInfo");
  list->dicPopupList[E_Popup::PopupTeamInfo] = Kit::TemplateOf<PopupTeamInfo>("PopupTeamInfo");
  list->dicPopupList[E_Popup::PopupTeamLeave] = Kit::TemplateOf<PopupTeamLeave>("PopupTeamLeave");
  list->dicPopupList[E_Popup::PopupTeamSearch] = Kit::TemplateOf<PopupTeamSearch>("PopupTeamSearch");
  list->dicPopupList[E_Popup::PopupTeamEdit] = Kit::TemplateOf<PopupTeamEdit>("PopupTeamEdit");
  list->dicPopupList[E_Popup::PopupTeamLogo] = Kit::TemplateOf<PopupTeamLogo>("PopupTeamLogo");
  list->dicPopupList[E_Popup::PopupTeamChange] = Kit::TemplateOf<PopupTeamChange>("PopupTeamChange");
  list->dicPopupList[E_Popup::PopupTeamKickOut] = Kit::TemplateOf<PopupTeamKickOut>("PopupTeamKickOut");
  list->dicPopupList[E_Popup::PopupShopPurchaseOK] = Kit::TemplateOf<PopupShopPurchaseOK>("PopupShopPurchaseOK");
  list->dicPopupList[E_Popup::PopupShopPurchaseFail] = Kit::TemplateOf<PopupShopPurchaseFail>("PopupShopPurchaseFail");
  // This key has its own class instead of sharing `PopupShopPurchaseOK`, and the `_Event` entry
  // after it uses that same class again.
  list->dicPopupList[E_Popup::PopupShopPurchaseOK_VIPPass] =
      Kit::TemplateOf<PopupShopPurchaseOK_VIPPass>("PopupShopPurchaseOK_VIPPass");
  // The season pass; the spring skins carry the same classes.
  list->dicPopupList[E_Popup::PopupShopPurchaseOK_VIPPass_Event] =
      Kit::TemplateOf<PopupShopPurchaseOK_VIPPass>("PopupShopPurchaseOK_VIPPass_Event");
  // The class is `PopupSeasonPass` although the key and the template name say `VIPPass`. This
  // entry and the next both use it and pass nothing different but the name, so an edit to the
  // class changes both skins.
  list->dicPopupList[E_Popup::PopupVIPPass] = Kit::TemplateOf<PopupSeasonPass>("PopupVIPPass");
  list->dicPopupList[E_Popup::PopupVIPPass_Event] = Kit::TemplateOf<PopupSeasonPass>("PopupVIPPass_Event");
  list->dicPopupList[E_Popup::PopupVIPPassActivate] = Kit::TemplateOf<PopupVIPPassActivate>("PopupVIPPassActivate");
  list->dicPopupList[E_Popup::PopupVIPPassActivate_Event] =
      Kit::TemplateOf<PopupVIPPassActivate>("PopupVIPPassActivate_Event");
  // This key and `PopupVIPPassEnd` have no `_Event` partner in the list, while the other pass keys
  // come in pairs. Code that chooses between a plain and an `_Event` key has to use the plain one
  // for these two.
  list->dicPopupList[E_Popup::PopupVIPPassActRewards] =
      Kit::TemplateOf<PopupVIPPassActRewards>("PopupVIPPassActRewards");
  list->dicPopupList[E_Popup::PopupVIPPassInfo] = Kit::TemplateOf<PopupVIPPassInfo>("PopupVIPPassInfo");
  list->dicPopupList[E_Popup::PopupVIPPassInfo_Event] = Kit::TemplateOf<PopupVIPPassInfo>("PopupVIPPassInfo_Event");
  list->dicPopupList[E_Popup::PopupVIPPassStart] = Kit::TemplateOf<PopupVIPPassStart>("PopupVIPPassStart");
  list->dicPopupList[E_Popup::PopupVIPPassStart_Event] = Kit::TemplateOf<PopupVIPPassStart>("PopupVIPPassStart_Event");
  list->dicPopupList[E_Popup::PopupVIPPassEnd] = Kit::TemplateOf<PopupVIPPassEnd>("PopupVIPPassEnd");
  // The photo album.
  list->dicPopupList[E_Popup::PopupPhotoAlbumInfo] = Kit::TemplateOf<PopupPhotoAlbumInfo>("PopupPhotoAlbumInfo");
  list->dicPopupList[E_Popup::PopupPhotoAlbumLocked] = Kit::TemplateOf<PopupPhotoAlbumLocked>("PopupPhotoAlbumLocked");
  list->dicPopupList[E_Popup::PopupPhotoAlbumUnlock] = Kit::TemplateOf<PopupPhotoAlbumUnlock>("PopupPhotoAlbumUnlock");
  list->dicPopupList[E_Popup::PopupTalentShowStart] = Kit::TemplateOf<PopupTalentShowStart>("PopupTalentShowStart");
  list->dicPopupList[E_Popup::PopupWinningStart] = Kit::TemplateOf<PopupWinningStart>("PopupWinningStart");
  list->dicPopupList[E_Popup::PopupTalentShowRank] = Kit::TemplateOf<PopupTalentShowRank>("PopupTalentShowRank");
  list->dicPopupList[E_Popup::PopupWinningRank] = Kit::TemplateOf<PopupWinningRank>("PopupWinningRank");
  list->dicPopupList[E_Popup::PopupShop] = Kit::TemplateOf<PopupShop>("PopupShop");
  // In the `IAP_` group the class and the template name start with `PopupIAP`, so the key's text
  // never equals the name. The first three keep the rest of the word: `IAP_WarmWelcomeBundle`
  // leads to `PopupIAPWarmWelcomeBundle`.
  list->dicPopupList[E_Popup::IAP_WarmWelcomeBundle] =
      Kit::TemplateOf<PopupIAPWarmWelcomeBundle>("PopupIAPWarmWelcomeBundle");
  list->dicPopupList[E_Popup::IAP_WonderfulWeekendBundle] =
      Kit::TemplateOf<PopupIAPWonderfulWeekendBundle>("PopupIAPWonderfulWeekendBundle");
  list->dicPopupList[E_Popup::IAP_EpisodeClearBundle] =
      Kit::TemplateOf<PopupIAPEpisodeClearBundle>("PopupIAPEpisodeClearBundle");
  // From here the rest of the word changes too: `EasterEggBundle` in the key is `EasterBundle` in
  // the class and the name.
  list->dicPopupList[E_Popup::IAP_EasterEggBundle] = Kit::TemplateOf<PopupIAPEasterBundle>("PopupIAPEasterBundle");
  // The key gives no hint of its class, so this line is the place to learn that
  // `IAP_BraceYourself` means `PopupIAPHardLevelBundle`.
  list->dicPopupList[E_Popup::IAP_BraceYourself] = Kit::TemplateOf<PopupIAPHardLevelBundle>("PopupIAPHardLevelBundle");
  list->dicPopupList[E_Popup::IAP_DontGiveUpNow] =
      Kit::TemplateOf<PopupIAPDontGiveUpNowBundle>("PopupIAPDontGiveUpNowBundle");
  // The move gives the list away, and `list` must be taken as null afterwards: an entry added
  // below this line would go through a null pointer. Keep new entries above it.
  DataAssets::Load(std::move(list));

  // The shop is given here as text and not as its `E_Popup` value, and the text is the one its
  // template was named with above. If that name changes, change it here too, since the compiler
  // does not tie the two together.
  PopupManager::AddPopupNameNeedPrevRoute({"PopupShop"});
}
