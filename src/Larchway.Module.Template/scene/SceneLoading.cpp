/*
 * Plays the two halves of a scene transition. Awake maps each kind to the animator on its node; a
 * start activates that node and waits for the covering state, and an end waits for the uncovering
 * state before hiding the node.
 */
#include "Larchway.Module.Template/scene/SceneLoading.h"

#include "Platform/animation/Animator.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Random.h"
#include "Platform/ui/LocalizedLabel.h"

namespace {

/// Tips are the terms "Loading_Tip_1", "Loading_Tip_2" and on, up to the first that the texts lack.
constexpr std::string_view kTipTermFormat = "Loading_Tip_{}";

}  // namespace

void SceneLoading::Awake() {
  for (const auto& [type, node] : {std::pair{LoadingType::Fade_Default, fade}, std::pair{LoadingType::Dissolve, dissolve},
                                   std::pair{LoadingType::ToolTip, toolTip}})
    if (node) loadingAnimation.TryAdd(type, node->Get<Animator>());
}

Routine SceneLoading::LoadingStart(LoadingType type) {
  const Ref<Animator> animator = loadingAnimation.ValueOr(type);
  if (type == LoadingType::None || !animator) co_return;
  if (type == LoadingType::ToolTip) PickTip();
  animator->GetNode().SetActive(true);
  co_await PlayToEnd(animator, kStartState);
}

Routine SceneLoading::LoadingEnd(LoadingType type) {
  const Ref<Animator> animator = loadingAnimation.ValueOr(type);
  if (type == LoadingType::None || !animator) co_return;
  co_await PlayToEnd(animator, kEndState);
  if (animator) animator->GetNode().SetActive(false);
}

Routine SceneLoading::PlayToEnd(Ref<Animator> animator, std::string_view state) {
  animator->isRealTime = true;
  animator->Play(state);
  co_await EndOfFrame();
  // An animator destroyed meanwhile also ends the wait, which is why LoadingEnd tests it again
  // before touching its node.
  co_await Until([animator] { return !animator || animator->NormalizedTime() >= 1; });
}

void SceneLoading::PickTip() {
  if (!tip) return;
  int count = 0;
  while (Localization::Has(fmt::format(kTipTermFormat, count + 1))) ++count;
  // With tips 1 to 3 present the loop stops at 3 and the call is Range(1, 4); with none, the label
  // keeps its term.
  if (count > 0) tip->SetTerm(fmt::format(kTipTermFormat, Random::Range(1, count + 1)));
}
