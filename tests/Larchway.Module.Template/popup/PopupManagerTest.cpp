/*
 * Puts the popup stack through opening, hiding, closing, sorting and pooling, mostly with probe
 * popups. The probes' hooks and the stack's transition events write to one shared journal, so a
 * test can check the order across both; it empties the journal before the step it wants to look
 * at. Popups and their dimmers lie in separate stacks that need not be equally long. Closed popups
 * go back to the object pool, so a setting changed on an instance still holds at its next opening.
 * The last test works through taps on a real screen instead of direct calls.
 */
#include "Larchway.Module.Template/popup/PopupManager.h"

#include <gmock/gmock.h>

#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/BackBlocking.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/popup/PopupOverParticle.h"
#include "Larchway.Module.Template/popup/PopupOverUI.h"
#include "Larchway.Module.Template/popup/TemplatePopupNotice.h"
#include "Larchway.Module.Template/scene/SceneClass.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/ProcessState.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "main/ExpectedLog.h"
#include "support/platform/Driver.h"
#include "support/platform/Frames.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Kept outside the fixture because the probes, the event subscriber and the layered scene all
// write to it.
ProcessState<std::vector<std::string>> journal;

/// Writes down what the stack does to it.
class ProbePopup : public Popup {
public:
  Kit::Widget Compose() {
    using namespace Kit;
    return Dialog({.title = Verbatim("Probe"), .onClose = &ProbePopup::OnPopupClose},
                  Paragraph(Verbatim("A popup that keeps a journal.")));
  }
  void OnPopupOpen() override { Note("open"); }
  void OnPopupShow() override {
    // The override would otherwise replace the base's show work; the note follows once that work
    // is done.
    Popup::OnPopupShow();
    Note("show");
  }

private:
  // Entries read "PopupAsk open", the same shape as the transition notes, so both kinds fit in one
  // expected list.
  void Note(std::string_view what) const { journal->push_back(fmt::format("{} {}", PopupName(), what)); }
};

// The tuning runs after composing, because Get finds the probe only once it has been added to the
// root. As a plain function pointer, it accepts only lambdas that capture nothing.
Template Probe(std::string name, void (*tune)(ProbePopup&) = nullptr) {
  return Template(std::move(name), [tune](Node& root) {
    Kit::ComposeAs<ProbePopup>(root);
    if (tune) tune(*root.Get<ProbePopup>());
  });
}

/// Notice, Ask and Shop are plain probes; GameStart is one that closes with an animation, and Dialog one that a
/// dimmer's tap does not close.
void LoadPopups() {
  // PopupVIPPass gets no entry here; the test for a kind without a template depends on that gap.
  auto list = std::make_shared<PopupList>();
  list->dicPopupList[E_Popup::PopupNotice] = Kit::TemplateOf<TemplatePopupNotice>("PopupNotice");
  list->dicPopupList[E_Popup::PopupAsk] = Probe("PopupAsk");
  list->dicPopupList[E_Popup::PopupShop] = Probe("PopupShop");
  list->dicPopupList[E_Popup::PopupGameStart] =
      Probe("PopupGameStart", [](ProbePopup& popup) { popup.isCloseTweening = true; });
  list->dicPopupList[E_Popup::PopupDialog] =
      Probe("PopupDialog", [](ProbePopup& popup) { popup.useBackBlockClose = false; });
  DataAssets::Load(std::move(list));
  PopupManager::OnPopupTransitionEvent().Subscribe([](PopupTransitionEvent event, E_Popup type) {
    journal->push_back(fmt::format("{} {}", EnumName(type), EnumName(event)));
  });
}

class PopupStack : public testing::Test {
protected:
  PopupStack() { LoadPopups(); }

  // Hands over the entries and leaves the journal empty, so each check sees only what happened
  // since the last one.
  std::vector<std::string> TakeJournal() { return std::exchange(*journal, {}); }

  // Member initialisers run before the constructor's body, so the manager is fetched before the
  // popup list is loaded.
  PopupManager& stack = PopupManager::Instance();
};

// Counts from the bottom of the dimmer stack, which skips popups opened without one. An index past
// the end throws instead of reading beyond the stack.
BackBlocking& DimmerAt(int index) { return *PopupManager::Instance().BackBlocks().at(index); }

