/*
 * Runs the season pass popup: the key gauge, the track of steps with a free and a VIP reward, the
 * bank past the last step, claiming, and the tutorial. PopupSeasonPass::Init works in two modes.
 * The list mode draws the present state, while the step mode animates steps reached since the
 * popup last caught up. That chain runs from SetSldKey to SetSldData, which moves on by one step,
 * and repeats until currentSeasonLevel, the level shown so far, meets the saved SeasonPass; then
 * the list mode takes over. The purchase flags isSeasonPassBuy and isSeasonPassBuyData keep the
 * VIP locks up until RefeshItem has played their unlocking.
 */
#include "Ferrow/events/SeasonPassPopup.h"

#include <algorithm>
#include <cmath>

#include "Ferrow/common/reward/RewardBubble.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/VIPPassPopups.h"
#include "Ferrow/level/GameStartPanel.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/widgets/RewardSeason.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/Slider.h"
#include "Platform/ui/kit/Kit.h"

namespace {

using Modules::GameUtils::YieldInstructionCache::WaitForSeconds;

// CountKeys and SetSldKey share this delay and the duration below, so the gauge's number and its
// bar move together.
constexpr float kKeyCountDelaySeconds = 0.3f;
constexpr float kKeyCountSeconds = 0.5f;
constexpr float kStepMoveSeconds = 1.f;
// Shorter than the move above: both start at once in SetSldData, so the bar is full before the
// move's end marks the step as reached.
constexpr float kStepFillSeconds = 0.5f;
constexpr float kUnlockSeconds = 1.5f;
constexpr float kTutorialScrollDelaySeconds = 0.5f;
constexpr float kTutorialTapDelaySeconds = 0.1f;
/// Where the tutorial's arrow and box stand from what each step shows, in canvas units.
constexpr float kTutorialArrowSide = 160;
constexpr float kTutorialArrowUnderGauge = 100;
constexpr float kTutorialBoxOverFree = 300;
constexpr float kTutorialBoxUnderGauge = 450;
/// The box's tail keeps this far from its rounded corners.
constexpr float kTutorialTailMargin = 48;
/// At the last step the track opens this far past it, so that the bank shows.
constexpr float kBankReveal = 100;
constexpr float kRewardSoundGapSeconds = 0.2f;
/// The fly-out stands a little above the icon that paid, inside its card, so that a step at the top of the view still
/// shows it; its icons sit side by side and rise a little as they show.
constexpr Vec3 kFlyOutOffset{0, 10, 0};
constexpr float kFlyOutSpacing = 70;
constexpr float kFlyOutRise = 24;
constexpr float kFlyOutRiseSeconds = 0.4f;
/// The step number's colour once reached.
constexpr std::string_view kReachedNumberColour = "#1c5445";
constexpr std::string_view kUnreachedNumberColour = "#1d2550";

// The season's design rows, where the index is the step. Without a loaded table it gives a static
// empty list, so the returned reference stays valid and the callers see zero steps.
const std::vector<SpecSeasonPassReward>& Steps() {
  static const std::vector<SpecSeasonPassReward> none;
  const SpecDataManager* spec = SpecDataManager::Find();
  return spec && spec->specData.season_pass ? *spec->specData.season_pass : none;
}

int StepCount() { return static_cast<int>(Steps().size()); }

// A step outside the table has goal 0, which Fraction reads as a full gauge.
int GoalOf(int step) {
  if (step < 0 || step >= StepCount()) return 0;
  return Steps()[static_cast<std::size_t>(step)].goal_value;
}

// The keys that carry a player through the whole table; what lies above this sum belongs to the
// bank.
int StepTotal() {
  int total = 0;
  for (const SpecSeasonPassReward& step : Steps()) total += step.goal_value;
  return total;
}

// SeasonPass is a zero-based step, so with 31 rows this holds from 30 on. An empty table has no
// last step, which keeps the bank closed.
bool IsAtLastStep() { return StepCount() > 0 && PlayerDataManager::SeasonPass() >= StepCount() - 1; }

/// The keys toward the next step, as the lobby keeps them; worked out from the save where no lobby is.
int RemainKeys() {
  // The lobby's own count wins when there is one, so the popup and the lobby show the same number.
  if (const UIManagerLobby* lobby = UIManagerLobby::Find()) return lobby->seasonRemainKey;
  const int keys = PlayerDataManager::SeasonPassKey();
  // Past the last step the gauge starts again with each bank step: with a table sum of 200, a bank
  // step of 10 and 237 saved keys, 7 remain.
  if (IsAtLastStep()) return (keys - StepTotal()) % PlayerDataManager::kSeasonBankKeyStep;
  int remain = keys;
  // The saved keys are a running total, so the goals up to and including the present step come
  // off. With goals 0, 5, 10 and 12 keys at step 1, the remainder is 12 - 0 - 5 = 7 toward the 10
  // of step 2.
  for (int i = 0; i <= PlayerDataManager::SeasonPass() && i < StepCount(); ++i) remain -= GoalOf(i);
  return remain;
}

// A goal of 0 counts as reached, which also avoids the division; keys beyond the goal stop at 1.
float Fraction(int keys, int goal) { return goal > 0 ? std::clamp(static_cast<float>(keys) / goal, 0.f, 1.f) : 1.f; }

/// Half-way values go to the even neighbour, as the analytics expect.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// The text under a reward icon, taken from the group's first reward. Reward boxes and empty groups
// give an empty text, on which SetCntText hides the label.
std::string CountText(const SpecSeasonPassRewardConvert& spec) {
  if (spec.reward_item == static_cast<int>(ItemType::RewardBox) || spec.specReward.empty()) return "";
  const SpecReward& first = spec.specReward.front();
  const auto item = static_cast<ItemType>(first.item_id);
  // Relies on the timed items standing next to each other in ItemType. Their count is in seconds,
  // so 1800 becomes "30m" and 7200 becomes "2h"; other items show as "x3".
  if (item >= ItemType::LifeUnlimitedSec && item <= ItemType::PreBoosterRainbowUnlimitedSec)
    return first.reward_count < 3600 ? Platform::Text::Format("{0}m", first.reward_count / 60)
                                     : Platform::Text::Format("{0}h", first.reward_count / 3600);
  return Platform::Text::Format("x{0}", first.reward_count);
}

// The player's claim record for one track of a step: 0 is the free track, 1 the VIP track. The
// result is null when no record exists, so callers test it, and it is borrowed, not owned.
const UserSeasonPassData* RowOf(int step, int track) {
  for (const auto& row : PlayerDataManager::GetSeasonPassData(step))
    if (row && row->is_season_pass == track) return row.get();
  return nullptr;
}

void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

}  // namespace

