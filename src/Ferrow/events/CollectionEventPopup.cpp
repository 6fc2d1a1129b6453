/*
 * Runs the cookie and balloon event popups, in which reward boxes stand along a progress bar and
 * are claimed one by one or all at once. On opening, the shared base clears its data, lets the
 * subclass load the record, the steps and the next goal, and then draws every part from them. Each
 * box receives its rewards plus callbacks into the popup's record, so a claim pays out, marks the
 * step in that record and then asks the popup to redraw. The popup's isRewarding flag holds those
 * redraws back while the confirm button claims box after box. Closing returns the flying icons to
 * the pool and rebuilds the event's lobby button.
 */
#include "Ferrow/events/CollectionEventPopup.h"

#include <algorithm>

#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/CollectEventCycle.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/widgets/RewardSeason.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Graphic.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/Slider.h"

REGISTER_COMPONENT(PopupCollectionEventItem);
REGISTER_COMPONENT(PopupPumbleCookieEvent);
REGISTER_COMPONENT(PopupBalloonCollectingEvent);
REGISTER_COMPONENT(PopupPumbleGiftInfo);

namespace {

constexpr float kIconGapSeconds = 0.1f;
constexpr float kAfterIconsSeconds = 0.25f;
/// A claim that ends the event closes the popup this long after the last icon flew.
constexpr float kCloseAfterClaimSeconds = 0.5f;
/// The last box claimed by its own button closes the popup this long after.
constexpr float kCloseAfterLastBoxSeconds = 2;
constexpr Vec3 kFlyOutOffset{0, 100, 0};
constexpr float kIconSpacing = 70;
/// The icons rise a little over the box, clear of the popup's text above it.
constexpr float kIconRise = 30;
constexpr float kIconRiseSeconds = 0.6f;
constexpr float kPulseScale = 1.08f;
constexpr float kPulseSeconds = 0.45f;
constexpr std::string_view kEndedTerm = "Popup_VIPPass_End_Time_Desc";
constexpr std::string_view kBalloonNewKey = "Balloon_Collect_Event_New";

UIManagerLobby* Lobby() { return UIManagerLobby::Find(); }

/// The first step whose goal is still ahead, or the last one when every goal is reached.
std::size_t NextStepIndex(const std::vector<SpecCollection>& steps, int missionValue) {
  // A goal met exactly counts as reached: with goals 5, 15 and 30, a value of 15 gives index 2,
  // and so does 40. An empty list gives 0, so callers must check the index against their own list.
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].goal_value > missionValue) return i;
  return steps.empty() ? 0 : steps.size() - 1;
}

}  // namespace

void SetGreyOut(Node* node, bool isGrey) {
  if (!node) return;
  // Inactive children are included, so a part that is switched on later already has the right
  // look. The grey stays until a call with false.
  for (Graphic* graphic : node->GetAllInChildren<Graphic>(Include::Inactive)) graphic->isGrey = isGrey;
}

// PopupCollectionEventItem

void PopupCollectionEventItem::Init(State value, std::vector<SpecReward> stepRewards, Record record, Action onRefresh,
                                    int index, std::string at) {
  state = value;
  rewards = std::move(stepRewards);
  getCurrentUserData = std::move(record);
  refreshAfterReward = std::move(onRefresh);
  idx = index;
  atName = std::move(at);
  // Comes last, because it draws from the state stored above.
  ApplyState();
}

void PopupCollectionEventItem::ApplyState() {
  // ValidExceptBtn is a reached step of an event that is over: the box glows but has no button of
  // its own, and is claimed through the popup's confirm button.
  const bool isReached = state == State::Valid || state == State::ValidExceptBtn;
  // Set for every state, so a box that was grey in an earlier opening gets its colours back.
  SetGreyOut(effGrayscale.Get(), state == State::NonValidAndEventOver);
  if (imgCheck) imgCheck->SetActive(state == State::Rewarded);
  if (btnReward) {
    btnReward->GetNode().SetActive(state == State::Valid);
    btnReward->SetInteractable(state == State::Valid);
  }
  SetAnimation(isReached);
  if (fx) fx->SetActive(isReached);
}

