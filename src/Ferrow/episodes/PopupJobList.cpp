/*
 * Runs the job list: the card of an open job, the cards for re-decorating built props, and the
 * progress bar with its milestone boxes. InitData fills the cards and stores the flags that
 * SetProgress and its end callback read, so it has to run first. When the bar has filled, the
 * callback chooses between the episode's reward, a milestone's reward and nothing. A paid card
 * waits briefly, starts the build through its select callback and then closes the list. Rewards
 * are saved before the reward popup shows them.
 */
#include "Ferrow/episodes/PopupJobList.h"

#include <algorithm>

#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/review/AppReviewManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/controls/Slider.h"
#include "Platform/ui/kit/Theme.h"

REGISTER_COMPONENT(ItemJob);
REGISTER_COMPONENT(JobRewardItem);
REGISTER_COMPONENT(PopupJobList);
REGISTER_COMPONENT(PopupJopListInfo);

namespace {

constexpr float kPayEndSeconds = 0.1f;
constexpr float kTaskPopSeconds = 0.25f;
constexpr float kTaskShownSeconds = 2.0f;
/// The tab labels' colours: the other tab's and the chosen tab's; their text materials likewise.
constexpr std::array<std::string_view, 2> kTabColours{"#7d552f", "#fff5e1"};
constexpr int kTabMaterialChosen = 0;
constexpr int kTabMaterialOther = 1;
constexpr float kBarDelaySeconds = 0.3f;
constexpr float kBarSeconds = 0.5f;
/// Added to a reward group that has no coins, and to each coin row of a story choice.
constexpr int kTaskCoins = 50;
constexpr int kReviewRewardGroup = 2;
constexpr std::string_view kReviewShownKey = "RatePopup_IsShown";
constexpr float kSlideSeconds = 0.8f;
constexpr float kSlideDelaySeconds = 0.2f;
/// The tutorial's arrow, beside the card's pay button.
constexpr Vec2 kTutorialArrowOffset{20, -60};
constexpr float kTutorialArrowTurn = -45;

std::string EpisodeName(int episode) {
  const SpecDataManager* tables = SpecDataManager::Find();
  return tables ? tables->GetLocalizeString("EPISODE_NAME_" + std::to_string(episode)) : std::string();
}

std::string PropName(int episode, int prop) {
  const SpecDataManager* tables = SpecDataManager::Find();
  return tables ? tables->GetLocalizeString("PROB_NAME_" + std::to_string(episode) + "_" + std::to_string(prop))
                : std::string();
}

/// A prop that comes in looks: its job row offers them and the room has their skins (a row that offers looks the room
/// cannot show builds as a plain prop). Without a room the row alone decides.
bool HasVariations(const SpecEpisodeJobData& job) {
  const BaseSpineManager* room = BaseSpineManager::Instance();
  return job.prob_variation > 0 && (!room || room->CheckVariation(job.prob_id));
}

}  // namespace

// The job card.

void ItemJob::InitData(const SpecEpisodeJobData& job, Action onCloseAction, SelectAction select, bool /*isVariation*/,
                       Ref<Node> /*starPos*/, Action endTutorialAction, bool editor, bool isPopup) {
  // Sets the card up in one of two modes. An editor card shows the re-decorate button and hides
  // the pay button and the price; any other card does the reverse. The name label is written only
  // for an editor or popup card, so elsewhere it keeps its text.
  idx = job.prob_id;
  specEpisodeData = job;
  isEditor = editor;
  const int episode = PlayerDataManager::CurrentEpisode();
  if ((editor || isPopup) && txtNames) txtNames->SetText(PropName(episode, job.prob_id));
  // Worked out from the job row and the room; the flag passed by the caller is ignored.
  isVariation = HasVariations(job);
  onClose = std::move(onCloseAction);
  onClickSelect = std::move(select);
  endTutorial = std::move(endTutorialAction);
  if (txtStar) txtStar->SetText(std::to_string(job.star));
  if (imgProbIcon)
    if (const MNRes* res = MNRes::Find(); res)
      if (const Sprite* icon = res->GetEpisodeProbData(episode, job.prob_id)) imgProbIcon->SetSprite(*icon);
  if (btnItem) btnItem->GetNode().SetActive(!editor);
  if (btnRedecorate) btnRedecorate->SetActive(editor);
  if (starIcon) starIcon->SetActive(!editor);
  if (txtStar) txtStar->GetNode().SetActive(!editor);
  // A badge cut short when its card last went stays hidden on the card's next use.
  if (btnTask) btnTask->SetActive(false);
}