// Event 1 swaps the popup for its spring variant. Code that opens such a popup or compares against
// its kind goes through here, so that both sides agree on the kind.
E_Popup SeasonPopupKind(E_Popup normal, E_Popup spring) { return PlayerDataManager::CheckEvent(1) ? spring : normal; }

bool SeasonSpringArt::IsSpringKind(E_Popup kind) {
  return kind == E_Popup::PopupVIPPass_Event || kind == E_Popup::PopupVIPPassActivate_Event ||
         kind == E_Popup::PopupVIPPassInfo_Event || kind == E_Popup::PopupVIPPassStart_Event ||
         kind == E_Popup::PopupShopPurchaseOK_VIPPass_Event;
}

void SeasonSpringArt::OnEnable() {
  // The art is decoration: with raycasts off, taps pass through it to the controls of the popup.
  for (Graphic* graphic : GetNode().GetAllInChildren<Graphic>(Include::Inactive)) graphic->raycastTarget = false;
  // Forgets the last state, so that the Show below applies its result even when it is the same as
  // before the node was disabled.
  isShown.reset();
  Show();
}

// The popup's kind is given after its layout is built, so the art follows it.
void SeasonSpringArt::Update() { Show(); }

void SeasonSpringArt::Show() {
  const Popup* popup = GetNode().GetInParents<Popup>();
  const bool isSpring = popup && IsSpringKind(popup->type);
  // An empty isShown equals neither true nor false, so the first call gets through. After that the
  // check from Update ends here until the popup's kind changes.
  if (isShown == isSpring) return;
  isShown = isSpring;
  // Switches the children and leaves this node alone, so that its Update can still follow a later
  // change of kind.
  for (int i = 0; i < GetNode().ChildCount(); ++i) GetNode().Child(i).SetActive(isSpring);
}

// The popup.

