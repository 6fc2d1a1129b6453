/*
 * Reads the four edge shares from one design option and keeps them in state shared by the whole
 * process, so callers of `MarginRatio` get the same copy.
 */
#include "Ferrow/common/safearea/SafeArea.h"

#include "Ferrow/data/spec/SpecDataManager.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Text.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(SafeArea);

namespace {

struct CachedRatio {
  SafeAreaFitter::Shares shares{.left = 0, .right = 0, .top = 0, .bottom = 0};
};

ProcessState<CachedRatio> marginRatio;

}  // namespace

SafeAreaFitter::Shares SafeArea::MarginRatio() {
  Shares& cached = marginRatio->shares;
  // The zeroed left share doubles as the mark for "not read yet", so an option such as "0|1|1|1"
  // is parsed again on each call.
  if (Approximately(cached.left, 0))
    cached = ParseMarginRatio(SpecDataManager::GetOptionData(SPEC_OPTION_SAFE_AREA_MARGIN_RATIO_KEY));
  return cached;
}

SafeAreaFitter::Shares SafeArea::ParseMarginRatio(std::optional<std::string_view> option) {
  if (!option) return kDefaultMarginRatio;
  const std::vector<std::string> parts = Text::Split(*option, '|');
  // "1|1|0.5" has three parts and gives the defaults; "1|x|0.5|0.5" has four and gives a right
  // share of 0.
  if (parts.size() != 4) return kDefaultMarginRatio;
  const auto share = [&parts](size_t index) { return Text::ParseFloat(parts[index]).value_or(0.f); };
  return {.left = share(0), .right = share(1), .top = share(2), .bottom = share(3)};
}
