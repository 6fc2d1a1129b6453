#include "Ferrow/level/FerrowBlockConverterStageEnd.h"

#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/IngameCoinInfo.h"
#include "Ferrow/level/IngameMoveCountPanel.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {
namespace {

constexpr std::string_view kTemplate = "level/bonus#stageEnd";

/// A fired special's coins leave this long after it goes off, once its blast has begun.
constexpr float kFlyDelaySeconds = 0.2f;
/// From launch until the coins have landed in the counter.
constexpr float kFlySeconds = 1.0f;
constexpr float kFlyScale = 0.6f;
/// The coins show at the piece for a moment before they set off.
constexpr float kFlyStartDelaySeconds = 0.6f;
/// How far the coins back off before they shoot home.
constexpr float kFlyBackOff = 0.3f;

/// The screen point of a world point as a camera sees it; the point itself without a camera.
Vec3 ScreenPoint(const Ref<Camera>& camera, Vec3 world) { return camera ? camera->WorldToScreenPoint(world) : world; }

}  // namespace

REGISTER_COMPONENT(FerrowBlockConverterStageEnd);

void FerrowBlockConverterStageEnd::BindTo(BoardManager& board) {
  board.objects.activates[Activates::Common_BlockConvert_Param_StageEnd].objResource = Template::Load(kTemplate);
}

void FerrowBlockConverterStageEnd::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                                              const std::string& spreadBlockKeyID) {
  // A pooled bonus keeps its last level's sums until now.
  isTotalCalculated = false;
  isEnding = false;
  pendingFlights = 0;
  ReadPrices();

  const int difficulty = std::clamp(RecordDifficulty(), 0, 2);
  const int league = PlayerDataManager::IsLeagueEnter() ? 1 : 0;
  clearCoinByDifficulty = OptionDataManager::GetOptionFromSpec_IntByABGroup(
      fmt::format("CLEAR_COIN_DEFAULT_BY_DIFFICULTY_{}_{}", league, difficulty),
      defaultClearCoinsByDifficulty[static_cast<size_t>(league)][static_cast<size_t>(difficulty)]);

  moveCountPanel = dynamic_cast<IngameMoveCountPanel*>(InGameManager::Instance().modePanel.Get());
  if (moveCountPanel) {
    moveCountPanel->ShowCoinUI();
    moveCountPanel->Initialize();
    if (moveCountPanel->coinUI) moveCountPanel->coinUI->Count(clearCoinByDifficulty);
  }
  CalculateGameEndSpecialCoin();
  BlockConverterStageEnd::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

void FerrowBlockConverterStageEnd::ReadPrices() {
  const auto price = [](std::string_view kind, int builtIn) {
    return OptionDataManager::GetOptionFromSpec_IntByABGroup(fmt::format("CLEAR_COIN_SPECIAL_BLOCK_{}", kind), builtIn);
  };
  clearCoinS1 = price("S1", kDefaultClearCoinS1);
  clearCoinS2 = price("S2", kDefaultClearCoinS2);
  clearCoinS3 = price("S3", kDefaultClearCoinS3);
  clearCoinS4 = price("S4", kDefaultClearCoinS4);
}

int FerrowBlockConverterStageEnd::RecordDifficulty() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  if (scenes && scenes->currentSceneType == E_SCENE::Game) {
    // The record as stored: a league round's board style does not change what the level pays.
    const auto& record = *FerrowIngameManager::gameStartMapData;
    return record ? record->difficulty : 0;
  }
  SpecDataManager* spec = SpecDataManager::Find();
  if (!spec) return 0;
  const std::optional<GameJsonData> current = spec->GetMapData();
  return current ? current->difficulty : 0;
}

int FerrowBlockConverterStageEnd::PriceOf(std::string_view blockId) const {
  if (blockId == "S1") return clearCoinS1;
  if (blockId == "S2") return clearCoinS2;
  if (blockId == "S3") return clearCoinS3;
  if (blockId == "S4") return clearCoinS4;
  return 0;
}