void PopupCollectionEventItem::SetAnimation(bool isActive) {
  if (!btnBox) return;
  Node& box = btnBox->GetNode();
  // The pulse loops for ever, so it has to be killed, and the scale reset, before a new one starts
  // or the box comes to rest. Otherwise the box would stay at a scale from mid-pulse.
  Tweens::Kill(box);
  box.SetLocalScale(1);
  if (isActive)
    Tweens::Scale(box, kPulseScale, kPulseSeconds).Ease(Ease::InOutSine).Loops(kLoopForever, LoopType::Yoyo);
}

// Pays this box's rewards and returns true only when it did. The order matters: pay, show the
// icons, mark the step as rewarded, then refresh, because the refresh counts what is left from the
// record.
bool PopupCollectionEventItem::GetReward() {
  UserCollectEventDataBase* data = getCurrentUserData.get ? getCurrentUserData.get() : nullptr;
  // The record is asked as well as the box's own state, so a step already marked there is not paid
  // twice even if the box still looks claimable.
  if (!data || CollectEventCycle::IsRewarded(*data, idx)) return false;
  if (state == State::NonValid || state == State::NonValidAndEventOver || state == State::Rewarded) return false;

  // The rewards of one box are recorded within a single transaction. Nothing between the start and
  // the end may return early, or the transaction would stay open.
  AppEventManager::StartTransaction();
  for (const SpecReward& reward : rewards)
    PlayerDataManager::GetSaveItem(reward.Item(), reward.reward_count, EarnedBy::Cookie, atName,
                                   std::to_string(idx + 1));
  AppEventManager::EndTransaction();

  // createdTFReward can hold one container, so the icons of an earlier claim go back before a new
  // one takes its place.
  ReturnIcons();
  if (tfReward) {
    createdTFReward = ObjectGenerator::Instance().GenerateObject(tfReward, &GetNode());
    if (createdTFReward) {
      // A pooled container may still have the scale and position of its last use.
      createdTFReward->SetLocalScale(1);
      createdTFReward->SetLocalPosition(kFlyOutOffset);
    }
  }
  StartRoutine(FlyOut(rewards));

  state = State::Rewarded;
  if (imgCheck) imgCheck->SetActive(true);
  SetAnimation(false);
  if (fx) fx->SetActive(false);
  // Has to come before refreshAfterReward, which reads the record to pick the button text and to
  // see whether all steps are claimed.
  if (getCurrentUserData.setRewarded) getCurrentUserData.setRewarded(idx);
  if (btnReward) {
    btnReward->GetNode().SetActive(false);
    btnReward->SetInteractable(false);
  }
  if (refreshAfterReward) refreshAfterReward();
  return true;
}

// Takes the rewards by value, so the routine keeps its own list across the waits even if Init
// gives the box new ones. Three rewards take 3 x 0.1 + 0.25 = 0.55 seconds.
Routine PopupCollectionEventItem::FlyOut(std::vector<SpecReward> paid) {
  isRewarding = true;
  // A separate reference, because ReturnIcons clears the member while this routine may still be
  // waiting.
  const Ref<Node> container = createdTFReward;
  for (std::size_t i = 0; i < paid.size(); ++i) {
    Audio::PlaySound("boost_mini_icon_collect");
    if (container && prefReward) {
      if (auto* icon = ObjectGenerator::Instance().GenerateObject<RewardSeason>(prefReward, container.Get())) {
        // Centres the row on the container: three icons stand at -70, 0 and 70, two at -35 and 35.
        const float x = (static_cast<float>(i) - static_cast<float>(paid.size() - 1) / 2) * kIconSpacing;
        icon->GetNode().SetLocalPosition({x, 0, 0});
        icon->Init(paid[i].Item(), nullptr, paid[i].reward_count);
        Tweens::MoveLocal(icon->GetNode(), {x, kIconRise, 0}, kIconRiseSeconds).Ease(Ease::OutBack);
      }
    }
    co_await Seconds(kIconGapSeconds);
  }
  co_await Seconds(kAfterIconsSeconds);
  isRewarding = false;
}

