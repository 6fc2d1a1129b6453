#include "Pebblegrid_InGame/goals/CollectAssistant.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <typeinfo>

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/goals/CollectAnimation.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Pebblegrid_InGame/view/PiecePicture.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {
namespace {

/// Between the flights of the pieces of one match.
constexpr float kStaggerSeconds = 0.07f;
/// How far below its lower end a curved flight is pulled.
constexpr float kDipUnits = 400;
/// The most icons that the reports of one key in one frame fly to where they go.
constexpr size_t kMostShownFlights = 16;

Vec3 ControlPoint(Vec3 origin, Vec3 target, CollectType type) {
  Vec3 point = (origin + target) / 2.f;
  if (type == CollectType::Bezier) point.y = std::min(origin.y, target.y) - kDipUnits;
  return point;
}

}  // namespace

REGISTER_COMPONENT(CollectAssistant);

void CollectAssistant::Initialize() {
  // A delivery under way keeps its lists, which let go of their pieces at the next one's start.
  const bool keepsDelivering = isDelivering;
  for (size_t at = 0; at < waiting.size(); ++at) {
    SpareLists& spare = spareLists.emplace_back();
    spare.key = std::move(waiting[at].key);
    spare.waiting = std::move(waiting[at].reports);
    spare.waiting.clear();
    if (!keepsDelivering && at < delivering.size()) spare.delivered = std::move(delivering[at].reports);
    spare.delivered.clear();
  }
  waiting.clear();
  if (!keepsDelivering) delivering.clear();
  ++listsTaken;
  recentWaiting.fill(0);
  flightView = {};
  isAnyWaiting = false;
  for (Node* child : collectParent->Children())
    if (CollectAnimation* flight = child->Get<CollectAnimation>()) flight->Despawn();
  // The unseen flights go with the icons.
  StopAllRoutines();
  unseen.clear();
}

void CollectAssistant::Collect(const std::string& key, CollectInfo&& info, const std::optional<CrushInfo>& crush) {
  if (!crush) {
    ++deliveryRound;
    Deliver(key, info);
    flightView = {};
    return;
  }
  Reports& reports = ListFor(WaitingOf(key), *crush);
  reports.list.push_back(
      {.startPos = info.startPos, .kind = kWhole + static_cast<std::uint32_t>(reports.whole.size())});
  reports.whole.push_back(std::move(info));
}

void CollectAssistant::Collect(BlockPtr piece, Vec3 position, const CrushInfo* crush) {
  PlainReports* plain = crush ? PlainReportsOf(*piece) : nullptr;
  if (!plain || plain->listsTaken != listsTaken) {
    const std::string key = piece->CollectKey();
    if (!crush) return Collect(key, CollectInfo(std::move(piece), position));
    const PlainReports went = AddReport(key, std::move(piece), position, *crush);
    if (plain) *plain = went;
    return;
  }
  // The list has this report's key and already holds one of its kind, so `ListFor` would leave it as it is.
  Reports& reports = waiting[plain->entry].reports;
#ifndef NDEBUG
  if (waiting[plain->entry].key != piece->CollectKey() || reports.kinds.at(plain->kind) != BlockKey(*piece))
    throw std::logic_error("the report of a plain piece went to another key or kind than its own");
#endif
  reports.list.push_back({.block = std::move(piece), .startPos = position, .kind = plain->kind});
}

void CollectAssistant::Collect(const std::string& key, BlockPtr piece, Vec3 position, const CrushInfo* crush) {
  if (!crush) return Collect(key, CollectInfo(std::move(piece), position));
  AddReport(key, std::move(piece), position, *crush);
}

void CollectAssistant::CollectNow(const std::string& key, BlockPtr piece, const Node& view) {
  if (IsHeard(key)) return Collect(key, CollectInfo(std::move(piece), view.Position()));
  // A round of its own all the same, as `Collect` would count it.
  ++deliveryRound;
  flightView = {};
}

bool CollectAssistant::IsHeard(const std::string& key) {
  if (heard.changes != changes || heard.key != key) {
    const Listeners listeners = ListenersOf(key);
    heard.key = key;
    heard.isHeard = listeners.event || listeners.collectors;
    heard.changes = changes;
  }
#ifndef NDEBUG
  if (const Listeners listeners = ListenersOf(key); heard.isHeard != (listeners.event || listeners.collectors)) {
    fmt::print(stderr, "the answer kept for whether \"{}\" is heard is not the one that its look-up gives\n", key);
    std::abort();
  }
#endif
  return heard.isHeard;
}

CollectAssistant::PlainReports CollectAssistant::AddReport(const std::string& key, BlockPtr piece, Vec3 position,
                                                           const CrushInfo& crush) {
  Waiting& entry = WaitingOf(key);
  Reports& reports = ListFor(entry, crush);
  BlockKey kind(*piece);
  auto known = std::ranges::find(reports.kinds, kind);
  if (known == reports.kinds.end()) {
    reports.kinds.push_back(std::move(kind));
    known = reports.kinds.end() - 1;
  }
  const auto kindAt = static_cast<std::uint32_t>(known - reports.kinds.begin());
  reports.list.push_back({.block = std::move(piece), .startPos = position, .kind = kindAt});
  return {.entry = static_cast<size_t>(&entry - waiting.data()), .kind = kindAt, .listsTaken = listsTaken};
}

CollectAssistant::PlainReports* CollectAssistant::PlainReportsOf(const Block& piece) {
  // A plain piece's key and kind are its colour's.
  if (typeid(piece) != typeid(Block_Normal)) return nullptr;
  const auto colour = static_cast<size_t>(static_cast<const Block_Normal&>(piece).color);
  return colour < plainReports.size() ? &plainReports[colour] : nullptr;
}

void CollectAssistant::Reports::clear() {
  list.clear();
  kinds.clear();
  whole.clear();
}

void CollectAssistant::Reports::Fill(size_t at, CollectInfo& into, std::uint32_t& filled) const {
  const Report& report = list[at];
  if (report.kind >= kWhole) {
    into = whole[report.kind - kWhole];
    filled = kWhole;
    return;
  }
  // As `CollectInfo(block, kind, startPos)` makes it, field by field into the strings' room.
  if (report.kind != filled) {
    into.blockKey = kinds[report.kind];
    into.EndPivot = Vec3{};
    into.size = Vec3(1);
    into.type = CollectType::Bezier;
    filled = report.kind;
  }
  into.block = report.block;
  into.startPos = report.startPos;
  into.delay = 0;
}

CollectAssistant::Reports& CollectAssistant::ListFor(Waiting& entry, const CrushInfo& crush) {
  if (entry.reports.empty()) entry.isSpecial = crush.specialCrush;
  isAnyWaiting = true;
  return entry.reports;
}

std::uint64_t CollectAssistant::KeyTag(const std::string& key) {
  std::uint64_t tag = key.size() & 0xff;
  std::memcpy(reinterpret_cast<char*>(&tag) + 1, key.data(), std::min<size_t>(key.size(), kTaggedLetters));
  return tag;
}

CollectAssistant::Waiting& CollectAssistant::WaitingOf(const std::string& key) {
  const std::uint64_t tag = KeyTag(key);
  const auto isOf = [&](const Waiting& entry) {
    return entry.tag == tag && (key.size() <= kTaggedLetters || entry.key == key);
  };
  // The tag's letters mixed into the top bits, which pick one of the eight.
  size_t& recent = recentWaiting[(tag * 0x9e3779b97f4a7c15) >> 61];
  if (recent < waiting.size() && isOf(waiting[recent])) return waiting[recent];
  const auto found = std::ranges::find_if(waiting, isOf);
  recent = static_cast<size_t>(found - waiting.begin());
  if (found == waiting.end()) {
    waiting.push_back({.key = key, .tag = tag});
    auto spare = std::ranges::find(spareLists, key, &SpareLists::key);
    if (spare == spareLists.end() && !spareLists.empty()) --spare;
    if (spare != spareLists.end()) {
      waiting.back().reports = std::move(spare->waiting);
      waiting.back().deliveryRoom = std::move(spare->delivered);
      spareLists.erase(spare);
    }
    // A blast may report a piece of nearly every cell under one key in a frame, the heaviest of its play: the list has
    // room for them from its first report, rather than growing a report at a time in that frame. Its delivery trades
    // it for the other list of the key, which then takes the same room.
    if (const BoardManager* board = BoardManager::Find()) waiting.back().reports.list.reserve(board->GetSlots().size());
  }
  return waiting[recent];
}

void CollectAssistant::LateUpdate() {
  // The pieces of the last delivery go now.
  for (Waiting& batch : delivering) batch.reports.list.clear();
  if (!std::exchange(isAnyWaiting, false)) return;
  // Taken out first, so that whatever a listener reports meanwhile waits for the next frame. The keys keep their order.
  for (size_t at = delivering.size(); at < waiting.size(); ++at) {
    Waiting& place = delivering.emplace_back();
    place.reports = std::move(waiting[at].deliveryRoom);
  }
  for (size_t at = 0; at < waiting.size(); ++at) {
    Waiting& entry = waiting[at];
    if (entry.reports.empty()) continue;
    Waiting& batch = delivering[at];
    batch.key = entry.key;
    batch.isSpecial = entry.isSpecial;
    swap(batch.reports, entry.reports);
    // Both lists of a key keep the room of its largest frames, whichever of them those fell to.
    entry.reports.list.reserve(batch.reports.list.capacity());
  }
  ++listsTaken;

  isDelivering = true;
  for (Waiting& batch : delivering) {
    Reports& reports = batch.reports;
    if (reports.empty()) continue;
    const float stagger = batch.isSpecial ? 0 : kStaggerSeconds;
    // A blast delivers hundreds of reports of one key here: its listeners and collectors are looked up once, and
    // again only after a listener added or removed a key's entry meanwhile.
    Listeners listeners = ListenersOf(batch.key);
    ++deliveryRound;
    shownEvery = (reports.list.size() + kMostShownFlights - 1) / kMostShownFlights;
    flightsAsked = 0;
    // The reports of a key that has neither listeners nor collectors reach nobody, and so nothing runs meanwhile that
    // could give it one: most of a blast's pieces are of such keys.
    if (listeners.event || listeners.collectors) {
      // All but a few of a large round's flights may be unseen, and they take off together: room for them at once.
      if (shownEvery > 1) unseen.reserve(reports.list.size());
      CollectInfo& report = delivered;
      std::uint32_t filled = kWhole;
      for (size_t i = 0; i < reports.list.size(); ++i) {
        reports.Fill(i, report, filled);
        report.delay += stagger * static_cast<float>(i);
        if (listeners.changes != changes) listeners = ListenersOf(batch.key);
        Deliver(listeners, report);
      }
      // The pieces go with the list.
      report.block = nullptr;
    }
    shownEvery = 1;
    flightView = {};
    // The list keeps its pieces until the next delivery; the rest goes now.
    reports.kinds.clear();
    reports.whole.clear();
    if (!unseen.empty()) StartRoutine(LandUnseen(std::exchange(unseen, {})));
  }
  isDelivering = false;
  ++listsTaken;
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
  return PlayCollectAnimation(origin, target, Vec3(PiecePicture::ScaleOf(*piece)), piece, delay,
                              std::make_shared<const Action>(std::move(onEnd)), type);
}

CollectAnimation* CollectAssistant::PlayCollectAnimation(Vec3 origin, Vec3 target, Vec3 size, const BlockPtr& piece,
                                                         float delay, FlightEnd onEnd, CollectType type) {
  if (InGameManager::Instance().state == GameState::Stop) return nullptr;
  const ObjectContainer& catalogue = BoardManager::Instance().objects;
  const ResourceObject* view = ViewOf(catalogue, *piece);
  const Template trailLook = view ? piece->GetCollectEffect(*view) : Template();
  // A trail's particles take draws from the game's random source, so a flight with one is always shown; one that
  // waits would wait on a clock of its own.
  if (!ShowsNextFlight() && !trailLook && delay <= 0) {
    unseen.push_back({FlightClock(origin, ControlPoint(origin, target, type), target), std::move(onEnd)});
    return nullptr;
  }
  ObjectGenerator& pool = ObjectGenerator::Instance();

  auto* flight = pool.GenerateObject<CollectAnimation>(catalogue.collector, collectParent);
  Node& node = flight->GetNode();
  node.SetPosition(origin);
  Effect* trail = view ? pool.GenerateObject<Effect>(trailLook, &node) : nullptr;
  node.SetLayerRecursively(collectParent->layer);
  flight->Initialize(origin, ControlPoint(origin, target, type), target, view ? piece->GetCollectIcon(*view) : Sprite(),
                     delay, std::move(onEnd), trail);
  node.SetLocalScale(size);
  return flight;
}

const ResourceObject* CollectAssistant::ViewOf(const ObjectContainer& catalogue, const Block& piece) {
  // A kind's view is found by its class's name, which its kind holds for good.
  const std::string* className = &piece.ClassName();
  if (flightView.catalogue != &catalogue || flightView.className != className)
    flightView = {.catalogue = &catalogue, .className = className, .view = catalogue.FindResource(piece)};
  return flightView.view;
}

bool CollectAssistant::ShowsNextFlight() { return flightsAsked++ % shownEvery == 0; }

Routine CollectAssistant::LandUnseen(std::vector<UnseenFlight> flights) {
  while (!flights.empty()) {
    co_await NextFrame();
    const float seconds = Time::Delta();
    size_t flying = 0;
    for (UnseenFlight& flight : flights) {
      flight.clock.Step(seconds);
      if (!flight.clock.IsFlying()) {
        if (flight.onEnd && *flight.onEnd) Contain("the end of a flight", *flight.onEnd);
      } else if (UnseenFlight& kept = flights[flying++]; &kept != &flight) {
        kept = std::move(flight);
      }
    }
    flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(flying), flights.end());
  }
}

}  // namespace Pebblegrid
