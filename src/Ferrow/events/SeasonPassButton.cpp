/*
 * Drives the season-pass gauge on the lobby button and decides which popup follows when it moves.
 * `InitData` sets the goal, the keys and the fill at once, while `SetSld` animates the fill and
 * then goes on to the completed-step popup, the pass list or the lobby's talent show. `OnClick`
 * compares `remainKey` with `currentMaxKey` to tell a full gauge from one still filling. Callbacks
 * and tweens hold a `Ref` to the button and test it, as they can run after it is gone.
 */
#include "Ferrow/events/SeasonPassButton.h"

#include <algorithm>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Event.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Slider.h"

namespace {

/// A completed step that shows itself opens the pass popup this long after the gauge filled.
constexpr float kOpenPopupDelaySeconds = 0.3f;

// Null while the spec data or its season-pass table is absent; callers then use their own
// fallback.
const std::vector<SpecSeasonPassReward>* Steps() {
  const SpecDataManager* spec = SpecDataManager::Find();
  return spec && spec->specData.season_pass ? &*spec->specData.season_pass : nullptr;
}

/// The row of the step the player stands on; none past a table that has shrunk.
const SpecSeasonPassReward* CurrentStepRow() {
  const auto* steps = Steps();
  const int step = PlayerDataManager::SeasonPass();
  if (!steps || step < 0 || step >= static_cast<int>(steps->size())) return nullptr;
  return &(*steps)[static_cast<std::size_t>(step)];
}

/// A goal of 0 is met by no key at all.
float Fill(float keys, float goal) { return goal > 0 ? keys / goal : 1.f; }

}  // namespace

// The goal is read from the row after `step`: in a table of 30 rows, step 28 reads row 29, and
// step 29 has no next row and takes the option's maximum.
float SeasonButton::GoalAfter(int step) {
  const auto* steps = Steps();
  if (steps && step + 1 >= 0 && step + 1 < static_cast<int>(steps->size()))
    return static_cast<float>((*steps)[static_cast<std::size_t>(step + 1)].goal_value);
  return static_cast<float>(OptionDataManager::MaxSeasonKey());
}

void SeasonButton::Start() { currentMaxKey = GoalAfter(PlayerDataManager::SeasonPass()); }

void SeasonButton::OnEnable() { SetKeyImg(); }

void SeasonButton::Update() {
  if (txtTimer)
    Modules::GameUtils::SetLocalizedTimeFormat(*txtTimer, static_cast<std::int64_t>(MNTimer::GetSeasonPassTime()));
}

void SeasonButton::SetKeyImg() {
  const bool isSpring = PlayerDataManager::CheckEvent(1);
  // Exactly one picture shows: index 1 while the event check holds, else index 0.
  for (std::size_t i = 0; i < objKey.size(); ++i)
    if (objKey[i]) objKey[i]->SetActive(isSpring ? i == 1 : i == 0);
}

void SeasonButton::InitData(int remain) {
  currentMaxKey = GoalAfter(PlayerDataManager::SeasonPass());
  remainKey = remain;
  Noti();
  // The fill is capped at 1, so 120 keys toward a goal of 100 show a full gauge. Setting it
  // without notifying keeps the slider's listeners quiet.
  if (imgFill) imgFill->SetValueWithoutNotify(std::min(Fill(static_cast<float>(remain), currentMaxKey), 1.f));
  SetTitle(0);
}

void SeasonButton::Noti() {
  const int count = PlayerDataManager::GetSeasonPassRewardCnt();
  if (noti) noti->SetActive(count > 0);
  if (txtNotiCnt) txtNotiCnt->SetText(std::to_string(count));
}

void SeasonButton::SetTitle(int idx) {
  for (std::size_t i = 0; i < titleBg.size(); ++i)
    if (titleBg[i]) titleBg[i]->SetActive(static_cast<int>(i) == idx);
}

// Works the goal and fill out again from the keys last given to `InitData`, leaving the badge and
// title alone.
void SeasonButton::ResetSldData() {
  currentMaxKey = GoalAfter(PlayerDataManager::SeasonPass());
  if (imgFill) imgFill->SetValueWithoutNotify(std::min(Fill(static_cast<float>(remainKey), currentMaxKey), 1.f));
}

