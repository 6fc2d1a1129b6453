#pragma once

#include <cstdint>

#include "Platform/core/Describe.h"

/// The kinds of popup. The names are also texts, in analytics and routes, so they keep their spellings; the numbers
/// have gaps where kinds were retired.
DESCRIBED_ENUM(E_Popup, Null = 0, PopupAsk = 1, PopupNotice = 2, PopupItemReward = 3, PopupConnectionLost = 4,
               PopupEpisodeClear = 5, PopupGameClear = 6, PopupGameStart = 7, PopupJobList = 8, PopupIngameContinue = 9,
               PopupIngameNoMove = 10, PopupIngameQuit = 11, PopupShop = 13, PopupDialog = 14,
               PopupEpisodeAnimation = 15, PopupTeamInfo = 16, PopupEpisodeUnlock = 18, PopupIngamePurchaseBooster = 21,
               PopupLevelClear = 22, PopupNotEnoughStars = 24, PopupMoreLives = 26, PopupPumbleGiftInfo = 27,
               PopupSettings_Full = 28, PopupTeamLeave = 31, PopupTeamSearch = 32, Loading_Tooltip = 33,
               PopupLoading = 35, PopupMissionRewardInfo = 36, PopupMissionStart = 37, PopupTeamEdit = 38,
               PopupTeamLogo = 39, PopupLoading_1 = 40, PopupShopPurchaseOK = 41, PopupEnterName = 42,
               PopupIngamePause = 43, PopupFacebookLogIn = 44, PopupTalentShowRank = 46, PopupTalentShowStart = 47,
               PopupVIPPass = 48, PopupVIPPassActivate = 50, PopupVIPPassEnd = 51, PopupVIPPassInfo = 52,
               PopupVIPPassStart = 53, PopupLeagueRank = 54, PopupLeagueStart = 55, PopupShopPurchaseOK_VIPPass = 56,
               PopupVIPPassActRewards = 57, PopupLeagueEnter = 58, PopupJopListInfo = 59, PopupChangeName_Obsolete = 60,
               PopupAppQuit = 62, PopupShopPurchaseFail = 63, PopupFacebookLogInFailed = 64, PopupGameClear2 = 65,
               PopupEpisodeClearAnimSpeed = 67, PopupTeamChange = 68, PopupTeamKickOut = 69, IAP_BraceYourself = 70,
               IAP_DontGiveUpNow = 71, IAP_WarmWelcomeBundle = 72, PopupAccountDelete = 73, PopupAppleLogout = 74,
               PopupAppleLogIn = 75, IAP_WonderfulWeekendBundle = 76, PopupNotifications = 77,
               PopupNotifications_ON = 78, PopupComebackReward = 79, PopupDailyEvent = 80, PopupPumbleCookie = 81,
               IAP_EpisodeClearBundle = 83, PopupPhotoAlbumInfo = 84, PopupPhotoAlbumLocked = 85,
               PopupPhotoAlbumUnlock = 86, PopupSkipLevel = 87, PopupSkipLevel_Loading = 88, PopupShop_Test = 89,
               PopupWinningRank = 90, Event_Loading = 91, PopupDailyEvent_2023Spring = 92, PopupWinningStart = 93,
               PopupShopPurchaseOK_VIPPass_Event = 94, PopupVIPPass_Event = 95, PopupVIPPassActivate_Event = 96,
               PopupVIPPassActRewards_Event = 97, PopupVIPPassInfo_Event = 98, PopupVIPPassStart_Event = 99,
               IAP_EasterEggBundle = 100, PopupBalloonCollect = 101)

/// What the popup stack announces about a popup. `PostExit` is never raised.
DESCRIBED_ENUM(PopupTransitionEvent, PreEnter = 0, PostEnter = 1, PreExit = 2, PostExit = 3)

/// Whether a popup sells something, for the analytics of its closing.
DESCRIBED_ENUM_OF(PopupTypeForIAPAppEvent, std::uint8_t, None = 0, HasInAppPurchase = 1, HasMoveStore = 2)
