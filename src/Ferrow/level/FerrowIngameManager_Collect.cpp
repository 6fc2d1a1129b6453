// The running collect event's gathering during a level: pieces that the board reports under the event's key, or
// petals that ride on coloured pieces. What is gathered ends in `outGameCollectCount`, which the clear hands on.

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/level/Effect_PetalCollect.h"
#include "Ferrow/level/FerrowBlockConverterStageEnd.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/EventInfo.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/goals/CollectInfo.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Random.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Template.h"

namespace {

constexpr std::string_view kNormalPiece = "N";
constexpr std::string_view kMarkerEffect = "OutGameCollect";
constexpr std::string_view kPetalEffect = "OutGameCollectPetal";
/// One petal is pooled for every ten cells of the board.
constexpr int kCellsPerPooledPetal = 10;
constexpr int kPercent = 100;

/// The collect key of each collect-event group that gathers on the board.
std::optional<std::string> CollectKeyOf(int group) {
  switch (group) {
    case 1: return "NB";
    case 2: return "S2";
    case 4: return "PetalWhite";
    case 5: return "PetalRed";
    default: return std::nullopt;
  }
}

bool IsPetalKey(std::string_view key) { return key == "PetalWhite" || key == "PetalRed"; }

}  // namespace

void FerrowIngameManager::BindBoardObjects(Pebblegrid::BoardManager& board) {
  Pebblegrid::FerrowBlockConverterStageEnd::BindTo(board);
  board.objects.effects[std::string(kMarkerEffect)] = {.objResource = Template::Load("level/collect#marker"),
                                                       .generateCount = 2};
  // Petals are pooled by the board's size once a petal event is known to run.
  board.objects.effects[std::string(kPetalEffect)] = {.objResource = Template::Load("level/collect#petal"),
                                                      .generateCount = 0};
}

void FerrowIngameManager::SetOutGameCollectInfo() {
  outGameCollectKey.clear();
  outGameCollectEventId = 0;
  const SpecDataManager* spec = SpecDataManager::Find();
  const std::optional<SpecCollectionEvent> event = spec ? spec->GetCurrentCollectEvent() : std::nullopt;
  if (!event) return;
  outGameCollectEventId = event->id;
  const std::optional<std::string> key = CollectKeyOf(event->collection_group_id);
  if (!key) return;
  outGameCollectKey = *key;
  if (!IsPetalKey(*key)) {
    outGameCollectCount = 0;
    collectAssistant->AddEvent(*key, this, &FerrowIngameManager::ShowOutGameCollectEffect);
    return;
  }
  if (PlayerDataManager::Level() < OptionDataManager::CollectionStartLevel()) return;
  InitOutGameCollectPetalEffect();
  AddEvent(EventType::Spawn, this, [this](const Pebblegrid::EventInfo& spawned) {
    if (spawned.block && spawned.block->BlockID() == kNormalPiece && spawned.block->obj)
      AddOutGameCollectPetalEffect(*spawned.block->obj);
  });
}

bool FerrowIngameManager::IsCollectionComplete() {
  if (!userCollectMissionList) userCollectMissionList = PlayerDataManager::GetCollectData();
  if (!specCollectList) {
    const SpecDataManager* spec = SpecDataManager::Find();
    specCollectList = spec ? spec->GetCollectDataList() : std::vector<SpecCollectData>{};
  }
  // Without a mission there is nothing to gather towards.
  if (userCollectMissionList->empty()) return true;
  const std::shared_ptr<UserCollectMissionData>& last = userCollectMissionList->back();
  const SpecDataManager* spec = SpecDataManager::Find();
  const std::optional<SpecCollectionEvent> event = spec ? spec->GetCurrentCollectEvent() : std::nullopt;
  if (!event) return true;
  // A ladder finished for another event or a past week says nothing of this week's: the lobby writes the fresh
  // record after the level, and what the level gathers counts towards it.
  if (!last || last->collection_event_id != event->id ||
      MNTimer::RemainTime(last->updated_at, event->collection_group_id))
    return false;
  return last->collection_mission_id > static_cast<int>(specCollectList->size());
}

void FerrowIngameManager::ShowOutGameCollectEffect(const Pebblegrid::CollectInfo& info) {
  // Offline gathering is not counted: the event's progress lives on the server.
  if (IRVManager::Instance().CurrentNetStatus() == NetStatus::Offline) return;
  if (PlayerDataManager::Level() < OptionDataManager::CollectionStartLevel()) return;
  if (state == GameState::Stop) return;
  if (IsCollectionComplete()) return;
  outGameCollectRegistered[info.startPos] += 1;
  ++outGameCollectCount;
  StartRoutine(ShowRegisteredCollects());
}

Routine FerrowIngameManager::ShowRegisteredCollects() {
  // Everything gathered in one place within this frame shows as one marker.
  co_await NextFrame();
  const OrderedMap<Vec3, int> snapshot = outGameCollectRegistered;
  Pebblegrid::BoardManager& board = Pebblegrid::BoardManager::Instance();
  for (const auto& [position, count] : snapshot) {
    if (board.firstSlot) {
      if (Pebblegrid::Effect* marker = board.CreateEffect(board.firstSlot->index, std::string(kMarkerEffect),
                                                          fmt::format("{}-{}", outGameCollectKey, count)))
        marker->GetNode().SetPosition(position);
    }
    outGameCollectRegistered.erase(position);
  }
}

void FerrowIngameManager::InitOutGameCollectPetalEffect() {
  Pebblegrid::BoardManager& board = Pebblegrid::BoardManager::Instance();
  if (const Pebblegrid::ResourceInfo* petal = board.objects.effects.Find(kPetalEffect)) {
    const int cells = board.map.size.x * board.map.size.y;
    Pebblegrid::ObjectGenerator::Instance().GenerateInAdvance(petal->objResource, cells / kCellsPerPooledPetal);
  }
  const auto* pieces = board.blocks.Find(kNormalPiece);
  if (!pieces) return;
  // A copy: a petal may be placed while the list changes.
  const std::vector<Ref<Pebblegrid::BlockObject>> present = *pieces;
  for (const Ref<Pebblegrid::BlockObject>& piece : present)
    if (piece) AddOutGameCollectPetalEffect(*piece);
}

void FerrowIngameManager::AddOutGameCollectPetalEffect(Pebblegrid::BlockObject& piece) {
  if (Random::Range(0, kPercent) >= OptionDataManager::PetalBlockCreateProb()) return;
  Pebblegrid::BoardManager& board = Pebblegrid::BoardManager::Instance();
  if (!board.firstSlot) return;
  auto* petal = dynamic_cast<Pebblegrid::Effect_PetalCollect*>(
      board.CreateEffect(board.firstSlot->index, std::string(kPetalEffect), outGameCollectKey, 0));
  if (petal) petal->SetTarget(&piece);
}
