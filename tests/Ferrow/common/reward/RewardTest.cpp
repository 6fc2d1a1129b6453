/*
 * Checks the reward icon, alone and as a box with contents, and the bubble that lists rewards in a
 * grid. MakeIcon and BubbleStage build the object from its template and let a frame pass; Rows
 * makes the reward rows that both kinds of test feed in. An icon is set up with InitData before
 * its text, animation or tap is tried, and a bubble is filled with SetRewards before Open. Several
 * tests use one object repeatedly, because icons and bubble entries are reused and must not carry
 * over what no longer applies.
 */
#include <gmock/gmock.h>

#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/RewardBubbleItem.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/device/Input.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/GridLayout.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Compose.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

RewardItem& MakeIcon(Node& canvas) {
  Node& node = Kit::TemplateOf<RewardItem>("RewardItem").Instantiate(&canvas);
  StepFrames();
  return *node.Get<RewardItem>();
}

std::vector<SpecReward> Rows(std::initializer_list<ItemType> items) {
  std::vector<SpecReward> rows;
  for (const ItemType item : items)
    rows.push_back({.id = static_cast<int>(rows.size()) + 1, .item_id = static_cast<int>(item), .reward_count = 3});
  return rows;
}

TEST(RewardItem, CountTextFollowsTheItemKind) {
  struct Case {
    ItemType type;
    int count;
    const char* text;
  };
  // Timed items drop the remainder instead of rounding: 90 seconds is 1m, 3599 is 59m and 5400 is
  // 1h. Other items show the bare count, so 3600 hammers stay x3600.
  const Case cases[] = {
      {ItemType::LifeUnlimitedSec, 90, "1m"},
      {ItemType::LifeUnlimitedSec, 3599, "59m"},
      {ItemType::LifeUnlimitedSec, 7200, "2h"},
      {ItemType::PreBoosterRainbowUnlimitedSec, 5400, "1h"},
      {ItemType::Coin, 5, "x5"},
      {ItemType::BoosterHammer, 3600, "x3600"},
  };
  RewardItem& icon = MakeIcon(Kit::MakeCanvas("Canvas"));
  for (const Case& c : cases) {
    icon.InitData(c.type, c.count);
    icon.InitText(c.count, true);
    EXPECT_EQ(icon.txtCnt->Text(), c.text) << EnumName(c.type) << " " << c.count;
    EXPECT_TRUE(icon.txtCnt->GetNode().IsActiveSelf());
    EXPECT_TRUE(icon.pnTextBg->IsActiveSelf());
  }
  icon.InitText(5, false);
  EXPECT_FALSE(icon.txtCnt->GetNode().IsActiveSelf());
  EXPECT_FALSE(icon.pnTextBg->IsActiveSelf());
}

TEST(RewardItem, ACoinFliesInWithoutAPopAndDropsItsCountBackground) {
  RewardItem& icon = MakeIcon(Kit::MakeCanvas("Canvas"));
  icon.InitData(ItemType::Coin, 10);
  icon.SetSpawnAnim();
  // SetSpawnAnim leaves a coin out of the Spawn state, which a star does enter below.
  EXPECT_FALSE(icon.anim->IsInState("Spawn"));
  icon.WingAnim();
  EXPECT_TRUE(icon.anim->IsInState("Wing"));
  EXPECT_FALSE(icon.pnTextBg->IsActiveSelf());

  icon.InitData(ItemType::Star, 1);
  icon.SetSpawnAnim();
  EXPECT_TRUE(icon.anim->IsInState("Spawn"));
  icon.WingAnim();
  // The coin hid this background on the same icon, so a reused icon must have it showing again for
  // a star.
  EXPECT_TRUE(icon.pnTextBg->IsActiveSelf());
}