// Icons go back before their container; left inside, they would turn up again with the container's
// next use. The reference is cleared at the end, so a second call does nothing.
void PopupCollectionEventItem::ReturnIcons() {
  if (!createdTFReward) return;
  ObjectGenerator& pool = ObjectGenerator::Instance();
  for (RewardSeason* icon : createdTFReward->GetAllInChildren<RewardSeason>(Include::Inactive))
    pool.UnActiveObject(&icon->GetNode());
  pool.UnActiveObject(createdTFReward.Get());
  createdTFReward = {};
}

void PopupCollectionEventItem::OnDisable() {
  // A claim cut short by the popup closing still lets the next claim-all go on.
  isRewarding = false;
}

void PopupCollectionEventItem::OnClick() {
  if (!speechBubble) return;
  speechBubble->SetRewards(rewards, "");
  speechBubble->CloseImmediately();
  if (bubbleMaskRect)
    speechBubble->Open(GetNode(), *bubbleMaskRect, true);
  else
    speechBubble->Open(GetNode(), LW::UI::SpeechBubble::Anchor::UpperCenter, true);
  // The glow rests while the bubble is open, and GlowAfterBubble brings it back.
  SetAnimation(false);
  if (fx) fx->SetActive(false);
  StartRoutine(GlowAfterBubble());
}

Routine PopupCollectionEventItem::GlowAfterBubble() {
  const Ref<RewardBubble> shown = speechBubble;
  co_await Until([shown] { return !shown || !shown->IsOpen(); });
  // The state is read after the wait, so a box claimed while the bubble was open does not start
  // glowing again.
  if (state == State::Valid || state == State::ValidExceptBtn) {
    SetAnimation(true);
    if (fx) fx->SetActive(true);
  }
}

void PopupCollectionEventItem::OnClickReward() { GetReward(); }

// PopupCollectionEventBase

template <class T>
void PopupCollectionEventBase<T>::OnPopupOpen() {
  Popup::OnPopupOpen();
  if (!btnClose)
    if (Node* close = GetNode().FindDescendant("Close")) btnClose = close;
  if (bubble) bubble->CloseImmediately();
  // Emptied before loading, because SetEventData can return early and a reused popup would then
  // show the data of its last opening.
  currentUserData = nullptr;
  hurdleSpec.reset();
  specs.clear();
  SetEventData();
  // Without a record the popup closes on its first frame, through its close action.
  if (!currentUserData) return;
  // Has to be known before the parts below are drawn, as the texts depend on it.
  isOver = CollectEventCycle::IsOver(*currentUserData);
  SetTimeText();
  SetDescText();
  SetRewardBoxes();
  SetSliderGauge();
  SetButtonText();
  SetBackgroundImage();
  // The player has now seen the event's end.
  if (isOver) CollectEventCycle::SetExpiredConfirmed(*currentUserData);
  // Once the event is over the close button is hidden and the back button may close the popup;
  // during the event it is the other way round.
  if (btnClose) btnClose->SetActive(!isOver);
  EnableConfirm(true);
  // While this is set, the confirm button and the refresh do nothing, so each opening starts with
  // it cleared.
  isRewarding = false;
  canBackButtonClose = isOver;
  useBackBlockClose = false;
}

template <class T>
void PopupCollectionEventBase<T>::Update() {
  if (!currentUserData) {
    // Waits until this popup is the current one before closing it.
    if (PopupManager::Instance().GetCurrentPopup() == this) OnPopupClose();
    return;
  }
  if (!isOver) SetTimeText();
}

