/*
 * These tests build small lobby widgets on a canvas of their own, drive them through their public
 * methods and read back which nodes are on and what the labels and pictures hold. Some widgets get
 * their references wired by hand, the dialog line comes from its own template, and the photo frame
 * finds its picture and label by itself. The tests that loop over cases destroy the canvas and
 * step frames before the next case. The photo frame also depends on the static player data, so its
 * test sets the nickname before the widget exists.
 */
#include <gtest/gtest.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/widgets/AlbumStartImg.h"
#include "Ferrow/lobby/widgets/DialogMessageText.h"
#include "Ferrow/lobby/widgets/EpisodeProbEffect.h"
#include "Ferrow/lobby/widgets/MyPhotoFrame.h"
#include "Ferrow/lobby/widgets/RewardSeason.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

// The new node belongs to the parent's tree, so a test destroys only its root.
Node& Child(Node& parent, const char* name) { return RectTransform::Create(name, parent).GetNode(); }

TEST(EpisodeProbEffect, TurnsOnTheEffectOfAVariationOnlyWhenOneIsNamedForIt) {
  struct Case {
    const char* what;
    std::vector<const char*> names;
    int idx;
    // Position in the list of the effect expected to be on, or -1 where none fits and the first
    // one stays on.
    int shown;
  };
  // Names count from 1 while idx counts from 0, so idx 2 asks for "3". In the gap case "3" does
  // exist, at position 1, yet idx 2 lies past a list of two and nothing changes.
  const Case cases[] = {
      {"named 1 to 3, the third", {"1", "2", "3"}, 2, 2},
      {"named 1 and 2, no third", {"1", "2"}, 2, -1},
      {"a gap in the names gives no effect past the list", {"1", "3"}, 2, -1},
      {"the first", {"1", "2"}, 0, 0},
  };
  for (const Case& c : cases) {
    Node& root = Kit::MakeCanvas("Canvas");
    EpisodeProbEffect& fx = root.Add<EpisodeProbEffect>();
    for (const char* name : c.names) fx.effect.emplace_back(&Child(root, name));
    // Only the first effect starts on, so a call that finds nothing can be told from one that
    // turns everything off.
    for (const Ref<Node>& each : fx.effect) each->SetActive(each == fx.effect.front());
    fx.ActiveOnEffect(c.idx);
    for (int i = 0; i < static_cast<int>(fx.effect.size()); ++i) {
      const bool expected = c.shown < 0 ? i == 0 : i == c.shown;
      EXPECT_EQ(fx.effect[static_cast<std::size_t>(i)]->IsActiveSelf(), expected) << c.what << ", effect " << i;
    }
    root.Destroy();
    StepFrames();
  }
}

TEST(AlbumStartImg, WritesItsProgressItsStartAsMonthDayYearAndOneCompletionMark) {
  Node& root = Kit::MakeCanvas("Canvas");
  AlbumStartImg& cover = root.Add<AlbumStartImg>();
  cover.txtAlbum = Child(root, "Album").Add<Label>();
  cover.txtDate = Child(root, "Date").Add<Label>();
  for (const char* name : {"A", "B", "C"}) cover.objCom.emplace_back(&Child(root, name));
  cover.SetTextAlbum(4, 12, "2023-03-07");
  EXPECT_EQ(std::string(cover.txtAlbum->Text()), "4/12");
  // The time of day is dropped and month and day lose their leading zeros: 03-07 becomes 3/7.
  cover.SetData("2023-03-07T10:00:00");
  EXPECT_EQ(std::string(cover.txtDate->Text()), "3/7/2023");
  // Text that does not parse leaves the label as it was instead of clearing it.
  cover.SetData("not a date");
  EXPECT_EQ(std::string(cover.txtDate->Text()), "3/7/2023");
  cover.SetComplete(1);
  EXPECT_FALSE(cover.objCom[0]->IsActiveSelf());
  EXPECT_TRUE(cover.objCom[1]->IsActiveSelf());
  // Marks are picked by an index from 0. With three marks, 7 matches none, so all of them go off.
  cover.SetComplete(7);
  for (const Ref<Node>& mark : cover.objCom) EXPECT_FALSE(mark->IsActiveSelf());
  root.Destroy();
  StepFrames();
}

TEST(RewardSeason, CountsTimedItemsInMinutesOrHoursAndOthersByPieces) {
  // From 3600 seconds up the text is in whole hours, below that in whole minutes, and the rest is
  // cut off, not rounded: 5400 s is an hour and a half and shows 1h, 3599 s is 59 minutes and 59
  // seconds and shows 59m.
  const std::tuple<ItemType, int, const char*> cases[] = {{ItemType::LifeUnlimitedSec, 3600, "1h"},
                                                          {ItemType::LifeUnlimitedSec, 1800, "30m"},
                                                          {ItemType::LifeUnlimitedSec, 5400, "1h"},
                                                          {ItemType::PreBoosterRainbowUnlimitedSec, 3599, "59m"},
                                                          {ItemType::Coin, 50, "x50"}};
  for (const auto& [type, count, shown] : cases) {
    Node& root = Kit::MakeCanvas("Canvas");
    RewardSeason& icon = root.Add<RewardSeason>();
    icon.txtRewardCnt = Child(root, "Count").Add<Label>();
    icon.Init(type, nullptr, count);
    EXPECT_EQ(std::string(icon.txtRewardCnt->Text()), shown) << count;
    root.Destroy();
    StepFrames();
  }
}

}  // namespace

