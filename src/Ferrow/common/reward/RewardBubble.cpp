/*
 * Fills a speech bubble with pooled reward entries and empties it again. `SetRewards` first clears
 * what an earlier call left, sets the description, then asks the pool for an entry per reward and
 * lays the bubble out at once. `OnBubbleClose` calls `Clear` too, so the entries go back without
 * the caller's help.
 */
#include "Ferrow/common/reward/RewardBubble.h"

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/events/RewardBubbleItem.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/GridLayout.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/LocalizedLabel.h"

// With 5 entries in rows of 3, indexes 0, 1 and 3 get a plus: 2 ends its row (2 % 3 + 1 = 3) and 4
// is the last of all. Zero columns is handled first because `%` by zero is undefined.
bool HasPlusAfter(int index, int count, int columns) {
  const bool isLastOfAll = index + 1 == count;
  if (columns == 0) return !isLastOfAll;
  const bool isLastOfRow = index % columns + 1 == columns;
  return !isLastOfRow && !isLastOfAll;
}

void RewardBubble::SetRewards(const std::vector<SpecReward>* rewards, const std::string& desc) {
  Clear();
  if (desc.empty()) {
    if (txtDesc) txtDesc->SetText("");
  } else if (localization) {
    localization->SetTerm(desc);
  }
  if (!content) return;
  if (!rewards || rewards->empty()) {
    content->GetNode().SetActive(false);
    return;
  }
  content->GetNode().SetActive(true);
  ObjectGenerator& pool = ObjectGenerator::Instance();
  const int count = static_cast<int>(rewards->size());
  const int columns = gridLayoutGroup ? gridLayoutGroup->constraintCount : 0;
  for (int i = 0; i < count; ++i) {
    const SpecReward& row = (*rewards)[static_cast<size_t>(i)];
    Node* entry = pool.GenerateObject(rewardItem, &content->GetNode());
    if (!entry) continue;
    entry->SetLocalPosition(Vec3(0));
    entry->SetLocalScale(1);
    entry->SetActive(true);
    if (Image* image = entry->GetInChildren<Image>(Include::Inactive)) image->SetSprite(RewardSprite(row.Item()));
    // The timed kinds are taken as one unbroken range of ids, so their order in `ItemType` matters
    // here.
    const bool isTimed = row.item_id >= static_cast<int>(ItemType::LifeUnlimitedSec) &&
                         row.item_id <= static_cast<int>(ItemType::PreBoosterRainbowUnlimitedSec);
    if (RewardBubbleItem* item = entry->Get<RewardBubbleItem>())
      item->Initialize(row.reward_count, isTimed, HasPlusAfter(i, count, columns));
  }
  // Callers open the bubble at once, and where it goes depends on its size.
  Layout::RebuildNow(GetNode());
}

void RewardBubble::Clear() {
  if (!content) return;
  Node& node = content->GetNode();
  ObjectGenerator& pool = ObjectGenerator::Instance();
  // Going backwards keeps the remaining indexes right when a returned child leaves the node.
  for (int i = node.ChildCount() - 1; i >= 0; --i) pool.UnActiveObject(&node.Child(i));
  // What the pool did not make is being destroyed; until then it must not take a place in the grid.
  for (Node* left : node.Children()) left->SetParent(nullptr);
}

void RewardBubble::OnBubbleClose() {
  SpeechBubble::OnBubbleClose();
  Clear();
}
