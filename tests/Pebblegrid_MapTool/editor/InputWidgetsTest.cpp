/*
 * Tests the number field and the popup by real taps and keys, laid over each other in one small
 * window. SetUp records what the field announces while typing and when an edit ends. The tests
 * compare that with the value the field keeps, and check which answer a popup runs and whether it
 * is shown afterwards.
 */
#include <gmock/gmock.h>

#include "Pebblegrid_MapTool/editor/PanelBench.h"

namespace Pebblegrid::Maptool {
namespace {

using namespace Kit;
using testing::ElementsAre;

class InputWidgets : public PanelBench {
protected:
  void SetUp() override {
    Show([this]() -> Widget {
      return Overlay(IntField("Number", {.value = 5, .min = -20, .max = 99}).Width(400).Bind(number),
                     MessagePopup(Column()).Bind(popup));
    });
    // The Refs are filled while Show() builds the layout, so subscribing has to wait until after
    // it.
    number->onValueChanged.Subscribe([this](int value) { changes.push_back(value); });
    number->onEndEdit.Subscribe([this](int value) { ends.push_back(value); });
  }

  // A test may leave the field with the keyboard. Ending the edit here raises its event while the
  // vectors still live; they are destroyed before the driver, which belongs to the base class.
  void TearDown() override { number->input->EndEdit(); }

  Ref<InputControl> number;
  Ref<MapToolPopup> popup;
  std::vector<int> changes, ends;
};

TEST_F(InputWidgets, StepsRaiseBothEventsAndStopAtTheLimit) {
  Tap("Next");
  // Passing false raises no event. The step down then ends at the limit of -20, which only the end
  // event reports.
  number->SetText(-500, false);
  Tap("Prev");
  EXPECT_THAT(changes, ElementsAre(6));
  EXPECT_THAT(ends, ElementsAre(6, -20));
}

TEST_F(InputWidgets, TypingIsAnnouncedClampedAndKeptAsTyped) {
  struct Case {
    const char* typed;
    int kept, announced;
  };
  // Text beyond the limit stays as typed while listeners get the limit: 120 is kept and 99
  // announced. Letters are dropped, so "4x2" reads 42.
  for (const auto& [typed, kept, announced] : {Case{"120", 120, 99}, {"-7", -7, -7}, {"4x2", 42, 42}}) {
    Enter(number->GetNode(), typed);
    EXPECT_EQ(number->GetValue(), kept);
    EXPECT_EQ(changes.back(), announced);
    EXPECT_EQ(ends.back(), announced);
  }
  TypeOver(number->GetNode(), "");
  driver.Press(Key::Backspace);
  EXPECT_EQ(number->input->Text(), "0");
}

TEST_F(InputWidgets, AnAlertRunsOneAnswerAndHides) {
  std::string answers;
  // Close counts as NO, hence "ynn".
  for (const char* button : {"OK", "NO", "Close"}) {
    popup->Show_Alert("Save?", [&] { answers += 'y'; }, [&] { answers += 'n'; });
    Tap("Alert", button);
    EXPECT_FALSE(popup->IsShown());
  }
  EXPECT_EQ(answers, "ynn");
}

TEST_F(InputWidgets, EnterAnswersOneQuestionButNotTheOneThatItRaised) {
  number->onEndEdit.Subscribe([&](int) { popup->Show_Alert("Save?", [&] { popup->Show_Alert("Failed"); }); });
  // The Enter that ends this edit also raises the question, and must not answer it as well.
  Enter(number->GetNode(), "7");
  EXPECT_EQ(popup->txtAlert->Text(), "Save?");
  driver.Press(Key::Enter);
  EXPECT_EQ(popup->txtAlert->Text(), "Failed");
  EXPECT_TRUE(popup->IsShown());
}

TEST_F(InputWidgets, TheReportIsResizedByItsGripAndClosed) {
  popup->Show_ValidateChecker("One line");
  driver.Step(2);
  const RectTransform& window = RectTransform::Of(*popup->ValidateChecker);
  const Rect before = window.ScreenRect();
  const Vec2 grip = driver.PointOf("Grip");
  driver.Drag(grip, grip + Vec2(-500, -40));
  const Rect after = window.ScreenRect();
  EXPECT_NEAR(after.Min().x, before.Min().x, 0.1f);
  EXPECT_NEAR(after.Max().y, before.Max().y, 0.1f);
  EXPECT_NEAR(after.Min().y, before.Min().y - 40, 0.1f);
  // The grip is the lower right corner. A pull of 500 to the left is more than the window can
  // give, so it stops at half its opening width.
  EXPECT_NEAR(after.Max().x, before.Center().x, 0.1f) << "it stops at its least width";

  Tap("ValidateChecker", "Close");
  EXPECT_FALSE(popup->IsShown());
}

}  // namespace
}  // namespace Pebblegrid::Maptool
