#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "Pebblegrid_InGame/level/SubtractiveRandom.h"

namespace Pebblegrid {

/// `Universal` makes every random decision of the board. `AutoTest` picks the automatic tester's moves, so that testing
/// a level does not change it.
enum class GlobalRandomType { Universal, AutoTest, MAX };

/// The seeded streams. Whole-number ranges leave out `max`. Draw once per statement: the order of draws is the game.
namespace LWRandom {

/// Reseeds every stream; a level starts with it.
void ResetAllGlobalRandoms(int seed);
void ResetRandomSeedGenerator(int seed);
/// A new generator, seeded with the seed generator's next number.
SubtractiveRandom GetRandom();
SubtractiveRandom& GetGlobalRandom(GlobalRandomType type);

int GetGlobalRandomValue(GlobalRandomType type);
int GetGlobalRandomValue(GlobalRandomType type, int max);
int GetGlobalRandomValue(GlobalRandomType type, int min, int max);
float GetGlobalRandomValue(GlobalRandomType type, float max);
float GetGlobalRandomValue(GlobalRandomType type, float min, float max);

int GetUniversalRandomValue();
int GetUniversalRandomValue(int max);
int GetUniversalRandomValue(int min, int max);
float GetUniversalRandomValue(float max);
float GetUniversalRandomValue(float min, float max);

template <class List>
void GetGlobalShuffle(GlobalRandomType type, List& list) {
  RandomExtensions::Shuffle(GetGlobalRandom(type), list);
}

template <class List>
void UniversalShuffle(List& list) {
  GetGlobalShuffle(GlobalRandomType::Universal, list);
}

}  // namespace LWRandom
}  // namespace Pebblegrid
