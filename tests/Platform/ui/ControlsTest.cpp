/*
 * Drives switches, sliders, lists, text fields and dropdowns with queued pointer and key input,
 * and checks the values and events that come out. Each test puts a layout on screen through Show,
 * then works the control by node name, by pixel offsets from kCenter or by direct calls. Hold,
 * Move and Release make up one gesture in that order, and each steps the frames that deliver its
 * own input. The expected numbers follow from the sizes given in the layouts.
 */
#include "Platform/core/Event.h"
#include "Platform/core/Time.h"
#include "Platform/device/Clipboard.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Kit.h"
#include "support/platform/Driver.h"

using namespace Kit;
using testing::ElementsAre;

namespace {

class ControlsTest : public testing::Test {
protected:
  /// Shows the layout in the middle of the screen, where one canvas unit is one pixel.
  template <class Control>
  Control& Show(Widget (*layout)()) {
    // The layout must hold a Control, for the result of the search is dereferenced. Each call
    // makes a canvas of its own, so a test that calls this twice has two.
    const Node& root = TemplateOf("Root", layout).Instantiate(&MakeCanvas("Canvas"));
    driver.Step();
    return *root.GetInChildren<Control>();
  }

  // The button stays down when this returns, so that Move can drag and Release can end the
  // gesture.
  void Hold(Vec2 point) {
    Input::QueuePointerMove(point);
    Input::QueuePointerButton(MouseButton::Left, true);
    driver.Step();
  }
  void Move(Vec2 by, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Each move starts from where the pointer is now, so the step in between is needed: moves
      // queued in one frame would not add up to the whole distance.
      Input::QueuePointerMove(Input::PointerPosition() + by / static_cast<float>(frames));
      driver.Step();
    }
  }
  void Release() {
    Input::QueuePointerButton(MouseButton::Left, false);
    driver.Step();
  }
  // The modifier goes down before the key and comes up after it, so the key is pressed while the
  // modifier is held.
  void Chord(Key modifier, Key key) {
    Input::QueueKey(modifier, true);
    driver.Press(key);
    Input::QueueKey(modifier, false);
    driver.Step();
  }

  // The element type is decayed so that an event carrying a reference is still recorded as values.
  // The vector is captured by reference and must live as long as the event may fire.
  template <class T>
  static void Record(Event<T>& event, std::vector<std::decay_t<T>>& heard) {
    event.Subscribe([&heard](T value) { heard.push_back(value); });
  }

  static constexpr Vec2 kCenter{360, 640};
  Driver driver{[] {}};
};

/// Ten entries of 100 in a view of 400.
Widget List() {
  // Without a gap the entries add up to 1000, which leaves 600 to scroll in the view of 400.
  const auto entry = [](int) { return Tappable(Spacer()).Height(100).Wide(); };
  return Scrolling(Axis::Vertical, Column(Repeat(10, entry)).Gap(0)).Size(400);
}

// Runs from 0 at the top of the list to 600 at its end, and leaves that range while the list is
// pulled past an end.
float Scrolled(const ScrollView& view) { return view.content->AnchoredPosition().y; }

}  // namespace

TEST_F(ControlsTest, ASwitchFlipsOnATapUnlessItIsLocked) {
  Toggle& toggle = Show<Toggle>([]() -> Widget { return Switch(); });
  std::vector<bool> heard;
  Record(toggle.onValueChanged, heard);

  driver.Tap("Switch");
  // The knob slides over, so its place is read after a short wait.
  driver.Wait(0.3f);
  EXPECT_GT(driver.PointOf("Knob").x, kCenter.x + 20);
  // The switch is already on, so setting it again must tell nobody: the two events heard are those
  // of the two taps.
  toggle.SetIsOn(true);
  driver.Tap("Switch");
  toggle.SetInteractable(false);
  driver.TapAt(kCenter);
  EXPECT_THAT(heard, ElementsAre(true, false));
}

