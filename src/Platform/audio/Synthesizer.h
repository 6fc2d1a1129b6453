#pragma once

#include <vector>

namespace Platform {

struct SoundRecipe;

inline constexpr int kSamplesPerSecond = 44'100;
/// One channel, from -1 to 1.
using Samples = std::vector<float>;

/// The same recipe always gives the same samples. Safe on any thread.
Samples Synthesize(const SoundRecipe& recipe);

}  // namespace Platform
