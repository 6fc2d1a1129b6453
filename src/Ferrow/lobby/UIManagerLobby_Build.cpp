// The lobby's build controls: the build and job buttons, the prop slider, the HUD's slides around a build and the
// variation panel's, the intro dialogue of the first episode and the lobby's tutorial steps.

#include <algorithm>
#include <cctype>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/PopupEpisodeAnimation.h"
#include "Ferrow/episodes/PopupEpisodeClear.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Ferrow/episodes/UIIconSelectMenu.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/events/ButtonLeague.h"
#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/level/PopupSkipLevel.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/review/AppReviewManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Event.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/controls/Slider.h"

namespace {

// Saved under this name once the intro dialogue has ended. A renamed key reads 0 again, and the
// intro would replay for a player who has already seen it.
constexpr std::string_view kInitDialogKey = "InitDialog";
/// How far below the list's top a target is scrolled to.
constexpr float kScrollChangeMargin = 150;
// Set when the build step is shown, while InitTutorialOskel is set when the play button's step is
// shown. The stretch between the two counts as a running tutorial at level 2.
constexpr std::string_view kInitTutorialKey = "InitTutorial";
constexpr std::string_view kInitTutorialOskelKey = "InitTutorialOskel";
constexpr std::string_view kInitOskelKey = "InitOskel";
/// How long Oskel stands over the lobby before his story or the build.
constexpr float kOskelStandSeconds = 3;
constexpr std::string_view kDialogAutoKey = "DialogAuto";
constexpr std::string_view kEpisodeClearAutoKey = "EpisodeClearAnimAuto";
constexpr float kSlideDistance = 500;
// EndTweenUi waits kSlideInDelaySeconds and then slides for this long, so the HUD is back about
// one second (0.2 + 0.8) after the call.
constexpr float kSlideInSeconds = 0.8f;
constexpr float kSlideInDelaySeconds = 0.2f;
constexpr Vec2 kArrowOffset{0, 120};
/// An arrow beside a control stands this far out from its edge, to its middle, and turned to point back at it.
constexpr float kSideArrowGap = 56;
constexpr float kPointLeftDegrees = 90;
constexpr int kLiftedOrder = 5;
// A marker rather than a sorting order: SetOrder never writes it to the canvas but takes it as the
// request to stop overriding.
constexpr int kRestingOrder = 1;
constexpr int kDefaultBoxGrade = 3;

// Without a scene manager the answer is false, so the callers go on as they would in the lobby.
bool InTestScene() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == E_SCENE::TestScene;
}

/// Shortest decimal form: 3 and 10 read "3" and "10", 2.5 reads "2.5".
std::string Shortest(float value) {
  std::string text = fmt::format("{}", value);
  return text;
}

/// Lifts a control above the tutorial's dark panel, or lets it sort with its page again.
void SetOrder(const Ref<Node>& node, int order) {
  if (!node) return;
  Canvas* canvas = node->Get<Canvas>();
  if (order == kRestingOrder) {
    // The canvas added for the lift stays on the node with its override off, so a later lift finds
    // it and reuses it.
    if (canvas) canvas->overrideSorting = false;
    return;
  }
  if (!canvas) canvas = &node->Add<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
  // A canvas of its own takes taps only with a raycaster of its own: without one the panel under it would.
  node->GetOrAdd<GraphicRaycaster>();
}

// Swiping is turned off while a tutorial step or the look picker is up, and back on by EndTutorial
// or by the slide-in of EndTweenUi.
void SetPagerSwipe(UIManagerLobby& lobby, bool on) {
  if (lobby.mnScroll && lobby.mnScroll->scrollView) lobby.mnScroll->scrollView->SetEnabled(on);
}

}  // namespace