PopupSeasonPass::PopupSeasonPass() {
  popupName = "PopupSeasonPass";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupSeasonPass::InitCommon(bool isUnlock) {
  if (txtCoin) txtCoin->SetText(Platform::Text::Number(PlayerDataManager::Coin(), "N0"));
  // Has to be set before the track is built or refreshed, because the slots copy this flag in
  // Refresh to decide whether the lock stays up.
  isSeasonPassBuy = isUnlock;
  maxLevel = StepCount();
  // The step that the player works toward, held at the last one: with 31 steps, SeasonPass 4 shows
  // 5 and SeasonPass 30 stays at 30. An empty table shows 0.
  const int next = std::min(PlayerDataManager::SeasonPass() + 1, std::max(maxLevel - 1, 0));
  if (txtStep) txtStep->SetText(std::to_string(next));
  // The bank follows every set-up, also the step animation's, which keeps the list it has.
  if (dynamicContent) dynamicContent->RefreshBank();
}

// Sets the popup up in list mode (isList) or in step mode. preKey matters in step mode alone, as
// the key count from which the gauge starts. With isCreate false the track keeps its items and
// gets no completion callback, so a caller that wants the step chain to go on must call SetSldKey
// itself.
void PopupSeasonPass::Init(bool isList, int preKey, bool isCreate, bool isTutorialOn, bool isUnlock) {
  isTutorial = isTutorialOn;
  InitCommon(isUnlock);
  const Ref<PopupSeasonPass> self = this;
  if (isList) {
    // Past the last step there is no next goal, so the gauge measures against the bank's key limit
    // instead.
    const int goal = IsAtLastStep() ? OptionDataManager::MaxSeasonKey() : GoalOf(PlayerDataManager::SeasonPass() + 1);
    const int remain = RemainKeys();
    if (txtKey) txtKey->SetText(Platform::Text::Format("{0}/{1}", remain, goal));
    if (sldKey) sldKey->SetValueWithoutNotify(Fraction(remain, goal));
    if (isCreate && dynamicContent) {
      Action onDone;
      // The tutorial waits for the track's opening scroll to end at step 0, because its first step
      // lifts and measures that slot.
      if (isTutorial)
        onDone = [self] {
          if (self) self->ShowTutorialStep();
        };
      dynamicContent->Init(maxLevel, std::move(onDone), this, isTutorial, isUnlock);
    }
    // Also runs without an unlock: after its wait it clears the purchase flags, sets the slots up
    // again and gives input back.
    if (GetNode().IsActiveInHierarchy() && dynamicContent)
      dynamicContent->StartRoutine(dynamicContent->RefeshItem(isUnlock));
  } else {
    // Works from the level shown so far, not the saved one. With 3 shown and 5 saved, the gauge
    // first counts up to the goal of step 4, and step 5 gets its own round later.
    const int shownLevel = PlayerDataManager::state->currentSeasonLevel;
    const int goal = shownLevel + 1 < maxLevel ? GoalOf(shownLevel + 1) : OptionDataManager::MaxSeasonKey();
    if (txtKey) txtKey->SetText(Platform::Text::Format("{0}/{1}", preKey, goal));
    if (sldKey) sldKey->SetValueWithoutNotify(Fraction(preKey, goal));
    // The step is known to be reached here, so the number runs all the way to the goal, for
    // example from 3/10 to 10/10.
    StartRoutine(CountKeys(preKey, goal));
    if (isCreate && dynamicContent)
      dynamicContent->Init(
          maxLevel,
          [self] {
            if (self) self->SetSldKey();
          },
          this, false, false);
  }
  SendOpenEvent();
  SetSeasonPass();
}

Routine PopupSeasonPass::CountKeys(int from, int to) {
  co_await WaitForSeconds(kKeyCountDelaySeconds);
  if (!txtKey) co_return;
  const Ref<Label> label = txtKey;
  // The tween's callback holds its own Ref and tests it on each tick, since the label may be gone
  // before the count ends.
  Tweens::Value(*txtKey, from, to, kKeyCountSeconds, [label, to](int shown) {
    if (label) label->SetText(Platform::Text::Format("{0}/{1}", shown, to));
  });
}

void PopupSeasonPass::SendOpenEvent() const {
  // The season's remaining seconds go out as whole minutes: 150 seconds are 2.5 minutes and round
  // to 2, while 210 seconds are 3.5 and round to 4.
  AppEventManager::SendAppEventSeasonPassOpen("vip_pass", RoundHalfEven(MNTimer::GetSeasonPassTime() / 60.0),
                                              PlayerDataManager::IsSeasonPass() ? 1 : 0,
                                              PlayerDataManager::SeasonPass());
}

// Fills the gauge to the end, then hands the next step to the track. This is the link that starts
// each round of the step chain.
void PopupSeasonPass::SetSldKey() {
  const Ref<PopupSeasonPass> self = this;
  // Reads currentSeasonLevel when the fill ends, so each round picks up the level that the round
  // before left behind.
  const auto next = [self] {
    if (self && self->dynamicContent)
      self->dynamicContent->SetSldData(PlayerDataManager::state->currentSeasonLevel + 1);
  };
  // Without a bar the chain must still go on, or the popup would stay in step mode and finish in
  // SetSldData would not run.
  if (!sldKey) {
    next();
    return;
  }
  const Ref<Slider> bar = sldKey;
  Tweens::Value<float>(*sldKey, sldKey->Value(), 1.f, kKeyCountSeconds,
                       [bar](float value) {
                         if (bar) bar->SetValueWithoutNotify(value);
                       })
      .Delay(kKeyCountDelaySeconds)
      .OnComplete(next);
}

void PopupSeasonPass::SetSeasonPass() {
  if (localizeSeasonPass)
    localizeSeasonPass->SetTerm(PlayerDataManager::IsSeasonPass() ? "Popup_VIPPass_Button_Activate"
                                                                  : "Popup_VIPPass_Button_BeforeActivate");
}

void PopupSeasonPass::OnClickBuyItem() {
  // During the tutorial the purchase popup is opened by OnTutorialTap or by a tap on the first VIP
  // reward, so this button stays quiet.
  if (isTutorial || PlayerDataManager::IsSeasonPass()) return;
  PopupVIPPassActivate::Open(&GetNode(), false, {}, nullptr);
}

void PopupSeasonPass::OnClickInfo() {
  if (isTutorial) return;
  if (auto* info = PopupManager::Instance().Open<PopupVIPPassInfo>(
          SeasonPopupKind(E_Popup::PopupVIPPassInfo, E_Popup::PopupVIPPassInfo_Event)))
    info->Init();
}

void PopupSeasonPass::OnPopupOpen() {
  AppEventManager::OnPopupOpenCheck();
  if (objBubble) objBubble->CloseImmediately();
}

void PopupSeasonPass::OnPopupClose() {
  // The back key and the backdrop come through here as well, so the tutorial can't be closed
  // half-way. EndTutorial has to clear isTutorial before the popup can close again.
  if (isTutorial) return;
  if (objBubble) objBubble->CloseImmediately();
  // Rewards may have been claimed while the popup was open, so the lobby's button is brought up to
  // date on the way out.
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetSeasonButtonCnt();
  Popup::OnPopupClose();
}

void PopupSeasonPass::OnClickBackKey() { OnPopupClose(); }

void PopupSeasonPass::OnClickBackBlock() { OnPopupClose(); }

void PopupSeasonPass::Update() {
  if (txtTimer)
    Modules::GameUtils::SetLocalizedTimeFormat(*txtTimer, static_cast<std::int64_t>(MNTimer::GetSeasonPassTime()));
}

void PopupSeasonPass::CheckBubblePos(Node& target, const std::vector<SpecReward>& rewards, const std::string& desc) {
  if (!objBubble) return;
  objBubble->CloseImmediately();
  // An empty list is passed as null, which leaves the bubble with the description alone.
  objBubble->SetRewards(rewards.empty() ? nullptr : &rewards, desc);
  if (rtBubbleMask)
    objBubble->Open(target, *rtBubbleMask, true);
  else
    objBubble->Open(target, LW::UI::SpeechBubble::Anchor::UpperCenter, true);
}

// The tutorial: three taps over the free track, the key gauge and the VIP track, then the purchase.

void PopupSeasonPass::ShowTutorialStep() {
  // Sorting is stacked on the popup's own order: the tutorial panel at +1, the part being
  // explained at +2, the box and the arrow at +3. With order 10 these are 11, 12 and 13.
  const int order = GetSortingOrder();
  SeasonPassSlot* first = nullptr;
  // The slot is found by its step, because the list reuses its items and their place in childItems
  // says nothing about the step they show.
  if (dynamicContent)
    for (const auto& item : dynamicContent->childItems)
      if (auto* slot = dynamic_cast<SeasonPassSlot*>(item.Get()); slot && slot->idx == 0) first = slot;
  const Ref<Node> normal = first ? first->nomalCanvas : Ref<Node>();
  const Ref<Node> premium = first ? first->premiumCanvas : Ref<Node>();
  const bool isSpring = PlayerDataManager::CheckEvent(1);
  switch (tutorialStep) {
    case 0:
      if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(true);
      GameStartPanel::Lift(pnTutorial, true, order + 1);
      Show(pnTutorial, true);
      GameStartPanel::Lift(normal, true, order + 2);
      if (tutorialBoxText) tutorialBoxText->SetTerm(isSpring ? "Tutorial_SpringPass_1" : "Tutorial_VIPPass_1");
      break;
    case 1:
      // Each step first puts down what the step before had lifted, so that one part at a time
      // stands out over the tutorial panel.
      GameStartPanel::Lift(normal, false, 0);
      GameStartPanel::Lift(pnKeyGague, true, order + 2);
      if (tutorialBoxText) tutorialBoxText->SetTerm("Tutorial_VIPPass_2");
      break;
    case 2:
      GameStartPanel::Lift(pnKeyGague, false, 0);
      GameStartPanel::Lift(premium, true, order + 2);
      if (tutorialBoxText) tutorialBoxText->SetTerm(isSpring ? "Tutorial_SpringPass_3" : "Tutorial_VIPPass_3");
      break;
    default: break;
  }
  Show(tutorialBoxNode, true);
  GameStartPanel::Lift(tutorialBoxNode, true, order + 3);
  Node* target = tutorialStep == 0 ? normal.Get() : tutorialStep == 1 ? pnKeyGague.Get() : premium.Get();
  if (arrow) {
    arrow->SetActive(target != nullptr);
    GameStartPanel::Lift(arrow, true, order + 3);
  }
  if (target) PlaceTutorialParts(*target, normal.Get());
  // Taps are refused until TutorialTimer sets this again, so a quick double tap doesn't skip a
  // step.
  currnetTutorialClick = false;
  StartRoutine(TutorialTimer());
}

void PopupSeasonPass::PlaceTutorialParts(Node& target, Node* normal) {
  // The rectangles read below are right only after pending layout work is done; the parts may have
  // just been shown or given new text.
  Layout::Flush();
  // Moves a part so that its centre stands at `centre`, in world units.
  const auto centreAt = [](Node& part, Vec2 centre) {
    // Works with the distance between centres instead of setting the position directly, because a
    // part's pivot need not be at its centre.
    const Vec2 shift = centre - RectTransform::Of(part).WorldRect().Center();
    const Vec3 at = part.Position();
    part.SetPosition({at.x + shift.x, at.y + shift.y, at.z});
  };
  const Node* space = arrow ? arrow->Parent() : nullptr;
  // The length of one canvas unit in world units, by which the constants are scaled. On a canvas
  // with scale 0.01, the arrow's 160 units become 1.6 in the world.
  const float unit = space ? space->TransformPoint({0, 1, 0}).y - space->TransformPoint({}).y : 1.f;
  const Rect area = RectTransform::Of(target).WorldRect();
  // The arrow stands beside what the step shows and points at it: right of the free reward, under the key gauge,
  // left of the VIP reward.
  if (arrow) {
    const Vec2 offset = tutorialStep == 0   ? Vec2{kTutorialArrowSide, 0}
                        : tutorialStep == 1 ? Vec2{kTutorialArrowSide, -kTutorialArrowUnderGauge}
                                            : Vec2{-kTutorialArrowSide, 0};
    centreAt(*arrow, area.Center() + offset * unit);
    // The picture points down.
    arrow->SetLocalRotation(tutorialStep == 0 ? -90.f : tutorialStep == 1 ? 180.f : 90.f);
  }
  // The box stays clear of what it explains: over the free reward, or under the key gauge.
  if (tutorialBoxNode) {
    // Steps 0 and 2 both hang the box over the free reward, so it stays at one height for both
    // tracks; without that node the target stands in.
    const Rect free = normal ? RectTransform::Of(*normal).WorldRect() : area;
    const float y = tutorialStep == 1 ? area.Center().y - kTutorialBoxUnderGauge * unit
                                      : free.Center().y + kTutorialBoxOverFree * unit;
    centreAt(*tutorialBoxNode, {RectTransform::Of(*tutorialBoxNode).WorldRect().Center().x, y});
    // The tail points at what the box explains: up at the key gauge above it, down at a reward below it.
    const Rect box = RectTransform::Of(*tutorialBoxNode).WorldRect();
    // How far the tail may slide from the box's middle. A box 600 wide at unit 1 allows 300 - 48 =
    // 252 to either side, so a reward 300 to the left gets the tail at -252. The floor of 0 keeps
    // the clamp's bounds in order for a very narrow box.
    const float reach = std::max(box.width / 2 - kTutorialTailMargin * unit, 0.f);
    const float along = std::clamp(area.Center().x - box.Center().x, -reach, reach) / unit;
    Kit::PointTail(*tutorialBoxNode, tutorialStep == 1 ? Kit::TailSide::Top : Kit::TailSide::Bottom, along);
  }
}

Routine PopupSeasonPass::TutorialTimer() {
  co_await WaitForSeconds(kTutorialTapDelaySeconds);
  currnetTutorialClick = true;
}

void PopupSeasonPass::OnTutorialTap() {
  if (!isTutorial || !currnetTutorialClick) return;
  // Counts 0, 1, 2 for the three explanations; the tap that makes it 3 ends the tutorial and leads
  // to the purchase.
  ++tutorialStep;
  if (tutorialStep < 3) {
    ShowTutorialStep();
    return;
  }
  EndTutorial();
  PopupManager& popups = PopupManager::Instance();
  const E_Popup activate = SeasonPopupKind(E_Popup::PopupVIPPassActivate, E_Popup::PopupVIPPassActivate_Event);
  // A tap on the first VIP reward may already have opened the purchase popup, so a second one
  // isn't stacked on it.
  if (popups.GetCurrentPopupType() != activate) PopupVIPPassActivate::Open(&GetNode(), false, {}, nullptr);
}

void PopupSeasonPass::EndTutorial() {
  currnetTutorialClick = false;
  // Lowers everything that a step could have lifted, so it works from whichever step the tutorial
  // ends at. The loop below covers all slots for the same reason: the one lifted earlier may have
  // been bound to another step since.
  for (const Ref<Node>& part : {tutorialBoxNode, arrow, pnKeyGague, pnTutorial}) GameStartPanel::Lift(part, false, 0);
  if (dynamicContent)
    for (const auto& item : dynamicContent->childItems)
      if (auto* slot = dynamic_cast<SeasonPassSlot*>(item.Get())) {
        GameStartPanel::Lift(slot->nomalCanvas, false, 0);
        GameStartPanel::Lift(slot->premiumCanvas, false, 0);
      }
  Show(tutorialBoxNode, false);
  Show(arrow, false);
  Show(pnTutorial, false);
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->EndSeasonPassTutorial();
  isTutorial = false;
  tutorialStep = 0;
}

// The track.

void SeasonPassDynamicContentPanel::Init(int count, Action onDone, PopupSeasonPass* owner, bool isTutorialScroll,
                                         bool) {
  // Back to the origin before the list is filled, so that a track used before doesn't start from
  // its old scroll position.
  if (contentPanel) contentPanel->GetNode().SetLocalPosition({0, 0, 0});
  popup = owner;
  maxCnt = count;
  // The list's data is the step numbers themselves, which the slots take as idx in Refresh. A
  // count of zero or less gives an empty list.
  std::vector<int> steps(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) steps[static_cast<std::size_t>(i)] = i;
  SetContent(std::move(steps), itemPrefab, false);
  StartRoutine(Focus(std::move(onDone), isTutorialScroll));
}

void SeasonPassDynamicContentPanel::MoveTo(int step, float seconds, float delay, Action onDone) {
  if (!contentPanel || maxCnt <= 0) {
    // The callback runs even when there is nothing to scroll, since the tutorial and the step
    // chain both continue from it.
    if (onDone) onDone();
    return;
  }
  const Vec3 to = GetFocusPos(std::clamp(step, 0, maxCnt - 1));
  Tweens::MoveLocal(contentPanel->GetNode(), to, seconds).Delay(delay).OnComplete(std::move(onDone));
}

Routine SeasonPassDynamicContentPanel::Focus(Action onDone, bool isTutorialScroll) {
  // Gives the list a frame to set up its new items before it is asked for a position.
  co_await NextFrame();
  const int shown = PlayerDataManager::state->currentSeasonLevel;
  const bool atEnd = isTutorialScroll || shown >= maxCnt - 1;
  // Opens on the step after the one shown: with 31 steps, level 4 focuses step 5. From level 30
  // on, and for the tutorial, it opens on step 30 and a little beyond; the tutorial then scrolls
  // back to 0.
  if (maxCnt > 0) FocusItem(atEnd ? maxCnt - 1 : std::min(shown + 1, maxCnt - 1));
  if (atEnd && contentPanel) {
    Node& content = contentPanel->GetNode();
    const Vec3 at = content.LocalPosition();
    content.SetLocalPosition({at.x, at.y + kBankReveal, at.z});
  }
  // Another frame for the items to follow the jump, because the callbacks look up slots in
  // childItems by their step.
  co_await NextFrame();
  if (isTutorialScroll) {
    MoveTo(0, kStepMoveSeconds, kTutorialScrollDelaySeconds, std::move(onDone));
    co_return;
  }
  if (onDone) onDone();
}

// Animates one reached step and decides what follows. With 3 shown and 5 saved, the call for step
// 4 raises the shown level to 4 and starts another round; the call for step 5 raises it to 5 and
// ends in finish.
void SeasonPassDynamicContentPanel::SetSldData(int step) {
  PlayerDataManager::State& player = *PlayerDataManager::state;
  const Ref<SeasonPassDynamicContentPanel> self = this;
  const auto finish = [self] {
    if (!self || !self->popup) return;
    PlayerDataManager::State& state = *PlayerDataManager::state;
    // With a purchase still to be shown, the unlocking plays first and RefeshItem gives input back
    // at its end; otherwise input returns at once.
    if (state.isBuySeasonPass) {
      self->StartRoutine(self->RefeshItem(true));
    } else if (UIManagerLobby* lobby = UIManagerLobby::Find()) {
      lobby->SetEventSystem(true);
    }
    self->popup->Init(true, 0, false, false, self->popup->isSeasonPassBuy);
  };
  // Nothing left to animate, or a step past the table: the popup shows the present state.
  if (step > PlayerDataManager::SeasonPass() || step < 0 || step >= maxCnt) {
    // Brings the shown level up to the saved one, so that later set-ups don't try to animate the
    // same steps again.
    player.currentSeasonLevel = PlayerDataManager::SeasonPass();
    finish();
    return;
  }
  for (const auto& item : childItems)
    if (auto* slot = dynamic_cast<SeasonPassSlot*>(item.Get()); slot && slot->idx == step) slot->SetSliderTween();
  MoveTo(step, kStepMoveSeconds, 0, [self, step, finish] {
    if (!self) return;
    PlayerDataManager::State& state = *PlayerDataManager::state;
    // Raised after the move and before the slots are touched. From here on, a slot that the list
    // binds anew counts this step as reached in Init.
    state.currentSeasonLevel += 1;
    for (const auto& item : self->childItems)
      if (auto* slot = dynamic_cast<SeasonPassSlot*>(item.Get()); slot && slot->idx == step) {
        // Repeats what the slot's own tween does at its end, because a slot without a bar skips
        // that tween, and one bound during the move has missed it.
        slot->isCompelete = true;
        slot->SetReached(false);
        slot->SetButton();
      }
    if (state.currentSeasonLevel < PlayerDataManager::SeasonPass() && self->popup) {
      self->popup->Init(false, 0, false);
      // Called by hand, because Init without isCreate hands the track no callback to continue
      // with.
      self->popup->SetSldKey();
      return;
    }
    finish();
  });
}

Routine SeasonPassDynamicContentPanel::RefeshItem(bool isPlayUnlock) {
  co_await NextFrame();
  if (isPlayUnlock)
    for (const auto& item : childItems)
      if (auto* slot = dynamic_cast<SeasonPassSlot*>(item.Get());
          slot && slot->pnLock && slot->pnLock->IsActiveSelf()) {
        // The lock springs, then shrinks away.
        Tweens::PunchScale(*slot->pnLock, {0.25f, 0.25f, 0}, kUnlockSeconds * 0.5f);
        // Starts at 0.825 s and lasts 0.6 s, so the lock is gone at 1.425 s, just before the 1.5 s
        // wait below ends and the slots are set up again.
        Tweens::Scale(*slot->pnLock, 0.f, kUnlockSeconds * 0.4f).Delay(kUnlockSeconds * 0.55f).Ease(Ease::InBack);
      }
  co_await WaitForSeconds(kUnlockSeconds);
  // All three purchase flags must be cleared before a slot's Init, which would otherwise put the
  // lock back up.
  PlayerDataManager::state->isBuySeasonPass = false;
  if (popup) popup->isSeasonPassBuy = false;
  for (const auto& item : childItems)
    if (auto* slot = dynamic_cast<SeasonPassSlot*>(item.Get())) {
      slot->isSeasonPassBuyData = false;
      slot->Init();
    }
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(true);
}

void SeasonPassDynamicContentPanel::RefreshBank() {
  // The bank sits in the list's last item, which may not exist yet when the popup is first set up.
  if (lastItem)
    if (auto* bank = lastItem->GetNode().Get<SeasonSlotSafe>()) bank->SetData();
}

// One step.

PopupSeasonPass* SeasonPassSlot::PassPopup() const {
  // Goes through the owning panel first, since another popup may be on top. The fallback gives
  // null when the current popup is of another type, so callers test the result.
  if (auto* panel = dynamic_cast<SeasonPassDynamicContentPanel*>(parent.Get()); panel && panel->popup)
    return panel->popup.Get();
  return dynamic_cast<PopupSeasonPass*>(PopupManager::Instance().GetCurrentPopup());
}

void SeasonPassSlot::Refresh(bool) {
  idx = data;
  const PopupSeasonPass* owner = PassPopup();
  // Must come before Init, which reads the flag for the lock and the VIP claim button.
  isSeasonPassBuyData = owner ? owner->isSeasonPassBuy : false;
  Init();
}

void SeasonPassSlot::SetCntText(const SpecSeasonPassRewardConvert& spec, Label* count) {
  if (!count) return;
  const std::string text = CountText(spec);
  count->GetNode().SetActive(!text.empty());
  count->SetText(text);
}

void SeasonPassSlot::ShowReward(const SpecSeasonPassRewardConvert& spec, Image* icon, Label* count) {
  // Runs before the early return, so that a reused slot also drops the count of its former step
  // when the new one has no reward.
  SetCntText(spec, count);
  const MNRes* res = &MNRes::Instance();
  if (!icon || spec.specReward.empty()) return;
  const Sprite* sprite = spec.reward_item == static_cast<int>(ItemType::RewardBox)
                             ? res->GetRewardBoxSprite(spec.specReward.front().grade)
                             : res->GetRewardSprite(static_cast<ItemType>(spec.reward_item));
  if (sprite) icon->SetSprite(*sprite);
}

// Draws the slot entirely from idx, the save and the shown level. It runs on reused slots and
// again after an unlock, so it sets each part on or off instead of relying on its earlier state.
void SeasonPassSlot::Init() {
  if (idx < 0 || idx >= StepCount()) {
    GetNode().SetActive(false);
    return;
  }
  GetNode().SetActive(true);
  const SpecSeasonPassReward& row = Steps()[static_cast<std::size_t>(idx)];
  Show(idxZeroHeart, idx == 0);
  Show(txtIdxNum, idx != 0);
  if (txtIdx) txtIdx->SetText(std::to_string(idx));
  const SpecDataManager& spec = SpecDataManager::Instance();
  specNomal = spec.GetSeasonDataList(row.reward_group_id);
  specPass = spec.GetSeasonDataList(row.pass_reward_group_id);
  ShowReward(specNomal, imgIcon.Get(), txtCnt.Get());
  ShowReward(specPass, imgPassIcon.Get(), txtPassCnt.Get());
  // A slot bound to another step takes no fly-out of the last one with it.
  ReturnFlyOuts();
  if (pnLock) {
    // The lock outlasts the purchase itself while the flag is set, so that RefeshItem still has
    // something to animate.
    pnLock->SetActive(!PlayerDataManager::IsSeasonPass() || isSeasonPassBuyData);
    // The unlock animation leaves the lock at scale 0; a slot reused later needs it at full size.
    pnLock->SetLocalScale({1, 1, 1});
  }
  const int shown = PlayerDataManager::state->currentSeasonLevel;
  // Compares with the shown level, so a step that is reached but not yet animated still looks
  // open. At level 3, slot 3 is complete and slot 4 carries the glow.
  isCompelete = shown >= idx;
  Show(objGlow, idx == shown + 1);
  Show(objCurrentBg, idx == shown + 1);
  SetReached(false);
  SetButton();
}

void SeasonPassSlot::SetReached(bool) {
  // The look follows isCompelete and the argument is ignored, so callers set the field first. The
  // bar between steps is either empty or full; partial progress shows in the popup's gauge.
  if (sldProgress) sldProgress->SetValueWithoutNotify(isCompelete ? 1.f : 0.f);
  if (txtIdx)
    if (const std::optional<Color> colour = Color::Parse(isCompelete ? kReachedNumberColour : kUnreachedNumberColour))
      txtIdx->SetTextColor(*colour);
  if (imgCnt) imgCnt->SetSprite(Sprite::Load(isCompelete ? "events/pass_step_reached" : "events/pass_step"));
}

void SeasonPassSlot::SetSliderTween() {
  if (!sldProgress) return;
  const Ref<SeasonPassSlot> self = this;
  Tweens::Value<float>(*sldProgress, sldProgress->Value(), 1.f, kStepFillSeconds, [self](float value) {
    if (self && self->sldProgress) self->sldProgress->SetValueWithoutNotify(value);
  }).OnComplete([self] {
    if (!self) return;
    self->isCompelete = true;
    self->SetReached(false);
  });
}

void SeasonPassSlot::SetButton() {
  const bool isPass = PlayerDataManager::IsSeasonPass();
  const UserSeasonPassData* normal = RowOf(idx, 0);
  const UserSeasonPassData* paid = RowOf(idx, 1);
  // Hides all four marks first, so an unreached step or one without records ends up with none of
  // them.
  for (const Ref<Node>& part : {objBtn, imgCheck, objPassItem, imgPassCheck}) Show(part, false);
  if (!isCompelete) return;
  if (normal) {
    Show(imgCheck, normal->is_reward == 1);
    Show(objBtn, normal->is_reward == 0);
  }
  // While the purchase flag is set the VIP marks stay hidden, even with the pass owned, until the
  // lock has gone and RefeshItem sets the slot up again.
  if ((isPass || isSeasonPassBuyData) && paid && !isSeasonPassBuyData) {
    Show(imgPassCheck, paid->is_reward == 1);
    Show(objPassItem, paid->is_reward == 0);
  }
  // The list lays an item out only when it takes new data; a claim button that shows later (a step reached in the
  // popup, the VIP track unlocking) would keep the size it had before it was ever laid out.
  if (GetNode().IsActiveInHierarchy()) StartRoutine(LayoutRefresh());
}

// Follows the same conditions under which SetButton shows a claim button, so a change to one
// belongs in the other. A step without a record can't be claimed.
bool SeasonPassSlot::CanClaim(bool isPassTrack) const {
  if (!isCompelete || (isPassTrack && (!PlayerDataManager::IsSeasonPass() || isSeasonPassBuyData))) return false;
  const UserSeasonPassData* row = RowOf(idx, isPassTrack ? 1 : 0);
  return row && row->is_reward == 0;
}

void SeasonPassSlot::Claim(bool isPassTrack) {
  // Checked again here because the claim buttons call this directly. Once the record is marked
  // below, a second tap ends here and pays nothing.
  if (!CanClaim(isPassTrack)) return;
  const int track = isPassTrack ? 1 : 0;
  // Copies: the design rows stay as they are.
  const std::vector<SpecReward> rewards = (isPassTrack ? specPass : specNomal).specReward;
  bool isCoin = false;
  AppEventManager::StartTransaction();
  for (const SpecReward& reward : rewards) {
    PlayerDataManager::GetSaveItem(reward.Item(), reward.reward_count, EarnedBy::SeasonPass,
                                   isPassTrack ? "PurchaseByPass" : "RewardByPass", std::to_string(idx));
    isCoin = isCoin || reward.Item() == ItemType::Coin;
  }
  AppEventManager::EndTransaction();
  PlayerDataManager::UpdateSeasonPassData(idx, track, 1);
  // Comes after both the grant and the mark, so the save holds the two together.
  PlayerDataManager::SaveUserData(true);
  if (isCoin) {
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->RefeshCoinText();
    if (PopupSeasonPass* owner = PassPopup(); owner && owner->txtCoin)
      owner->txtCoin->SetText(Platform::Text::Number(PlayerDataManager::Coin(), "N0"));
  }
  // Needs the updated record, so that the check mark takes the button's place; the lobby's count
  // further down depends on it as well.
  SetButton();
  Image* icon = isPassTrack ? imgPassIcon.Get() : imgIcon.Get();
  StartRoutine(SetRewardParent(icon ? Ref<Node>(&icon->GetNode()) : Ref<Node>(), rewards));
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetSeasonButtonCnt();
}

// Takes its arguments by value because the routine goes on after Claim has returned and its local
// variables are gone. Without an icon or a group, the sounds still play at their pace.
Routine SeasonPassSlot::SetRewardParent(Ref<Node> icon, std::vector<SpecReward> rewards) {
  ObjectGenerator& pool = ObjectGenerator::Instance();
  Ref<Node> group;
  if (icon && trRewardParent) {
    group = pool.GenerateObject(trRewardParent, icon.Get());
    if (group) {
      // A group back from the pool may still hold the icons of an earlier claim.
      for (RewardSeason* old : group->GetAllInChildren<RewardSeason>(Include::Inactive))
        pool.UnActiveObject(&old->GetNode());
      group->SetLocalScale(1);
      group->SetLocalPosition(kFlyOutOffset);
      // Remembered so that ReturnFlyOuts can take the group back if the slot is bound to another
      // step.
      objRewardList.push_back(group);
      // The icons stand over the step before; the list draws its items in their order as children, which recycling
      // leaves in any order, so this step comes last.
      GetNode().SetAsLastSibling();
    }
  }
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    Audio::PlaySound("boost_mini_icon_collect");
    if (group && objReward)
      if (auto* shown = pool.GenerateObject<RewardSeason>(objReward, group.Get())) {
        // Centres the row on the icon: three rewards stand at -70, 0 and 70, two at -35 and 35,
        // and a single one at 0.
        const float x = (static_cast<float>(i) - static_cast<float>(rewards.size() - 1) / 2) * kFlyOutSpacing;
        shown->GetNode().SetLocalScale(1);
        shown->GetNode().SetLocalPosition({x, 0, 0});
        // The last icon takes the group back to the pool with it.
        shown->Init(rewards[i].Item(), i + 1 == rewards.size() ? group.Get() : nullptr, rewards[i].reward_count);
        Tweens::MoveLocal(shown->GetNode(), {x, kFlyOutRise, 0}, kFlyOutRiseSeconds).Ease(Ease::OutBack);
      }
    co_await Seconds(kRewardSoundGapSeconds);
  }
}

