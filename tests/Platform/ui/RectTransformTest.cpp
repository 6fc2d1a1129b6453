/*
 * Checks that a rectangle follows its parent when the parent is resized, given another pivot or
 * replaced, and that a template can describe a laid-out control. The tests build a parent and
 * child, change one of them and compare world rectangles without stepping a frame, so a setter
 * must leave the layout current when it returns.
 */
#include "Platform/ui/RectTransform.h"

#include "Platform/Prelude.h"
#include "Platform/core/Record.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"

namespace {

RectTransform& Frame(Vec2 size) { return RectTransform::Of(Node::Create("Frame")).SetSize(size); }

}  // namespace

TEST(RectTransform, StretchedChildrenFollowAtOnceEvenWhileInactive) {
  RectTransform& frame = RectTransform::Of(Node::CreateInactive("Frame"));
  RectTransform& inset = RectTransform::Create("Inset", frame.GetNode()).Stretch({10, 20, 30, 40});
  RectTransform& corner = RectTransform::Create("Corner", inset.GetNode()).Pin(Anchor::kTopRight, {-5, -5}, Vec2(50));
  std::vector<Rect> seen;
  inset.onSizeChanged.Subscribe([&] { seen.push_back(corner.WorldRect()); });

  frame.SetSize({400, 200});
  // The frame spans x -200 to 200 and y -100 to 100. The padding reads left, right, top, bottom: x
  // = -200 + 10, y = -100 + 40, width = 400 - 10 - 20, height = 200 - 30 - 40.
  EXPECT_EQ(inset.WorldRect(), (Rect{-190, -60, 370, 130}));
  frame.SetPivot(Anchor::kBottomLeft);
  EXPECT_EQ(inset.WorldRect(), (Rect{10, 40, 370, 130}));
  // The pivot change moves the inset without resizing it, so there is one entry. The corner was
  // already placed when the listener ran: x = 180 - 5 - 50 and y = 70 - 5 - 50.
  EXPECT_EQ(seen, (std::vector<Rect>{{125, 15, 50, 50}}));
}

TEST(RectTransform, AMoveThroughTheNodeOutlastsAResizeOfTheParent) {
  RectTransform& frame = Frame({200, 200});
  RectTransform& rect = RectTransform::Create("Child", frame.GetNode()).SetAnchors(Anchor::kTop);
  rect.GetNode().SetLocalPosition({10, 70, -3});
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(10, -30));
  frame.SetSize({200, 400});
  // The offset from the top edge is what lasts: 70 - 100 = -30 before, 200 - 30 = 170 after. The
  // depth of -3 is untouched.
  EXPECT_EQ(rect.GetNode().LocalPosition(), Vec3(10, 170, -3));
}

TEST(RectTransform, ANewParentKeepsEitherTheAnchoringOrThePlaceInTheWorld) {
  RectTransform& small = Frame({200, 200});
  RectTransform& large = Frame({600, 400}).SetAnchoredPosition({1000, 0});
  RectTransform& rect = RectTransform::Create("Child", small.GetNode()).Stretch(Padding::All(10));
  const Rect before = rect.WorldRect();

  // The clone keeps its padding of 10 and fills the new parent: x = 1000 - 300 + 10, width = 600 -
  // 20.
  EXPECT_EQ(RectTransform::Of(rect.GetNode().Clone(&large.GetNode())).WorldRect(), (Rect{710, -190, 580, 380}));
  rect.GetNode().SetParent(&large.GetNode(), Keep::World);
  EXPECT_EQ(rect.WorldRect(), before);
  rect.Stretch().GetNode().SetParent(&small.GetNode());
  EXPECT_EQ(rect.WorldRect(), small.WorldRect());
}

TEST(RectTransform, ATemplateFileDescribesAControl) {
  const auto recipe = FromJson<Template>(R"({
    "components": {
      "Button": {"interactable": false, "targetGraphic": "Face"},
      "RectTransform": {"anchorMin": [0, 1], "anchorMax": 1, "pivot": [0.5, 1], "sizeDelta": [-20, 60]}},
    "children": [{"name": "Face", "position": [0, 5], "components": {
      "Image": {"sprite": "ui/badge", "type": "Sliced"},
      "RectTransform": {"anchorMin": 0, "anchorMax": 1, "sizeDelta": 0}}}]})",
                                         "control");
  const Image& face = *recipe.Instantiate(&Frame({400, 400}).GetNode()).GetInChildren<Image>();
  // The control hangs from the top edge, 400 - 20 wide and 60 high, so its bottom is at 200 - 60 =
  // 140. The face fills it and its position adds 5.
  EXPECT_EQ(face.GetRect().WorldRect(), (Rect{-190, 145, 380, 60}));
  EXPECT_NE(face.tint, Color::White());
}
