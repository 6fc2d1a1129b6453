/*
 * Follows a change of scene from the request to the uncovered new scene, and checks who hears of
 * it and when. Three scenes are registered with the same probe controller, which writes what it is
 * told into a shared journal with the real time. The tests ask the manager for a switch, step
 * frames until its loading flag falls, and then compare the journal, the popups, the pool and the
 * transition's node. They also cover refused requests, buttons that start a switch or open a
 * popup, nested input locks and the path of the back key.
 */
#include "Larchway.Module.Template/scene/SceneControlManager.h"

#include <gmock/gmock.h>

#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/popup/TemplatePopupNotice.h"
#include "Larchway.Module.Template/scene/ButtonChangeScene.h"
#include "Larchway.Module.Template/scene/ButtonPopupOpen.h"
#include "Larchway.Module.Template/scene/SceneClass.h"
#include "Larchway.Module.Template/scene/SceneLoading.h"
#include "Larchway.Module.Template/scene/SceneLoading_Dissolve.h"
#include "Platform/animation/Animator.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Compose.h"
#include "main/ExpectedLog.h"
#include "support/platform/Driver.h"
#include "support/platform/Frames.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// What the scene controllers were told, with the real time at which they were told it.
struct Entry {
  std::string what;
  double realTime;
};
ProcessState<std::vector<Entry>> journal;

std::vector<std::string> Journal() {
  std::vector<std::string> lines;
  for (const Entry& entry : *journal) lines.push_back(entry.what);
  return lines;
}

// Gives the time of the first matching entry, or -1 when there is none. Tests clear the journal
// before they measure, so that an earlier visit to the same scene is not found instead.
double TimeOf(std::string_view what) {
  for (const Entry& entry : *journal)
    if (entry.what == what) return entry.realTime;
  return -1;
}

// Awake and OnSceneShow run the base class first and then note the call. The other overrides
// replace the base behaviour and just take the note, or return the flag that a test sets.
class ProbeScene : public SceneClass {
public:
  void OnSceneHide() override { Note("hide"); }
  void OnSceneShow() override {
    SceneClass::OnSceneShow();
    Note("show");
  }
  void OnSceneLoadComplete() override { Note("complete"); }
  void OnPressEscapeButton() override { Note("escape"); }
  bool CheckTutorial() override { return isInTutorial; }

  bool isInTutorial = false;

private:
  void Awake() override {
    SceneClass::Awake();
    Note("awake");
  }
  void Note(std::string_view what) const {
    // The name is that of the scene active at the moment of the call, not of the probe's own
    // scene. "Lobby hide" therefore also proves that the lobby was still active when it was told
    // to hide.
    journal->push_back({fmt::format("{} {}", Scenes::Active().name, what), Time::RealNow()});
  }
};

/// A scene whose controller holds a canvas that takes input.
void BuildProbe(Node& root) {
  Node& controller = root.AddChild("Controller");
  Kit::MakeCanvas("Canvas", &controller);
  controller.Add<ProbeScene>();
}

// Scenes are registered under the names of their enum values, because the manager is asked for
// them by value. The popup list must be loaded before a test opens a popup, and the lobby comes
// last, once all it may need is in place.
void StartInLobby() {
  for (const E_SCENE scene : {E_SCENE::Lobby, E_SCENE::Game, E_SCENE::BlackScene})
    Scenes::Register(std::string(EnumName(scene)), BuildProbe);
  auto list = std::make_shared<PopupList>();
  list->dicPopupList[E_Popup::PopupNotice] = Kit::TemplateOf<TemplatePopupNotice>("PopupNotice");
  DataAssets::Load(std::move(list));
  Scenes::LoadNow("Lobby");
}

Template Thing() {
  return Template("Thing", [](Node&) {});
}

SceneControlManager& Switcher() { return SceneControlManager::Instance(); }

/// The node of a kind's transition.
Node& TransitionOf(LoadingType type) { return Switcher().sceneLoading->loadingAnimation.at(type)->GetNode(); }