// Everything is hidden first, then one state wins in a fixed order: league, all episodes complete,
// current episode complete, ordinary build. The early returns keep a lower state from adding a
// second button.
void UIManagerLobby::SetBuildBtn() {
  for (const Ref<Node>& button : btnBuild)
    if (button) button->SetActive(false);
  // Both halves matter: an open league without its button in the scene falls through to the build
  // buttons, so the player still has something to press.
  if (PlayerDataManager::IsLeagueEnterable() && btnLeague) {
    btnLeague->Refresh();
    return;
  }
  if (btnLeague) btnLeague->GetNode().SetActive(false);
  const EpisodeJobManager* jobs = EpisodeJobManager::Find();
  const SpecDataManager* tables = SpecDataManager::Find();
  // Past the last level the "all episodes complete" button is skipped, and the choice falls to the
  // current episode's own state.
  const bool pastLastLevel = tables && tables->IsOverMaxLevel(PlayerDataManager::Level());
  if (jobs && !pastLastLevel && jobs->IsCompleteAllEpisode()) {
    if (btnBuild[3]) btnBuild[3]->SetActive(true);
    return;
  }
  // Without a job manager this is false, which leaves the ordinary build button, btnBuild[0],
  // showing.
  const bool complete = jobs && jobs->IsCheckCompleteEpisode();
  if (fxBtnEpisodeClear) fxBtnEpisodeClear->SetActive(complete);
  if (complete && btnBuild[1]) btnBuild[1]->SetActive(true);
  if (!complete && btnBuild[0]) btnBuild[0]->SetActive(true);
}

void UIManagerLobby::InitProbData() {
  if (InTestScene()) return;
  // The slider is filled before the buttons are chosen. Both steps are skipped in the test scene.
  if (EpisodeJobManager* jobs = EpisodeJobManager::Find()) jobs->SetLobbyProbSlider();
  SetBuildBtn();
}

void UIManagerLobby::SetProbSld(float value, float maxValue) {
  if (!sldProb) return;
  // The bar is capped but the label is not: 3 of 10 fills 0.3 and reads "3/10", while 12 of 10
  // fills 1 and reads "12/10". A maximum of zero or less shows a full bar instead of dividing by
  // it. Setting without notifying keeps the slider's change listeners from running.
  sldProb->SetValueWithoutNotify(maxValue > 0 ? std::min(1.0f, value / maxValue) : 1.0f);
  if (txtProb) txtProb->SetText(Shortest(value) + "/" + Shortest(maxValue));
}

void UIManagerLobby::SetSldBoxImage(int item_group_id) {
  if (!sldImage) return;
  const MNRes* res = MNRes::Find();
  if (!res) return;
  // Group 0 and a group with no rewards both end at this grade. Otherwise the first reward of the
  // group decides the box, whatever the later ones are.
  int grade = kDefaultBoxGrade;
  if (item_group_id != 0) {
    const std::vector<SpecReward> rewards = GetRewardBox(item_group_id);
    grade = rewards.empty() ? kDefaultBoxGrade : rewards.front().grade;
  }
  if (const Sprite* box = res->GetRewardBoxSprite(grade)) sldImage->SetSprite(*box);
}

void UIManagerLobby::RefreshJobNoti() {
  if (InTestScene() || !txtJobNoti) return;
  EpisodeJobManager* jobs = EpisodeJobManager::Find();
  const int n = jobs ? jobs->CheckNoti() : 0;
  // The badge is the label's parent node, so hiding it at zero hides the number with it. Moving
  // the label under another node would change what gets hidden.
  Node* badge = txtJobNoti->GetNode().Parent();
  if (badge) badge->SetActive(n > 0);
  txtJobNoti->SetText(std::to_string(n));
}

// Picks one of two buttons by the number of jobs CheckNoti reports, [1] when there are some and
// [0] when there are none, then loads the job button with the last of the open jobs. With no open
// job the button keeps the data it had.
void UIManagerLobby::SettingProbBtn() {
  EpisodeJobManager* jobs = EpisodeJobManager::Find();
  const int n = jobs ? jobs->CheckNoti() : 0;
  for (const Ref<Node>& button : objProbBtn)
    if (button) button->SetActive(false);
  if (n > 0 && objProbBtn[1]) objProbBtn[1]->SetActive(true);
  if (n <= 0 && objProbBtn[0]) objProbBtn[0]->SetActive(true);
  if (!itemJobButton || !jobs) return;
  const std::vector<SpecEpisodeJobData> open = jobs->SearchNextBuildIndex();
  if (open.empty()) return;
  const SpecEpisodeJobData& last = open.back();
  // The last job is itself in the list, so it takes a count above one to mean that another open
  // job has the same prop. With prop ids 4, 7, 7 the last is 7, the count is 2 and shared is true;
  // with 7, 4 the count is 1 and it is false.
  const bool shared =
      std::ranges::count_if(open, [&](const SpecEpisodeJobData& job) { return job.prob_id == last.prob_id; }) > 1;
  itemJobButton->InitData(
      last, {},
      [](const SpecEpisodeJobData& job, bool variation, bool save) {
        // The manager is looked up at the press rather than captured, so the button holds no
        // pointer to one that may be gone by then.
        if (EpisodeJobManager* manager = EpisodeJobManager::Find()) manager->OnClickBtnBuild(job, variation, save);
      },
      shared, starCurrency ? Ref<Node>(&starCurrency->GetNode()) : Ref<Node>(), {}, false, false);
}