template <class T>
int PopupCollectionEventBase<T>::RewardCount() const {
  return currentUserData ? CollectEventCycle::GetRewardCount(*currentUserData, specs) : 0;
}

// Fills one box per step and hides boxes beyond the last step. For a goal of 20, a value of 19
// gives NonValid, or NonValidAndEventOver after the end; a value of 20 gives Valid, or
// ValidExceptBtn after the end. A step marked as rewarded stays Rewarded whatever the values say.
template <class T>
void PopupCollectionEventBase<T>::SetRewardBoxes() {
  const SpecDataManager* tables = SpecDataManager::Find();
  // The boxes keep these callbacks, so they hold a reference that can be tested instead of a bare
  // pointer to the popup.
  const Ref<PopupCollectionEventBase<T>> self = this;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    PopupCollectionEventItem* box = boxes[i].Get();
    if (!box) continue;
    // A pooled popup put away without its close may still hold the icons of its last claim.
    box->ReturnIcons();
    box->GetNode().SetActive(i < specs.size());
    if (i >= specs.size()) continue;
    const int step = static_cast<int>(i);
    using State = PopupCollectionEventItem::State;
    State state = State::Rewarded;
    if (!CollectEventCycle::IsRewarded(*currentUserData, step)) {
      const bool isRecordOver = CollectEventCycle::IsOver(*currentUserData);
      if (currentUserData->mission_value < specs[i].goal_value)
        state = isRecordOver ? State::NonValidAndEventOver : State::NonValid;
      else
        state = isRecordOver ? State::ValidExceptBtn : State::Valid;
    }
    // The record is looked up at the moment of the claim, not stored in the box, so the box
    // follows whatever record the popup holds then.
    PopupCollectionEventItem::Record record{
        .get = [self]() -> UserCollectEventDataBase* { return self ? self->currentUserData.get() : nullptr; },
        .setRewarded =
            [self](int claimed) {
              if (self && self->currentUserData) CollectEventCycle::SetRewarded(*self->currentUserData, claimed);
            }};
    box->speechBubble = bubble;
    if (box->txtGoal) box->txtGoal->SetText(std::to_string(specs[i].goal_value));
    box->Init(
        state, tables ? tables->GetRewardDataList(specs[i].reward_group_id) : std::vector<SpecReward>{},
        std::move(record),
        [self] {
          if (self) self->RefreshAfterRewarded();
        },
        step, AtNameForAppEvent());
  }
}

// The bar runs between box positions, not in proportion to the goals. With boxes at 0.2 and 0.6,
// halfway to the second goal gives 0.2 + 0.4 x 0.5 = 0.4, and halfway to the first gives 0.1. With
// no goal ahead the bar is full.
template <class T>
void PopupCollectionEventBase<T>::SetSliderGauge() {
  if (!slider) return;
  if (!hurdleSpec) {
    slider->SetValueWithoutNotify(1);
    return;
  }
  // A next goal that is not among the steps leaves this at 0 and is drawn as the first step.
  std::size_t k = 0;
  for (std::size_t i = 0; i < specs.size(); ++i)
    if (specs[i].id == hurdleSpec->id) k = i;
  const float rate = std::clamp(CollectEventCycle::GetProgressRate(*currentUserData, specs), 0.f, 1.f);
  const int step = static_cast<int>(k);
  const float value =
      k == 0 ? BoxAnchor(0) * rate : BoxAnchor(step - 1) + (BoxAnchor(step) - BoxAnchor(step - 1)) * rate;
  slider->SetValueWithoutNotify(value);
}

template <class T>
void PopupCollectionEventBase<T>::SetTimeText() {
  if (!txtTime) return;
  if (isOver) {
    txtTime->SetText(Localization::Get(kEndedTerm));
    return;
  }
  const double left = (goalTime - MNTimer::CurrentTimePST()).TotalSeconds();
  Modules::GameUtils::SetLocalizedTimeFormat(*txtTime, static_cast<std::int64_t>(left));
}

