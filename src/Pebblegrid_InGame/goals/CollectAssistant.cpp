#include "Pebblegrid_InGame/goals/CollectAssistant.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/goals/CollectAnimation.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Pebblegrid_InGame/view/PiecePicture.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

/// Between the flights of the pieces of one match.
constexpr float kStaggerSeconds = 0.07f;
/// How far below its lower end a curved flight is pulled.
constexpr float kDipUnits = 400;

Vec3 ControlPoint(Vec3 origin, Vec3 target, CollectType type) {
  Vec3 point = (origin + target) / 2.f;
  if (type == CollectType::Bezier) point.y = std::min(origin.y, target.y) - kDipUnits;
  return point;
}

}  // namespace

REGISTER_COMPONENT(CollectAssistant);

void CollectAssistant::Initialize() {
  dicEventCrushInfo.clear();
  dicEventCollectInfo.clear();
  for (Node* child : collectParent->Children())
    if (CollectAnimation* flight = child->Get<CollectAnimation>()) flight->Despawn();
}

void CollectAssistant::Collect(const std::string& key, const CollectInfo& info, const std::optional<CrushInfo>& crush) {
  if (!crush) return Deliver(key, info);
  if (!dicEventCrushInfo.contains(key)) dicEventCrushInfo.TryAdd(key, *crush);
  dicEventCollectInfo[key].push_back(info);
}

void CollectAssistant::LateUpdate() {
  if (dicEventCrushInfo.empty()) return;
  // Taken out first, so that whatever a listener reports meanwhile waits for the next frame. The keys keep their order.
  const auto crushes = std::exchange(dicEventCrushInfo, {});
  std::vector<std::pair<std::string, std::vector<CollectInfo>>> batches;
  for (auto& [key, reports] : dicEventCollectInfo)
    if (!reports.empty()) batches.emplace_back(key, std::exchange(reports, {}));

  for (auto& [key, reports] : batches) {
    const float stagger = crushes.at(key).specialCrush ? 0 : kStaggerSeconds;
    // A blast delivers hundreds of reports of one key here: its listeners and collectors are looked up once, and
    // again only after a listener added or removed a key's entry meanwhile.
    Listeners listeners;
    for (size_t i = 0; i < reports.size(); ++i) {
      reports[i].delay += stagger * static_cast<float>(i);
      if (i == 0 || listeners.changes != changes) listeners = ListenersOf(key);
      Deliver(listeners, reports[i]);
    }
  }
}

CollectAssistant::Listeners CollectAssistant::ListenersOf(const std::string& key) const {
  const auto event = eventData.find(key);
  const auto queue = collectors.find(key);
  return {.key = &key,
          .event = event == eventData.end() ? nullptr : &event->second,
          .collectors = queue == collectors.end() ? nullptr : &queue->second,
          .changes = changes};
}

void CollectAssistant::Deliver(const std::string& key, const CollectInfo& info) { Deliver(ListenersOf(key), info); }

void CollectAssistant::Deliver(const Listeners& listeners, const CollectInfo& info) {
  if (listeners.event) listeners.event->Raise(info);
  // The event's listeners may have changed the collectors.
  ActiveCollector(listeners.changes == changes ? listeners : ListenersOf(*listeners.key), info);
}

void CollectAssistant::InvokeEvent(const std::string& key, const CollectInfo& info) {
  if (const auto found = eventData.find(key); found != eventData.end()) found->second.Raise(info);
}

void CollectAssistant::ActiveCollector(const std::string& key, const CollectInfo& info) {
  ActiveCollector(ListenersOf(key), info);
}

void CollectAssistant::ActiveCollector(const Listeners& listeners, const CollectInfo& info) {
  const Collector* first = FirstCollector(listeners.collectors);
  if (!first) return;
  // A copy, because a collector that has had its fill removes itself during the call.
  const Collector collector = *first;
  const auto pin = collector.owner.Pin();
  Contain("collector", [&] { collector.ev(info); });
}

const CollectAssistant::Collector* CollectAssistant::FirstCollector(const std::vector<Collector>* queue) {
  if (queue)
    for (const Collector& collector : *queue)
      if (collector.owner.IsAlive()) return &collector;
  return nullptr;
}

void CollectAssistant::RemoveAllEvent() {
  eventData.clear();
  ++changes;
}

void CollectAssistant::AddCollector(const std::string& key, int priority, Lifetime owner, Callback ev) {
  ++changes;
  std::vector<Collector>& queue = collectors[key];
  const auto lower = std::ranges::find_if(queue, [&](const Collector& other) { return other.priority < priority; });
  queue.insert(lower == queue.end() ? queue.begin() : lower + 1, {priority, std::move(owner), std::move(ev)});
}

void CollectAssistant::RemoveCollector(const std::string& key, const Lifetime& owner) {
  ++changes;
  std::vector<Collector>& queue = collectors[key];
  const auto found =
      std::ranges::find_if(queue, [&](const Collector& other) { return other.owner.IsSameOwner(owner); });
  if (found != queue.end()) queue.erase(found);
}

bool CollectAssistant::IsExistCollector(const std::string& key) const {
  const auto queue = collectors.find(key);
  return FirstCollector(queue == collectors.end() ? nullptr : &queue->second) != nullptr;
}

void CollectAssistant::RemoveAllCollectors() {
  collectors.clear();
  ++changes;
}

CollectAnimation* CollectAssistant::PlayCollectAnimation(Vec3 origin, Vec3 target, const BlockPtr& piece, float delay,
                                                         Action onEnd, CollectType type) {
  return PlayCollectAnimation(origin, target, Vec3(PiecePicture::ScaleOf(*piece)), piece, delay, std::move(onEnd),
                              type);
}

CollectAnimation* CollectAssistant::PlayCollectAnimation(Vec3 origin, Vec3 target, Vec3 size, const BlockPtr& piece,
                                                         float delay, Action onEnd, CollectType type) {
  if (InGameManager::Instance().state == GameState::Stop) return nullptr;
  const ObjectContainer& catalogue = BoardManager::Instance().objects;
  const ResourceObject* view = catalogue.FindResource(*piece);
  ObjectGenerator& pool = ObjectGenerator::Instance();

  auto* flight = pool.GenerateObject<CollectAnimation>(catalogue.collector, collectParent);
  Node& node = flight->GetNode();
  node.SetPosition(origin);
  Effect* trail = view ? pool.GenerateObject<Effect>(piece->GetCollectEffect(*view), &node) : nullptr;
  node.SetLayerRecursively(collectParent->layer);
  flight->Initialize(origin, ControlPoint(origin, target, type), target, view ? piece->GetCollectIcon(*view) : Sprite(),
                     delay, std::move(onEnd), trail);
  node.SetLocalScale(size);
  return flight;
}

}  // namespace Pebblegrid
