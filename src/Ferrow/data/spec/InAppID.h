#pragma once

#include "Platform/core/Describe.h"

/// The store's products. The catalogue maps each to the key that the design data's shop rows name.
DESCRIBED_ENUM(InAppID, None = 0, CoinPackage1 = 1, CoinPackage2 = 2, CoinPackage3 = 3, CoinPackage4 = 4,
               CoinPackage5 = 5, Coin_1 = 6, Coin_2 = 7, Coin_3 = 8, Coin_4 = 9, Coin_5 = 10, Coin_6 = 11, VIPPass = 12,
               CoinPackage0 = 13, WarmWelcomeBundle = 14, DontGiveUpBundle1 = 15, DontGiveUpBundle2 = 16,
               HardLevelBundle = 17, WeekendBundle = 18, CoinPackage6 = 19, HardLevelBundle_VIP = 20,
               EpisodeClearBundle = 21, HoppyEasterBundle = 22)