TEST_F(ControlsTest, AGroupKeepsExactlyOneToggleOn) {
  ToggleGroup& group =
      Show<ToggleGroup>([]() -> Widget { return OneOf(Row(Checkbox().Name("A"), Checkbox().Name("B"))); });
  std::vector<bool> heard;
  // Both toggles write to one vector, so it also shows the order: A, on from the start, goes off
  // before B comes on. The second tap on B adds nothing.
  for (Toggle* toggle : group.Toggles()) Record(toggle->onValueChanged, heard);

  driver.Tap("B");
  driver.Tap("B");
  EXPECT_EQ(group.Selected()->GetNode().name, "B");
  EXPECT_THAT(heard, ElementsAre(false, true));

  group.allowSwitchOff = true;
  driver.Tap("B");
  EXPECT_EQ(group.Selected(), nullptr);
}

TEST_F(ControlsTest, ASliderJumpsToATapAndFollowsItsKnobToTheEnd) {
  Slider& slider = Show<Slider>([]() -> Widget { return SliderBar().Width(460); });
  slider.SetRange(0, 100);
  slider.wholeNumbers = true;

  // The knob travels 400 of the 460 pixels, or 4 for each unit. A tap at 101 right of the middle
  // means 75.25, which whole numbers round to 75.
  driver.TapAt(kCenter + Vec2(101, 0));
  EXPECT_EQ(slider.Value(), 75);
  // Gripping the knob off its middle must not make it jump; the drag keeps that offset.
  Hold(driver.PointOf("Knob") + Vec2(20, 0));
  EXPECT_EQ(slider.Value(), 75);
  Move({-200, 0}, 4);
  EXPECT_EQ(slider.Value(), 25);
  // From 25, another 200 pixels would lead to -25, so the value stops at 0. The drift of 90
  // upwards leaves the slider in hand.
  Move({-200, 90}, 4);
  EXPECT_EQ(slider.Value(), 0);
}

TEST_F(ControlsTest, AProgressBarLetsATapThroughToItsButton) {
  Button& button = Show<Button>([]() -> Widget { return Tappable(ProgressBar()).Width(300); });
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  driver.TapAt(kCenter);
  EXPECT_EQ(clicks, 1);
  // A bar that took the tap in its middle would have moved off 0.
  EXPECT_EQ(button.GetNode().GetInChildren<Slider>()->Value(), 0);
}

TEST_F(ControlsTest, AListFollowsTheFingerWithoutClickingAndClipsItsEntries) {
  ScrollView& view = Show<ScrollView>(List);
  int clicks = 0;
  for (Button* button : view.GetNode().GetAllInChildren<Button>()) button->onClick.Subscribe([&] { ++clicks; });
  EXPECT_EQ(view.NormalizedPosition(Axis::Vertical), 1);

  Hold(kCenter);
  Move({0, 150}, 5);
  // The finger rests before it lifts, so that no speed is left for the list to coast on and it
  // stays at 150.
  driver.Wait(0.5f);
  Release();
  driver.Wait(1);
  EXPECT_NEAR(Scrolled(view), 150, 0.1f);
  // The position counts down from 1 at the top: 1 - 150 / 600 is 0.75.
  EXPECT_NEAR(view.NormalizedPosition(Axis::Vertical), 0.75f, 0.001f);

  // The view reaches 200 below the centre, so this point is outside it, over an entry that is
  // clipped away there.
  driver.TapAt(kCenter - Vec2(0, 250));
  EXPECT_EQ(clicks, 0);
  driver.TapAt(kCenter);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AFlingCoastsUntilATouchOrTheEndStopsIt) {
  ScrollView& view = Show<ScrollView>(List);
  // The finger lifts while still moving, so the list must coast more than 50 beyond the 120 it was
  // dragged.
  driver.Drag(kCenter, kCenter + Vec2(0, 120), 6);
  driver.Step(5);
  Hold(kCenter);
  const float caught = Scrolled(view);
  EXPECT_GT(caught, 170);
  driver.Step(10);
  EXPECT_EQ(Scrolled(view), caught);

  Move({0, 300}, 4);
  Release();
  // The coasting list overshoots its end at 600 before it comes back to rest there.
  driver.WaitUntil([&] { return Scrolled(view) > 610; }, 1);
  driver.Wait(1);
  EXPECT_EQ(view.NormalizedPosition(Axis::Vertical), 0);
  EXPECT_EQ(view.velocity, Vec2(0));
}

