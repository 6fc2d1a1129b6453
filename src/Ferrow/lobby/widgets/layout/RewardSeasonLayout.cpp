/*
 * Stacks a small outlined count on a reward icon; both are blank until Init fills them.
 */
#include "Ferrow/lobby/widgets/RewardSeason.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget RewardSeason::Compose() {
  // The box is 80 high for an icon of 64, which leaves room for the count.
  return Stack(Icon("", 64).Bind(imgItem), Number(Verbatim(""))
                                               .Type(TypeSize::Small)
                                               .Outline(Tone::Night)
                                               .At(Anchor::kBottom, {0, -6})
                                               .Bind(txtRewardCnt))
      .Size(72, 80);
}
