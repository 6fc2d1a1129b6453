/*
 * Checks two layout helpers on real canvases: one changes a rectangle's pivot without moving it,
 * the other finds the camera that draws a node. Both are also called with null, which the first
 * ignores and the second answers with null.
 */
#include <gmock/gmock.h>

#include "Larchway.Module.Template/ui/UIUtils.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/kit/Compose.h"

TEST(UIUtils, SetPivotKeepsTheRectangleWhereItIs) {
  Node& canvas = Kit::MakeCanvas("Canvas");
  for (const Vec2& pivot : {Anchor::kTopRight, Anchor::kBottomLeft, Vec2(0.25f, 0.8f)}) {
    RectTransform& rect = RectTransform::Create("Card", canvas).Pin(Anchor::kCenter, {30, -50}, {200, 120});
    const Rect before = rect.WorldRect();
    // If only the pivot went from the middle to the top right, a 200 by 120 card would shift by
    // (-100, -60). The position has to make up for that.
    UIUtils::SetPivot(&rect, pivot);
    EXPECT_EQ(rect.Pivot(), pivot);
    EXPECT_LT(glm::distance(rect.WorldRect().Min(), before.Min()), 1e-3f);
    EXPECT_EQ(rect.WorldRect().Size(), before.Size());
  }
  UIUtils::SetPivot(nullptr, Anchor::kTop);
}

TEST(UIUtils, GetCanvasCameraLooksAboveTheNodeForTheCanvasAndItsDrawingCamera) {
  Camera& camera = Node::Create("Camera").Add<Camera>();
  Node& canvas = Kit::MakeCanvas("Canvas");
  canvas.Get<Canvas>()->camera = camera;
  Node& button = RectTransform::Create("Button", canvas).GetNode();
  Node& label = RectTransform::Create("Label", button).GetNode();
  Node& nested = RectTransform::Create("Nested", canvas).GetNode();
  // A nested canvas without a camera of its own, so the search has to go on to the outer one.
  nested.Add<Canvas>().overrideSorting = true;
  Node& inNested = RectTransform::Create("Icon", nested).GetNode();

  EXPECT_EQ(UIUtils::GetCanvasCamera(&label), &camera);
  EXPECT_EQ(UIUtils::GetCanvasCamera(&button), &camera);
  EXPECT_EQ(UIUtils::GetCanvasCamera(&inNested), &camera) << "A nested canvas is drawn by the outer one's camera";
  EXPECT_EQ(UIUtils::GetCanvasCamera(&canvas), nullptr) << "The node's own canvas is not looked at";
  EXPECT_EQ(UIUtils::GetCanvasCamera(&Node::Create("Loose")), nullptr);
  EXPECT_EQ(UIUtils::GetCanvasCamera(nullptr), nullptr);

  canvas.Get<Canvas>()->camera = nullptr;
  EXPECT_EQ(UIUtils::GetCanvasCamera(&label), nullptr);
}