TEST_F(ControlsTest, AListResistsPastItsEndAndSpringsBackWhileTimeStandsStill) {
  ScrollView& view = Show<ScrollView>(List);
  // With the scale at zero, a spring that ran on scaled time would not move at all.
  Time::SetScale(0);
  Hold(kCenter);
  Move({0, -200}, 8);
  // Past the end the list gives way by between a quarter and a half of the finger's 200 pixels.
  EXPECT_THAT(Scrolled(view), testing::AllOf(testing::Lt(-50), testing::Gt(-100)));
  Release();
  driver.Step(60);
  EXPECT_EQ(view.NormalizedPosition(Axis::Vertical), 1);

  view.movement = ScrollView::Movement::Clamped;
  Hold(kCenter);
  Move({0, -200}, 8);
  EXPECT_NEAR(Scrolled(view), 0, 0.1f);
}

TEST_F(ControlsTest, TheWheelAndCodeMoveAListWithinItsEnds) {
  ScrollView& view = Show<ScrollView>(List);
  // The wheel goes to what is under the pointer, so the pointer is brought over the list first.
  Input::QueuePointerMove(kCenter);
  // A notch scrolls 90: two make 180, twenty more would make 1980 and stop at 600, and thirty back
  // stop at 0.
  for (const auto& [notches, expected] : {std::pair{-2.f, 180.f}, {-20.f, 600.f}, {30.f, 0.f}}) {
    Input::QueueWheel({0, notches});
    driver.Step();
    EXPECT_NEAR(Scrolled(view), expected, 0.1f);
  }

  // An entry added in this very frame counts.
  view.content->GetNode().Child(0).Clone(&view.content->GetNode());
  // Eleven entries make 1100, so the end is now at 700. No step comes in between, so the call
  // itself must take in the new size.
  view.SetNormalizedPosition(Axis::Vertical, 0);
  EXPECT_NEAR(Scrolled(view), 700, 0.1f);
}

TEST_F(ControlsTest, ASidewaysDragOnAListTurnsThePagerAroundIt) {
  ScrollView& pager =
      Show<ScrollView>([]() -> Widget { return Scrolling(Axis::Horizontal, Row(List(), List()).Gap(0)).Size(400); });
  // The search starts at the content, below the pager's own node, and so finds a list rather than
  // the pager.
  const ScrollView& list = *pager.content->GetNode().GetInChildren<ScrollView>();
  Hold(kCenter);
  // The drag is mostly sideways, so the pager takes it: 100 of the 400 pixels that two pages of
  // 400 can scroll give 0.25. The list inside ignores the 40 upwards.
  Move({-100, 40}, 4);
  EXPECT_NEAR(pager.GetNode().Find("Scrollbar")->Get<Scrollbar>()->Value(), 0.25f, 0.001f);
  EXPECT_EQ(Scrolled(list), 0);
  Release();
  EXPECT_FALSE(pager.IsDragging());
}

TEST_F(ControlsTest, AFieldEditsByCodePointAndShowsNoMarkup) {
  TextField& field = Show<TextField>([]() -> Widget { return Field().Width(400); });
  // Nothing has the keyboard yet, so this text must not turn up later.
  driver.Type("unheard");
  driver.Tap("Field");
  driver.Type("<b>가é😀");
  // Left steps over the whole emoji, four bytes in UTF-8. Backspace then takes the é before the
  // caret and Delete the emoji after it.
  driver.Press(Key::Left);
  driver.Press(Key::Backspace);
  driver.Press(Key::Delete);
  EXPECT_EQ(field.label->Text(), "<b>가");
  EXPECT_FALSE(field.label->Style().hasMarkup);

  Chord(Key::Shift, Key::Left);
  Chord(Key::Control, Key::X);
  // The field's left edge is 200 from the centre, so this tap lands just inside it and puts the
  // caret before the text.
  driver.TapAt(kCenter - Vec2(185, 0));
  Chord(Key::Control, Key::V);
  EXPECT_EQ(field.Text(), "가<b>");
}