void ItemJob::OnClickPay() {
  // isSelect stays true from the payment until FinishPay resumes, so a second tap in that time
  // cannot take the stars again.
  if (isEditor || isSelect) return;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby && lobby->isStartTutorial) lobby->EndTutorial();
  const int price = specEpisodeData.star;
  if (PlayerDataManager::Star() < price) {
    PopupManager::Instance().Open(E_Popup::PopupNotEnoughStars);
  } else {
    // Ends the badge routine of an earlier payment, which would otherwise hide the new badge too
    // soon. It has to stand before both StartRoutine calls, or it would stop FinishPay as well.
    StopAllRoutines();
    StartRoutine(ShowTask());
    if (specEpisodeData.episode_id == 1 && specEpisodeData.id == 1)
      AppEventManager::SendAppEventFunnel(AppEventManager::FunnelStep::Ep1Task1Cleared);
    if (isVariation) {
      // The picker takes the stars when a look is saved; until then the counter only shows what is left.
      if (lobby && lobby->preStarTextAction) lobby->preStarTextAction(PlayerDataManager::Star() - price);
    } else {
      PlayerDataManager::ConsumeStar(price);
      if (lobby) lobby->SetCurrenctText(ItemType::Star);
    }
    // Input goes off for the wait and the start of the build. The card does not switch it on
    // again; that is left to what follows the payment.
    if (lobby) lobby->SetEventSystem(false);
    const EpisodeJobManager* jobs = EpisodeJobManager::Find();
    AppEventManager::SendAppEventEpisode_Pass(price, jobs ? jobs->BuiltCount() : 0, specEpisodeData.prob_id);
    isSelect = true;
    PlayerDataManager::state->isDialogSkip = false;
    StartRoutine(FinishPay(specEpisodeData, isVariation));
  }
  if (endTutorial) endTutorial();
}

// The job is taken by value: the routine resumes after the tap has been handled, and the card's
// own job may have been replaced by then.
Routine ItemJob::FinishPay(SpecEpisodeJobData job, bool variation) {
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kPayEndSeconds);
  // The card may be the lobby's own button, which outlives the build: it can be paid again afterwards.
  isSelect = false;
  // Both callbacks are copied before either runs, because starting the build or closing the list
  // may refill or remove the card. The build starts first, then the list closes.
  const SelectAction select = onClickSelect;
  const Action close = onClose;
  if (select) select(job, variation, true);
  if (close) close();
}

void ItemJob::OnClickRedecorate() {
  if (!isEditor) return;
  PopupManager::Instance().Close();
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  lobby->SetEventSystem(false);
  if (lobby->mnScroll && lobby->mnScroll->scrollView) lobby->mnScroll->scrollView->SetEnabled(false);
  const SpecEpisodeJobData job = specEpisodeData;
  lobby->SetTweenUi(
      // The card goes with the list; the room re-decorates the prop once the HUD is out.
      [job](int probId) { EdiorDataUI(job, probId); }, job.prob_id, false, std::nullopt, kSlideSeconds,
      kSlideDelaySeconds, true);
}

// Static and given a copy of the job, so it works after the card is gone. With a room, the room
// takes over; without one, the prop menu opens directly.
void ItemJob::EdiorDataUI(const SpecEpisodeJobData& job, int probId) {
  if (BaseSpineManager* room = BaseSpineManager::Instance()) {
    room->EditorBuildUp(probId);
    return;
  }
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetProbMenu(job, true);
}