TEST(RewardItem, TheTrailStartsShortlyAfterTheIconTakesOffAndTheActionRunsOnTheClipsEvent) {
  RewardItem& icon = MakeIcon(Kit::MakeCanvas("Canvas"));
  int landed = 0;
  icon.InitData(ItemType::Star, 1, [&landed] { ++landed; });
  icon.WingAnim();
  // Taking off does not start the trail by itself; the rate is still 0 here and has changed by
  // 0.15 seconds later.
  EXPECT_EQ(icon.trail->ratePerUnit, 0);
  StepSeconds(0.15f);
  EXPECT_EQ(icon.trail->ratePerUnit, RewardItem::kTrailRateInFlight);
  StepSeconds(0.5f);
  EXPECT_EQ(landed, 1);
  // A fresh use at rest, without animation, keeps the action it had.
  icon.InitData(ItemType::Star, 1, {}, false);
  EXPECT_EQ(icon.trail->ratePerUnit, 0);
  icon.WingAnim();
  StepSeconds(0.6f);
  EXPECT_EQ(landed, 2);
}

TEST(RewardItem, ABoxGivenAGradeKeepsItsContentsAndOneGivenByAnEmptyGroupWarns) {
  RewardItem& icon = MakeIcon(Kit::MakeCanvas("Canvas"));
  // The contents go in before InitData. With a grade given, InitData must leave them alone and not
  // look up a reward group.
  icon.boxRewardData = Rows({ItemType::Coin, ItemType::BoosterHammer});
  icon.InitData(ItemType::RewardBox, 0, {}, true, 2);
  EXPECT_EQ(icon.boxRewardData.size(), 2u);
  EXPECT_TRUE(icon.objBox->IsActiveSelf());
  EXPECT_FALSE(icon.imgItem->GetNode().IsActiveSelf());
  const Sprite closed = icon.imgBox[0]->GetSprite();
  EXPECT_TRUE(closed);

  // A box given by its reward group shows that group's rows, with the grade of the first.
  std::vector<SpecReward> group = Rows({ItemType::Coin, ItemType::Star});
  // Without a grade, the count argument of InitData is taken as the reward group, so these rows
  // are found by the 8 passed below.
  for (SpecReward& row : group) row.group_id = 8;
  // Grade 3 differs from the grade 2 used above, so the box must change its sprite. Only the first
  // row has it, as that row decides.
  group[0].grade = 3;
  SpecDataManager::Instance().specData.reward = group;
  icon.InitData(ItemType::RewardBox, 8);
  EXPECT_EQ(icon.boxRewardData.size(), 2u);
  EXPECT_NE(icon.imgBox[0]->GetSprite(), closed);

  // Has to exist before the call that logs the warning.
  ExpectedLog warning("reward box 7 has no rewards");
  icon.InitData(ItemType::RewardBox, 7);
  // The icon still held the two rows of group 8, and an unknown group must clear them instead of
  // showing the wrong contents.
  EXPECT_TRUE(icon.boxRewardData.empty());
}

TEST(RewardItem, ATapOnABoxListsItsContentsUntilTheNextTouch) {
  RewardItem& icon = MakeIcon(Kit::MakeCanvas("Canvas"));
  icon.boxRewardData = Rows({ItemType::Coin, ItemType::Star, ItemType::BoosterHammer});
  icon.InitData(ItemType::RewardBox, 0, {}, true, 1);
  icon.OnClickBubble();
  EXPECT_TRUE(icon.IsSpeechOn());
  EXPECT_TRUE(icon.pnSpeech->IsActiveSelf());
  // Three rewards with a plus sign between each two.
  ASSERT_EQ(icon.trSpeechParent->ChildCount(), 5);
  EXPECT_EQ(icon.trSpeechParent->Child(1).name, "SpeechPlus");

  Input::QueuePointerMove({10, 10});
  // Queued input takes effect only as frames are stepped, and the move comes first so that the
  // press happens at that point.
  Input::QueuePointerButton(MouseButton::Left, true);
  StepFrames(2);
  EXPECT_FALSE(icon.IsSpeechOn());
  EXPECT_FALSE(icon.pnSpeech->IsActiveSelf());
  EXPECT_EQ(icon.trSpeechParent->ChildCount(), 0);

  // Taken again for a coin, it keeps the box's contents but has nothing to list.
  icon.InitData(ItemType::Coin, 10);
  icon.OnClickBubble();
  // Three rows are still stored, so it is the item type that decides whether a tap opens the list,
  // not whether there are contents.
  EXPECT_FALSE(icon.IsSpeechOn());
  EXPECT_EQ(icon.trSpeechParent->ChildCount(), 0);
}