TEST_F(PopupStack, TheFirstPopupSortsAboveItsDimmerAndAnnouncesItsOpeningAfterItsAnimation) {
  Popup& popup = *stack.Open(E_Popup::PopupAsk);
  EXPECT_EQ(popup.GetSortingOrder(), 1);
  EXPECT_EQ(DimmerAt(0).canvas->sortingOrder, 0);
  EXPECT_EQ(stack.GetCurrentPopup(), &popup);
  EXPECT_EQ(stack.GetCurrentPopupType(), E_Popup::PopupAsk);
  EXPECT_THAT(TakeJournal(), ElementsAre("PopupAsk PreEnter", "PopupAsk open", "PopupAsk show"));

  // The opening animation is still running at 0.15 s and has ended by 0.25 s, which is when
  // PostEnter is due.
  StepSeconds(0.15f);
  EXPECT_THAT(TakeJournal(), IsEmpty());
  StepSeconds(0.1f);
  EXPECT_THAT(TakeJournal(), ElementsAre("PopupAsk PostEnter"));
  EXPECT_FLOAT_EQ(popup.GetNode().LocalScale().x, 1);
  // The dimmer has come up to the popup's colour.
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(DimmerAt(0).image->color.a, popup.colorBackBlock.a);
}

TEST_F(PopupStack, APopupWithoutAnOpenAnimationAnnouncesItsOpeningAtOnce) {
  Popup& popup = *stack.Open(E_Popup::PopupAsk);
  // Set too late for this opening, but the instance keeps it in the pool, and the next open of the
  // same kind gets that instance.
  popup.isOpenTweening = false;
  popup.OnPopupClose();
  TakeJournal();

  stack.Open(E_Popup::PopupAsk);
  EXPECT_THAT(TakeJournal(), ElementsAre("PopupAsk PreEnter", "PopupAsk open", "PopupAsk show", "PopupAsk PostEnter"));
}

