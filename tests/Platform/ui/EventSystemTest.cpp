/*
 * Checks how pointer input finds its target among overlapping nodes and turns into presses,
 * clicks, drags and holds. Squares are put on canvases around the middle of the screen, and Point
 * moves the pointer and sets the button in one frame. A Recorder writes down the callbacks that
 * reach its node, so a test can compare their whole order, while buttons and long presses are
 * counted through their events. The event system is static, so tests switch it on and off without
 * an object.
 */
#include "Platform/ui/EventSystem.h"

#include "Platform/scene/Node.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/LongPress.h"
#include "support/platform/Driver.h"

namespace {

// Takes presses, clicks and drags alike. Each callback adds a word and a space, hence the trailing
// space in the expected traces.
struct Recorder : Component, PressHandler, ClickHandler, DragHandler {
  void OnPointerDown(const PointerEvent&) override { trace += "down "; }
  void OnPointerUp(const PointerEvent&) override { trace += "up "; }
  void OnPointerClick(const PointerEvent&) override { trace += "click "; }
  void OnBeginDrag(const PointerEvent&) override { trace += "begin "; }
  void OnDrag(const PointerEvent&) override { trace += "drag "; }
  void OnEndDrag(const PointerEvent&) override { trace += "end "; }

  std::string trace;
};

class EventSystemTest : public testing::Test {
protected:
  static Node& Square(Node& parent) { return RectTransform::Create("Square", parent).GetNode().Add<Image>().GetNode(); }
  // A canvas with a camera is drawn in the world; one without lies over the screen. The raycaster
  // is what makes its squares able to be hit.
  static Node& MakeCanvas(int sortingOrder = 0, Camera* camera = nullptr) {
    Node& node = Node::Create("Canvas");
    Canvas& added = node.Add<Canvas>();
    added.sortingOrder = sortingOrder;
    added.camera = camera;
    node.Add<GraphicRaycaster>();
    return node;
  }
  // The move and the button go into the same frame, so a release happens at the new place. Passing
  // true again keeps the button held and just moves.
  void Point(float fromCenter, bool isDown) {
    Input::QueuePointerMove(kCenter + Vec2(fromCenter, 0));
    Input::QueuePointerButton(MouseButton::Left, isDown);
    driver.Step();
  }

  static constexpr Vec2 kCenter{360, 640};
  // Members are built in the order they are declared, so the driver is there before the canvas
  // creates its first node.
  Driver driver{[] {}};
  Node& canvas = MakeCanvas();
};

}  // namespace

TEST_F(EventSystemTest, HitsComeInTheReverseOfTheDrawingOrder) {
  Node& raised = Square(MakeCanvas(1));
  Node& inWorld = Square(MakeCanvas(9, &Node::Create("Camera").Add<Camera>()));
  Node& parent = Square(canvas);
  Node& child = Square(parent);
  Node& sibling = Square(canvas);
  Square(canvas).SetLocalScale(0);
  Square(canvas).Get<Image>()->raycastTarget = false;
  driver.Step();
  // The screen canvases come first, the higher order ahead. Within one, later siblings precede
  // earlier ones and children their parent. The camera's canvas is last in spite of its order of
  // 9. The square scaled to nothing and the one that is no target are missing.
  EXPECT_EQ(EventSystem::RaycastAll(kCenter), (std::vector{&raised, &sibling, &child, &parent, &inWorld}));

  canvas.Get<GraphicRaycaster>()->SetEnabled(false);
  raised.SetLocalRotation(45);
  // The point is about 64 from the centre along the diagonal. A square of 100 turned by 45 degrees
  // reaches just 50 that way, while the unturned one still covers it.
  EXPECT_EQ(EventSystem::RaycastAll(kCenter + Vec2(45)), std::vector{&inWorld});
}

TEST_F(EventSystemTest, ADragRisesPastAButtonAndTakesItsClickOnlyBeyondTheThreshold) {
  Node& list = Square(canvas);
  const Recorder& recorder = list.Add<Recorder>();
  Button& button = Square(list).Add<Button>();
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });

  Point(0, true);
  // Nine pixels stay within the drag threshold, so this is still a click.
  Point(9, false);
  EXPECT_EQ(clicks, 1);
  Point(0, true);
  EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
  Point(11, true);
  EXPECT_EQ(button.CurrentState(), Selectable::State::Normal);
  Point(0, false);
  EXPECT_EQ(clicks, 1);
  // The button keeps the press to itself and the list hears the drag alone. The second "drag" is
  // the move back to the middle, in the same frame as the release; being over the button again
  // does not bring the click back.
  EXPECT_EQ(recorder.trace, "begin drag drag end ");
}

TEST_F(EventSystemTest, SwitchingOffEndsADragInProgress) {
  const Recorder& recorder = Square(canvas).Add<Recorder>();
  Point(0, true);
  Point(20, true);
  EventSystem::SetEnabled(false);
  Point(30, true);
  Point(30, false);
  driver.TapAt(kCenter);
  // The drag is closed with "up" and "end" but no click, and neither the later moves nor the tap
  // add anything.
  EXPECT_EQ(recorder.trace, "down begin drag up end ");
}

TEST_F(EventSystemTest, APressDoesNotOutliveItsTarget) {
  Node& square = Square(canvas);
  const Recorder& recorder = square.Add<Recorder>();
  Point(0, true);
  square.EndLeases();
  Point(20, false);
  EXPECT_EQ(recorder.trace, "down ") << "The next user of a pooled node hears nothing of it";

  Point(0, true);
  square.Destroy();
  // The destroyed node is gone after this step, so the release that follows has no target left.
  driver.Step();
  Point(20, false);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, AStillPressHeldLongEnoughIsAHoldAndNotATap) {
  Node& face = Square(canvas);
  Button& button = face.Add<Button>();
  LongPress& press = face.Add<LongPress>();
  int clicks = 0;
  int holds = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  press.onHold.Subscribe([&] { ++holds; });
  // The finger wanders halfway through the time, so the hold must survive a small move without
  // starting anew.
  const auto holdFor = [&](float seconds, float wander) {
    Point(0, true);
    driver.Wait(seconds / 2);
    Point(wander, true);
    driver.Wait(seconds / 2);
    Point(wander, false);
  };

  // Just short of the hold it is a tap; past it, a hold only, once however long the finger stays.
  holdFor(EventSystem::kHoldSeconds - 0.1f, 0);
  EXPECT_EQ(std::pair(clicks, holds), std::pair(1, 0));
  holdFor(EventSystem::kHoldSeconds * 3, 4);
  EXPECT_EQ(std::pair(clicks, holds), std::pair(1, 1));
  // A finger that strays past the drag threshold is no hold, even when it comes back.
  Point(0, true);
  // One pixel past the threshold is enough to rule out the hold for the rest of this press.
  Point(EventSystem::kDragThresholdPixels + 1, true);
  Point(0, true);
  driver.Wait(EventSystem::kHoldSeconds * 2);
  Point(0, false);
  EXPECT_EQ(holds, 1);
  // Switched off meanwhile, the press ends with neither.
  Point(0, true);
  EventSystem::SetEnabled(false);
  driver.Step();
  // The button is still down when the system comes back, and that must not start a new press.
  EventSystem::SetEnabled(true);
  driver.Wait(EventSystem::kHoldSeconds * 2);
  Point(0, false);
  // The second click is that of the finger that strayed and came back: it lost its hold but was
  // still released on the button.
  EXPECT_EQ(std::pair(clicks, holds), std::pair(2, 1));
}