// `steps` is the number of steps gained and `remain` the keys left over after them. The fill
// starts from what the slider shows now, so the animation carries on from the visible state.
void SeasonButton::SetSld(int remain, int steps, float duration, int preKey) {
  Noti();
  PlayerDataManager::State& player = *PlayerDataManager::state;
  const SpecSeasonPassReward* row = CurrentStepRow();
  const bool isShowStep = row && row->is_show == 1;
  const float shown = imgFill ? imgFill->Value() : 0.f;
  const Ref<SeasonButton> self = this;
  // When the current step doesn't show itself and a step was gained or the gauge was already full,
  // the next popup opens at once, without waiting for the fill to finish.
  if (!isShowStep && (steps > 0 || shown >= 1.f)) {
    if (imgFill && shown < 1.f)
      Tweens::Value<float>(*imgFill, shown, 1.f, duration, [self](float value) {
        if (self && self->imgFill) self->imgFill->SetValueWithoutNotify(value);
      });
    SetTitle(1);
    player.currentSeasonLevel = PlayerDataManager::SeasonPass();
    if (player.isBuySeasonPass)
      OpenListAfterPurchase();
    else
      OpenTalentShowPopup();
    return;
  }
  SetTitle(0);
  currentMaxKey = GoalAfter(PlayerDataManager::SeasonPass());
  // A gained step fills the gauge to the end whatever is left over. Otherwise 30 keys toward 120
  // stop at 0.25.
  const float target = steps <= 0 ? Fill(static_cast<float>(remain), currentMaxKey) : 1.f;
  isCompelete = target >= 1.f;
  // Runs once the fill is done. A completed step that shows itself goes through the delayed popup,
  // and another completed step records its level and goes to the talent show; with nothing
  // completed, a bought pass opens the list first.
  const auto end = [self, preKey, isShowStep] {
    if (!self) return;
    PlayerDataManager::State& state = *PlayerDataManager::state;
    if (self->isCompelete && isShowStep) {
      self->StartRoutine(self->OpenPopup(preKey));
    } else if (self->isCompelete) {
      state.currentSeasonLevel = PlayerDataManager::SeasonPass();
      self->OpenTalentShowPopup();
    } else if (state.isBuySeasonPass) {
      self->OpenListAfterPurchase();
    } else {
      self->OpenTalentShowPopup();
    }
  };
  // Without a slider there is no tween to call `end`, so it is called here to keep the lobby's
  // sequence going.
  if (!imgFill) {
    end();
    return;
  }
  Tweens::Value<float>(*imgFill, shown, std::min(target, 1.f), duration, [self](float value) {
    if (self && self->imgFill) self->imgFill->SetValueWithoutNotify(value);
  }).OnComplete(end);
}

// The talent show follows when the list closes, or at once when the list can't be opened, so the
// sequence goes on either way.
void SeasonButton::OpenListAfterPurchase() {
  const Ref<SeasonButton> self = this;
  auto* popup = PopupManager::Instance().Open<PopupSeasonPass>(
      SeasonPopupKind(E_Popup::PopupVIPPass, E_Popup::PopupVIPPass_Event), [self] {
        if (self) self->OpenTalentShowPopup();
      });
  if (popup)
    popup->Init(true, PlayerDataManager::SeasonPassKey(), true, false, true);
  else
    OpenTalentShowPopup();
}

void SeasonButton::OpenTalentShowPopup() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  // Input is switched on before the talent show starts, whichever path led here.
  lobby->SetEventSystem(true);
  lobby->OpenTalentShowStart();
}

Routine SeasonButton::OpenPopup(int preKey) {
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kOpenPopupDelaySeconds);
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) co_return;
  lobby->OpenCompleteSeapassPopup(preKey);
  // The gauge stood full for the completed step; it now starts over with the lobby's remaining
  // keys and the next goal.
  InitData(lobby->seasonRemainKey);
}

void SeasonButton::OnClick() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  const E_Popup kind = SeasonPopupKind(E_Popup::PopupVIPPass, E_Popup::PopupVIPPass_Event);
  // A full gauge opens the popup in its completed form and returns, so the tutorial and refresh
  // steps below are for an unfinished gauge.
  if (Fill(static_cast<float>(remainKey), currentMaxKey) >= 1.f) {
    isCompelete = true;
    if (auto* popup = PopupManager::Instance().Open<PopupSeasonPass>(kind)) popup->Init(false, 0, true);
    return;
  }
  Action onClose;
  if (isTutorial && lobby) {
    lobby->SetEventSystem(false);
    // The lobby is looked up again on closing, as it may be gone by then.
    onClose = [] {
      if (UIManagerLobby* shown = UIManagerLobby::Find()) shown->OpenMissionFirstPopup();
    };
  }
  if (lobby) InitData(lobby->seasonRemainKey);
  if (tutorialBtn) {
    ObjectGenerator::Instance().UnActiveObject(tutorialBtn.Get());
    // The handle is cleared so that a later press doesn't give the same object back to the pool
    // again.
    tutorialBtn = {};
  }
  if (auto* popup = PopupManager::Instance().Open<PopupSeasonPass>(kind, std::move(onClose)))
    popup->Init(true, PlayerDataManager::SeasonPassKey(), true, isTutorial);
  isTutorial = false;
}
