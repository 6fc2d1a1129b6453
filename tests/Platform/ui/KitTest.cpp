/*
 * Checks that components which compose their own widgets are wired to the right instance. Picker
 * and Notice describe rows, dialogs, bound references and handlers in Compose; a template builds
 * them, and instantiating or cloning it must point references and handlers at the new copy. Other
 * tests cover a template's size before it is shown, a dialog that grows with its text, and a
 * handler without its component.
 */
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Kit.h"

#include "support/platform/Driver.h"

using namespace Kit;
using testing::ElementsAre;

namespace {

class Picker : public Component {
public:
  Widget Compose() {
    // The handlers name a method and its argument but no object. Which Picker is called is settled
    // once the widgets exist in a tree.
    return Row(TextButton(Tone::Go, Term("Common_Yes"), {&Picker::Pick, 1}).Name("Yes"),
               TextButton(Tone::Quiet, Verbatim("?").Bind(label), {&Picker::Pick, 2}).Name("Other"));
  }
  void Pick(int choice) { picked.push_back(choice); }

  Ref<Label> label;
  std::vector<int> picked;
};

// Embeds a whole Picker in a dialog, so that references are bound at two levels: its own text and
// the embedded component.
class Notice : public Component {
public:
  Widget Compose() {
    return Dialog({.title = Term("Common_No")}, Paragraph(Bind(body)), Embed<Picker>("Picker").Bind(picker));
  }

  Ref<Label> body;
  Ref<Picker> picker;
};

// Asks whether the call compiles, so the assertion below can prove that a label cannot be bound to
// a reference to an image.
template <class Widget, class Field>
concept CanBind = requires(Widget widget, Ref<Field> field) { widget.Bind(field); };
static_assert(CanBind<WidgetOf<Label>, Label> && !CanBind<WidgetOf<Label>, Image>);
// Pick takes an argument, so the bare method is not enough to make a handler.
static_assert(!std::is_constructible_v<Handler<>, decltype(&Picker::Pick)>);

}  // namespace

TEST(KitTest, ACloneCallsAndBindsItsOwnComponent) {
  Driver driver([] {});
  Node& canvas = MakeCanvas("Canvas");
  Picker& original = *TemplateOf<Picker>("Picker").Instantiate(&canvas).Get<Picker>();
  Picker& clone = *original.GetNode().Clone(&canvas).Get<Picker>();
  driver.Step();

  // The clone lies over the original in the same place, so both taps reach the clone, in the order
  // 2, 1.
  driver.Tap("Other");
  driver.Tap("Yes");
  EXPECT_THAT(clone.picked, ElementsAre(2, 1));
  EXPECT_THAT(original.picked, ElementsAre());
  EXPECT_TRUE(clone.label->GetNode().IsWithin(clone.GetNode()));
}

TEST(KitTest, ATemplateKnowsItsSizeBeforeItIsShown) {
  // Neither a driver nor a canvas exists here: the prototype must have been laid out without a
  // frame.
  EXPECT_EQ(TemplateOf<Picker>("Picker").Prototype().Get<RectTransform>()->Size(), Vec2(456, 104));
}

TEST(KitTest, ADialogGrowsWithItsTextAndKeepsTapsFromWhatIsBehind) {
  Driver driver([] {});
  Node& canvas = MakeCanvas("Canvas");
  Picker& behind = *TemplateOf<Picker>("Behind").Instantiate(&canvas).Get<Picker>();
  // Moved well clear of the panel, so that what blocks the tap below is the dialog's cover and not
  // the panel itself.
  RectTransform::Of(behind.GetNode()).SetAnchoredPosition({0, 550});
  Notice& notice = *TemplateOf<Notice>("Notice").Instantiate(&canvas).Get<Notice>();
  driver.Step();
  const RectTransform& panel = *driver.Find("Panel")->Get<RectTransform>();
  const Vec2 before = panel.Size();

  notice.body->SetText("A message that needs rather more than one line of the dialog to be told in full.");
  driver.Step();
  // The text wraps at the width the panel has, so the panel grows in height alone.
  EXPECT_EQ(panel.Width(), before.x);
  EXPECT_GT(panel.Height(), before.y + 20);

  driver.TapAt(behind.label->GetRect().ScreenRect().Center());
  driver.Tap("Yes");
  EXPECT_THAT(behind.picked, ElementsAre());
  EXPECT_THAT(notice.picker->picked, ElementsAre(1));
}

TEST(KitTest, AHandlerOfAnAbsentComponentIsRefused) {
  // Building the template succeeds; the missing Picker comes to light when it is instantiated.
  const Template faulty = TemplateOf("Faulty", []() -> Widget { return CloseButton({&Picker::Pick, 0}); });
  EXPECT_THROW(faulty.Instantiate(), std::logic_error);
}