void FerrowBlockConverterStageEnd::CalculateGameEndSpecialCoin() {
  gameEndSpecialCoin = clearCoinByDifficulty;
  gameEndSpecialBlocks.clear();
  for (BlockObject* special : BoardManager::Instance().GetSpecialBlocks()) {
    gameEndSpecialBlocks.emplace_back(special);
    if (special->info) gameEndSpecialCoin += PriceOf(special->info->BlockID());
  }
}

void FerrowBlockConverterStageEnd::OnBlockCrush(BlockObject& block) {
  if (!block.info) return;
  const InGameManager& game = InGameManager::Instance();
  const Ref<Camera> boardCamera = game.cameraAssistant ? game.cameraAssistant->mainCam : Ref<Camera>();
  // The piece is gone by the time its coins leave, so where it stood is taken now.
  ++pendingFlights;
  StartRoutine(FlyCoins(block.info->BlockID(), ScreenPoint(boardCamera, block.GetNode().Position())));
}

Routine FerrowBlockConverterStageEnd::FlyCoins(std::string blockId, Vec3 screenStart) {
  co_await Seconds(kFlyDelaySeconds);
  const int price = PriceOf(blockId);
  if (price == 0) {
    --pendingFlights;
    co_return;
  }
  const Ref<IngameCoinInfo> counter = moveCountPanel ? moveCountPanel->coinUI : Ref<IngameCoinInfo>();
  if (counter) {
    const InGameManager& game = InGameManager::Instance();
    const Ref<Camera> uiCamera = game.cameraAssistant ? game.cameraAssistant->uiCam : Ref<Camera>();
    const Vec3 screenEnd = ScreenPoint(uiCamera, counter->GetNode().Position());
    ItemGetTween& tween = ItemGetTween::Instance();
    const Vec3 start = tween.trParentPos ? tween.trParentPos->InverseTransformPoint(screenStart) : screenStart;
    const Vec3 end = tween.cam ? tween.cam->ScreenToWorldPoint(screenEnd) : screenEnd;
    tween.ShowGetItemffect(nullptr, ShowGetItemType::Straight, ItemType::Coin, price, start, end, nullptr,
                           {.startScale = kFlyScale,
                            .endScale = kFlyScale,
                            .delay = kFlyStartDelaySeconds,
                            .isWingEffect = true,
                            .isSpawnEffct = true,
                            .effectAmount = kFlyBackOff,
                            .isLobby = false});
  }
  co_await Seconds(kFlySeconds);
  if (counter) counter->Count(counter->Count() + price);
  --pendingFlights;
}

void FerrowBlockConverterStageEnd::Update() {
  // Early levels show the whole bonus: a new player learns where the coins come from.
  if (!InputAssistant::IsTouchDown()) return;
  if (PlayerDataManager::Level() <= OptionDataManager::Ingame_Gameend_Unskippable_Level()) return;
  isSkip = true;
  OnDespawn();
}

void FerrowBlockConverterStageEnd::OnDespawn() {
  if (isSkip) {
    StartRoutine(DespawnCoroutine(true));
    CalculateTotalCoin();
    return;
  }
  if (isEnding) return;
  isEnding = true;
  StartRoutine(DespawnWhenLanded());
}

Routine FerrowBlockConverterStageEnd::DespawnWhenLanded() {
  // The clear waits for this bonus, so its popup comes only once every coin has been seen to land.
  co_await Until([this] { return pendingFlights <= 0; });
  CalculateTotalCoin();
  co_await DespawnCoroutine(false);
}

void FerrowBlockConverterStageEnd::CalculateTotalCoin() {
  if (isTotalCalculated) return;
  isTotalCalculated = true;
  for (const BlockPtr& planned : randomSpecialKeyList)
    if (planned) gameEndSpecialCoin += PriceOf(planned->BlockID());
  const Ref<IngameCoinInfo> counter = moveCountPanel ? moveCountPanel->coinUI : Ref<IngameCoinInfo>();
  const int shown = counter ? counter->Count() : 0;
  // Fly-ins of specials that formed during the bonus may already have counted past the plan; skipping never pays less.
  const int total = std::max(gameEndSpecialCoin, shown);
  FerrowIngameManager::gameEndInfo->coinCount = total;
  if (counter && shown < total) counter->Count(total);
}

}  // namespace Pebblegrid
