/*
 * Drives the toast service frame by frame and checks which toasts are on the canvas and which are
 * back in the pool. Show asks for a toast on behalf of a nested button, StepFrames lets time pass,
 * and Showing and Waiting then look at the two places a toast can be. A toast lasts about one
 * second, half of it fully visible and half fading, and the frame counts below aim just before or
 * after those points.
 */
#include "Ferrow/common/alert/SimpleAlert.h"

#include <gmock/gmock.h>

#include "Ferrow/common/alert/UIAlert.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

constexpr int kFramesPerSecond = 60;

/// A screen with a button deep inside a canvas, which asks for toasts.
struct SimpleAlertTest : testing::Test {
  Node& canvas = Kit::MakeCanvas("Canvas");
  Node& button = Node::Create("Button", &Node::Create("Panel", &canvas));

  std::vector<UIAlert*> Showing() const { return canvas.GetAllInChildren<UIAlert>(); }
  // Dereferences the template, so it must not be called while originPrefab is null.
  int Waiting() const { return ObjectGenerator::Instance().WaitingCount(*SimpleAlert::Instance().originPrefab); }
  void Show(float yPos = SimpleAlert::kDefaultHeight) {
    // The task is dropped when Show returns, and the toast must still run to its end without
    // anyone awaiting it.
    [[maybe_unused]] const Task<> shown = SimpleAlert::Instance().ShowAlert(button, "No internet", yPos);
  }
};

TEST_F(SimpleAlertTest, ShowsTwoToastsAtOneHeightThatFadeAndReturnToThePoolOnTheirOwn) {
  Show();
  Show();
  StepFrames();
  const std::vector<UIAlert*> toasts = Showing();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0]->GetNode().Parent(), &canvas);
  EXPECT_EQ(toasts[0]->GetNode().LocalPosition().y, toasts[1]->GetNode().LocalPosition().y);
  EXPECT_EQ(toasts[0]->txtDesc->Text(), "No internet");

  // With the frame already stepped this makes 29 of 60, just short of the half second at which
  // fading starts. The next steps reach frame 44, in mid-fade, and frame 61, just past the end.
  StepFrames(kFramesPerSecond / 2 - 2);
  EXPECT_EQ(toasts[1]->cg->alpha, 1) << "fully visible for half a second";
  StepFrames(kFramesPerSecond / 4);
  EXPECT_GT(toasts[1]->GetNode().LocalPosition().y, SimpleAlert::kDefaultHeight);
  EXPECT_LT(toasts[1]->cg->alpha, 1);
  StepFrames(kFramesPerSecond / 4 + 2);
  EXPECT_TRUE(Showing().empty());
  EXPECT_EQ(Waiting(), 2);
}

TEST_F(SimpleAlertTest, FadesOutInRealTimeWithoutRisingWhileTheGameIsPaused) {
  Time::SetScale(0);
  Show();
  StepFrames(kFramesPerSecond * 3 / 4);
  ASSERT_EQ(Showing().size(), 1u);
  EXPECT_EQ(Showing()[0]->GetNode().LocalPosition().y, SimpleAlert::kDefaultHeight);
  StepFrames(kFramesPerSecond / 4 + 2);
  EXPECT_TRUE(Showing().empty());
}

TEST_F(SimpleAlertTest, RisesAReusedToastBetweenTheHeightsOfItsFirstUse) {
  Show();
  StepFrames(kFramesPerSecond + 2);
  // Asks for 400, yet the rise is checked against the default height, which the toast took in its
  // first use.
  Show(400);
  StepFrames(kFramesPerSecond / 2);
  ASSERT_EQ(Showing().size(), 1u);
  const float y = Showing()[0]->GetNode().LocalPosition().y;
  EXPECT_GT(y, SimpleAlert::kDefaultHeight);
  EXPECT_LT(y, SimpleAlert::kDefaultHeight + UIAlert::kRise);
}

TEST_F(SimpleAlertTest, ReturnsAToastThatASceneChangeTookBackOnlyOnce) {
  Show();
  StepFrames(kFramesPerSecond * 3 / 4);
  const UIAlert* first = Showing().at(0);
  ObjectGenerator::Instance().ReturnActivatingObjects();
  EXPECT_EQ(Waiting(), 1);

  // Reissued at once: the first fade, due a quarter second later, must not take it back from its new owner.
  Show();
  StepFrames();
  ASSERT_EQ(Showing().size(), 1u);
  EXPECT_EQ(Showing()[0], first);
  StepFrames(kFramesPerSecond / 2);
  EXPECT_EQ(Showing().size(), 1u);
  EXPECT_EQ(Waiting(), 0);
  // Frame 63 of the second use. One waiting toast, not two, shows that the first fade did not
  // return it as well.
  StepFrames(kFramesPerSecond / 2 + 2);
  EXPECT_TRUE(Showing().empty());
  EXPECT_EQ(Waiting(), 1);

  Show();
  Show();
  StepFrames();
  const std::vector<UIAlert*> toasts = Showing();
  ASSERT_EQ(toasts.size(), 2u);
  // A toast pooled twice would be handed out here to both calls.
  EXPECT_NE(toasts[0], toasts[1]);
}

TEST_F(SimpleAlertTest, WaitsForItsTemplateAndLivesAcrossScenes) {
  SimpleAlert& service = SimpleAlert::Instance();
  EXPECT_TRUE(Scenes::IsPersistent(service.GetNode()));
  // This copy keeps the template alive while the service's own pointer is null.
  const std::shared_ptr<const Template> loaded = service.originPrefab;
  ASSERT_TRUE(loaded);
  service.originPrefab = nullptr;
  Show();
  StepFrames(3);
  EXPECT_TRUE(Showing().empty());
  service.originPrefab = loaded;
  StepFrames();
  EXPECT_EQ(Showing().size(), 1u);
}

}  // namespace
