#include "Ferrow/data/scenes/GameScenes.h"

#include "Ferrow/data/scenes/SceneBlack.h"
#include "Ferrow/data/scenes/SceneGame.h"
#include "Ferrow/data/scenes/SceneLobby.h"
#include "Ferrow/data/scenes/ScenePrologue.h"
#include "Ferrow/data/startup/SceneFirstLoad.h"
#include "Ferrow/level/BoosterEnabler.h"
#include "Ferrow/level/FerrowDynamicBalanceAssistant.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/FerrowInputAssistant.h"
#include "Ferrow/level/InGameUICharacterSpine.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Ferrow/level/IngameMoveCountPanel.h"
#include "Ferrow/level/TimeLimitIngameManager.h"
#include "Ferrow/level/layout/LevelHudLayout.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Pebblegrid_InGame/goals/IngameMissionPanel.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

namespace GameScenes {
namespace {

std::string NameOf(E_SCENE scene) { return std::string(EnumName(scene)); }

void BuildLobby(Node& root) {
  Node& canvas = Kit::MakeCanvas("Canvas", &root);
  Kit::TemplateOf<UIManagerLobby>("Lobby").Instantiate(&canvas);
  root.Add<SceneLobby>();
}

void BuildGame(Node& root) {
  Pebblegrid::BoardScene scene;
  scene.manager = Pebblegrid::BoardScene::Make<FerrowIngameManager>;
  scene.input = Pebblegrid::BoardScene::Make<FerrowInputAssistant>;
  scene.dynamicBalance = Pebblegrid::BoardScene::Make<FerrowDynamicBalanceAssistant>;
  scene.modePanel = Pebblegrid::BoardScene::Make<IngameMoveCountPanel>;
  auto& game = static_cast<FerrowIngameManager&>(scene.Build(root));
  game.uiCharacter = &ComposeLevelHud(game.modePanel->GetNode(), static_cast<IngameMoveCountPanel&>(*game.modePanel),
                                      *game.missionPanel);
  game.GetNode().Add<BoosterEnabler>();
  Kit::TemplateOf("BoosterBar", &IngameBoosterButton::ComposeBar).Instantiate(&Kit::MakeCanvas("BoosterCanvas", &root));
  // PENDING(level): the Game scene's backdrop joins the board here.
  root.Add<SceneGame>().game = &game;
}

Kit::Widget Black() { return Kit::Overlay(Kit::BlockingDim()); }

void BuildBlack(Node& root) {
  Kit::TemplateOf("Black", &Black).Instantiate(&Kit::MakeCanvas("Canvas", &root));
  root.Add<SceneBlack>();
}

Kit::Widget Prologue() { return Kit::Overlay(Kit::Backdrop("title/backdrop").Name("Slide")); }

void BuildPrologue(Node& root) {
  Node& slides = Kit::TemplateOf("Prologue", &Prologue).Instantiate(&Kit::MakeCanvas("Canvas", &root));
  auto& controller = root.Add<ScenePrologue>();
  controller.imageCutSceneMain = slides.GetInChildren<Image>();
}

}  // namespace

void Register() {
  Scenes::Register(NameOf(E_SCENE::FirstLoadScene), &SceneFirstLoad::Build);
  Scenes::Register(NameOf(E_SCENE::Lobby), &BuildLobby);
  Scenes::Register(NameOf(E_SCENE::Game), &BuildGame);
  Scenes::Register(std::string(TimeLimitIngameManager::kSceneName), &TimeLimitIngameManager::BuildScene);
  Scenes::Register(NameOf(E_SCENE::BlackScene), &BuildBlack);
  Scenes::Register(NameOf(E_SCENE::NewIntro), &BuildPrologue);
}

}  // namespace GameScenes