void SeasonPassSlot::ReturnFlyOuts() {
  ObjectGenerator& pool = ObjectGenerator::Instance();
  for (const Ref<Node>& group : objRewardList) {
    if (!group) continue;
    // The icons were taken from the pool one by one, so they go back separately, before the group
    // that holds them.
    for (RewardSeason* shown : group->GetAllInChildren<RewardSeason>(Include::Inactive))
      pool.UnActiveObject(&shown->GetNode());
    pool.UnActiveObject(group.Get());
  }
  objRewardList.clear();
}

// Answers a tap that doesn't claim: it shakes a visible lock and explains the reward. The
// exception is a reached step 0 on the VIP track without the pass, which opens the purchase popup
// instead of a bubble.
void SeasonPassSlot::Bubble(bool isPassTrack) {
  PopupSeasonPass* owner = PassPopup();
  if (!owner) return;
  if (pnLock && pnLock->IsActiveSelf()) Tweens::ShakeRotation(*pnLock, 12, 0.4f);
  const bool isPass = PlayerDataManager::IsSeasonPass();
  std::string desc;
  if (isCompelete) {
    if (!isPassTrack || isPass) {
      desc = imgCheck && imgCheck->IsActiveSelf() ? "VIPPass_Reward_Desc_3" : "";
    } else if (idx == 0) {
      PopupVIPPassActivate::Open(&owner->GetNode(), false, {}, nullptr);
      return;
    } else {
      desc = "VIPPass_Reward_Desc_1";
    }
  } else {
    desc = !isPassTrack || isPass ? "VIPPass_Reward_Desc_2" : "VIPPass_Reward_Desc_1";
  }
  const SpecSeasonPassRewardConvert& spec = isPassTrack ? specPass : specNomal;
  Image* icon = isPassTrack ? imgPassIcon.Get() : imgIcon.Get();
  if (!icon) return;
  // A single reward is already told by the slot's icon and count, so the bubble lists contents
  // from two rewards on and otherwise gets this empty list.
  static const std::vector<SpecReward> none;
  owner->CheckBubblePos(icon->GetNode(), spec.specReward.size() > 1 ? spec.specReward : none, desc);
}

