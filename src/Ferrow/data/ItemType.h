#pragma once

#include "Platform/core/Describe.h"

/// What a player can hold, win or spend. Saved and sent by number; reported by name.
DESCRIBED_ENUM(ItemType, None = 0, Life = 1, Coin = 2, Star = 3, PreBoosterHBomb = 4, PreBoosterSimpleBomb = 5,
               PreBoosterRainbow = 6, BoosterHammer = 7, BoosterHBomb = 8, BoosterVBomb = 9, BoosterShuffle = 10,
               /// The four unlimited kinds hold the second at which their time ends, not a count.
               LifeUnlimitedSec = 11, PreBoosterHBombUnlimitedSec = 12, PreBoosterSimpleBombUnlimitedSec = 13,
               PreBoosterRainbowUnlimitedSec = 14, RewardBox = 15,
               /// The end of the kinds that are stored.
               Max = 16,
               // Specials given on the board only.
               IngameS2 = 17, IngameS1H = 18, IngameS1V = 19, IngameS3 = 20, IngameS4 = 21, photo_album_ticket = 22,
               event_ticket_spring_2023 = 23,
               // Shown by reward screens; not items.
               SeasonPass = 30, Tiara = 31)