Routine ItemJob::ShowTask() {
  if (!btnTask) co_return;
  Tweens::Kill(*btnTask);
  btnTask->SetActive(true);
  btnTask->SetLocalScale(0.2f);
  Tweens::Scale(*btnTask, 1.0f, kTaskPopSeconds).Ease(Ease::OutBack);
  // The pop is not awaited, so its 0.25 s lie within these 2 s and the badge stands at full size
  // for about 1.75 s.
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kTaskShownSeconds);
  if (btnTask) btnTask->SetActive(false);
}

// The milestone box.

void JobRewardItem::Initialize(int index, const SpecEpisodeJobData& job, std::function<void(JobRewardItem&)> click,
                               bool isChecked) {
  // Counted from 1, so that it can be compared with the number of built jobs: the box at index 4
  // gets id 5, and MilestoneReward picks it when the fifth job is built.
  id = index + 1;
  const SpecDataManager* tables = SpecDataManager::Find();
  rewards = tables ? tables->GetRewardDataList(job.reward_group_id) : std::vector<SpecReward>{};
  // A group without rewards leaves the box without a click handler, so a tap on it does nothing.
  // The return also protects the front() below.
  if (rewards.empty()) return;
  if (imgBox)
    if (const MNRes* res = MNRes::Find(); res)
      if (const Sprite* box = res->GetRewardBoxSprite(rewards.front().grade)) imgBox->SetSprite(*box);
  if (obCheck) obCheck->SetActive(isChecked);
  if (txtStep) {
    txtStep->GetNode().SetActive(!isChecked);
    txtStep->SetText(std::to_string(id));
  }
  onClick = std::move(click);
}

void JobRewardItem::OnClickBox() {
  if (onClick) onClick(*this);
}

// The popup.

PopupJobList::PopupJobList() {
  popupName = "PopupJobList";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupJobList::OnPopupOpen() {
  Popup::OnPopupOpen();
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->GetCurrenctPos(ItemType::Star, false);
  AppEventManager::OnPopupOpenCheck();
}

void PopupJobList::OnDisable() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->GetCurrenctPos(ItemType::Star, true);
}

void PopupJobList::InitData(std::vector<SpecEpisodeJobData> /*jobs*/, bool completeEpisode, bool tutorial,
                            bool reward) {
  // The open jobs are asked of the manager afresh and the list passed in is ignored, so the card
  // matches the saved rows of this moment.
  EpisodeJobManager* manager = EpisodeJobManager::Find();
  const std::vector<SpecEpisodeJobData> open =
      manager ? manager->SearchNextBuildIndex() : std::vector<SpecEpisodeJobData>{};
  if (nextProbItem) {
    const bool any = !open.empty();
    nextProbItem->GetNode().SetActive(any);
    if (objTextProb) objTextProb->SetActive(!any);
    if (any) {
      const Ref<PopupJobList> self = this;
      // The open jobs come in job order and the card takes the last of them: with jobs 3 and 5
      // open it offers 5.
      nextProbItem->InitData(
          open.back(),
          [self] {
            if (self) self->OnPopupClose();
          },
          [](const SpecEpisodeJobData& job, bool variation, bool save) {
            if (EpisodeJobManager* jobs = EpisodeJobManager::Find()) jobs->OnClickBtnBuild(job, variation, save);
          },
          false, {}, {}, false, true);
    }
  }
  // The list opens on the jobs tab. This is the same path as a tap, so it also plays the click
  // sound and the haptic.
  OnCilckBtnJob(1);
  // Stored for SetProgress, which draws the boxes and the start of the bar from isReward, and for
  // its end callback, which reads isCompleteEpisode too.
  isCompleteEpisode = completeEpisode;
  isTutorial = tutorial;
  isReward = reward;
  const int episode = PlayerDataManager::CurrentEpisode();
  if (txtStar) txtStar->SetText(std::to_string(PlayerDataManager::Star()));
  if (txtTitle) txtTitle->SetText(std::to_string(episode) + ". " + EpisodeName(episode));
  if (manager && manager->listProbInfodData.empty() && sldProgress) sldProgress->SetValueWithoutNotify(0);
  BuildEditorCards();
  if (isTutorial && nextProbItem && nextProbItem->GetNode().IsActiveSelf()) {
    // The tutorial marks the next-job card, the one card the list always has.
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) {
      lobby->isStartTutorial = true;
      if (pnTutorial) pnTutorial->SetActive(true);
      if (pnLevelTutorialBox) pnLevelTutorialBox->SetActive(PlayerDataManager::Level() == 2);
      if (txtTutorialBox) txtTutorialBox->SetText(Localization::Get("Tutorial_Lobby_Main_4"));
      // The card stands above the dark panel, on a canvas of its own that takes its taps.
      Node& card = nextProbItem->GetNode();
      Canvas& canvas = card.GetOrAdd<Canvas>();
      canvas.overrideSorting = true;
      // The sorting order only decides between canvases of one layer, so the card takes the layer
      // of the canvas the popup stands on before it goes one above it.
      if (const Canvas* own = GetNode().GetInParents<Canvas>()) canvas.sortingLayer = own->sortingLayer;
      canvas.sortingOrder = GetSortingOrder() + 1;
      card.GetOrAdd<GraphicRaycaster>();
      // The arrow stands by the pay button, on the card's own canvas above the dark panel.
      if (nextProbItem->btnItem)
        lobby->CreateArrow(&nextProbItem->btnItem->GetNode(), kTutorialArrowOffset.x, kTutorialArrowOffset.y, 0, 0, 0,
                           kTutorialArrowTurn);
      const Ref<PopupJobList> self = this;
      // Has to come after the card's InitData, which sets endTutorial from its arguments and would
      // empty it again. OnClickPay calls it.
      nextProbItem->endTutorial = [self] {
        if (self) self->EndTutorialStep();
      };
    }
  }
}