void SeasonPassSlot::OnClickNormal() {
  // A tap on the icon claims plain rewards directly. A reward box shows its contents in the bubble
  // instead and is claimed with its button.
  if (CanClaim(false) && specNomal.reward_item != static_cast<int>(ItemType::RewardBox))
    Claim(false);
  else
    Bubble(false);
}

void SeasonPassSlot::OnClickPass() {
  // In the tutorial the first VIP reward leads straight to the purchase popup, ahead of the usual
  // claim or bubble.
  if (PopupSeasonPass* owner = PassPopup();
      owner && owner->isTutorial && idx == 0 && !PlayerDataManager::IsSeasonPass()) {
    PopupVIPPassActivate::Open(&owner->GetNode(), false, {}, nullptr);
    return;
  }
  if (CanClaim(true) && specPass.reward_item != static_cast<int>(ItemType::RewardBox))
    Claim(true);
  else
    Bubble(true);
}

void SeasonPassSlot::OnClickNormalClaim() { Claim(false); }

void SeasonPassSlot::OnClickPassClaim() { Claim(true); }

// The bank.

int SeasonSlotSafe::CalculationCoin() {
  if (!IsAtLastStep()) return 0;
  // The division comes first and drops the remainder, so only full bank steps pay. With 37 keys
  // past the table, a bank step of 10 and 5 coins for each, the bank holds 3 * 5 = 15.
  const int bank = (PlayerDataManager::SeasonPassKey() - StepTotal()) / PlayerDataManager::kSeasonBankKeyStep *
                   PlayerDataManager::kSeasonBankCoinsPerStep;
  // Holds the bank between 0 and the season's limit; a negative limit counts as 0, which keeps the
  // clamp's bounds in order.
  return std::clamp(bank, 0, std::max(OptionDataManager::MaxSeasonCoin(), 0));
}