namespace {

// Fills only the side and the talker; the words of the line are given separately through SetText.
SpecDialogData Line(const char* side, const char* talker) {
  SpecDialogData row;
  row.pos = side;
  row.talker_name = talker;
  return row;
}

// An empty reference counts as not shown. Only the node's own flag is read, so a hidden parent
// makes no difference.
bool Shows(const Ref<Node>& node) { return node && node->IsActiveSelf(); }

}  // namespace

// A line from the left shows its dots, then its text; one from the right shows its text at once. The talker's picture
// is the character's profile, and a talker who is no character leaves the picture as it was.
TEST(DialogMessageText, ALineFromTheLeftTypesBeforeItShowsAndTheTalkerShowsTheirPicture) {
  for (const DialogCharPos side : {DialogCharPos::Left, DialogCharPos::Right}) {
    Node& root = Kit::MakeCanvas("Canvas");
    Node& made = DialogMessageText::MakeTemplate(side).Instantiate(&root);
    DialogMessageText& line = *made.Get<DialogMessageText>();
    const bool isLeft = side == DialogCharPos::Left;
    line.Init(Line(isLeft ? "Left" : "Right", "Pumble"), false);
    line.SetText("Hello!");
    EXPECT_EQ(std::string(line.txtDesc->Text()), "Hello!");
    EXPECT_TRUE(Shows(line.speechObj));
    // Entry 1 of objTextType holds the dots and entry 0 the text; one of the two is on at a time.
    EXPECT_EQ(Shows(line.objTextType[1]), isLeft) << "dots";
    EXPECT_EQ(Shows(line.objTextType[0]), !isLeft) << "text";
    EXPECT_FALSE(line.isEndMessage);
    const Sprite* pumble = MNRes::Instance().GetSpriteCharacterProfileData(CharacterType::Pumble);
    ASSERT_NE(pumble, nullptr);
    EXPECT_EQ(line.imgCharacter->GetSprite(), *pumble);
    // The extra tenth of a second carries the clock past the end of the typing pause.
    StepSeconds(DialogMessageText::kTypingSeconds + 0.1f);
    EXPECT_TRUE(Shows(line.objTextType[0]));
    EXPECT_FALSE(Shows(line.objTextType[1]));
    // The end of the pause is what sets the flag, so a line from the right, which has no pause,
    // still has it unset here.
    EXPECT_EQ(line.isEndMessage, isLeft);

    // The same row is filled again, so the picture of the earlier talker is still there to be
    // kept.
    line.Init(Line("Right", "Nobody"), false);
    EXPECT_EQ(line.imgCharacter->GetSprite(), *pumble);
    // A picture message takes the place of the speech bubble: the bubble goes off and the node
    // that holds imgSubBg comes on.
    line.SetImage(*pumble);
    EXPECT_FALSE(Shows(line.speechObj));
    EXPECT_TRUE(Shows(Ref<Node>(line.imgSubBg->GetNode().Parent())));
    root.Destroy();
    StepFrames();
  }
}

// Signed out, the frame shows its own picture and the nickname, or no name while the player never chose one; it
// follows a change of sign-in.
TEST(MyPhotoFrame, ShowsTheNicknameOnlyOnceThePlayerChoseOneAndFollowsSignIns) {
  PlayerDataManager::LoadLocalData();
  PlayerDataManager::UserNicknameChangeTemporary("");
  Node& root = Kit::MakeCanvas("Canvas");
  Node& frame = Child(root, "Frame");
  Image& picture = Child(frame, "Photo").Add<Image>();
  // Must be set before the frame is added, because the frame keeps the picture it finds as its
  // baseTexture.
  picture.SetSprite(Sprite::Load("ui/star"));
  Label& name = Child(frame, "Name").Add<Label>();
  MyPhotoFrame& photo = frame.Add<MyPhotoFrame>();
  StepFrames();
  EXPECT_EQ(photo.baseTexture, Sprite::Load("ui/star"));
  EXPECT_FALSE(name.GetNode().IsActiveSelf());

  PlayerDataManager::UserNicknameChangeTemporary("Wren");
  // A different picture is put in so that the event has something to undo; with the star still
  // there, the last check would pass even if the frame did nothing.
  picture.SetSprite(Sprite::Load("ui/heart"));
  PlayerDataManager::PlayEvent(PlayerDataManager::EventType::FacebookLoginChanged);
  EXPECT_TRUE(name.GetNode().IsActiveSelf());
  EXPECT_EQ(name.Text(), "Wren");
  EXPECT_EQ(picture.GetSprite(), Sprite::Load("ui/star")) << "signed out, the frame's own picture";
  root.Destroy();
  StepFrames();
  // Gone, it no longer listens.
  PlayerDataManager::PlayEvent(PlayerDataManager::EventType::FacebookLoginChanged);
}