void PopupJobList::EndTutorialStep() {
  if (pnTutorial) pnTutorial->SetActive(false);
  if (nextProbItem) {
    Node& card = nextProbItem->GetNode();
    // Undoes what InitData added for the tutorial, in reverse order: the raycaster works on the
    // canvas and goes before it.
    if (GraphicRaycaster* caster = card.Get<GraphicRaycaster>()) caster->Destroy();
    if (Canvas* canvas = card.Get<Canvas>()) canvas->Destroy();
  }
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  if (lobby->arrowDummy) {
    // The arrow goes back to the pool, and the reference is dropped so that a second call cannot
    // return it twice.
    ObjectGenerator::Instance().UnActiveObject(lobby->arrowDummy.Get());
    lobby->arrowDummy = nullptr;
  }
  // Below level 3 the flag is left as it is; from level 3 on, this step ends the tutorial.
  if (PlayerDataManager::Level() >= 3) lobby->isStartTutorial = false;
}

void PopupJobList::BuildEditorCards() {
  // The cards are rebuilt from nothing, so a second call leaves no doubles.
  for (const Ref<ItemJob>& card : listEditorItemJob)
    if (card) card->GetNode().Destroy();
  listEditorItemJob.clear();
  const SpecDataManager* tables = SpecDataManager::Find();
  const int episode = PlayerDataManager::CurrentEpisode();
  if (tables && parentEidtorItem) {
    for (const auto& row : PlayerDataManager::GetEpisodeListData()) {
      // Only rows of the current episode with prop numbers 1 to 49 get a card. Row 0 is the
      // episode's start row and stands for no prop.
      if (!row || row->episode_id != episode || row->prop_id < 1 || row->prop_id > 49) continue;
      const std::optional<SpecEpisodeJobData> job = tables->GetEpisodeJobSpec(episode, row->prop_id);
      // Only a prop that comes in looks can be re-decorated: any other would open a picker with nothing to pick.
      if (!job || !HasVariations(*job)) continue;
      auto* card = ItemJob::MakeTemplate().Instantiate(&parentEidtorItem->GetNode()).Get<ItemJob>();
      if (!card) continue;
      card->GetNode().name = "EditorCard_" + std::to_string(row->prop_id);
      if (card->btnRedecorate) card->btnRedecorate->name = "Redecorate_" + std::to_string(row->prop_id);
      const Ref<PopupJobList> self = this;
      // An editor card gets no select callback: OnClickPay returns at once for it, and
      // OnClickRedecorate goes through the lobby.
      card->InitData(
          *job,
          [self] {
            if (self) self->OnPopupClose();
          },
          {}, false, {}, {}, true, false);
      listEditorItemJob.push_back(card);
    }
  }
  if (txtNotProb) txtNotProb->SetActive(listEditorItemJob.empty());
}

