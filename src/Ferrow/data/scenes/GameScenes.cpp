#include "Ferrow/data/scenes/GameScenes.h"

#include "Ferrow/data/scenes/SceneBlack.h"
#include "Ferrow/data/scenes/SceneGame.h"
#include "Ferrow/data/scenes/SceneLobby.h"
#include "Ferrow/data/scenes/ScenePrologue.h"
#include "Ferrow/data/startup/SceneFirstLoad.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/level/BoosterEnabler.h"
#include "Ferrow/level/FerrowDynamicBalanceAssistant.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/FerrowInputAssistant.h"
#include "Ferrow/level/FerrowTutorialAssistant.h"
#include "Ferrow/level/InGameItemPanelController.h"
#include "Ferrow/level/InGameUICharacterSpine.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Ferrow/level/IngameMoveCountPanel.h"
#include "Ferrow/level/LevelBackdrop.h"
#include "Ferrow/level/TallScreenFit.h"
#include "Ferrow/level/TimeLimitIngameManager.h"
#include "Ferrow/level/layout/LevelHudLayout.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/goals/IngameMissionPanel.h"
#include "Pebblegrid_InGame/view/BoardBackdrop.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

namespace GameScenes {
namespace {

/// Over the booster bar's canvas.
constexpr int kTutorialCanvasOrder = 10;
/// Over the board's tutorial dim, under the flights of collected pieces.
constexpr int kTutorialStandDepth = 25;

std::string NameOf(E_SCENE scene) { return std::string(EnumName(scene)); }

void BuildLobby(Node& root) {
  Node& canvas = Kit::MakeCanvas("Canvas", &root);
  Node::Create("EpisodeJobManager", &root).Add<EpisodeJobManager>();
  Kit::TemplateOf<UIManagerLobby>("Lobby").Instantiate(&canvas);
  root.Add<SceneLobby>();
}

/// Held until the level starts it, so that its start and end events bracket the level's opening.
Animator& AddBoardIntro(Node& board) {
  Animator& intro = board.Add<Animator>();
  intro.states = AnimatorStates::Load("level/clips#boardIntro");
  intro.SetEnabled(false);
  return intro;
}

/// The tutorial draws over the whole level screen, the booster bar too. The character keeps to a stand of its own,
/// on a camera that draws over the board's dim, because a skeleton shows only among a camera's widgets.
void SetUpTutorial(FerrowTutorialAssistant& tutorial, FerrowIngameManager& game, Node& root) {
  Node& canvas = Kit::MakeCanvas("TutorialCanvas", &root);
  canvas.Get<Canvas>()->sortingOrder = kTutorialCanvasOrder;
  Kit::Compose(canvas, [&tutorial] { return tutorial.Compose(); });
  tutorial.canvasTF = &RectTransform::Of(canvas);

  const Camera* hudCamera = game.cameraAssistant->uiCam;
  Node& standCamera = hudCamera->GetNode().Parent()->AddChild("TutorialHud");
  standCamera.SetLocalPosition(hudCamera->GetNode().LocalPosition());
  Camera& camera = standCamera.Add<Camera>();
  camera.orthographicSize = hudCamera->orthographicSize;
  camera.depth = kTutorialStandDepth;
  // It draws its own canvas and nothing else: seeing the tutorial layer, it would draw the board's lit cells and hand
  // a second time, through the interface's view, off their cells and at the wrong scale.
  camera.cullingMask = 0;
  Node& stand = Kit::MakeCanvas("TutorialStandCanvas", &root);
  stand.Get<Canvas>()->camera = camera;
  Kit::Compose(stand, [&tutorial] { return tutorial.ComposeCharacterStand(); });

  Node& hud = game.missionPanel->GetNode().GetInParents<Canvas>()->GetNode();
  tutorial.goalObj = hud.FindDescendant("Goals");
  if (tutorial.goalObj) tutorial.originGoalTF = tutorial.goalObj->Parent();
  tutorial.characterObj = hud.FindDescendant("Character");
  if (tutorial.characterObj) tutorial.originCharacterTF = tutorial.characterObj->Parent();
  tutorial.uiLayer = Pebblegrid::BoardScene::kHudLayer;
  tutorial.uiRayCaster.emplace_back(hud.Get<GraphicRaycaster>());
  if (Node* bar = root.Find("BoosterCanvas")) {
    tutorial.uiRayCaster.emplace_back(bar->Get<GraphicRaycaster>());
    std::vector<IngameBoosterButton*> buttons = bar->GetAllInChildren<IngameBoosterButton>(Include::Inactive);
    std::ranges::stable_sort(buttons, {}, &IngameBoosterButton::itemType);
    for (IngameBoosterButton* button : buttons) tutorial.boosterObj.emplace_back(button);
  }
}

/// On a tall screen the panels and the board grow into the room that the board's camera leaves. The board goes under
/// a node of its own for that, since its intro animates the board's own scale.
void AddTallScreenFit(FerrowIngameManager& game, Node& root, Node& boardScene) {
  constexpr float kMostPanelGrowth = 1.2f;
  Node* board = boardScene.Find("Board");
  if (!board) return;
  Node& fit = boardScene.AddChild("BoardFit");
  fit.SetSiblingIndex(board->SiblingIndex());
  board->SetParent(&fit);
  auto& tall = fit.Add<TallScreenFit>();
  tall.boardFit = fit;
  tall.boardCamera = game.cameraAssistant->mainCam;

  const auto panel = [](Node* node, float most) {
    return TallScreenFit::Panel{.rect = node ? node->Get<RectTransform>() : nullptr, .most = most};
  };
  Node& hud = game.missionPanel->GetNode().GetInParents<Canvas>()->GetNode();
  if (Node* goals = hud.FindDescendant("Goals")) tall.top = panel(goals->Parent(), kMostPanelGrowth);
  // The tutorial lifts the character onto a stand of its own at its size on the screen, so it only moves.
  for (const char* name : {"Character", "BtnOption", "LevelCoins"})
    tall.below.push_back(panel(hud.FindDescendant(name), 1));
  // The bar's row, inside the template that bears the same name.
  Node* barRow = nullptr;
  if (Node* canvas = root.Find("BoosterCanvas"))
    canvas->Walk(Include::Inactive, [&barRow](Node& node) {
      if (node.name == "BoosterBar") barRow = &node;
    });
  tall.bar = panel(barRow, kMostPanelGrowth);
}

void BuildGame(Node& root) {
  Pebblegrid::BoardScene scene;
  scene.manager = Pebblegrid::BoardScene::Make<FerrowIngameManager>;
  scene.input = Pebblegrid::BoardScene::Make<FerrowInputAssistant>;
  scene.dynamicBalance = Pebblegrid::BoardScene::Make<FerrowDynamicBalanceAssistant>;
  scene.modePanel = Pebblegrid::BoardScene::Make<IngameMoveCountPanel>;
  scene.tutorial = Pebblegrid::BoardScene::Make<FerrowTutorialAssistant>;
  auto& game = static_cast<FerrowIngameManager&>(scene.Build(root));
  game.charSpine = &ComposeLevelHud(game.modePanel->GetNode(), static_cast<IngameMoveCountPanel&>(*game.modePanel),
                                    *game.missionPanel);
  game.tabObj = &ComposeSkipHint(game.modePanel->GetNode());
  // The scene is not active yet, so the board is found in it rather than by its singleton.
  if (Node* board = root.Find("BoardScene/Board"))
    if (auto* boardManager = board->Get<Pebblegrid::BoardManager>())
      FerrowIngameManager::BindBoardObjects(*boardManager);
  game.GetNode().Add<BoosterEnabler>();
  Kit::TemplateOf("BoosterBar", &IngameBoosterButton::ComposeBar).Instantiate(&Kit::MakeCanvas("BoosterCanvas", &root));
  InGameItemPanelController::ComposeOver(root);
  Node& boardScene = *game.GetNode().Parent();
  const LevelBackdrop::Parts backdrop = LevelBackdrop::Build(boardScene);
  game.objImg = backdrop.objImg;
  game.imgBg = backdrop.imgBg;
  game.boardAnim = AddBoardIntro(*boardScene.Find("Board"));
  SetUpTutorial(static_cast<FerrowTutorialAssistant&>(*game.tutorialAssistant), game, root);
  AddTallScreenFit(game, root, boardScene);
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
