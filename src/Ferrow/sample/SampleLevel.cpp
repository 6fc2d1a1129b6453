/*
 * Runs one level as a loop. Show registers and loads the scene, Build fills it with board, bar and
 * popup, and the scene's controller calls Play. A win or a loss goes through ShowResult to the
 * popup, whose onAgain event leads back to Play.
 */
#include "Ferrow/sample/SampleLevel.h"

#include "Ferrow/sample/PopupSampleResult.h"
#include "Ferrow/sample/SampleBoosterBar.h"
#include "Ferrow/sample/SampleLevelScene.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Platform/core/Random.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Content.h"
#include "Platform/ui/kit/Compose.h"

namespace {

constexpr std::string_view kLevelFile = "samples/level.json";
constexpr float kResultDelaySeconds = 0.5f;

}  // namespace

void SampleLevel::Show() {
  // Registration and loading must use the same name, so both take it from the controller's scene
  // value.
  const std::string name(EnumName(SampleLevelScene::kScene));
  Scenes::Register(name, &SampleLevel::Build);
  Scenes::LoadNow(name);
}

void SampleLevel::Build(Node& root) { root.Add<SampleLevelScene>().level = &BuildLevel(root); }

SampleLevel& SampleLevel::BuildLevel(Node& root) {
  Pebblegrid::BoardScene scene;
  // The board scene must create its manager as a SampleLevel, or the cast on the next line would
  // be invalid.
  scene.manager = Pebblegrid::BoardScene::Make<SampleLevel>;
  auto& level = static_cast<SampleLevel&>(scene.Build(root));

  Node& canvas = Kit::MakeCanvas("Canvas", &root);
  Kit::TemplateOf<SampleBoosterBar>("Boosters").Instantiate(&canvas);
  Node& popup = Kit::TemplateOf<PopupSampleResult>("Result").Instantiate(&canvas);
  popup.SetActive(false);
  level.result = popup.Get<PopupSampleResult>();
  // Closes the loop: the popup's button starts the next go on this same board object.
  level.result->onAgain.Subscribe(&level, &SampleLevel::Play);
  return level;
}

void SampleLevel::PlayLevel(const std::optional<Pebblegrid::GameJsonData>& level) {
  // Kept as a copy, so the level outlives the caller's and serves each later go.
  if (level) record = std::make_shared<const Pebblegrid::GameJsonData>(*level);
  Play();
}

void SampleLevel::Play() {
  // A kept record comes first; without one, the sample file is read and parsed again at each go.
  const auto level =
      record ? *record : Pebblegrid::GameJsonData::FromJson(Content::Read(kLevelFile), std::string(kLevelFile));
  InitializeGame(level.ConvertToData(), Random::Range(0, INT32_MAX));
  // Raised after InitializeGame, so the flag is never set ahead of the setup in that go.
  swapAssistant->isBoardInitialized = true;
}

void SampleLevel::OnGameClear() {
  InGameManager::OnGameClear();
  StartRoutine(ShowResult(true));
}

void SampleLevel::OnGameOver() { StartRoutine(ShowResult(false)); }

// Shared by both endings: the popup waits until the game can be stopped, so it doesn't open over a
// board still at work.
Routine SampleLevel::ShowResult(bool isWon) {
  // After a win, the moves that were left go off as a bonus first.
  co_await Until([this] { return IsGameStoppable(); });
  // Half a second more leaves the finished board in view before the popup opens.
  co_await Seconds(kResultDelaySeconds);
  result->Show(isWon);
}