class SceneSwitch : public testing::Test {
protected:
  SceneSwitch() {
    StartInLobby();
    // The manager tells the first scene to show during this frame, so each test starts with the
    // lobby already shown.
    StepFrames();
  }
};

TEST_F(SceneSwitch, TheFirstSceneIsShownByTheManagersFirstFrame) {
  // A scene that was not reached through an asynchronous switch gets no "complete".
  EXPECT_THAT(Journal(), ElementsAre("Lobby awake", "Lobby show"));
  EXPECT_EQ(Switcher().currentSceneType, E_SCENE::Lobby);
}

class AnimatedSwitch : public SceneSwitch, public testing::WithParamInterface<LoadingType> {};

TEST_P(AnimatedSwitch, CoversTheScreenClearsPopupsAndPoolsIgnoresASecondRequestAndUncovers) {
  const LoadingType type = GetParam();
  PopupManager::Instance().Open(E_Popup::PopupNotice);
  ObjectGenerator& pool = ObjectGenerator::Instance();
  Node* inScene = pool.GenerateObject(Thing());
  // Both objects come from the same template and differ in their parent alone. The one under the
  // persistent root must outlive the switch, while the other goes back to the pool.
  Node* kept = pool.GenerateObject(Thing(), &Scenes::Persistent());
  journal->clear();

  Switcher().LoadSceneAsync(E_SCENE::Game, type);
  // The first request already holds the loading flag, so this one must change nothing: the journal
  // below ends in Game, not in BlackScene.
  Switcher().LoadSceneAsync(E_SCENE::BlackScene, LoadingType::None);
  EXPECT_TRUE(*SceneControlManager::isLoadingScene);
  EXPECT_EQ(Switcher().oldSceneType, E_SCENE::Lobby);
  // The first entry after the clearing is the old scene's "hide", so the steps stop in the very
  // frame where the screen has become covered. Everything checked next describes that moment.
  ASSERT_TRUE(StepUntil([] { return !journal->empty(); }));

  // The old scene goes only once the start half has covered the screen.
  EXPECT_THAT(Journal(), ElementsAre("Lobby hide"));
  const Animator& animator = *Switcher().sceneLoading->loadingAnimation.at(type);
  EXPECT_TRUE(animator.GetNode().IsActiveInHierarchy());
  EXPECT_TRUE(animator.IsInState(SceneLoading::kStartState));
  // A normalized time of 1 means that the start state has played to its end.
  EXPECT_GE(animator.NormalizedTime(), 1);
  EXPECT_EQ(animator.GetNode().Get<CanvasGroup>()->alpha, 1);
  if (type == LoadingType::Dissolve) {
    // The dissolve transition holds its texture while it covers the screen. The check after the
    // switch, made for every kind, finds it empty again.
    EXPECT_FALSE(animator.GetNode().Get<SceneLoading_Dissolve>()->loadingTexture.IsEmpty());
    EXPECT_TRUE(animator.GetNode().GetInChildren<Image>()->GetSprite());
  }
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
  EXPECT_THAT(pool.ActivatedObjects(), ElementsAre(kept));
  EXPECT_FALSE(inScene->IsActiveSelf());

  ASSERT_TRUE(StepUntil([] { return !*SceneControlManager::isLoadingScene; }));
  EXPECT_THAT(Journal(), ElementsAre("Lobby hide", "Game awake", "Game show", "Game complete"));
  EXPECT_EQ(Scenes::Active().name, "Game");
  EXPECT_EQ(Switcher().currentSceneType, E_SCENE::Game);
  EXPECT_FALSE(TransitionOf(type).IsActiveInHierarchy());
  // The transition's node is inactive by now, so the search has to include inactive nodes.
  EXPECT_TRUE(Switcher().GetNode().GetInChildren<SceneLoading_Dissolve>(Include::Inactive)->loadingTexture.IsEmpty());
  EXPECT_FALSE(Switcher().IsSwitching());
}