void PopupJobList::SetProgress(int currentBuilt, int maxProps, std::vector<SpecEpisodeJobData> jobs) {
  // Stored because the end of the bar's tween reads them long after this call has returned.
  current = currentBuilt;
  max = maxProps;
  jobList = std::move(jobs);
  for (const Ref<JobRewardItem>& box : rewardItems)
    if (box) box->GetNode().Destroy();
  rewardItems.clear();
  const int count = static_cast<int>(jobList.size());
  if (tfRewardGroup) {
    for (int i = 0; i < count; ++i) {
      const SpecEpisodeJobData& job = jobList[i];
      if (job.reward_group_id == 0) continue;
      // Boxes already passed are left out, except the one reached just now, which is needed for
      // its reward. With milestones at jobs 3 and 6 and three jobs built, the box of job 6 is
      // shown, and that of job 3 only when isReward is set.
      if (!(i >= current || (i == current - 1 && isReward))) continue;
      auto* box = JobRewardItem::MakeTemplate().Instantiate(&tfRewardGroup->GetNode()).Get<JobRewardItem>();
      if (!box) continue;
      box->GetNode().name = "Milestone_" + std::to_string(i + 1);
      const Ref<PopupJobList> self = this;
      box->Initialize(
          i, job,
          [self](JobRewardItem& item) {
            if (self) self->ShowSpeechBubble(item);
          },
          current >= job.id);
      RectTransform& rect = *box->GetNode().Get<RectTransform>();
      // The box stands where the bar will be when its job is done: the fifth of ten jobs gives
      // 0.5, the middle. As an anchor it keeps that place at any width.
      const float share = static_cast<float>(i + 1) / static_cast<float>(count);
      rect.SetAnchors({share, 0.5f});
      rect.SetAnchoredPosition({0, 0});
      rewardItems.push_back(box);
    }
  }
  if (txtProgress) txtProgress->SetText(std::to_string(current) + "/" + std::to_string(max));
  const float to = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.0f;
  // After a build that earned a reward, the bar starts one step back and fills the new step: 3 of
  // 10 runs from 0.2 to 0.3. Without a reward, start and end are equal. An episode without props
  // counts as full, which also avoids dividing by zero.
  const float from = max > 0 ? static_cast<float>(isReward ? current - 1 : current) / static_cast<float>(max) : 1.0f;
  const Ref<PopupJobList> self = this;
  // The episode's end goes before a milestone, so a last job that is both gives only the episode's
  // reward here. The job just built is at index c - 1, as c counts from 1.
  const auto afterBar = [self] {
    if (!self) return;
    if (self->isCompleteEpisode) {
      self->EpisodeReward();
      return;
    }
    const int c = self->current;
    if (c > 0 && c <= static_cast<int>(self->jobList.size()) && self->jobList[c - 1].reward_group_id != 0 &&
        self->isReward)
      self->MilestoneReward();
  };
  // Without a bar there is no tween to wait for, so the reward step runs at once and is not lost.
  if (!sldProgress) {
    afterBar();
    return;
  }
  // Set before the tween, whose delay would otherwise show the old value for 0.3 s.
  sldProgress->SetValueWithoutNotify(from);
  const Ref<Slider> bar = sldProgress;
  Tweens::Value(*sldProgress, from, to, kBarSeconds,
                [bar](float v) {
                  if (bar) bar->SetValueWithoutNotify(v);
                })
      .Delay(kBarDelaySeconds)
      .OnComplete(afterBar);
}