// Members are initialized in the order they are declared, so the canvas must stay above the bubble
// that is placed on it. The constructor's body runs after both, and its frame therefore passes
// with the bubble already in the scene.
struct BubbleStage {
  BubbleStage() { StepFrames(); }
  Node& canvas = Kit::MakeCanvas("Canvas");
  RewardBubble& bubble = *Kit::TemplateOf<RewardBubble>("RewardBubble").Instantiate(&canvas).Get<RewardBubble>();
  std::vector<bool> Pluses() const {
    std::vector<bool> pluses;
    for (Node* entry : bubble.content->GetNode().Children())
      pluses.push_back(entry->Get<RewardBubbleItem>()->objPlus->IsActiveSelf());
    return pluses;
  }
};

TEST(RewardBubble, PlusSignsSitBetweenTheEntriesOfARow) {
  // The arguments are the entry's index, the number of entries and the number of columns. With 0
  // columns there are no row ends, so only the last entry goes without a sign.
  EXPECT_EQ(HasPlusAfter(2, 5, 0), true);
  EXPECT_EQ(HasPlusAfter(4, 5, 0), false);
  BubbleStage stage;
  // The pattern expected below holds only for three columns.
  ASSERT_EQ(stage.bubble.gridLayoutGroup->constraintCount, 3);
  stage.bubble.SetRewards(
      Rows({ItemType::Coin, ItemType::Star, ItemType::Life, ItemType::BoosterHammer, ItemType::LifeUnlimitedSec}),
      "RewardBubble_Box");
  // Five entries in three columns: index 2 ends the first row and index 4 is the last entry, so
  // these two have no plus.
  EXPECT_THAT(stage.Pluses(), testing::ElementsAre(true, true, false, true, false));
  const auto* timed = stage.bubble.content->GetNode().Child(4).Get<RewardBubbleItem>();
  EXPECT_EQ(timed->txtCount->Text(), "0m");
  EXPECT_EQ(stage.bubble.content->GetNode().Child(0).Get<RewardBubbleItem>()->txtCount->Text(), "x3");
}

TEST(RewardBubble, EntriesGoBackToThePoolOnRefillAndOnEveryClose) {
  BubbleStage stage;
  RewardBubble& bubble = stage.bubble;
  bubble.SetRewards(Rows({ItemType::Coin, ItemType::Star}), "");
  EXPECT_EQ(bubble.content->GetNode().ChildCount(), 2);
  bubble.SetRewards(Rows({ItemType::Coin}), "");
  EXPECT_EQ(bubble.content->GetNode().ChildCount(), 1);
  // The refill gives back both old entries and takes one out again, which leaves one waiting.
  // Without the return the entries would pile up with each refill.
  EXPECT_EQ(ObjectGenerator::Instance().WaitingCount(bubble.rewardItem), 1);

  bubble.Open(stage.canvas, LW::UI::SpeechBubble::Anchor::UpperCenter, false);
  // Empties the bubble within the call, with no frame stepped. Close further down gets half a
  // second before its entries are counted.
  bubble.CloseImmediately();
  EXPECT_EQ(bubble.content->GetNode().ChildCount(), 0);

  bubble.SetRewards(Rows({ItemType::Coin}), "");
  bubble.Open(stage.canvas, LW::UI::SpeechBubble::Anchor::UpperCenter, false);
  StepFrames();
  bubble.Close();
  StepSeconds(0.5f);
  EXPECT_EQ(bubble.content->GetNode().ChildCount(), 0);
}