// Moves the whole HUD out: the top bars up by dy, the side bars to their stored outer x, the
// bottom bars down. Only the last bottom bar carries onBottomDone; all slides share one delay and
// duration, so its end stands for the end of them all.
void UIManagerLobby::SlideBars(float dy, float seconds, float delay, Action onBottomDone) {
  const auto slideY = [&](const Ref<RectTransform>& bar, float by, Action done) {
    if (!bar) {
      // A missing bar still reports its end, at once. Otherwise a scene without the last bottom
      // bar would never run onBottomDone, and the build behind it would not start.
      if (done) done();
      return;
    }
    Tweens::MoveAnchoredY(bar->GetNode(), bar->AnchoredPosition().y + by, seconds)
        .Delay(delay)
        .Ease(Ease::OutQuint)
        .OnComplete(std::move(done));
  };
  slideY(tweenUITopArray[0], dy, {});
  slideY(tweenUITopArray[1], dy, {});
  if (tweenUISideArray[0])
    Tweens::MoveAnchoredX(tweenUISideArray[0]->GetNode(), tweenUiLefttPos[1], seconds)
        .Delay(delay)
        .Ease(Ease::OutQuint);
  if (tweenUISideArray[1])
    Tweens::MoveAnchoredX(tweenUISideArray[1]->GetNode(), tweenUiRightPos[1], seconds)
        .Delay(delay)
        .Ease(Ease::OutQuint);
  // The bottom bars go below the screen's edge however high they stand: the build controls stand higher than a
  // slide of that distance would clear.
  const auto below = [dy](const Ref<RectTransform>& bar) {
    if (!bar) return -dy;
    const float y = bar->AnchoredPosition().y;
    // Gives the move, not the target. With dy 500, a bar at y 100 targets min(-400, -500) = -500
    // and moves by -600; a bar at -50 targets min(-550, -500) = -550 and moves by -500.
    return std::min(y - dy, -dy) - y;
  };
  slideY(tweenUIArray[0], below(tweenUIArray[0]), {});
  slideY(tweenUITabBar, below(tweenUITabBar), {});
  slideY(tweenUIArray[1], below(tweenUIArray[1]), std::move(onBottomDone));
}

void UIManagerLobby::SetTweenUi(std::function<void(int)> completeUi, int num, bool variation,
                                std::optional<SpecEpisodeJobData> data, float tweenDelay, float delay, bool isAction) {
  // Rest positions are read only while the HUD is in place. A second call during a build would
  // otherwise store the slid-out positions, and EndTweenUi would bring the bars back to a place
  // off the screen.
  if (!isBuilding) {
    // The bars' rest, where the slide-in brings them back.
    for (int i = 0; i < 2; ++i) {
      if (tweenUITopArray[i]) tweenUiTopYPos[i] = tweenUITopArray[i]->AnchoredPosition().y;
      if (tweenUIArray[i]) tweenUiYPos[i] = tweenUIArray[i]->AnchoredPosition().y;
    }
    if (tweenUISideArray[0]) tweenUiLefttPos[0] = tweenUISideArray[0]->AnchoredPosition().x;
    if (tweenUISideArray[1]) tweenUiRightPos[0] = tweenUISideArray[1]->AnchoredPosition().x;
    if (tweenUITabBar) tweenUiTabBarYPos = tweenUITabBar->AnchoredPosition().y;
  }
  isBuilding = true;
  // With variation set, the HUD is held out: EndTweenUi returns at once until EndVariaction clears
  // this flag.
  isEdnUi = variation;
  const Ref<UIManagerLobby> self = this;
  SlideBars(kSlideDistance, tweenDelay, delay, [self, completeUi = std::move(completeUi), num, data, isAction] {
    // With isAction false the bars still slide out, but isVariation keeps its old value and
    // completeUi is not called.
    if (!self || !isAction) return;
    // A prop goes through the picker when its row offers looks and the room has its second look; without a room to
    // ask, the row decides.
    const BaseSpineManager* room = BaseSpineManager::Instance();
    const bool hasRoom = room && room->skeletonGraphic && room->skeletonGraphic->Data();
    // isVariation is settled before completeUi runs, so the callback can already read it. A call
    // without data gives false.
    self->isVariation = data && data->prob_variation != 0 && (!hasRoom || room->CheckVariation(data->prob_id));
    if (completeUi) completeUi(num);
  });
}

