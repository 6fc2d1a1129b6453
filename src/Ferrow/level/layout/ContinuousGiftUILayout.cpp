/*
 * Builds the gift streak's gauge: a box picture beside a row of segments and the step's label.
 * Compose also loads one box sprite for each step, so that the controller can change the picture
 * as the streak grows.
 */
#include "Ferrow/level/ContinuousGiftUI.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kSegmentWidth = 76;
constexpr float kSegmentHeight = 26;
constexpr float kBoxSide = 110;

/// One segment: an empty slot, and its fill that shows once the step is reached.
Widget Segment(std::vector<Ref<Node>>& fills) {
  // Every segment binds its fill to the same list, which gathers the fills for the whole gauge.
  return Stack(Picture("level/gift_gauge_empty").Size(kSegmentWidth, kSegmentHeight),
               Picture("level/gift_gauge_full").Size(kSegmentWidth, kSegmentHeight).Name("Fill").Bind(fills).Stretch());
}

}  // namespace

Widget ContinuousGiftUI::Compose() {
  // The file names count from 1 and the list from 0: the sprite for step 3 is boxSprites[2].
  for (int step = 1; step <= kStepCount; ++step)
    boxSprites.push_back(Sprite::Load(fmt::format("level/gift_box_{}", step)));
  const Widget gauge = Row(Repeat(kStepCount, [this](int) { return Segment(gaugeImages); })).Gap(Space::kTight / 2);
  return Plate(Tone::Calm, Row(Stack(Picture("level/gift_box_1").Name("Box").Bind(boxImage)).Size(kBoxSide),
                               Column(Line(Term("Ingame_GiftStreak")), gauge,
                                      Number(Term("Ingame_GiftStep").Bind(giftLevelText)).Outline(Tone::Calm))
                                   .Gap(Space::kTight))
                               .Gap(Space::kNormal))
      .Name("GiftGauge");
}
