/*
 * Checks badge paths, which BadgeManager keeps as one tree for each kind, and the Badge marks that
 * watch them. A path such as a/b makes a present as well, and the count of a path is the number of
 * leaves it holds. Trees are saved to Preferences as their leaves, joined by a bar, under a key
 * that ends in the kind's number. A Badge holds an ordered list of watched paths and shows the
 * first one present; after changing the manager, the tests call UpdateAllBadges to bring the marks
 * up to date.
 */
#include "Larchway.Module.Template/badge/BadgeManager.h"

#include <gmock/gmock.h>

#include "Larchway.Module.Template/badge/Badge.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

using namespace Tamblin::Larchway;

// Getting the manager this way also brings back the stored trees, so a test that needs earlier
// contents must write its Preferences before calling this.
BadgeManager& Manager() {
  BadgeManager& manager = BadgeManager::Instance();
  manager.Initialize();
  return manager;
}

TEST(BadgeManager, APathMakesItsPrefixesPresentAndIsStoredAsLeaves) {
  BadgeManager& badges = Manager();
  badges.AddBadge(BadgeType::GreenDot, "a/b");
  badges.AddBadge(BadgeType::GreenDot, "a/c");
  EXPECT_TRUE(badges.HasBadge(BadgeType::GreenDot, "a"));
  EXPECT_FALSE(badges.HasBadge(BadgeType::RedDot, "a"));
  // A lookup starts at the root: b exists only under a, so b alone is not found.
  EXPECT_FALSE(badges.HasBadge(BadgeType::GreenDot, "b"));
  // Leaves are counted, not nodes: a holds the two leaves a/b and a/c, a/b is itself one leaf, and
  // a missing path gives 0.
  EXPECT_EQ(badges.GetBadgeCount(BadgeType::GreenDot, "a"), 2);
  EXPECT_EQ(badges.GetBadgeCount(BadgeType::GreenDot, "a/b"), 1);
  EXPECT_EQ(badges.GetBadgeCount(BadgeType::GreenDot, "a/x"), 0);
  // The prefix a is not listed, since its leaves imply it.
  EXPECT_EQ(Preferences::GetString("badgePath_2"), "a/b|a/c");
  EXPECT_EQ(Preferences::GetString("badgePath_1"), "");

  badges.RemoveBadge(BadgeType::GreenDot, "a/b");
  EXPECT_TRUE(badges.HasBadge(BadgeType::GreenDot, "a"));
  // With its last child gone, a goes too, since it was present only as a prefix.
  badges.RemoveBadge(BadgeType::GreenDot, "a/c");
  EXPECT_FALSE(badges.HasBadge(BadgeType::GreenDot, "a"));
  EXPECT_EQ(Preferences::GetString("badgePath_2"), "");
}

TEST(BadgeManager, ClearingAPathLeavesItsParentAsALeaf) {
  BadgeManager& badges = Manager();
  badges.AddBadge(BadgeType::RedDot, "a/b/c");
  // Unlike RemoveBadge, which takes an emptied parent along, clearing stops at the path given: a/b
  // and its c go, and a stays behind as a leaf that counts as 1.
  badges.ClearAllBadge(BadgeType::RedDot, "a/b");
  EXPECT_TRUE(badges.HasBadge(BadgeType::RedDot, "a"));
  EXPECT_FALSE(badges.HasBadge(BadgeType::RedDot, "a/b"));
  EXPECT_EQ(badges.GetBadgeCount(BadgeType::RedDot, "a"), 1);
  // Clearing does not save; the store still has what was added.
  EXPECT_EQ(Preferences::GetString("badgePath_1"), "a/b/c");
  // Removing a path removes what lies below it too.
  badges.AddBadge(BadgeType::RedDot, "x/y/z", false);
  badges.RemoveBadge(BadgeType::RedDot, "x", false);
  EXPECT_FALSE(badges.HasBadge(BadgeType::RedDot, "x/y"));
}

TEST(BadgeManager, RefusesBlankSegmentsAndTheKindNone) {
  BadgeManager& badges = Manager();
  // Each of these has a blank segment, be it the whole path, the middle, the start or the end. A
  // path is refused as a whole, so a//b must not leave a behind.
  for (const char* path : {"", "  ", "a//b", "a/ /b", "/a", "a/"}) badges.AddBadge(BadgeType::Event, path);
  badges.AddBadge(BadgeType::None, "a");
  badges.AddBadge(BadgeType::Max, "a");
  EXPECT_FALSE(badges.HasBadge(BadgeType::Event, "a"));
  EXPECT_FALSE(badges.HasBadge(BadgeType::None, "a"));
  EXPECT_EQ(badges.GetBadgeCount(BadgeType::Event, ""), 0);
  // HasKey is stricter than reading the string: a refused add must not even write an empty entry.
  EXPECT_FALSE(Preferences::HasKey("badgePath_3"));
  // Removing what is not there saves nothing either.
  badges.RemoveBadge(BadgeType::Event, "nothing");
  EXPECT_FALSE(Preferences::HasKey("badgePath_3"));
}