// Brings the HUD back to the rest positions SetTweenUi stored, then ends the build state and runs
// onAction. While the look picker holds the HUD out it does nothing, and onAction is dropped
// rather than kept for later.
void UIManagerLobby::EndTweenUi(Action onAction, bool isEventSystem) {
  if (isEdnUi) return;
  const Ref<UIManagerLobby> self = this;
  Tweens::After(*this, kSlideInDelaySeconds, [self, onAction = std::move(onAction), isEventSystem] {
    if (!self) return;
    // Input stays off while the bars move, so no control can be pressed halfway through its slide.
    self->SetEventSystem(false);
    const auto moveY = [](const Ref<RectTransform>& bar, float y) {
      if (bar) Tweens::MoveAnchoredY(bar->GetNode(), y, kSlideInSeconds).Ease(Ease::OutQuint);
    };
    for (int i = 0; i < 2; ++i) {
      moveY(self->tweenUITopArray[i], self->tweenUiTopYPos[i]);
      moveY(self->tweenUIArray[i], self->tweenUiYPos[i]);
    }
    moveY(self->tweenUITabBar, self->tweenUiTabBarYPos);
    if (self->tweenUISideArray[0])
      Tweens::MoveAnchoredX(self->tweenUISideArray[0]->GetNode(), self->tweenUiLefttPos[0], kSlideInSeconds)
          .Ease(Ease::OutQuint);
    if (self->tweenUISideArray[1])
      Tweens::MoveAnchoredX(self->tweenUISideArray[1]->GetNode(), self->tweenUiRightPos[0], kSlideInSeconds)
          .Ease(Ease::OutQuint);
    // One timer of the slides' own length stands for their end, so the finish does not depend on
    // which bars exist. The two durations must stay equal.
    Tweens::After(*self, kSlideInSeconds, [self, onAction, isEventSystem] {
      if (!self) return;
      // Passing isEventSystem as true leaves input off here, and turning it on again is then up to
      // the caller or onAction.
      if (!isEventSystem) self->SetEventSystem(true);
      // Cleared only once the bars are at rest, so a SetTweenUi that comes in mid-slide does not
      // take halfway positions for the rest.
      self->isBuilding = false;
      // Swiping comes back with the HUD, whatever turned it off for the build.
      if (!self->isStartTutorial) SetPagerSwipe(*self, true);
      if (onAction) onAction();
    });
  });
}

// Opens the look picker while the HUD is out. Swiping goes off so that a drag cannot turn the
// lobby page behind it, and input comes on so that a look can be chosen.
void UIManagerLobby::SetProbMenu(const SpecEpisodeJobData& data, bool isEdtor) {
  SetPagerSwipe(*this, false);
  SetEventSystem(true);
  // Shown first: the picker's tutorial is a routine of the panel, which would stop at once on a hidden one.
  if (trProbMenu) trProbMenu->GetNode().SetActive(true);
  if (probMenu) probMenu->ShowMenu(data, isEdtor);
  if (!trProbMenu) return;
  // Put at its lower end of the slide first, element [0], so every opening starts from the same
  // place even if an earlier slide was cut short.
  trProbMenu->SetAnchoredPosition({0, tweenUiProbMenuYPos[0]});
  Tweens::MoveAnchoredY(trProbMenu->GetNode(), tweenUiProbMenuYPos[1], kSlideInSeconds)
      .Delay(kSlideInDelaySeconds)
      .Ease(Ease::OutQuint);
}