// Touch and look change together, so a button that does not react is also grey.
template <class T>
void PopupCollectionEventBase<T>::EnableConfirm(bool isOn) {
  if (!btnConfirm) return;
  btnConfirm->SetInteractable(isOn);
  SetGreyOut(&btnConfirm->GetNode(), !isOn);
}

// The button has two jobs: with rewards waiting it claims them all, with none it closes the popup
// and starts a level. Taps during a claim-all are ignored.
template <class T>
void PopupCollectionEventBase<T>::OnConfirmClick() {
  if (isRewarding || !currentUserData) return;
  if (RewardCount() == 0) {
    OnPopupClose();
    *FerrowIngameManager::startRute = StartLevelRute::Popup;
    if (UIManagerLobby* lobby = Lobby()) lobby->OnClickGameStart();
    return;
  }
  StartRoutine(GetRewardBoxes());
}

template <class T>
Routine PopupCollectionEventBase<T>::GetRewardBoxes() {
  // Set before the first claim: each box calls RefreshAfterRewarded, which returns at once while
  // this is true, so the popup redraws once at the end.
  isRewarding = true;
  EnableConfirm(false);
  bool isAnyRewarded = false;
  for (const Ref<PopupCollectionEventItem>& box : boxes) {
    // Boxes with nothing to claim return false and are passed without a wait.
    if (!box || !box->GetReward()) continue;
    isAnyRewarded = true;
    // One box after the other.
    while (box && box->IsRewarding()) co_await NextFrame();
  }
  // Must be cleared before the refresh, which would otherwise return without doing anything.
  isRewarding = false;
  RefreshAfterRewarded();
  // A running event with steps still unclaimed keeps the popup open for further play. In the other
  // cases the end is confirmed and the popup closes, with a pause only if something was paid.
  if (!isOver && !CollectEventCycle::IsRewardAll(*currentUserData)) {
    EnableConfirm(true);
    co_return;
  }
  CollectEventCycle::SetExpiredConfirmed(*currentUserData);
  if (isAnyRewarded) co_await Seconds(kCloseAfterClaimSeconds);
  OnPopupClose();
}

// Reached after a single box's claim and once after a claim-all. When the last step is claimed it
// blocks the confirm button and starts the delayed closing.
template <class T>
void PopupCollectionEventBase<T>::RefreshAfterRewarded() {
  if (isRewarding || !currentUserData) return;
  SetBackgroundImage();
  SetButtonText();
  if (CollectEventCycle::IsRewardAll(*currentUserData)) {
    EnableConfirm(false);
    StartRoutine(WaitNClose());
  }
}

template <class T>
Routine PopupCollectionEventBase<T>::WaitNClose() {
  co_await Seconds(kCloseAfterLastBoxSeconds);
  InitLobbyUI();
  OnPopupClose();
}

// The icons go back to the pool before the base closes the popup, and the lobby button is set up
// again so that it shows what was claimed here.
template <class T>
void PopupCollectionEventBase<T>::OnPopupClose() {
  for (const Ref<PopupCollectionEventItem>& box : boxes)
    if (box) box->ReturnIcons();
  InitLobbyUI();
  Popup::OnPopupClose();
}

template <class T>
void PopupCollectionEventBase<T>::ShowDescTerms(std::string_view event) {
  if (!localDesc) return;
  const std::string prefix = "Popup_" + std::string(event) + "_Desc_";
  if (isOver) {
    localDesc->SetTerm(prefix + "End");
  } else if (hurdleSpec) {
    localDesc->SetTerm(prefix + "Progress");
    // The argument is what is still missing: a goal of 30 with 22 collected gives 8.
    localDesc->SetArguments(hurdleSpec->goal_value - currentUserData->mission_value);
  } else {
    localDesc->SetTerm(prefix + "Done");
  }
}