// Adds the task coins, saves every reward and returns the list as it was granted, so that the
// reward popup shows the same amounts. A group without coins gets a new row of 50; after a story
// choice, a coin row of 100 becomes 150. A new row goes to the end, so the first reward, whose
// grade picks the box, stays first.
std::vector<SpecReward> PopupJobList::GrantRewards(std::vector<SpecReward> rewards, const std::string& detail) {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  const bool storyChoice = lobby && lobby->isOskelSelect;
  const bool hasCoins = std::ranges::any_of(rewards, [](const SpecReward& r) { return r.Item() == ItemType::Coin; });
  if (!hasCoins) {
    SpecReward coins;
    coins.item_id = static_cast<int>(ItemType::Coin);
    coins.reward_count = kTaskCoins;
    rewards.push_back(coins);
  } else if (storyChoice) {
    for (SpecReward& reward : rewards)
      if (reward.Item() == ItemType::Coin) reward.reward_count += kTaskCoins;
    // The choice's bonus is paid here, so the next build does not pay it again.
    lobby->isOskelSelect = false;
  }
  for (const SpecReward& reward : rewards)
    PlayerDataManager::GetSaveItem(reward.Item(), reward.reward_count, EarnedBy::Default, "RewardByTask", detail);
  return rewards;
}

void PopupJobList::MilestoneReward() {
  // Finds the box of the job just built by its id. It is there because SetProgress keeps the box
  // at the current count when isReward is set.
  const auto box =
      std::ranges::find_if(rewardItems, [this](const Ref<JobRewardItem>& b) { return b && b->id == current; });
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (box == rewardItems.end() || (*box)->rewards.empty()) {
    // Nothing to grant: the list closes as a grant would have closed it, and input comes back.
    OnPopupClose();
    if (lobby) lobby->SetEventSystem(true);
    return;
  }
  // Copied before the close, because the box belongs to the list.
  std::vector<SpecReward> rewards = (*box)->rewards;
  const int episode = PlayerDataManager::CurrentEpisode();
  // Episode 2 with a first reward of grade 3 gives "ep2_3".
  const std::string detail = "ep" + std::to_string(episode) + "_" + std::to_string(rewards.front().grade);
  OnPopupClose();
  rewards = GrantRewards(std::move(rewards), detail);
  Action complete;
  if (episode == 1 && current > 0 && jobList[current - 1].reward_group_id == kReviewRewardGroup) {
    const Ref<PopupJobList> self = this;
    complete = [] {
      // Tested when the reward popup is done, not when it opens. The mark is written before the
      // call, so the request is made once even if it fails.
      if (Preferences::GetInt(kReviewShownKey) != 0) return;
      Preferences::SetInt(kReviewShownKey, 1);
      AppReviewManager::GoToReview_API();
    };
  }
  if (lobby) ShowRewardBox(std::move(rewards), std::move(complete), false);
}

void PopupJobList::ShowRewardBox(std::vector<SpecReward> rewards, Action onComplete, bool isActive) {
  // The box of the first reward's grade lands in the reward popup; a tap opens it and its rewards, granted already,
  // fly home.
  auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().Open(E_Popup::PopupItemReward));
  // The rewards are saved already, so when the popup does not open only the continuation is left
  // to run. Dropping it would stop the clear sequence after an episode's reward.
  if (!popup) {
    if (onComplete) onComplete();
    return;
  }
  // The list must not be empty. Both callers pass one that has been through GrantRewards, which
  // leaves at least a coin row. The grade is read here, before the list is moved into Init.
  Node* box = popup->CreateLandingBox(rewards.front().grade);
  popup->Init(box, {}, std::move(onComplete), std::move(rewards), EarnedBy::Default, false, true, false, false, false,
              false, isActive, false);
}

