#pragma once

#include "Platform/core/Describe.h"

/// Why the player gained something. Passed with every gain; reported only where an event says so.
DESCRIBED_ENUM(EarnedBy, Test = 0, Default = 1, PurchaseByCoin = 2, LevelClear = 3, EpisodeClear = 4, LifeShop = 5,
               PurchaseByPackage = 6, Pinata = 7, Collection = 8, Survey = 9, League = 10, Talent = 11, SeasonPass = 12,
               LifeTime = 13, CS = 14, Guild = 15, Continue = 16, Comeback = 17, Attendance = 18, WatchingAd = 19,
               Cookie = 20, SkipPopup = 21, Notification = 22)

/// Why the player spent something; reported by member name.
DESCRIBED_ENUM(ConsumeBy, Test = 0, PreBooster = 1, UseBooster = 2, BuyBooster = 3, Continue = 4, LifeShop = 5,
               LevelPlay = 6, PopReady = 7, PopFail = 8, Album = 9)