TEST_F(PopupStack, ASecondPopupHidesTheFirstAndClosingItBringsTheFirstBackWithoutAnnouncingIt) {
  Popup& first = *stack.Open(E_Popup::PopupAsk);
  StepSeconds(0.5f);
  Popup& second = *stack.Open(E_Popup::PopupShop);
  EXPECT_FALSE(first.GetNode().IsActiveSelf());
  // Each level takes two orders, the dimmer's and then the popup's: 0 and 1 for the first, 2 and 3
  // for the second.
  EXPECT_EQ(second.GetSortingOrder(), 3);
  EXPECT_EQ(DimmerAt(1).canvas->sortingOrder, 2);
  // The first one's dimmer fades out, and only then goes.
  StepSeconds(0.2f);
  EXPECT_TRUE(DimmerAt(0).GetNode().IsActiveSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(DimmerAt(0).GetNode().IsActiveSelf());
  StepSeconds(0.5f);
  TakeJournal();

  second.OnPopupClose();
  EXPECT_TRUE(first.GetNode().IsActiveSelf());
  EXPECT_TRUE(DimmerAt(0).GetNode().IsActiveSelf());
  EXPECT_EQ(stack.BackBlocks().size(), 1u);
  StepSeconds(0.5f);
  // The popup that comes back gets its show hook but no PreEnter, open or PostEnter. Half a second
  // has passed before the check, so a late announcement would be in the journal too.
  EXPECT_THAT(TakeJournal(), ElementsAre("PopupShop PreExit", "PopupAsk show"));
  EXPECT_FLOAT_EQ(DimmerAt(0).image->color.a, first.colorBackBlock.a);
}

TEST_F(PopupStack, AnOverlappingPopupLeavesTheOneBelowShownAndStillShowsItAgainOnClosing) {
  Popup& first = *stack.Open(E_Popup::PopupAsk);
  // With true as the third argument, the fourth decides whether the popup below stays visible; the
  // later open passes true and false and hides it.
  Popup& second = *stack.Open(E_Popup::PopupShop, {}, true, true);
  StepSeconds(0.5f);
  EXPECT_TRUE(first.GetNode().IsActiveSelf());
  EXPECT_TRUE(DimmerAt(0).GetNode().IsActiveSelf());
  TakeJournal();

  second.OnPopupClose();
  // The first popup was never hidden, yet its show hook runs again. Code in that hook must
  // therefore cope with a popup that is already visible.
  EXPECT_THAT(TakeJournal(), ElementsAre("PopupShop PreExit", "PopupAsk show"));

  // Forcing it off lasts on the pooled instance until the next forcing open.
  Popup& again = *stack.Open(E_Popup::PopupShop, {}, true, false);
  EXPECT_EQ(&again, &second);
  EXPECT_FALSE(first.GetNode().IsActiveSelf());
}

TEST_F(PopupStack, OnlyTheTopPopupClosesAndItsCloseEventFollowsTheStacksHooks) {
  bool isClosedEventCalled = false;
  Popup& first = *stack.Open(E_Popup::PopupAsk, [&] { journal->push_back("closeEvent"); });
  Popup& second = *stack.Open(E_Popup::PopupShop);
  // Every closing popup overwrites the flag, so it ends up true only if the latest one to close
  // was the first popup.
  Popup::OnCloseEvent().Subscribe([&](Popup& closing) { isClosedEventCalled = &closing == &first; });
  // The first popup is not on top here, so its close request changes nothing and raises no event.
  first.OnPopupClose();
  EXPECT_EQ(stack.GetCurrentPopup(), &second);
  EXPECT_FALSE(isClosedEventCalled);

  second.OnPopupClose();
  TakeJournal();
  first.OnPopupClose();
  EXPECT_TRUE(isClosedEventCalled);
  EXPECT_THAT(TakeJournal(), ElementsAre("PopupAsk PreExit", "closeEvent"));
  EXPECT_FALSE(stack.IsOpendedPopup());
  EXPECT_EQ(stack.GetCurrentPopup(), nullptr);
  EXPECT_EQ(stack.GetCurrentPopupType(), E_Popup::Null);
  // Closing with an empty stack is allowed and has no popup to act on.
  stack.Close();
}

TEST_F(PopupStack, ClosingTheLastPopupGuardsForATenthOfASecondUnlessAnotherOpens) {
  stack.Open(E_Popup::PopupAsk);
  stack.Open(E_Popup::PopupShop)->OnPopupClose();
  // A popup is still open below, so the guard is not raised.
  EXPECT_FALSE(stack.isClosePopup);

  stack.GetCurrentPopup()->OnPopupClose();
  EXPECT_TRUE(stack.isClosePopup);
  StepSeconds(0.05f);
  EXPECT_TRUE(stack.isClosePopup);
  // Brings the total to 0.12 s, just past the tenth of a second that the guard lasts.
  StepSeconds(0.07f);
  EXPECT_FALSE(stack.isClosePopup);

  stack.Open(E_Popup::PopupAsk)->OnPopupClose();
  EXPECT_TRUE(stack.isClosePopup);
  stack.Open(E_Popup::PopupAsk);
  EXPECT_FALSE(stack.isClosePopup);
}

TEST_F(PopupStack, DeletingAllPopupsEmptiesBothStacksSilentlyIntoThePool) {
  int closeEvents = 0;
  for (const E_Popup type : {E_Popup::PopupAsk, E_Popup::PopupShop, E_Popup::PopupGameStart})
    stack.Open(type, [&] { ++closeEvents; });
  TakeJournal();
  stack.DeleteAllPopup();
  EXPECT_FALSE(stack.IsOpendedPopup());
  EXPECT_THAT(stack.BackBlocks(), IsEmpty());
  EXPECT_FALSE(stack.isClosePopup);
  StepSeconds(1);
  // Not even the open animations that were running announce anything.
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_EQ(closeEvents, 0);
  // All three instances have gone back to the pool, so none is still counted as handed out.
  EXPECT_THAT(ObjectGenerator::Instance().ActivatedObjects(), IsEmpty());
}

TEST_F(PopupStack, APopupIsReusedFromThePoolAndAShowingOneIsNotDeactivatedByAnEarlierHide) {
  Popup& popup = *stack.Open(E_Popup::PopupGameStart);
  // Hidden with its close animation under another, it comes back before that animation ends.
  stack.Open(E_Popup::PopupShop)->OnPopupClose();
  // Long enough for the hide animation to have ended; if its end still counted, it would switch
  // off the popup that is showing again.
  StepSeconds(1);
  EXPECT_TRUE(popup.GetNode().IsActiveInHierarchy());
  EXPECT_FLOAT_EQ(popup.GetNode().LocalScale().x, 1);

  popup.OnPopupClose();
  // This kind closes with an animation, so the instance gets time to reach the pool before the
  // next open asks for it.
  StepSeconds(1);
  EXPECT_EQ(stack.Open(E_Popup::PopupGameStart), &popup);
}

TEST_F(PopupStack, APopupWithoutADimmerTakesNoneAwayAndNeverStrandsTheOneBelow) {
  Popup& first = *stack.Open(E_Popup::PopupAsk);
  BackBlocking& firstDimmer = DimmerAt(0);
  // The last argument leaves out the dimmer. Two popups then share one dimmer entry, so closing
  // the bare one must not remove the entry of the popup below.
  Popup& bare = *stack.Open(E_Popup::PopupShop, {}, false, false, 0, false);
  EXPECT_EQ(stack.BackBlocks().size(), 1u);
  StepSeconds(0.5f);
  EXPECT_FALSE(firstDimmer.GetNode().IsActiveSelf());

  bare.OnPopupClose();
  EXPECT_EQ(stack.BackBlocks().size(), 1u);
  EXPECT_TRUE(first.GetNode().IsActiveSelf());
  EXPECT_TRUE(firstDimmer.GetNode().IsActiveSelf());

  // The other way round: a dimmed popup over a bare one brings it back when it closes.
  first.OnPopupClose();
  Popup& lower = *stack.Open(E_Popup::PopupShop, {}, false, false, 0, false);
  stack.Open(E_Popup::PopupAsk)->OnPopupClose();
  EXPECT_TRUE(lower.GetNode().IsActiveSelf());
  EXPECT_THAT(stack.BackBlocks(), IsEmpty());
}

TEST_F(PopupStack, TheDimmerOrderMovesDownByTwoAStep) {
  stack.Open(E_Popup::PopupAsk);
  // The second dimmer would sort at 2; a step of -1 moves it by two, to 0.
  stack.Open(E_Popup::PopupShop, {}, false, false, -1);
  EXPECT_EQ(DimmerAt(1).canvas->sortingOrder, 0);
}

TEST_F(PopupStack, TheRouteUnderThePopupFollowsOnlyThroughPopupsThatNeedTheirs) {
  // Starts with old text to show that a failed lookup also clears the string.
  std::string route = "stale";
  stack.Open(E_Popup::PopupAsk);
  EXPECT_FALSE(stack.TryGetPreviousRoute(route));
  EXPECT_EQ(route, "");

  PopupManager::AddPopupNameNeedPrevRoute({"PopupShop"});
  stack.Open(E_Popup::PopupShop);
  stack.Open(E_Popup::PopupGameStart);
  EXPECT_TRUE(stack.TryGetPreviousRoute(route));
  // The popup under the top one is PopupShop, which is registered as needing its own previous
  // route, so the walk goes on to PopupAsk below it.
  EXPECT_EQ(route, "PopupAsk/PopupShop");

  stack.GetCurrentPopup()->popupName = "Named";
  stack.Open(E_Popup::PopupDialog);
  EXPECT_TRUE(stack.TryGetPreviousRoute(route));
  // The popup under the dialog now goes by its own name and is not registered, so the route stops
  // there although two more lie below.
  EXPECT_EQ(route, "Named");
}

TEST_F(PopupStack, ParticlesAndScreenPartsShownOverPopupsSortAtTheTopPopupOnlyWhileOneIsOpen) {
  // Created inactive, so that the components are in place before the node is first enabled.
  Node& burst = Node::CreateInactive("Burst");
  ParticleSystem& particles = burst.Add<ParticleSystem>();
  particles.sortingOrder = 7;
  burst.Add<PopupOverParticle>();
  Node& counter = Node::CreateInactive("Counter");
  counter.Add<PopupOverUI>();
  // Switching a node off and on enables its components anew, which is when they take up the
  // sorting that fits the popups open at that time.
  const auto show = [&] {
    for (Node* node : {&burst, &counter}) {
      node->SetActive(false);
      node->SetActive(true);
    }
  };

  show();
  const Canvas& canvas = *counter.Get<Canvas>();
  EXPECT_EQ(particles.sortingOrder, 7);
  EXPECT_EQ(particles.sortingLayer, SortingLayer());
  EXPECT_FALSE(canvas.overrideSorting);

  stack.Open(E_Popup::PopupAsk);
  stack.Open(E_Popup::PopupShop);
  show();
  EXPECT_EQ(particles.sortingLayer, PopupManager::PopupLayer());
  // The second popup sorts at 3. The particles take that same order, and the screen part goes one
  // above it, to 4.
  EXPECT_EQ(particles.sortingOrder, 3);
  EXPECT_TRUE(canvas.overrideSorting);
  EXPECT_EQ(canvas.sortingLayer, PopupManager::PopupLayer());
  EXPECT_EQ(canvas.sortingOrder, 4);
}

class LayeredScene : public SceneClass {
public:
  void SetUILayer() override { journal->push_back("scene layers"); }
};

TEST_F(PopupStack, TheSceneOnScreenRearrangesItsLayersAsPopupsOpenAndClose) {
  Node::Create("Scene").Add<LayeredScene>();
  // Discards whatever adding the scene may have written, so that only the popup's effect is
  // checked.
  TakeJournal();
  stack.Open(E_Popup::PopupAsk)->OnPopupClose();
  // The scene arranges its layers before PreEnter when a popup opens, and after PreExit when it
  // closes.
  EXPECT_THAT(TakeJournal(), ElementsAre("scene layers", "PopupAsk PreEnter", "PopupAsk open", "PopupAsk show",
                                         "PopupAsk PreExit", "scene layers"));
}

TEST_F(PopupStack, AKindWithoutATemplateOpensNothing) {
  // Set up before the open, so that it is in place when the message naming the missing kind is
  // logged.
  const ExpectedLog missing("PopupVIPPass");
  EXPECT_EQ(stack.Open(E_Popup::PopupVIPPass), nullptr);
  EXPECT_FALSE(stack.IsOpendedPopup());
}

TEST_F(PopupStack, TheNoticePlaysItsOwnSoundsAndShowsItsText) {
  std::vector<std::string> played;
  // Subscribed before the popup opens, since the first sound belongs to the opening.
  Audio::OnPlayed().Subscribe([&](std::string_view id) { played.emplace_back(id); });
  auto& notice = dynamic_cast<TemplatePopupNotice&>(*stack.Open(E_Popup::PopupNotice));
  notice.SetNoticeDesc("The shop opens tomorrow.");
  EXPECT_EQ(notice.GetNode().FindDescendant("Desc")->Get<Label>()->Text(), "The shop opens tomorrow.");
  StepFrames();
  notice.OnPopupClose();
  StepFrames();
  EXPECT_THAT(played, ElementsAre("popup_appear", "popup_dismiss"));
}

/// A button under the popups, in a corner that no popup covers.
class Under : public Component {
public:
  Kit::Widget Compose() {
    using namespace Kit;
    return Overlay(Backdrop(),
                   TextButton(Tone::Calm, Verbatim("Under"), &Under::OnClick).Name("Under").At(Anchor::kBottomLeft));
  }
  void OnClick() { ++clicks; }
  // Tells whether a tap got past the dimmers to the screen below.
  int clicks = 0;
};

void StartUnder() {
  LoadPopups();
  Kit::TemplateOf<Under>("Screen").Instantiate(&Kit::MakeCanvas("Canvas"));
}

TEST(PopupByHand, TheDimmerTheCloseButtonAndTheBackKeyCloseTheTopPopup) {
  Driver driver(StartUnder);
  PopupManager& stack = PopupManager::Instance();
  // Taken while the button is uncovered. Later taps at this point hit whatever lies on top there,
  // which is a dimmer while a popup is open.
  const Vec2 corner = driver.PointOf("Under");
  const Under& under = *driver.Find("Screen")->Get<Under>();

  stack.Open(E_Popup::PopupAsk);
  driver.Wait(0.5f);
  driver.Tap("PopupAsk/Dialog/Panel/Close");
  EXPECT_FALSE(stack.IsOpendedPopup());

  stack.Open(E_Popup::PopupNotice);
  stack.Open(E_Popup::PopupDialog);
  driver.Wait(0.5f);
  // This one ignores the dimmer, and the one below it is closed by it.
  driver.TapAt(corner);
  EXPECT_EQ(stack.GetCurrentPopupType(), E_Popup::PopupDialog);
  // The back key closes the dialog although its dimmer does not, and the next tap meets the dimmer
  // of the notice below.
  stack.GetCurrentPopup()->OnClickBackKey();
  driver.Wait(0.5f);
  driver.TapAt(corner);
  EXPECT_FALSE(stack.IsOpendedPopup());
  EXPECT_EQ(under.clicks, 0);

  // A dimmer that lets taps through.
  Popup& popup = *stack.Open(E_Popup::PopupAsk);
  popup.OnPopupClose();
  // Set on the closed instance, which the pool hands out again for the next open; the dimmer of
  // that opening then follows the setting.
  popup.useBackBlockRayCastTarget = false;
  stack.Open(E_Popup::PopupAsk);
  driver.Wait(0.5f);
  driver.Tap("Under");
  EXPECT_EQ(under.clicks, 1);
  EXPECT_TRUE(stack.IsOpendedPopup());
}

}  // namespace