TEST(RewardBubble, ItsFrameWrapsTheRowsUnderTheDescriptionAndHangsUnderItsTarget) {
  BubbleStage stage;
  RewardBubble& bubble = stage.bubble;
  RectTransform& target = RectTransform::Create("Target", stage.canvas);
  target.SetSize({100, 100});
  target.SetAnchoredPosition({0, 300});
  // Filled while inactive, so Open itself has to bring the layout up to date before the bounds are
  // read.
  bubble.GetNode().SetActive(false);
  bubble.SetRewards({}, "RewardBubble_Box");
  // Measures each node through the same bubble, so that the boxes can be compared with one
  // another.
  const auto bounds = [&](Node& node) { return bubble.GetRectTransformBounds(RectTransform::Of(node)); };
  bubble.Open(target.GetNode(), LW::UI::SpeechBubble::Anchor::LowerCenter, false);
  // The height with the description alone, as a baseline for what the rows add.
  const float emptyHeight = bounds(bubble.GetNode()).Size().y;
  bubble.CloseImmediately();

  bubble.SetRewards(
      Rows({ItemType::Coin, ItemType::Star, ItemType::Life, ItemType::BoosterHammer, ItemType::LifeUnlimitedSec}),
      "RewardBubble_Box");
  bubble.Open(target.GetNode(), LW::UI::SpeechBubble::Anchor::LowerCenter, false);
  const LW::UI::Bounds frame = bounds(bubble.GetNode());
  // Two rows of three.
  EXPECT_GT(frame.Size().y, emptyHeight + 2 * bounds(bubble.content->GetNode().Child(0)).Size().y);
  const LW::UI::Bounds desc = bounds(bubble.txtDesc->GetNode());
  for (Node* entry : bubble.content->GetNode().Children()) {
    const LW::UI::Bounds cell = bounds(*entry);
    // Y grows upwards, so a cell lies under the description when its top is no higher than the
    // description's bottom.
    EXPECT_LE(cell.max.y, desc.min.y) << entry->name;
    EXPECT_GE(cell.min.y, frame.min.y) << entry->name;
    EXPECT_GE(cell.min.x, frame.min.x) << entry->name;
    EXPECT_LE(cell.max.x, frame.max.x) << entry->name;
  }
  // Its top edge, where the tail sits, is at the target's lower edge, and it hangs down from there.
  const LW::UI::Bounds under = bounds(target.GetNode());
  EXPECT_NEAR(frame.max.y, under.min.y, 1e-3f);
  EXPECT_NEAR(frame.Center().x, under.Center().x, 1e-3f);
  StepFrames(3);
  // Later frames must not shift the bubble off its target once Open has placed it.
  EXPECT_NEAR(bounds(bubble.GetNode()).max.y, under.min.y, 1e-3f);
}

TEST(RewardBubble, WithoutRewardsOnlyTheDescriptionShows) {
  BubbleStage stage;
  stage.bubble.SetRewards({}, "RewardBubble_Box");
  EXPECT_FALSE(stage.bubble.content->GetNode().IsActiveSelf());
  // The bubble was never opened, so its own node may be inactive and hide the description with it;
  // the check allows for that.
  EXPECT_TRUE(stage.bubble.txtDesc->GetNode().IsActiveInHierarchy() || !stage.bubble.GetNode().IsActiveSelf());
  EXPECT_EQ(stage.bubble.localization->Term(), "RewardBubble_Box");
  // A null pointer is accepted in place of a list and must not be dereferenced.
  stage.bubble.SetRewards(nullptr, "");
  EXPECT_EQ(stage.bubble.txtDesc->Text(), "");
}

}  // namespace
