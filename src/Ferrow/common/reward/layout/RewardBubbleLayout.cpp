/*
 * Builds the reward bubble's frame, with the description above a three-column grid, and sets what
 * `SetRewards` works on: the entry template, the grid and the `content` node.
 */
#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/events/RewardBubbleItem.h"
#include "Platform/ui/GridLayout.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr int kColumns = 3;
constexpr Vec2 kCellSize{112, 112};

}  // namespace

Widget RewardBubble::Compose() {
  rewardItem = TemplateOf<RewardBubbleItem>("RewardBubbleItem");
  const Widget grid = Grid(kColumns, kCellSize).Name("Rewards");
  gridLayoutGroup = grid.GetNode().Get<GridLayout>();
  // The description is as wide as the grid's cells: 3 columns of 112 make 336.
  const auto desc = Paragraph(Bind(localization)).Width(kColumns * kCellSize.x).Bind(txtDesc);
  const Widget frame = LW::UI::BubbleFrame(*this, Column(desc, grid).Gap(Space::kTight));
  // The entries go into the grid; the description stays when there are none.
  content = RectTransform::Of(grid.GetNode());
  return frame;
}