// Closes the look picker and starts the build of the chosen look. The build begins only after the
// panel has slid out, either directly or, with oskelSelect, after Oskel has stood over the lobby.
void UIManagerLobby::EndVariaction(int currentLevel, int currentVariation, bool isEditor, int preProb_id,
                                   bool oskelSelect) {
  SetEventSystem(false);
  const Ref<UIManagerLobby> self = this;
  const auto done = [self, currentLevel, currentVariation, isEditor, preProb_id, oskelSelect] {
    if (!self) return;
    if (self->trProbMenu) self->trProbMenu->GetNode().SetActive(false);
    // Releases the hold SetTweenUi placed, which must happen before the build ends, or EndTweenUi
    // would refuse to bring the HUD back.
    self->isEdnUi = false;
    self->isOskelSelect = oskelSelect;
    // The auto step 2 plays the build at the option's default speed. The editor is left at its own
    // time scale.
    if (!isEditor && PlayerDataManager::state->dialogAutoStep == 2)
      Time::SetScale(static_cast<float>(OptionDataManager::Default_Speed_Value()));
    BaseSpineManager* room = BaseSpineManager::Instance();
    if (!room || !room->skeletonGraphic) {
      // Without a room to show it the build has no animation.
      if (EpisodeJobManager* jobs = EpisodeJobManager::Find()) jobs->EndVariationBuild();
      return;
    }
    if (!oskelSelect) {
      self->StartRoutine(room->SetCharAnimation(currentLevel, currentVariation, true, true, isEditor, preProb_id));
      return;
    }
    // The story choice: Oskel steps in before the build, and his bonus follows it.
    if (self->objOskel) self->objOskel->SetActive(true);
    SetCharAllAnimation(self->skeletonOskel.Get(), "Basic");
    // Level 2 goes through OskelStory, which may put a dialogue before the build. Other levels
    // only wait out his stand.
    if (PlayerDataManager::Level() == 2)
      self->OskelStory(currentLevel, currentVariation, isEditor, preProb_id);
    else
      self->SetOskelSelect(currentLevel, currentVariation, isEditor, preProb_id);
  };
  // Without a panel there is no slide to wait for, so the same finish runs directly and the build
  // is not lost.
  if (!trProbMenu) {
    done();
    return;
  }
  Tweens::MoveAnchoredY(trProbMenu->GetNode(), tweenUiProbMenuYPos[0], kSlideInSeconds)
      .Delay(kSlideInDelaySeconds)
      .Ease(Ease::OutQuint)
      .OnComplete(done);
}

// Plays a mood's start once and then loops its idle: "Basic" becomes "normal", so "normal_start"
// is followed by "normal_idle". A skeleton without that start animation keeps what it is playing.
void UIManagerLobby::SetCharAllAnimation(Skeleton* skeleton, std::string_view anim) {
  if (!skeleton) return;
  std::string mood(anim);
  // The unsigned char parameter matters: tolower is undefined for a negative char value.
  std::ranges::transform(mood, mood.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (mood == "basic") mood = "normal";
  const std::string idle = mood + "_idle";
  // The loop already running is left alone, so asking for the same mood again does not replay its
  // start.
  if (const TrackEntryPtr current = skeleton->Current(0); current && current->Name() == idle) return;
  if (!skeleton->HasAnimation(mood + "_start")) return;
  skeleton->Play(0, mood + "_start", false);
  skeleton->Queue(0, idle, true);
}

namespace {

/// Oskel leaves, and the build of the chosen look plays.
void StartOskelBuild(UIManagerLobby& lobby, int currentLevel, int currentVariation, bool isEditor, int preProb_id) {
  if (lobby.objOskel) lobby.objOskel->SetActive(false);
  BaseSpineManager* room = BaseSpineManager::Instance();
  // Without a room there is nothing to animate, so the job manager is told directly that the build
  // is over. Otherwise it would wait for an animation that never starts.
  if (!room || !room->skeletonGraphic) {
    if (EpisodeJobManager* jobs = EpisodeJobManager::Find()) jobs->EndVariationBuild();
    return;
  }
  lobby.StartRoutine(room->SetCharAnimation(currentLevel, currentVariation, true, true, isEditor, preProb_id));
}

}  // namespace

// Waits out Oskel's stand, shows his story the first time, and then starts the build. Each way
// through starts the build once: from the dialogue's callback, or directly when the story was
// seen, has no row or its popup does not open.
Task<> UIManagerLobby::OskelStory(int currentLevel, int currentVariation, bool isEditor, int preProb_id) {
  co_await Seconds(kOskelStandSeconds);
  if (objOskel) objOskel->SetActive(false);
  if (Preferences::GetInt(kInitOskelKey) == 0) {
    const EpisodeJobManager* jobs = EpisodeJobManager::Find();
    const std::optional<SpecDialogData> row = jobs ? jobs->GetBuildProbDialog(-2) : std::nullopt;
    // Marked before the dialogue opens and even when no row is found, so the story is tried once
    // and leaving the game halfway through does not bring it back.
    Preferences::SetInt(kInitOskelKey, 1);
    if (row) {
      if (auto* dialog = PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog)) {
        const Ref<UIManagerLobby> self = this;
        // In tutorial mode the HUD stays out: the build follows the story.
        dialog->Init(
            row->step,
            [self, currentLevel, currentVariation, isEditor, preProb_id] {
              if (self) StartOskelBuild(*self, currentLevel, currentVariation, isEditor, preProb_id);
            },
            0, false, false, false, false, 0, false, 0, false, true);
        // Leaves the build to the dialogue's callback. Falling through would start it a second
        // time, underneath the story.
        co_return;
      }
    }
  }
  StartOskelBuild(*this, currentLevel, currentVariation, isEditor, preProb_id);
}

