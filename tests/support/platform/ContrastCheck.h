#pragma once

#include <string>
#include <vector>

namespace Platform {
class Texture;
}

/// Measures every label on the screen against what is drawn behind its letters.
namespace ContrastCheck {

/// The least contrast that a label may have against what is behind it.
inline constexpr float kLeastRatio = 4.5f;

struct Reading {
  /// The label's node, as a path from its scene's root.
  std::string label;
  std::string text;
  /// What four in five of the pixels in its own colours read at, at least.
  float ratio = 0;
};

/// The contrast of two colours, from 1 to 21, by their relative luminance.
float Ratio(float luminanceA, float luminanceB);

/// The labels that show in their own colours on `shot`, the screen as it stands, and read below the least ratio. It
/// draws the screen again without any label to see what lies behind them.
std::vector<Reading> FaintLabels(const Platform::Texture& shot);

}  // namespace ContrastCheck