void PopupJobList::EpisodeReward() {
  const int episode = PlayerDataManager::CurrentEpisode();
  const SpecDataManager* tables = SpecDataManager::Find();
  const auto row = tables ? tables->GetEpisodeSpec(episode) : std::nullopt;
  std::vector<SpecReward> rewards =
      row ? UIManagerLobby::GetRewardBox(row->reward_group_id) : std::vector<SpecReward>{};
  UIManagerLobby* lobby = UIManagerLobby::Find();
  OnPopupClose();
  // Captures nothing of the popup, which is closed by the time this runs, and looks the manager up
  // again.
  const auto clear = [] {
    if (EpisodeJobManager* jobs = EpisodeJobManager::Find()) jobs->CompleteEpisodeStep_1();
  };
  if (rewards.empty()) {
    // An episode without a reward still ends: its clear goes on, which gives input back.
    clear();
    return;
  }
  const std::string detail = "ep" + std::to_string(episode) + "_" + std::to_string(rewards.front().grade);
  rewards = GrantRewards(std::move(rewards), detail);
  PlayerDataManager::state->isLockInteration = true;
  if (lobby)
    ShowRewardBox(std::move(rewards), clear, true);
  else
    clear();
}

void PopupJobList::OnCilckBtnJob(int idx) {
  // Tab 0 is re-decorating and tab 1 the jobs. Other values would index past the two-element
  // arrays below.
  if (idx < 0 || idx > 1) return;
  Audio::PlaySound("button_click");
  Haptics::Play(HapticPreset::UIInteract);
  currentTab = idx;
  const MNRes* res = MNRes::Find();
  const auto paint = [&](int tab, int shade, int material) {
    Label* label = txtLabel[tab].Get();
    if (!label) return;
    TextStyle style = label->Style();
    // Both faces are coloured: the label reads on either with the outline of the material, or the kit's.
    const TextStyle* registered = res ? res->ChangeMaterial(material) : nullptr;
    const TextStyle outlined =
        registered && registered->outlineWidth > 0
            ? *registered
            : Kit::Theme::Resized(Kit::Theme::Outlined(Kit::TypeSize::Body, Kit::Tone::Quiet), style.size);
    style.outlineWidth = outlined.outlineWidth;
    style.outlineColor = outlined.outlineColor;
    style.shadowOffset = outlined.shadowOffset;
    style.shadowColor = outlined.shadowColor;
    // A colour that does not parse leaves the label's own.
    if (const std::optional<Color> parsed = Color::Parse(kTabColours[shade])) colorChat[shade] = *parsed;
    style.color = colorChat[shade];
    // The dark label of the other tab stands out from its sand face in a rim of the light colour.
    if (shade == 0) style.outlineColor = colorChat[1];
    label->SetStyle(style);
  };
  // The light colour is read first because the loop paints the labels dark with this colour as
  // their rim, before the chosen tab is painted light.
  if (const std::optional<Color> light = Color::Parse(kTabColours[1])) colorChat[1] = *light;
  // Both tabs are put into the unchosen state and the chosen one is then set, so the previous tab
  // need not be known.
  for (int tab = 0; tab < 2; ++tab) {
    if (pnJob[tab]) pnJob[tab]->SetActive(false);
    if (btnCheckJob[tab]) btnCheckJob[tab]->SetActive(false);
    paint(tab, 0, kTabMaterialOther);
  }
  paint(idx, 1, kTabMaterialChosen);
  if (pnJob[idx]) pnJob[idx]->SetActive(true);
  if (btnCheckJob[idx]) btnCheckJob[idx]->SetActive(true);
  if (pnJobs) pnJobs->SetActive(idx == 1);
  if (pnEditor) pnEditor->SetActive(idx == 0);
}

void PopupJobList::OnClickJobsTab() { OnCilckBtnJob(1); }

void PopupJobList::OnClickRedecorateTab() { OnCilckBtnJob(0); }

void PopupJobList::OnClickInfo() {
  if (auto* info = PopupManager::Instance().Open<PopupJopListInfo>(E_Popup::PopupJopListInfo)) info->Init({});
}

void PopupJobList::ReviewPopup() {
  // Shares its key with the milestone's request, so whichever comes first uses up the single
  // showing.
  if (Preferences::GetInt(kReviewShownKey) != 0) return;
  Preferences::SetInt(kReviewShownKey, 1);
  AppReviewManager::GoToReview_API();
}

