/*
 * Lays reward icons, reward boxes and reward bubbles on a plain panel and photographs them. Each
 * page makes a canvas, puts the panel on it and places items by hand through one helper, then
 * fills them with type, count and grade. The bubbles page opens one bubble directly and a second
 * through a box's own click handler, so both ways in are covered by one picture.
 */
#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/common/reward/RewardItem.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

using namespace Kit;

namespace {

Widget Board() { return Overlay(Backdrop(), Panel(Tone::Calm, Spacer()).Size(680, 1180).At(Anchor::kCenter)); }

// Creates the icon under the parent and returns its component still unfilled: the caller must give
// it its data and text.
RewardItem& IconAt(Node& parent, Vec2 at) {
  Node& node = TemplateOf<RewardItem>("RewardItem").Instantiate(&parent);
  RectTransform::Of(node).SetAnchoredPosition(at);
  return *node.Get<RewardItem>();
}

}  // namespace

GALLERY_PAGE(RewardIcons) {
  Node& canvas = MakeCanvas("Canvas");
  TemplateOf("Board", Board).Instantiate(&canvas);
  StepFrames();
  const std::pair<ItemType, int> items[] = {
      {ItemType::Coin, 500},
      {ItemType::Star, 1},
      {ItemType::Life, 2},
      {ItemType::LifeUnlimitedSec, 1800},
      {ItemType::PreBoosterHBomb, 1},
      {ItemType::PreBoosterSimpleBomb, 2},
      {ItemType::PreBoosterRainbow, 1},
      {ItemType::PreBoosterRainbowUnlimitedSec, 7200},
      {ItemType::BoosterHammer, 3},
      {ItemType::BoosterHBomb, 1},
      {ItemType::BoosterVBomb, 1},
      {ItemType::BoosterShuffle, 2},
      {ItemType::photo_album_ticket, 5},
      {ItemType::event_ticket_spring_2023, 3},
      {ItemType::SeasonPass, 1},
      {ItemType::Tiara, 1},
  };
  int i = 0;
  for (const auto& [type, count] : items) {
    // Four columns 160 apart and rows 150 apart, by whole-number division: item 5 goes to column
    // 1, row 1, at (-80, 270). The sixteen items end at y = -30, which leaves the rows from -200
    // down to the boxes.
    RewardItem& icon =
        IconAt(canvas, {-240 + 160.f * static_cast<float>(i % 4), 420 - 150.f * static_cast<float>(i / 4)});
    icon.InitData(type, count);
    icon.InitText(count, true);
    ++i;
  }
  // Boxes of every grade: closed, glowing where they landed, and open.
  for (int grade = 1; grade <= 4; ++grade) {
    // Grade picks the column and look the row: 0 at y = -200 stays closed, 1 at -350 plays its
    // effect, 2 at -500 is opened.
    for (int look = 0; look < 3; ++look) {
      RewardItem& box =
          IconAt(canvas, {-240 + 160.f * static_cast<float>(grade - 1), -200 - 150.f * static_cast<float>(look)});
      box.InitData(ItemType::RewardBox, 0, {}, true, grade);
      box.InitText();
      if (look == 1) box.RewardBoxPlayEffect();
      if (look == 2) box.RewardBoxOpen();
    }
  }
  // One wait serves all the boxes, since their effects and openings were started in the same
  // frame.
  StepSeconds(1);
  gallery.Shoot("reward_icons");
}

GALLERY_PAGE(RewardBubbles) {
  Node& canvas = MakeCanvas("Canvas");
  TemplateOf("Board", Board).Instantiate(&canvas);
  StepFrames();
  std::vector<SpecReward> rows;
  const std::pair<ItemType, int> given[] = {{ItemType::Coin, 300},
                                            {ItemType::BoosterHammer, 2},
                                            {ItemType::PreBoosterRainbow, 1},
                                            {ItemType::LifeUnlimitedSec, 3600},
                                            {ItemType::Star, 5}};
  for (const auto& [type, count] : given)
    rows.push_back({.item_id = static_cast<int>(type), .reward_count = count, .grade = 3});

  // A box near the right edge of the panel: the bubble opens below it and extends to the left, inside the panel.
  RectTransform& mask = RectTransform::Create("Mask", canvas);
  // The mask is 40 smaller than the 680 by 1180 panel on each axis, so a bubble kept within it
  // stays off the panel's edge.
  mask.SetSize({640, 1140});
  RewardItem& target = IconAt(canvas, {230, 300});
  target.InitData(ItemType::RewardBox, 0, {}, true, 3);
  Node& node = TemplateOf<RewardBubble>("RewardBubble").Instantiate(&canvas);
  // Switched off while its rewards are filled in; Open comes last.
  node.SetActive(false);
  RewardBubble& bubble = *node.Get<RewardBubble>();
  bubble.SetRewards(rows, "RewardBubble_Box");
  bubble.Open(target.GetNode(), mask, false);

  RewardItem& box = IconAt(canvas, {0, -400});
  // Takes the coins, the hammers and the unlimited life out of the five rows. They are set before
  // the click below, which is given no rewards itself and relies on what the box holds.
  box.boxRewardData = {rows[0], rows[1], rows[3]};
  box.InitData(ItemType::RewardBox, 0, {}, true, 2);
  box.InitText();
  target.InitText();
  StepFrames();
  box.OnClickBubble();
  StepSeconds(0.5f);
  gallery.Shoot("reward_bubble");
}