Task<> UIManagerLobby::SetOskelSelect(int currentLevel, int currentVariation, bool isEditor, int preProb_id) {
  co_await Seconds(kOskelStandSeconds);
  StartOskelBuild(*this, currentLevel, currentVariation, isEditor, preProb_id);
}

void UIManagerLobby::OnClickShowEpisode(int episode) {
  if (auto* view = PopupManager::Instance().Open<PopupEpisodeAnimation>(E_Popup::PopupEpisodeAnimation))
    view->Init(episode);
}

// Waits for the collecting to finish, loads the saved auto steps, and plays the intro when the
// player is at level 2 of the first episode, has just that one episode and has not seen it. The
// dialogue's end leads into the first build step.
Routine UIManagerLobby::InitDialog() {
  while (isCollecting) co_await NextFrame();
  PlayerDataManager::State& player = *PlayerDataManager::state;
  // Loaded ahead of the checks below, because the auto steps are needed by players who get no
  // intro too.
  player.dialogAutoStep = Preferences::GetInt(kDialogAutoKey);
  player.episodeClearAutoStep = Preferences::GetInt(kEpisodeClearAutoKey);
  if (PlayerDataManager::CurrentEpisode() != 1 || PlayerDataManager::GetEpisodeListData().size() != 1 ||
      PlayerDataManager::Level() != 2)
    co_return;
  isOskelStory = false;
  if (Preferences::GetInt(kInitDialogKey) != 0) co_return;
  isOskelStory = true;
  const EpisodeJobManager* jobs = EpisodeJobManager::Find();
  const std::optional<SpecDialogData> row = jobs ? jobs->GetBuildProbDialog(-1) : std::nullopt;
  if (!row) co_return;
  auto* dialog = PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog);
  if (!dialog) co_return;
  // Makes IsFirstBuildTutorialRunning true while the dialogue is open, since no step has set
  // isStartTutorial yet.
  isPlayingDialog = true;
  const Ref<UIManagerLobby> self = this;
  dialog->Init(row->step, [self] {
    if (!self) return;
    self->isPlayingDialog = false;
    // Saved at the dialogue's end rather than its opening, so a player who quits in the middle
    // sees the intro again next time.
    self->EndInitDialog();
    self->SetTutorial_1();
  });
}

void UIManagerLobby::EndInitDialog() { Preferences::SetInt(kInitDialogKey, 1); }

// Shows the same intro row as InitDialog, but touches neither the saved key nor the tutorial
// state, so it can be shown again. It stays closed while the dialogue test runs.
void UIManagerLobby::InitEpisodeDialog() {
  if (ABTest::DialogTest::IsABTestRunning()) return;
  const EpisodeJobManager* jobs = EpisodeJobManager::Find();
  const std::optional<SpecDialogData> row = jobs ? jobs->GetBuildProbDialog(-1) : std::nullopt;
  if (!row) return;
  if (auto* dialog = PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog))
    dialog->Init(row->step, {}, 0, false, true);
}

// The first build step: an arrow over the build button, the text box, and the button lifted above
// the dark panel so that it alone takes the tap.
void UIManagerLobby::SetTutorial_1() {
  if (PlayerDataManager::CurrentEpisode() != 1) return;
  // Cleared before the checks, so a call that ends early at another level does not leave an old
  // step marked as running.
  isStartTutorial = false;
  if (PlayerDataManager::Level() != 2 || !btnBuild[0]) return;
  const Vec2 at = SetArrowPos(*btnBuild[0], uiCamera.Get()) + kArrowOffset;
  if (pnBuildTutorial) CreateArrow(&*pnBuildTutorial, at.x, at.y, 0, 0, 0, -160);
  // While this is set, the slide-in of EndTweenUi leaves swiping off, so the player stays on the
  // page with the step.
  isStartTutorial = true;
  if (pnBuildTutorial) pnBuildTutorial->SetActive(true);
  SetPagerSwipe(*this, false);
  SetLevelTutorialBox(true, "Tutorial_Lobby_Main_3");
  SetOrder(cvsBtn, kLiftedOrder);
  Preferences::SetInt(kInitTutorialKey, 1);
}

