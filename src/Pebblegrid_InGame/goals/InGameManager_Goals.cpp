#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/goals/IngameMissionPanel.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Camera.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

/// The first goal that a piece, or a key, counts for; null when there is none.
const Mission* FindGoal(const std::vector<MissionPtr>& missions, const auto& pieceOrKey) {
  for (const MissionPtr& mission : missions)
    if (mission->block->IsEqualBlockInMissionInfo(pieceOrKey)) return mission.get();
  return nullptr;
}

bool IsOpen(const Mission* goal) { return goal && goal->count > 0; }

std::int64_t RemainingCost(const Mission& goal) {
  const Block& piece = *goal.block;
  const std::int64_t weight = piece.GetMissionWeight();
  if (!piece.IsCountMissionByBoard()) return goal.count * weight;
  const MissionCostInfo onBoard = BoardManager::Instance().GetMissionCostInfo(piece);
  return onBoard.missionCost + (goal.count > onBoard.blockCount ? goal.count - onBoard.blockCount : 0) * weight;
}

/// The piece whose look a goal's flight shows: as it was reported. A plain piece that still has the colour it was
/// reported with looks just as a new one of its key would, so it shows itself; every other kind is made anew from the
/// key, as some draw from the board's random source as they are made, and that draw stays where it is. A blast sends
/// hundreds of plain pieces flying in a frame.
BlockPtr FlightPiece(const CollectInfo& info) {
  const Block& piece = *info.block;
  const bool showsItself =
      typeid(piece) == typeid(Block_Normal) && info.blockKey.id == Block_Normal::kId &&
      info.blockKey.parameter == Block_Normal::LetterOf(static_cast<const Block_Normal&>(piece).color);
  if (!showsItself) return info.blockKey.GetNewBlock();
#ifndef NDEBUG
  const BlockPtr made = info.blockKey.GetNewBlock();
  const ObjectContainer& catalogue = BoardManager::Instance().objects;
  const ResourceObject* view = catalogue.FindResource(piece);
  if (!made || catalogue.FindResource(*made) != view ||
      (view && (made->GetCollectIcon(*view) != piece.GetCollectIcon(*view) ||
                made->GetCollectEffect(*view) != piece.GetCollectEffect(*view)))) {
    fmt::print(stderr, "the flight of {}:{} would not look as a new piece of its key\n", info.blockKey.id,
               info.blockKey.parameter);
    std::abort();
  }
#endif
  return info.block;
}

/// Whether the piece's collect key is that one. A plain piece's is compared without being made: a blast delivers
/// hundreds of them in a round.
bool HasCollectKey(const Block& piece, const std::string& key) {
  if (typeid(piece) == typeid(Block_Normal))
    return Block_Normal::CollectKeyOf(static_cast<const Block_Normal&>(piece).color) == key;
  return piece.CollectKey() == key;
}

}  // namespace

void InGameManager::InitializeMission(const std::vector<MissionInfo>& infos) {
  missions.clear();
  collectRound = {};
  for (const MissionInfo& info : infos)
    missions.push_back(std::make_shared<Mission>(Mission{BlockKey(info.id, info.parameter).GetNewBlock(), info.count}));
  missionPanel->InitMission(missions);
}

void InGameManager::Collect(const std::string& key, CollectInfo info, const std::optional<CrushInfo>& crush) {
  collectAssistant->Collect(key, std::move(info), crush);
}