INSTANTIATE_TEST_SUITE_P(Transitions, AnimatedSwitch,
                         testing::Values(LoadingType::Fade_Default, LoadingType::Dissolve, LoadingType::ToolTip),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST_F(SceneSwitch, WaitsItsDelayAndKeepsTheScreenCoveredForItsWaitTimeWithOrWithoutATransition) {
  for (const LoadingType type : {LoadingType::None, LoadingType::Fade_Default}) {
    SCOPED_TRACE(EnumName(type));
    journal->clear();
    const double asked = Time::RealNow();
    // Goes to Game in the first round and back to Lobby in the second, so that each round really
    // changes the scene. The last two arguments are the wait of 1 second under cover and the delay
    // of 0.5 seconds before the switch begins.
    Switcher().LoadSceneAsync(Switcher().currentSceneType == E_SCENE::Lobby ? E_SCENE::Game : E_SCENE::Lobby, type, 1,
                              0.5f);
    ASSERT_TRUE(StepUntil([] { return !*SceneControlManager::isLoadingScene; }));
    // The four entries are hide, awake, show and complete. The delay lies before the first, and
    // the wait between the first and the second.
    ASSERT_EQ(journal->size(), 4u);
    const std::string next = Scenes::Active().name;
    // Slack for the clock's rounding.
    EXPECT_GE(TimeOf(journal->front().what) - asked, 0.5 - 0.001);
    EXPECT_GE(TimeOf(next + " awake") - TimeOf(journal->front().what), 1 - 0.001);
  }
}

TEST_F(SceneSwitch, ASwitchAtOnceKeepsThePopupsAndTellsTheNewSceneNothing) {
  PopupManager::Instance().Open(E_Popup::PopupNotice);
  Node* inScene = ObjectGenerator::Instance().GenerateObject(Thing());
  journal->clear();

  Switcher().LoadScene(E_SCENE::BlackScene);
  // The manager's scene types change and the pool is cleared within the call itself, while the new
  // scene wakes in the frames stepped below.
  EXPECT_EQ(Switcher().currentSceneType, E_SCENE::BlackScene);
  EXPECT_EQ(Switcher().oldSceneType, E_SCENE::Lobby);
  EXPECT_FALSE(inScene->IsActiveSelf());
  StepFrames(2);
  EXPECT_EQ(Scenes::Active().name, "BlackScene");
  EXPECT_THAT(Journal(), ElementsAre("Lobby hide", "BlackScene awake"));
  EXPECT_FALSE(*SceneControlManager::isLoadingScene);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupNotice);
}

TEST_F(SceneSwitch, NoSceneAnUnregisteredOneAndRequestsDuringASwitchAreIgnored) {
  // Asking for no scene is ignored without a log entry, unlike the two requests below, which each
  // log one error.
  Switcher().LoadSceneAsync(E_SCENE::Null, LoadingType::Fade_Default);
  Switcher().LoadScene(E_SCENE::Null);
  {
    const ExpectedLog error("scene NewIntro is not registered");
    Switcher().LoadSceneAsync(E_SCENE::NewIntro, LoadingType::Fade_Default);
    Switcher().LoadScene(E_SCENE::NewIntro);
    EXPECT_EQ(error.Count(), 2);
  }
  // A refused request must not leave the flag set, or later requests would be ignored as if a
  // switch were running.
  EXPECT_FALSE(*SceneControlManager::isLoadingScene);
  EXPECT_EQ(Switcher().currentSceneType, E_SCENE::Lobby);
  StepFrames();
  EXPECT_EQ(Scenes::Active().name, "Lobby");

  Switcher().LoadSceneAsync(E_SCENE::Game, LoadingType::Fade_Default);
  // A switch at once is also refused while an asynchronous one is running.
  Switcher().LoadScene(E_SCENE::BlackScene);
  ASSERT_TRUE(StepUntil([] { return !*SceneControlManager::isLoadingScene; }));
  EXPECT_EQ(Scenes::Active().name, "Game");
}