// The saved keys cover the gap between steps, when no flag is set. After the build step has been
// shown and before the play button's step, level 2 still counts as running, also after a restart.
bool UIManagerLobby::IsFirstBuildTutorialRunning() const {
  return isStartTutorial || isBuilding || isPlayingDialog ||
         (Preferences::GetInt(kInitTutorialKey) != 0 && Preferences::GetInt(kInitTutorialOskelKey) == 0 &&
          PlayerDataManager::Level() == 2);
}

bool UIManagerLobby::IsLeadingThePlayer() const {
  const MNAlbum* album = MNAlbum::Find();
  return IsFirstBuildTutorialRunning() || isGuildTutorial || (album && album->isAlbumTutorial);
}

// The play button's step, shown once at level 2. The skip offer calls this method again when it
// closes, and the second pass goes on to the step itself. In any other state it just turns input
// back on.
void UIManagerLobby::LevelBtnTutorial() {
  if (Preferences::GetInt(kInitTutorialOskelKey) == 0 && PlayerDataManager::Level() == 2) {
    // A new player is offered the jump ahead here, between the first build and the play button's step, where no
    // step holds the screen or the back key. Declined, the step follows; taken, the skip hands over itself.
    if (!isSkipLevelOffered && PopupSkipLevel::IsOfferable()) {
      // Set before the popup opens: the callback comes back into this method, and without the flag
      // it would open the offer again. If the popup does not open, the step follows in the same
      // call.
      isSkipLevelOffered = true;
      SetEventSystem(true);
      const Ref<UIManagerLobby> self = this;
      if (PopupManager::Instance().Open<PopupSkipLevel>(E_Popup::PopupSkipLevel, [self] {
            if (self) self->LevelBtnTutorial();
          }))
        return;
    }
    Preferences::SetInt(kInitTutorialOskelKey, 1);
    isStartTutorial = true;
    SetLevelTutorialBox(true, "Tutorial_Lobby_Main_5");
    if (cvsLevelBtn && pnBuildTutorial) {
      // Beside the button, pointing at it: the build controls stand right above it and the tab bar under it.
      // The button's middle, wherever its slot has its pivot.
      Vec2 at = SetArrowPos(*cvsLevelBtn, uiCamera.Get());
      if (btnStart && cvsLobby && !uiCamera) {
        const Rect face = btnStart->WorldRect();
        at = Vec2(cvsLobby->GetNode().InverseTransformPoint({face.Center().x, face.Center().y, 0}));
        // Moves the point from the button's middle to its right edge in canvas units. With a
        // middle at 200 and the right edge at 350 this adds 150, and the gap of 56 then puts the
        // arrow at 406.
        at.x += cvsLobby->GetNode().InverseTransformPoint({face.x + face.width, 0, 0}).x -
                cvsLobby->GetNode().InverseTransformPoint({face.Center().x, 0, 0}).x;
      }
      at.x += kSideArrowGap;
      CreateArrow(&*pnBuildTutorial, at.x, at.y, 0, 0, 0, kPointLeftDegrees);
    }
    SetPagerSwipe(*this, false);
    SetOrder(cvsLevelBtn, kLiftedOrder);
    if (pnBuildTutorial) pnBuildTutorial->SetActive(true);
  }
  // Reached on every path but the open offer, which turns input on for itself. Whoever switched
  // input off before calling can rely on it being back.
  SetEventSystem(true);
}

void UIManagerLobby::StartTutorial() {
  Time::SetScale(1);
  EndInitDialog();
  // The life check accepts either a life in stock or time left on unlimited lives, since both let
  // the player start a level.
  if (PlayerDataManager::Level() == 1 &&
      (PlayerDataManager::Life() > 0 || PlayerDataManager::RemainUnlimitedLifeSecond() > 0))
    LevelBtnTutorial();
}

void UIManagerLobby::EndTutorial() {
  if (PlayerDataManager::Level() == 3) isStartTutorial = false;
  SetPagerSwipe(*this, true);
  // The empty text leaves the label as it was; only the box is hidden.
  SetLevelTutorialBox(false, "");
  if (pnBuildTutorial) pnBuildTutorial->SetActive(false);
  SetOrder(cvsBtn, kRestingOrder);
}