template <class T>
void PopupCollectionEventBase<T>::ShowButtonTerms(std::string_view event) {
  if (!localButton) return;
  const std::string prefix = "Popup_" + std::string(event) + "_Button_";
  const bool isAll = CollectEventCycle::IsRewardAll(*currentUserData);
  // Waiting rewards offer the claim, a fully claimed run shows the ended text, and otherwise the
  // button offers play.
  if (RewardCount() > 0 && !isAll)
    localButton->SetTerm(prefix + "Receive");
  else if (isAll)
    localButton->SetTerm(std::string(kEndedTerm));
  else
    localButton->SetTerm(prefix + "Play");
}

// The template's methods are defined in this source file, so other files can link only against the
// types instantiated here. A popup for another record type needs its own line.
template class PopupCollectionEventBase<UserPumbleCookieData>;
template class PopupCollectionEventBase<UserBalloonCollectData>;

// The cookie event

PopupPumbleCookieEvent::PopupPumbleCookieEvent() {
  popupName = "PopupPumbleCookie";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupPumbleCookieEvent::SetEventData() {
  const SpecDataManager* tables = SpecDataManager::Find();
  // Without tables the record stays null, and the popup closes itself from Update.
  if (!tables) return;
  currentUserData = PlayerDataManager::GetCurrentPumbleCookieData();
  specs = tables->GetPumbleCookieCollectionSpecs();
  hurdleSpec = tables->GetPumbleCookieCurrentHurdle();
  // The end time is needed only while the event runs, since SetTimeText shows a fixed text once it
  // is over.
  if (currentUserData && !CollectEventCycle::IsOver(*currentUserData))
    goalTime = CollectEventCycle::EndTime(*currentUserData, tables->GetCurrentRunningPumbleCookieEventSpec());
}

void PopupPumbleCookieEvent::SetBackgroundImage() {
  if (!currentUserData) return;
  const std::size_t shown = NextStepIndex(specs, currentUserData->mission_value);
  // With fewer pictures than steps, an index past the last picture leaves the current one in
  // place.
  if (imgBackground && shown < sprBackground.size()) imgBackground->SetSprite(sprBackground[shown]);
}

void PopupPumbleCookieEvent::InitLobbyUI() {
  if (UIManagerLobby* lobby = Lobby()) lobby->PumbleCookieInit();
}

// The balloon event

PopupBalloonCollectingEvent::PopupBalloonCollectingEvent() {
  popupName = "PopupBalloonCollect";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

// The key is deleted before the base opens, so the lobby button drops the new look the next time
// it is set up, at the latest when this popup closes.
void PopupBalloonCollectingEvent::OnPopupOpen() {
  // The button leaves its new-run look.
  Preferences::DeleteKey(kBalloonNewKey);
  PopupCollectionEventBase::OnPopupOpen();
}

void PopupBalloonCollectingEvent::SetEventData() {
  const SpecDataManager* tables = SpecDataManager::Find();
  if (!tables) return;
  currentUserData = PlayerDataManager::GetCurrentUserBalloonCollectData();
  // The record comes first, because its collect_balloon_id selects the steps. Without one the rest
  // stays empty and the popup closes itself.
  if (!currentUserData) return;
  specs = tables->GetBalloonCollectionSpecs(currentUserData->collect_balloon_id);
  hurdleSpec = tables->GetBalloonCollectionCurrentHurdle();
  goalTime = CollectEventCycle::EndTime(*currentUserData, tables->GetCurrentRunningBalloonEventSpec());
}

void PopupBalloonCollectingEvent::InitLobbyUI() {
  if (UIManagerLobby* lobby = Lobby()) lobby->BalloonCollectInit();
}

// The gift gauge's information

PopupPumbleGiftInfo::PopupPumbleGiftInfo() {
  popupName = "PopupPumbleGiftInfo";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupPumbleGiftInfo::OnPopupOpen() {
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
}

// Only stores the action, replacing the one from an earlier call; nothing runs here.
void PopupPumbleGiftInfo::Init(Action start) { onClickStart = std::move(start); }

void PopupPumbleGiftInfo::OnClickOk() { OnPopupClose(); }
