#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Larchway.Module.Template/scene/SceneLoading.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/kit/Compose.h"
#include "gallery/BoardShot.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"
#include "support/sample/SampleScreen.h"

namespace {

/// Switches from the Game scene's level to the sample screen and shoots the transition as it covers, and once it has
/// covered, and the dissolve as the new screen shows through.
void ShootSwitch(Gallery& gallery, LoadingType type, std::string_view name) {
  ShowGameLevel();
  // Must be registered before the switch, which loads the scene by this name; the sample screen
  // takes the lobby's place.
  Scenes::Register(std::string(EnumName(E_SCENE::Lobby)), [](Node& root) {
    Node& canvas = Kit::MakeCanvas("Canvas", &root);
    Kit::TemplateOf<SampleScreen>("SampleScreen").Instantiate(&canvas);
  });
  StepSeconds(1.5f);
  SceneControlManager& switcher = SceneControlManager::Instance();
  switcher.LoadSceneAsync(E_SCENE::Lobby, type, 1);
  const Animator& animator = *switcher.sceneLoading->loadingAnimation.at(type);
  // A dissolve is watched in its end state, where the new screen shows through; the others in
  // their start state, as they cover.
  const std::string_view half = type == LoadingType::Dissolve ? SceneLoading::kEndState : SceneLoading::kStartState;
  // If the animation never gets halfway through that state, the page ends without a picture.
  if (!StepUntil([&] { return animator.IsInState(half) && animator.NormalizedTime() >= 0.5f; })) return;
  gallery.Shoot(fmt::format("scene_{}_half", name));
  if (type == LoadingType::Dissolve) return;
  StepSeconds(0.6f);
  gallery.Shoot(fmt::format("scene_{}_covered", name));
}

}  // namespace

GALLERY_PAGE(SceneFade) { ShootSwitch(gallery, LoadingType::Fade_Default, "fade"); }
GALLERY_PAGE(SceneDissolve) { ShootSwitch(gallery, LoadingType::Dissolve, "dissolve"); }
GALLERY_PAGE(SceneToolTip) { ShootSwitch(gallery, LoadingType::ToolTip, "tooltip"); }

GALLERY_PAGE(LoadingOverlay) {
  ShowSampleScreen();
  Loading::Instance().ShowLoading();
  StepSeconds(0.5f);
  gallery.Shoot("loading_overlay");
}