void InGameManager::OnCollect(const CollectInfo& info) {
  if (state == GameState::Stop) return;
  // A blast delivers hundreds of reports of one goal in one round: the goal, its widget and where its flights end are
  // looked up once. Copies are taken, as what follows may start another round.
  if (collectRound.round != collectAssistant->DeliveryRound() || !HasCollectKey(*info.block, collectRound.key)) {
    std::string key = info.block->CollectKey();
    MissionPtr found = GetMissionByCollectKey(key);
    const bool hasWidget = missionPanel->GetMissionInfo(key) != nullptr;
    // A goal's flights end alike in every round, so a round of the same goal keeps the ending made before.
    FlightEnd flightEnd = key == collectRound.key ? std::move(collectRound.flightEnd) : nullptr;
    collectRound = {.round = collectAssistant->DeliveryRound(),
                    .key = std::move(key),
                    .goal = std::move(found),
                    .hasWidget = hasWidget,
                    .flightEnd = std::move(flightEnd)};
  }
  const MissionPtr goal = collectRound.goal;
  if (!IsOpen(goal.get()) || !collectRound.hasWidget) return;

  --goal->count;
  if (IsAchieve() && state != GameState::Success) SetState(GameState::Success);
  if (!info.block->IsCollectAnimationPlayable()) return RefreshMissionUI(goal);

  if (!collectRound.widget)
    collectRound.widget =
        cameraAssistant->MainCam()->ScreenToWorldPoint(missionPanel->GetMissionUIPosition(collectRound.key));
  if (!collectRound.flightEnd)
    collectRound.flightEnd =
        std::make_shared<const Action>(Guarded(this, [this, key = collectRound.key] { EndCollectAnimation(key); }));
  const Vec3 widget = *collectRound.widget;
  FlightEnd onEnd = collectRound.flightEnd;
  StartCollectAnimation(collectRound.key);
  collectAssistant->PlayCollectAnimation(info.startPos, widget + info.EndPivot, info.size, FlightPiece(info),
                                         info.delay, std::move(onEnd), info.type);
}

MissionPtr InGameManager::GetMissionByCollectKey(std::string_view key) const {
  for (const MissionPtr& mission : missions)
    if (mission->block->CollectKey() == key) return mission;
  return nullptr;
}

int InGameManager::GetRemainMissionCount(std::string_view key) const {
  const MissionPtr goal = GetMissionByCollectKey(key);
  return goal ? goal->count : 0;
}

bool InGameManager::IsMissionBlock(const Block& block) const { return FindGoal(missions, &block) != nullptr; }

bool InGameManager::IsMissionBlock(const BlockKey& key) const { return FindGoal(missions, key) != nullptr; }

bool InGameManager::IsMissionCountOverZero(const Block& block) const { return IsOpen(FindGoal(missions, &block)); }

bool InGameManager::IsMissionCountOverZero(const BlockKey& key) const { return IsOpen(FindGoal(missions, key)); }

bool InGameManager::IsAchieve() const {
  return std::ranges::all_of(missions, [](const MissionPtr& goal) {
    return goal->count <= 0 && !BoardManager::Instance().IsMissionCompleteLocked(*goal);
  });
}

void InGameManager::AddMissionCount(const Block& block, int count) {
  for (const MissionPtr& mission : missions)
    if (mission->block->IsEqualBlockInMissionInfo(&block)) missionPanel->AddMission(mission, count);
}

int InGameManager::GetRemainMissionCost() const {
  // The counts come from the level record and can be as large as an int.
  std::int64_t cost = 0;
  for (const MissionPtr& mission : missions) cost += RemainingCost(*mission);
  return static_cast<int>(std::clamp<std::int64_t>(cost, INT32_MIN, INT32_MAX));
}

void InGameManager::RefreshMissionUI(std::string_view key) {
  if (const MissionPtr goal = GetMissionByCollectKey(key)) RefreshMissionUI(goal);
}

void InGameManager::RefreshMissionUI(const MissionPtr& mission) {
  missionPanel->RefreshMission(mission, GetCollectAnimationCount(mission->block->CollectKey()));
}

IngameMissionInfo* InGameManager::GetMissionInfoUI(std::string_view key) const {
  return missionPanel->GetMissionInfo(key);
}

int InGameManager::GetCollectAnimationCount(std::string_view key) const { return collectAnimationList.ValueOr(key); }

void InGameManager::StartCollectAnimation(const std::string& key) { ++collectAnimationList[key]; }

void InGameManager::EndCollectAnimation(const std::string& key) {
  int* flights = collectAnimationList.Find(key);
  if (!flights) return;
  --*flights;
  Haptics::Play(HapticPreset::LightImpact);
  RefreshMissionUI(key);
}

}  // namespace Pebblegrid
