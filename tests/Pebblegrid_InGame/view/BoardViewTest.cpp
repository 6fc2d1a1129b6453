/*
 * Checks the picture of the board: the frame around its cells, the mask over them, the cameras,
 * the icons of special areas and the sorting order of sprites. The frame's tiles are read back as
 * text with their corners, and the mask is probed at the centre of a cell. Tests then compare
 * these with small layouts, or change a setting and look again. The last test needs no board and
 * builds a bare node with one sprite.
 */
#include <gmock/gmock.h>

#include "Pebblegrid_InGame/view/AutoTile.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Pebblegrid_InGame/view/SlotSpecialAreaIcons.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/device/Screen.h"
#include "Platform/render/SpriteMask.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

using testing::UnorderedElementsAre;

class BoardViewTest : public BoardFixture {
protected:
  /// The frame's tiles whose name contains `part`, with their corners.
  std::vector<std::string> Tiles(std::string_view part) const {
    std::vector<std::string> found;
    for (const auto& [type, corner] : Board().slotGroup->GetInChildren<AutoTile>()->Tiles())
      if (EnumName(type).find(part) != part.npos)
        found.push_back(fmt::format("{} {},{}", EnumName(type), corner.x, corner.y));
    return found;
  }

  bool IsInsideMask(Vec2i cell) const {
    // A cell's centre lies half an offset from its corner and is converted from the slot group's
    // local space to world space, because the mask's rectangles are given there.
    const Vec2 centre = Board().slotGroup->TransformPoint(Vec3(cell * Global::SlotOffset + Global::SlotOffset / 2, 0));
    return std::ranges::any_of(Board().slotGroup->GetInChildren<SpriteMask>()->WorldRegion(),
                               [&](const Rect& rect) { return rect.Contains(centre); });
  }
};

TEST_F(BoardViewTest, AGapIsFramedAndMaskedLikeOpenSpace) {
  Start({.rows = {"R ~"}});
  // The frame closes on the right of the single cell, as it would at the board's edge. The gap
  // gets no tile of its own, and the list is exact, so a stray tile would fail here.
  EXPECT_THAT(Tiles(""), UnorderedElementsAre("Center 0,0", "U_Outline 0,64", "D_Outline 0,-64", "L_Outline -64,0",
                                              "R_Outline 64,0", "UL_Outline -64,64", "UR_Outline 64,64",
                                              "DL_Outline -64,-64", "DR_Outline 64,-64"));
  EXPECT_TRUE(IsInsideMask({0, 0}));
  EXPECT_FALSE(IsInsideMask({1, 0}));
  EXPECT_FALSE(IsInsideMask({0, 1}));
}

TEST_F(BoardViewTest, TheMaskFollowsTheCellShapeItIsGiven) {
  Start({.rows = {"R G"}});
  // The frame is laid out again by hand after each change of the shape. Without a shape nothing is
  // masked in, and putting the saved one back restores both cells.
  AutoTile& frame = *Board().slotGroup->GetInChildren<AutoTile>();
  const Sprite cellShape = frame.nullSprite;
  frame.nullSprite = Sprite();
  frame.Initialize({2, 1}, 0);
  EXPECT_FALSE(IsInsideMask({0, 0}));
  frame.nullSprite = cellShape;
  frame.Initialize({2, 1}, 0);
  EXPECT_TRUE(IsInsideMask({0, 0}));
  EXPECT_TRUE(IsInsideMask({1, 0}));
}

TEST_F(BoardViewTest, EveryInnerCornerIsRoundedOnce) {
  // The cells form a plus, so the middle cell's four corners are the places where the outline
  // turns inwards. Each must have its connecting tile once, although two arms of the plus meet
  // there.
  Start({.rows = {"# R #", "G B Y", "# P #"}});
  EXPECT_THAT(Tiles("Connect"),
              UnorderedElementsAre("UL_Connect 48,128", "UR_Connect 128,128", "DL_Connect 48,48", "DR_Connect 128,48"));
}

TEST_F(BoardViewTest, TheCameraWidensOnlyForANarrowScreen) {
  Start({.rows = {"R"}});
  StepFrames(1);
  const CameraAssistant& cameras = *Game().cameraAssistant;
  const float standard = cameras.MainCam()->orthographicSize;
  // A window of 1080 by 2400 widens the view by a quarter, while one of 1280 by 720 leaves it
  // alone. The wide window comes last and stays in force for the visibility checks below.
  for (const auto& [window, factor] : {std::pair(Vec2i(1080, 2400), 1.25f), std::pair(Vec2i(1280, 720), 1.f)}) {
    Screen::SetSize(window);
    EXPECT_FLOAT_EQ(cameras.MainCam()->orthographicSize, standard * factor);
    EXPECT_FLOAT_EQ(cameras.subCams.at(0)->orthographicSize, standard * factor);
  }
  EXPECT_TRUE(cameras.IsPointVisible({0, 0, 0}));
  EXPECT_FALSE(cameras.IsPointVisible({0, 2000, 0}));
}

TEST_F(BoardViewTest, ASpecialAreaShowsItsSpawnersKeysInTurn) {
  Start({.rows = {"@|R"}, .spawns = "R G"});
  const ResourceObject& view = *Cell({0, 0}).resourceObject;
  SpriteAssistant& pictures = *view.SpriteAssistant();
  // The first change leads from the red key to the green one and the second wraps round to red.
  // The icon is the second entry in the list of sprites.
  for (const char* sprite : {"board/piece_G", "board/piece_R"}) {
    view.GetNode().GetInChildren<SlotSpecialAreaIcons>()->ChangeSprite();
    EXPECT_EQ(pictures.sr.at(1)->sprite.Id(), sprite);
  }
}

TEST(SpriteAssistant, ATemporaryRaiseNeverAddsUpOrSticks) {
  Node& view = Node::Create("View");
  auto& sprite = view.Add<SpriteRenderer>();
  auto& assistant = view.Add<SpriteAssistant>();
  assistant.sr = {&sprite};
  sprite.sortingOrder = 7;

  // The second raise comes while the first still holds. The order must stay at 57 and not climb to
  // 107, and the time must start anew: 45 frames after the second call it is still raised, and 20
  // frames later it is back at 7.
  for (int raise = 0; raise < 2; ++raise) {
    assistant.SetTemporarySortingOrder();
    StepFrames(45);
    EXPECT_EQ(sprite.sortingOrder, 57);
  }
  StepFrames(20);
  EXPECT_EQ(sprite.sortingOrder, 7);

  assistant.SetTemporarySortingOrder();
  // Hiding the view in mid-raise puts the order back at once, without waiting for the time to run
  // out.
  view.SetActive(false);
  EXPECT_EQ(sprite.sortingOrder, 7);
}

}  // namespace
}  // namespace Pebblegrid