void PopupJobList::ShowSpeechBubble(JobRewardItem& box) {
  // A box with one reward or none opens no bubble.
  if (box.rewards.size() <= 1 || !rewardBubble) return;
  Audio::PlaySound("button_click");
  Haptics::Play(HapticPreset::UIInteract);
  rewardBubble->SetRewards(box.rewards, "");
  if (bubbleMaskRect)
    rewardBubble->Open(box.GetNode(), *bubbleMaskRect, true);
  else
    rewardBubble->Open(box.GetNode(), RewardBubble::Anchor::UpperCenter, true);
}

void PopupJobList::OnPopupClose() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && isTutorial) lobby->SetLevelTutorialBox(false, "");
  Popup::OnPopupClose();
  // The bubble is closed along with the list, so that it does not stay open over a list that is
  // going.
  if (rewardBubble) rewardBubble->CloseImmediately();
}

// The help popup.

PopupJopListInfo::PopupJopListInfo() {
  popupName = "PopupJopListInfo";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupJopListInfo::OnPopupOpen() {
  // Reset at each opening, since the same popup may be shown again. While isEndCorutine is false,
  // OnPopupClose refuses to close.
  isSkip = false;
  isEndCorutine = false;
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
}

void PopupJopListInfo::Init(Action action) {
  endAction = std::move(action);
  // A second Init would otherwise leave two sequences running over the same steps.
  StopAllRoutines();
  StartRoutine(Animation());
}

// Shows the steps in turn: the first at 0.1 s, its arrow at 0.5 s, the second at 0.75 s, its arrow
// at 1.15 s, the third at 1.4 s and the fourth, without growing, at 1.65 s. Only then can the
// popup be closed without a skip.
Routine PopupJopListInfo::Animation() {
  for (const Ref<Node>& step : ObjSteps)
    if (step) step->SetActive(false);
  for (const Ref<Node>& arrow : ObjArrows)
    if (arrow) arrow->SetActive(false);
  const auto wait = [](float s) { return Modules::GameUtils::YieldInstructionCache::WaitForSeconds(s); };
  const auto grow = [](const Ref<Node>& step) {
    if (!step) return;
    step->SetActive(true);
    step->SetLocalScale(0.5f);
    Tweens::Scale(*step, 1.0f, 0.25f).Ease(Ease::OutBack);
  };
  const auto widen = [](const Ref<Node>& arrow) {
    if (!arrow) return;
    arrow->SetActive(true);
    arrow->SetLocalScale({0, 1, 1});
    Tweens::ScaleX(*arrow, 1.0f, 0.15f);
  };
  co_await wait(0.1f);
  grow(ObjSteps[0]);
  co_await wait(0.4f);
  widen(ObjArrows[0]);
  co_await wait(0.25f);
  grow(ObjSteps[1]);
  co_await wait(0.4f);
  widen(ObjArrows[1]);
  co_await wait(0.25f);
  grow(ObjSteps[2]);
  co_await wait(0.25f);
  if (ObjSteps[3]) ObjSteps[3]->SetActive(true);
  isEndCorutine = true;
}

void PopupJopListInfo::ShowAll() {
  for (const Ref<Node>& step : ObjSteps)
    if (step) {
      // The tween is killed before the scale is set, or it would go on writing its own values over
      // the full size.
      Tweens::Kill(*step);
      step->SetLocalScale(1.0f);
      step->SetActive(true);
    }
  for (const Ref<Node>& arrow : ObjArrows)
    if (arrow) {
      Tweens::Kill(*arrow);
      arrow->SetLocalScale(1.0f);
      arrow->SetActive(true);
    }
}

void PopupJopListInfo::OnClickSkip() {
  if (isEndCorutine) return;
  isSkip = true;
  // The sequence is stopped before everything is shown; left running, it would shrink the later
  // steps again and grow them anew.
  StopAllRoutines();
  ShowAll();
  isEndCorutine = true;
}

void PopupJopListInfo::OnPopupClose() {
  // A close is ignored until the sequence has ended or been skipped, so the first tap skips and a
  // later one closes.
  if (!isEndCorutine) return;
  Popup::OnPopupClose();
  // Runs after the base close, so an action that opens another popup does so once this one has
  // been told to go.
  if (endAction) endAction();
}