// Runs through RefreshBank at each set-up of the popup, so the bank follows new keys and a
// purchase without the list being rebuilt.
void SeasonSlotSafe::SetData() {
  const bool isPass = PlayerDataManager::IsSeasonPass();
  const bool isLast = IsAtLastStep();
  const int most = OptionDataManager::MaxSeasonCoin();
  const int bank = CalculationCoin();
  if (txtCoin) txtCoin->SetText(Platform::Text::Format("{0}/{1}", bank, most));
  // A limit of 0 shows an empty bar instead of dividing by it.
  if (sldProgress) sldProgress->SetValueWithoutNotify(most > 0 ? static_cast<float>(bank) / most : 0.f);
  Show(objLock, !isPass);
  Show(sldBar, isLast);
  if (!localization) return;
  const bool isSpring = PlayerDataManager::CheckEvent(1);
  // The text depends on owning the pass and on having reached the last step; the spring wording
  // exists only for players without the pass.
  if (isPass)
    localization->SetTerm(isLast ? "Popup_VIPPass_Safe_Desc_Unlocked" : "Popup_VIPPass_Safe_Desc_Locked_Activated");
  else if (isLast)
    localization->SetTerm(isSpring ? "Popup_SpringPass_Safe_Desc_Unlocked_Activated"
                                   : "Popup_VIPPass_Safe_Desc_Unlocked_Activated");
  else
    localization->SetTerm(isSpring ? "Popup_SpringPass_Safe_Desc_Locked" : "Popup_VIPPass_Safe_Desc_Locked");
}
