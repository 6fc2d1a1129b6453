/*
 * Lays out the loading overlay: a dimmer that blocks input and, centred over it, a spinner above a
 * message, which is bound to `loadingText` so that `ShowLoading` can change it.
 */
#include "Larchway.Module.Template/loading/Loading.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr std::string_view kSpinnerStates = "loading/clips#spinner";

}  // namespace

Widget Loading::Compose() {
  const auto spin = [](Node& node) {
    Animator& animator = node.Add<Animator>();
    animator.states = AnimatorStates::Load(kSpinnerStates);
    animator.start = "Spin";
    // On real time the spinner keeps turning even while game time stands still.
    animator.isRealTime = true;
  };
  return Overlay(BlockingDim(), Column(Picture("loading/spinner").Tune<Node>(spin).Name("Spinner"),
                                       Number(Bind(loadingText)).Name("Message"))
                                    .Gap(Space::kNormal)
                                    .At(Anchor::kCenter));
}
