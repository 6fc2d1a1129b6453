#pragma once

#include "Platform/ui/kit/Kit.h"

/// A banner of the level's popups: a dialog's ribboned panel without a dim or a close button, its picture over one
/// line of words on the cream, so that it reads like the popups that follow it.
inline Kit::Widget LevelBanner(Kit::Tone tone, const Kit::Caption& title, std::string_view picture,
                               const Kit::Caption& line) {
  using namespace Kit;
  constexpr float kWidth = 560;
  constexpr float kPictureSide = 132;
  return Dialog({.title = title, .tone = tone, .ribbonTone = tone, .width = kWidth, .dims = false},
                Icon(picture, kPictureSide).Name("Picture"), Paragraph(line).Type(TypeSize::Heading).Name("Line"))
      .Name("Banner");
}
