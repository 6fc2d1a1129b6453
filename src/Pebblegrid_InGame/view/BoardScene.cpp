/*
 * Builds the node tree of a board under a given root and connects the game manager to its cameras,
 * assistants and panels. The order of the steps matters, because later ones read what earlier ones
 * stored in the manager, the cameras above all. Parts with a maker come from that maker, and the
 * scene is switched on only when everything is connected.
 */
#include "Pebblegrid_InGame/view/BoardScene.h"

#include "Pebblegrid_InGame/assist/HintAssistant.h"
#include "Pebblegrid_InGame/assist/ShuffleAssistant.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/goals/IngameMissionPanel.h"
#include "Pebblegrid_InGame/goals/IngameModePanel.h"
#include "Pebblegrid_InGame/level/DynamicBalanceAssistant.h"
#include "Pebblegrid_InGame/level/EventVarAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Pebblegrid_InGame/view/layout/BoardHudLayout.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/kit/Compose.h"

namespace Pebblegrid {
namespace {

// An empty maker gives the plain part. Otherwise the maker receives the node and returns the part
// by reference, so it can supply a derived class.
template <class Part>
Part& AddPart(Node& node, const BoardScene::Maker<Part>& maker) {
  return maker ? maker(node) : node.Add<Part>();
}

Node& Instantiate(std::string_view key, Node& parent, int layer) {
  Node& node = Template::Load(key).Instantiate(&parent);
  // The children take the layer too, or a camera that draws only this layer would miss them.
  node.SetLayerRecursively(layer);
  return node;
}

CameraAssistant& AddCameras(Node& scene) {
  Node& rig = Instantiate("board/scene#cameras", scene, BoardScene::kBoardLayer);
  // The paths are looked up without a test for null, so the template must have a camera at each of
  // them.
  const std::pair<std::string_view, int> layers[]{{"Main", BoardScene::kBoardLayer},
                                                  {"Hud", BoardScene::kHudLayer},
                                                  {"Main/Tutorial", BoardScene::kTutorialLayer},
                                                  {"Main/Flights", BoardScene::kFlightLayer}};
  // The mask has a single bit, so each of these cameras draws one layer: layer 3, say, would give
  // 8.
  for (const auto& [path, layer] : layers) rig.Find(path)->Get<Camera>()->cullingMask = 1u << layer;
  return *rig.Get<CameraAssistant>();
}

/// Within one hook they run in this order, and replays depend on it.
void AddAssistants(InGameManager& game, Node& board, const BoardScene::Maker<InputAssistant>& input) {
  game.inputAssistant = AddPart(board, input);
  // Needs the manager's camera assistant, which must therefore be set before the assistants are
  // added.
  game.inputAssistant->controlCam = game.cameraAssistant->mainCam;
  game.swapAssistant = board.Add<SwapAssistant>();
  game.matchAssistant = board.Add<MatchAssistant>();
  game.hintAssistant = board.Add<HintAssistant>();
  game.shuffleAssistant = board.Add<ShuffleAssistant>();
  game.targetAssistant = board.Add<TargetAssistant>();
  game.collectAssistant = board.Add<CollectAssistant>();
  game.eventVarAssistant = board.Add<EventVarAssistant>();
}

// The overlay and the hand go on the tutorial layer, which has a camera of its own. The animator
// is taken from the root of the hand's template, so it has to sit there.
TutorialAssistant& AddTutorial(Node& scene, const BoardScene::Maker<TutorialAssistant>& maker) {
  Node& node = scene.AddChild("Tutorial");
  TutorialAssistant& tutorial = AddPart(node, maker);
  tutorial.defaultLayer = BoardScene::kBoardLayer;
  tutorial.tutorialLayer = BoardScene::kTutorialLayer;
  tutorial.tutorialObject = Instantiate("board/scene#tutorialOverlay", node, BoardScene::kTutorialLayer);
  tutorial.hand = Instantiate("board/scene#tutorialHand", node, BoardScene::kTutorialLayer);
  tutorial.handAnim = tutorial.hand->Get<Animator>();
  return tutorial;
}

// The mission panel keeps the catalogue's address, not a copy, so the catalogue must stay in place
// for as long as the panel uses it.
void AddPanels(InGameManager& game, Node& scene, const BoardScene& makers, const ObjectContainer& catalogue) {
  Node& canvas = Kit::MakeCanvas("Hud", &scene);
  canvas.layer = BoardScene::kHudLayer;
  canvas.Get<Canvas>()->camera = game.cameraAssistant->uiCam;

  Node& panels = canvas.AddChild("Panels");
  game.modePanel = AddPart(panels, makers.modePanel);
  game.missionPanel = AddPart(panels, makers.missionPanel);
  game.missionPanel->uiCamera = game.cameraAssistant->uiCam;
  game.missionPanel->objectContainer = &catalogue;
  // Comes last, as the layout takes both panels and they must exist by then.
  ComposeBoardHud(panels, *game.missionPanel, *game.modePanel);
}

}  // namespace

InGameManager& BoardScene::Build(Node& root) const {
  // Inactive while it is being filled, so the scene does not go live with references still unset.
  Node& scene = Node::CreateInactive("BoardScene", &root);
  CameraAssistant& cameras = AddCameras(scene);
  Instantiate("board/scene#backdrop", scene, kBoardLayer);
  scene.AddChild("Pool").Add<ObjectGenerator>();

  InGameManager& game = AddPart(scene.AddChild("Game"), manager);
  // Both the assistants and the panels read their cameras through the manager, so this comes
  // before either is added.
  game.cameraAssistant = cameras;
  game.cameraShaker = cameras.MainCamAnimator();

  Node& board = scene.AddChild("Board");
  auto& boardManager = board.Add<BoardManager>();
  boardManager.boardParent = board;
  AddAssistants(game, board, input);
  // Shares the board's node with the assistants above and is added after them, which puts it last
  // in their order.
  game.dynamicBalanceAssistant = AddPart(board, dynamicBalance);
  // The collect assistant exists only once the assistants have been added. The node for its
  // flights lies outside the board and has its own layer, so the flights camera draws it.
  game.collectAssistant->collectParent = scene.AddChild("Flights");
  game.collectAssistant->collectParent->layer = kFlightLayer;
  game.tutorialAssistant = AddTutorial(scene, tutorial);
  AddPanels(game, scene, *this, boardManager.objects);

  scene.SetActive(true);
  return game;
}

}  // namespace Pebblegrid
