#pragma once

#include <string>

#include "Platform/core/Describe.h"

namespace Pebblegrid {

/// Red, green, blue, yellow, purple and orange. The letter is also the colour's text in a piece's parameter.
DESCRIBED_ENUM(BlockColor, R, G, B, Y, P, O)

inline constexpr int kBlockColorCount = 6;

/// A value that is no colour reads as red.
inline std::string ColorLetter(BlockColor color) {
  const std::string_view letter = Platform::EnumName(color);
  return std::string(letter.empty() ? "R" : letter);
}

}  // namespace Pebblegrid