TEST_F(ControlsTest, AFieldFiltersWhatIsPasted) {
  using enum TextField::Content;
  TextField& field = Show<TextField>([]() -> Widget { return Field().Width(400); });
  driver.Tap("Field");
  const auto paste = [&](const char* text) {
    Clipboard::Set(text);
    // Selecting everything first makes the paste replace what the case before left behind.
    Chord(Key::Control, Key::A);
    Chord(Key::Control, Key::V);
    return field.Text();
  };
  // A limit of 0 means none, and a limit of 3 counts code points, not bytes. A minus is kept at
  // the front alone, and a second decimal point is dropped.
  for (const auto& [content, limit, pasted, kept] : {std::tuple{Any, 0, "a\r\n\tb", "ab"},
                                                     {Any, 3, "가나다라", "가나다"},
                                                     {Integer, 0, "-1-2.x3", "-123"},
                                                     {Decimal, 0, "1.2.5", "1.25"}}) {
    field.content = content;
    field.characterLimit = limit;
    EXPECT_EQ(paste(pasted), kept);
  }
  field.content = Any;
  // The validator's answer replaces the character, and a zero drops it.
  field.onValidateInput = [](const std::string&, int, char32_t c) { return c == U' ' ? U'_' : c == U'!' ? U'\0' : c; };
  EXPECT_EQ(paste("a b!"), "a_b");
}

TEST_F(ControlsTest, AnEditEndsOnceHoweverTheFieldLosesTheKeyboard) {
  TextField& field = Show<TextField>([]() -> Widget { return Field().Width(400); });
  std::vector<std::string> ended, submitted;
  Record(field.onEndEdit, ended);
  Record(field.onSubmit, submitted);
  const auto escape = [&] {
    Input::QueueKey(Key::Escape, true);
    driver.Step();
    // The field uses up Escape, so the same press does not also count as going back.
    EXPECT_FALSE(Input::IsBackPressed());
  };

  // The text grows by one letter each round, which proves that the "b" typed after leaving goes
  // nowhere and that Escape keeps the edit. Switching the field off comes last, since it cannot be
  // tapped afterwards.
  for (const Action& leave :
       std::vector<Action>{[&] { driver.Press(Key::Enter); }, escape, [&] { driver.TapAt({5, 5}); },
                           [&] { field.GetNode().SetActive(false); }}) {
    driver.Tap("Field");
    driver.Type("a");
    leave();
    driver.Type("b");
  }
  EXPECT_THAT(ended, ElementsAre("a", "aa", "aaa", "aaaa"));
  EXPECT_THAT(submitted, ElementsAre("a"));
}

TEST_F(ControlsTest, TheCaretStaysInViewOfALongText) {
  // The plus signs turn the lambdas into plain function pointers, which gives the list a single
  // element type.
  for (const auto layout :
       {+[]() -> Widget { return Field().Width(300); }, +[]() -> Widget { return Field({.lines = 2}).Width(300); }}) {
    TextField& field = Show<TextField>(layout);
    const auto isCaretInView = [&] { return field.GetRect().ContainsScreenPoint(driver.PointOf("Mark")); };
    driver.Tap("Field");
    driver.Type("a note that is a great deal longer than the field it is typed into");
    EXPECT_TRUE(isCaretInView());
    driver.Press(Key::Home);
    EXPECT_TRUE(isCaretInView());
    // Takes the first field off the screen before the second is shown in the same place.
    field.GetNode().SetActive(false);
  }
}

TEST_F(ControlsTest, ADropdownChoosesFromAListThatStaysOnScreen) {
  Dropdown& dropdown = Show<Dropdown>(
      []() -> Widget { return Overlay(Choice({"One", "Two", "Three"}).Width(300).At(Anchor::kBottom)); });
  std::vector<int> heard;
  Record(dropdown.onValueChanged, heard);

  // The first tap on "Three" changes the choice; choosing it again, tapping elsewhere and going
  // back close the list without an event. That leaves one event, with the index 2 counted from 0.
  for (const Action& close : std::vector<Action>{[&] { driver.Tap("Three"); }, [&] { driver.Tap("Three"); },
                                                 [&] { driver.TapAt(kCenter); }, [&] { driver.PressBack(); }}) {
    driver.Tap("Choice");
    ASSERT_TRUE(dropdown.IsOpen());
    // The dropdown sits at the bottom of the screen, so its list must open upwards: even the last
    // entry is above its top edge.
    EXPECT_GT(driver.PointOf("Three").y, dropdown.GetRect().ScreenRect().Max().y);
    close();
    EXPECT_FALSE(dropdown.IsOpen());
  }
  EXPECT_THAT(heard, ElementsAre(2));
  EXPECT_EQ(dropdown.caption->Text(), "Three");
}