// Keeps one tutorial arrow at a time: the last one goes back to the pool before a new one is
// taken. Only the rotation about z is used. Returns null when there is no arrow to copy or the
// pool gives none.
Node* UIManagerLobby::CreateArrow(Node* trParent, float pos_x, float pos_y, float pos_z, float /*rot_x*/,
                                  float /*rot_y*/, float rot_z) {
  if (arrowDummy) ObjectGenerator::Instance().UnActiveObject(arrowDummy.Get());
  arrowDummy = nullptr;
  if (!arrow) return nullptr;
  Node* made = ObjectGenerator::Instance().GenerateObject(arrow, trParent);
  if (!made) return nullptr;
  // A pooled arrow may still have the transform of its last use, so scale, position and rotation
  // are all set again.
  made->SetLocalScale(1);
  made->SetLocalPosition({pos_x, pos_y, pos_z});
  made->SetLocalRotation(rot_z);
  arrowDummy = made;
  return made;
}

// The result is meant as a local position for CreateArrow. With a camera, or without the lobby
// canvas, the point goes through the camera conversion instead.
Vec2 UIManagerLobby::SetArrowPos(Node& item, const Camera* cam) const {
  // A point of the lobby canvas's own rectangle, where the tutorial panels lie; the canvas has no camera of its own.
  if (cvsLobby && !cam) return Vec2(cvsLobby->GetNode().InverseTransformPoint(item.Position()));
  return GetRelativePositionCamLobby(item.Position(), cam);
}

void UIManagerLobby::SetLevelTutorialBox(bool isOn, std::string text) {
  if (!pnLevelTutorialBox) return;
  pnLevelTutorialBox->SetActive(isOn);
  Tweens::PunchScale(*pnLevelTutorialBox, Vec3(-0.2f), 0.1f, {.vibrato = 1, .elasticity = 1});
  if (!text.empty() && txtTutorialBox) txtTutorialBox->SetText(Localization::Get(text));
}

void UIManagerLobby::OnClickBuildUp() {
  if (EpisodeJobManager* jobs = EpisodeJobManager::Find()) jobs->OnCliCkBuildPopup();
}

// Tries three things in order: unlocking the next episode while the version has one, offering the
// league when everything is built and levels remain, and otherwise the update notice. Without the
// tables neither of the first two can be confirmed, so the notice is shown.
void UIManagerLobby::OnClickNewEpisode() {
  const SpecDataManager* tables = SpecDataManager::Find();
  const auto version = tables ? tables->GetVersionSpec() : std::nullopt;
  if (version && PlayerDataManager::CurrentEpisode() < version->max_episode) {
    if (auto* unlock = PopupManager::Instance().Open<PopupEpisodeUnlock>(E_Popup::PopupEpisodeUnlock)) unlock->Init();
    return;
  }
  const EpisodeJobManager* jobs = EpisodeJobManager::Find();
  if (tables && !tables->IsOverMaxLevel(PlayerDataManager::Level()) && jobs && jobs->IsCompleteAllEpisode()) {
    const Ref<UIManagerLobby> self = this;
    OpenLeagueStart("Popup_League_Start_Desc2", [self] {
      if (self) self->OnClickGameStart();
    });
    return;
  }
  // Nothing more to build in this version: the store has the next.
  if (auto* notice =
          PopupManager::Instance().Open<PopupNotice>(E_Popup::PopupNotice, [] { AppReviewManager::GoToReview_URL(); }))
    notice->SetNoticeDesc(Localization::Get("Popup_ForceUpdate_Title"), Localization::Get("Popup_ForceUpdate_Desc"));
}

void UIManagerLobby::OnClickJobButton() {
  // Pays for the job that SettingProbBtn last loaded into the button.
  if (itemJobButton) itemJobButton->OnClickPay();
}

// Scrolls a vertical list to a target inside it; the content's x is reset to 0.
void UIManagerLobby::ScrollChange(ScrollView& scrollRect, RectTransform& target) {
  if (!scrollRect.content) return;
  const Node& view = scrollRect.GetNode();
  const Vec3 content = view.InverseTransformPoint(scrollRect.content->GetNode().Position());
  const Vec3 at = view.InverseTransformPoint(target.GetNode().Position());
  // Content and target are both measured in the view's space, so their difference does not depend
  // on the current scroll. Content at 200 and target at -700 give 900, plus the margin 1050;
  // scrolled 100 further, 300 and -600 give the same 1050.
  scrollRect.content->SetAnchoredPosition({0, content.y - at.y + kScrollChangeMargin});
}
