#pragma once

#include <string_view>

#include "Platform/Prelude.h"
#include "Platform/ui/SafeAreaFitter.h"

/// Keeps a panel's anchors inside the safe area, taking of each edge's unsafe band the share that the design data asks
/// for: by default all of the left and right bands and half of the top and bottom ones, where the rounded corners of
/// most phones leave room enough.
class SafeArea : public SafeAreaFitter {
public:
  static constexpr std::string_view SPEC_OPTION_SAFE_AREA_MARGIN_RATIO_KEY = "SAFE_AREA_MARGIN_RATIO";
  static constexpr Shares kDefaultMarginRatio{.left = 1, .right = 1, .top = 0.5f, .bottom = 0.5f};

  /// The shares (left, right, top, bottom) of every safe-area component. They are read from the design option once,
  /// and again while its left share is 0.
  static Shares MarginRatio();
  /// The option's text is four numbers split by "|", written with a decimal point whatever the device's language. A
  /// number that does not read counts as 0; a missing option, or one of any other number of parts, gives the defaults.
  static Shares ParseMarginRatio(std::optional<std::string_view> option);

  DESCRIBE_DERIVED(SafeArea, SafeAreaFitter)

private:
  Shares MarginShares() const override { return MarginRatio(); }
};
