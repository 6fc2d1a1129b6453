/*
 * Plays a list of beats, each of which brings in a step picture or an arrow and then waits.
 * RestartSequence stops the running routine, clears both flags and starts Play, which hides the
 * parts and shows them beat by beat. Play or OnTap sets isEndCorutine, and until then OnPopupClose
 * does nothing.
 */
#include "Ferrow/events/StepByStepPopup.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/animation/Tweens.h"

using Modules::GameUtils::YieldInstructionCache::WaitForSeconds;

namespace {

constexpr float kStartSeconds = 0.1f;
constexpr float kStepGrowSeconds = 0.25f;
constexpr float kArrowGrowSeconds = 0.15f;

void ShowStep(Node& step) {
  step.SetActive(true);
  step.SetLocalScale({0.5f, 0.5f, 1});
  Tweens::Scale(step, 1.f, kStepGrowSeconds).Ease(Ease::OutBack);
}

void ShowArrow(Node& arrow) {
  arrow.SetActive(true);
  arrow.SetLocalScale({0, 1, 1});
  Tweens::ScaleX(arrow, 1.f, kArrowGrowSeconds);
}

}  // namespace

void StepByStepPopup::OnPopupOpen() {
  isSkip = false;
  isEndCorutine = false;
  AppEventManager::OnPopupOpenCheck();
}

void StepByStepPopup::RestartSequence() {
  runningCoroutine.Stop();
  isSkip = false;
  isEndCorutine = false;
  runningCoroutine = StartRoutine(Play());
}

Routine StepByStepPopup::Play() {
  for (const auto* list : {&ObjSteps, &ObjArrows})
    for (const Ref<Node>& part : *list)
      if (part) part->SetActive(false);
  co_await WaitForSeconds(kStartSeconds);
  for (const Beat& beat : Beats()) {
    const auto& list = beat.isArrow ? ObjArrows : ObjSteps;
    // A beat whose part is missing shows nothing but still waits its pause, so the timing of the
    // others stays the same.
    if (beat.index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(beat.index)]) {
      Node& part = *list[static_cast<std::size_t>(beat.index)];
      if (beat.isArrow)
        ShowArrow(part);
      else
        ShowStep(part);
    }
    if (beat.pause > 0) co_await WaitForSeconds(beat.pause);
  }
  isEndCorutine = true;
}

void StepByStepPopup::ShowAll() {
  for (const auto* list : {&ObjSteps, &ObjArrows})
    for (const Ref<Node>& part : *list)
      if (part) {
        part->SetActive(true);
        // A part can be caught in mid-entrance, at half size or zero width, so its scale is set
        // outright.
        part->SetLocalScale({1, 1, 1});
      }
}

void StepByStepPopup::OnTap() {
  if (isEndCorutine) return;
  // The routine stops first, or its later beats would shrink parts already at full size and bring
  // them in again.
  runningCoroutine.Stop();
  ShowAll();
  isEndCorutine = true;
  isSkip = true;
}

void StepByStepPopup::OnPopupClose() {
  // Closing waits for the pictures: the player sees every step once.
  if (!isEndCorutine) return;
  Popup::OnPopupClose();
  OnSequenceClosed();
}