TEST(BadgeManager, TheTreesComeBackAtStartUpSkippingEmptyPieces) {
  // Splitting at the bars gives phototicket_springevent, an empty piece, album/one and another
  // empty piece; only the two named paths are loaded.
  Preferences::SetString("badgePath_3", "phototicket_springevent||album/one|");
  Preferences::SetString("badgePath_1", "   ");
  BadgeManager& badges = Manager();
  EXPECT_TRUE(badges.HasBadge(BadgeType::Event, "phototicket_springevent"));
  EXPECT_EQ(badges.GetBadgeCount(BadgeType::Event, "album"), 1);
  // Clear empties the trees in memory but leaves the store alone, which is why Load can bring
  // album/one back.
  badges.Clear();
  EXPECT_FALSE(badges.HasBadge(BadgeType::Event, "album"));
  badges.Load();
  EXPECT_TRUE(badges.HasBadge(BadgeType::Event, "album/one"));
}

/// A mark as a screen would place it, with its pictures and its count.
Badge& MakeBadge() {
  Node& canvas = Kit::MakeCanvas("Canvas");
  // Created inactive so that the mark's parts are in place before it is activated.
  Node& root = Node::CreateInactive("Badge", &canvas);
  Kit::ComposeAs<Badge>(root);
  root.SetActive(true);
  return *root.Get<Badge>();
}

TEST(Badge, ShowsTheFirstWatchedPathThatIsPresent) {
  BadgeManager& badges = Manager();
  Badge& badge = MakeBadge();
  EXPECT_FALSE(badge.GetNode().IsActiveSelf());

  // The order of adding sets the priority: shop wins over album when both are present. The bool
  // says whether the count is shown.
  badge.AddBadgePath(BadgeType::RedDot, false, "shop");
  badge.AddBadgePath(BadgeType::GreenDot, true, "album");
  EXPECT_FALSE(badge.GetNode().IsActiveSelf());

  badges.AddBadge(BadgeType::GreenDot, "album/one");
  badges.UpdateAllBadges();
  EXPECT_TRUE(badge.GetNode().IsActiveSelf());
  EXPECT_EQ(badge.CurrentType(), BadgeType::GreenDot);
  EXPECT_EQ(badge.image->GetSprite().Id(), "ui/badge_dot@G");
  EXPECT_TRUE(badge.text->GetNode().IsActiveSelf());
  EXPECT_EQ(badge.text->Text(), "1");

  // album is still present, but shop stands earlier in the list and takes over; it was added
  // without a count, so the text is hidden.
  badges.AddBadge(BadgeType::RedDot, "shop");
  badges.UpdateAllBadges();
  EXPECT_EQ(badge.CurrentPath(), "shop");
  EXPECT_EQ(badge.image->GetSprite().Id(), "ui/badge_dot@R");
  EXPECT_FALSE(badge.text->GetNode().IsActiveSelf());

  // Both badges are still in the manager; clearing the mark hides it all the same.
  badge.Clear();
  EXPECT_FALSE(badge.GetNode().IsActiveSelf());
}

TEST(Badge, APathOfNoKindTakesTheDefaultKind) {
  BadgeManager& badges = Manager();
  badges.AddBadge(BadgeType::GreenDot, "phototicket");
  Badge& badge = MakeBadge();
  // None stands for the mark's defaultType. Until that is set to GreenDot nothing matches,
  // although the path is present.
  badge.AddBadgePath(BadgeType::None, false, "phototicket");
  EXPECT_FALSE(badge.GetNode().IsActiveSelf());
  badge.defaultType = BadgeType::GreenDot;
  badge.UpdateBadge();
  EXPECT_TRUE(badge.GetNode().IsActiveSelf());
  EXPECT_EQ(badge.image->GetSprite().Id(), "ui/badge_dot@G");
}

TEST(Badge, AShownCountWaitsForAnotherKindOrPath) {
  BadgeManager& badges = Manager();
  badges.AddBadge(BadgeType::Event, "album/one");
  Badge& badge = MakeBadge();
  badge.AddBadgePath(BadgeType::Event, true, "album");
  // Adding a watched path refreshes the mark at once, without a call to UpdateAllBadges.
  EXPECT_EQ(badge.text->Text(), "1");
  EXPECT_EQ(badge.image->GetSprite().Id(), "ui/badge_event");

  badges.AddBadge(BadgeType::Event, "album/two");
  badges.UpdateAllBadges();
  // The manager now holds two leaves under album, but the text is rewritten only when the shown
  // kind or path changes, and both are as before.
  EXPECT_EQ(badge.text->Text(), "1");

  // Once another path has shown, coming back shows the count afresh.
  badge.paths.insert(badge.paths.begin(), {.type = BadgeType::RedDot, .path = "news"});
  // news now stands first, so it takes the mark from album. Removing it changes the shown path
  // back, and the label is written again with the two leaves album/one and album/two.
  badges.AddBadge(BadgeType::RedDot, "news");
  badges.UpdateAllBadges();
  badges.RemoveBadge(BadgeType::RedDot, "news");
  badges.UpdateAllBadges();
  EXPECT_EQ(badge.text->Text(), "2");
}

TEST(Badge, AMarkThatIsGoneIsNoLongerRefreshed) {
  BadgeManager& badges = Manager();
  Badge& gone = MakeBadge();
  Badge& kept = MakeBadge();
  gone.AddBadgePath(BadgeType::RedDot, false, "mail");
  kept.AddBadgePath(BadgeType::RedDot, false, "mail");
  gone.GetNode().Destroy();
  // Lets the destruction finish before the refresh; the reference gone must not be used from here
  // on.
  StepFrames();
  badges.AddBadge(BadgeType::RedDot, "mail");
  badges.UpdateAllBadges();
  // kept watches the same path, so its showing proves that the refresh still reaches the marks
  // that remain.
  EXPECT_TRUE(kept.GetNode().IsActiveSelf());
}

}  // namespace