TEST_F(SceneSwitch, ButtonsOpenTheirSceneOrPopupWhenClicked) {
  Node& holder = Switcher().currentScene->GetNode();
  // The nodes are created inactive, so that the button and its target are in place before the
  // components wake.
  Node& sceneButton = Node::CreateInactive("ToGame", &holder);
  sceneButton.Add<Button>();
  sceneButton.Add<ButtonChangeScene>().targetScene = E_SCENE::Game;
  sceneButton.SetActive(true);
  Node& popupButton = Node::CreateInactive("Notice", &holder);
  popupButton.Add<Button>();
  popupButton.Add<ButtonPopupOpen>().popupType = E_Popup::PopupNotice;
  popupButton.SetActive(true);

  popupButton.Get<Button>()->Click();
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupNotice);
  // This click comes second because the switch it starts replaces the scene that holds both
  // buttons.
  sceneButton.Get<Button>()->Click();
  EXPECT_TRUE(Switcher().IsSwitching());
  ASSERT_TRUE(StepUntil([] { return !*SceneControlManager::isLoadingScene; }));
  EXPECT_EQ(Scenes::Active().name, "Game");
}

TEST_F(SceneSwitch, LocksNestAndASurplusUnlockLeavesInputOnUntilTheNextLock) {
  SceneClass& scene = *Switcher().currentScene;
  const GraphicRaycaster& raycaster = *scene.GetNode().GetInChildren<GraphicRaycaster>();

  // The count goes to 2 and back to 1, so input stays off until the second unlock brings it to 0.
  scene.LockInput();
  scene.LockInput();
  scene.UnlockInput();
  EXPECT_FALSE(raycaster.IsEnabled());
  scene.UnlockInput();
  EXPECT_TRUE(raycaster.IsEnabled());

  scene.UnlockInput();
  EXPECT_EQ(scene.InputLockCount(), -1);
  EXPECT_TRUE(raycaster.IsEnabled());
  // The count rises from -1 to 0, yet input goes off. The count alone thus does not tell whether
  // input is on: it is 0 here with input off, and was 0 above with input on.
  scene.LockInput();
  EXPECT_EQ(scene.InputLockCount(), 0);
  EXPECT_FALSE(raycaster.IsEnabled());
}

TEST(SceneBackKey, GoesToTheTopPopupOrElseTheSceneButNotWhileLoadingOrInATutorial) {
  Driver driver(StartInLobby);
  // The cast holds because BuildProbe puts a ProbeScene on every registered scene.
  auto& scene = static_cast<ProbeScene&>(*Switcher().currentScene);
  journal->clear();

  driver.PressBack();
  EXPECT_THAT(Journal(), ElementsAre("Lobby escape"));

  auto* popup = PopupManager::Instance().Open<TemplatePopupNotice>(E_Popup::PopupNotice);
  // A popup that refuses the back key still absorbs it: it stays open, and the journal check
  // further down shows that the scene was not told either.
  popup->canBackButtonClose = false;
  driver.PressBack();
  EXPECT_TRUE(PopupManager::Instance().IsOpendedPopup());
  popup->canBackButtonClose = true;

  Loading::Instance().ShowLoading();
  driver.PressBack();
  EXPECT_TRUE(PopupManager::Instance().IsOpendedPopup());
  Loading::Instance().HideLoading();
  // Lets the loading cover fade out fully, so that the next press is held back by the tutorial and
  // not by the cover.
  driver.Wait(Loading::kFadeOutSeconds);

  scene.isInTutorial = true;
  driver.PressBack();
  EXPECT_TRUE(PopupManager::Instance().IsOpendedPopup());
  scene.isInTutorial = false;

  driver.PressBack();
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
  // The one entry is from the first press, so none of the presses made since then reached the
  // scene.
  EXPECT_THAT(Journal(), ElementsAre("Lobby escape"));

  // No popup is open now, which shows that loading keeps the key from the scene as well as from
  // popups.
  Loading::Instance().ShowLoading();
  driver.PressBack();
  EXPECT_THAT(Journal(), ElementsAre("Lobby escape"));
}

}  // namespace
