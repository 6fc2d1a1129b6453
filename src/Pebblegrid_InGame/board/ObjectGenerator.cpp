#include "Pebblegrid_InGame/board/ObjectGenerator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <ranges>
#include <span>

#include <boost/container/small_vector.hpp>

#include "Platform/core/Log.h"
#include "Platform/render/Renderer.h"
#include "Platform/render/SpriteMask.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

/// Idle objects are parked in bins of this many under their shelf's holder. An object leaves the front of the oldest
/// bin and a node's children are a list, so one bin for all would shift every idle object at every take: a board of
/// 32 a side takes a few thousand at its start.
constexpr int kBinSize = 16;

/// How many of what was given back may have been parked before the rest moves up to the front of the list, once it is
/// no longer than those: so a move shifts at most as many as were parked since the last.
constexpr size_t kParkedBeforeShift = 4096;

// The last bin while it has room, else the oldest one once it is empty, else a new one made by `make`. The bins are
// kept in their order of filling, so the emptied bin is not moved among its holder's children: that shifted all of
// them, a few hundred times in a frame where a blast gives back its pieces.
template <class Make>
Node& BinIn(std::deque<Node*>& bins, const Make& make) {
  if (!bins.empty() && bins.back()->ChildCount() < kBinSize) return *bins.back();
  if (bins.size() > 1 && bins.front()->ChildCount() == 0) {
    bins.push_back(bins.front());
    bins.pop_front();
    return *bins.back();
  }
  return *bins.emplace_back(&make());
}

/// Whether switching the part off stops something being drawn: a renderer or a mask.
bool Draws(Component& part) { return detail::CastTo<Renderer>(&part) || detail::CastTo<SpriteMask>(&part); }

/// The children that `node` has now, which switching one off may rearrange. A piece has one or two.
boost::container::small_vector<Node*, 4> ChildrenNow(const Node& node) {
  boost::container::small_vector<Node*, 4> children;
  for (int i = 0; i < node.ChildCount(); ++i) children.push_back(&node.Child(i));
  return children;
}

}  // namespace

REGISTER_COMPONENT(ObjectGenerator);

ObjectGenerator::Shelf& ObjectGenerator::ShelfOf(const Template& origin) {
  // Takes come in runs of one template, such as the hundreds of blasts that a colour special's bombs take in a frame:
  // the shelf of the last is asked before the map.
  if (!lastShelf || !(lastShelf->origin == origin)) {
    Shelf& shelf = unActiveObjectList[origin];
    if (!shelf.origin) {
      shelf.origin = origin;
      if (shelves.size() == kMostShelves) throw std::length_error("the pool has a shelf for too many templates");
      shelves.push_back(&shelf);
      shelf.at = static_cast<std::uint16_t>(shelves.size());
    }
    lastShelf = &shelf;
  }
  HolderOf(*lastShelf);
  return *lastShelf;
}

ObjectGenerator::Shelf& ObjectGenerator::ParkedShelfOf(const Template& origin) {
  Shelf& shelf = ShelfOf(origin);
  while (shelf.returnedCount > 0) ParkOldest();
  return shelf;
}

Node& ObjectGenerator::HolderOf(Shelf& shelf) {
  if (!shelf.holder) {
    shelf.holder = Node::CreateInactive(shelf.origin.Name(), &GetNode());
    // The bins went with the holder before.
    shelf.bins.clear();
  }
  return *shelf.holder;
}

Node& ObjectGenerator::BinOf(Shelf& shelf) {
  Node& holder = HolderOf(shelf);
  return BinIn(shelf.bins, [&holder]() -> Node& { return Node::CreateInactive("Bin", &holder); });
}

Node& ObjectGenerator::LeavingBin() {
  if (!leavingHolder) {
    leavingHolder = Node::Create("Leaving", &GetNode());
    leavingBins.clear();
  }
  Node& holder = *leavingHolder;
  return BinIn(leavingBins, [&holder]() -> Node& { return Node::Create("Bin", &holder); });
}

// A new object starts out like one that was given back, so its first use is no different from the later ones.
Node& ObjectGenerator::Make(const Template& origin) {
  Shelf& shelf = ShelfOf(origin);
  Node* ready = nullptr;
  while (!ready && !shelf.ready.empty()) {
    ready = shelf.ready.back();
    shelf.ready.pop_back();
    if (ready && ready->IsDestroyPending()) ready = nullptr;
  }
  Node& bin = BinOf(shelf);
  if (ready) ready->SetParent(&bin);
  Node& object = ready ? *ready : origin.Instantiate(&bin);
  object.SetActive(false);
  // Handed on whole: its return counts up its root, not every node of its views.
  object.KeepLeasesBelow();
  Record& record = activedObjectList[&object];
  record = {.object = object, .serial = nextSerial++, .shelfAt = shelf.at};
  FillSheet(record, object, shelf);
  return object;
}

void ObjectGenerator::GenerateInAdvance(const Template& origin, int count) {
  if (!origin) return;
  try {
    for (auto& idle = ParkedShelfOf(origin).idle; std::ssize(idle) < count;) idle.emplace_back(Make(origin));
  } catch (...) {
    LogCurrentException("making " + origin.Name() + " in advance");
    throw;
  }
}

void ObjectGenerator::ExpectMore(int count) {
  if (count <= 0) return;
  activedObjectList.Reserve(activedObjectList.size() + static_cast<size_t>(count));
  // They are made alive: counted among the kept, the next level's forgetting does not walk them all only to find them
  // alive, as it did at the level after a fresh board's first.
  recordsKept += static_cast<size_t>(count);
}

void ObjectGenerator::MakeReady(const Template& origin, int count) {
  if (!origin) return;
  Shelf& shelf = ShelfOf(origin);
  if (std::ssize(shelf.idle) + shelf.returnedCount + std::ssize(shelf.ahead) + Untaken(shelf) +
          std::ssize(shelf.ready) >=
      count)
    return;
  if (!readyHolder) readyHolder = Node::CreateInactive("Ready", &GetNode());
  try {
    while (std::ssize(shelf.idle) + shelf.returnedCount + std::ssize(shelf.ahead) + Untaken(shelf) +
               std::ssize(shelf.ready) <
           count)
      shelf.ready.emplace_back(origin.Instantiate(readyHolder));
  } catch (...) {
    // Only a head start: the take that needs the clone fails in its turn, where the caller expects it.
    LogCurrentException("making " + origin.Name() + " ready");
  }
}

// The idle ones leave the longest idle first, and those given back but not yet parked come last: they are parked only
// once a take reaches them.
Node* ObjectGenerator::TakeIdle(Shelf& shelf) {
  for (std::deque<Ref<Node>>& idle = shelf.idle;;) {
    if (idle.empty()) {
      if (shelf.returnedCount == 0) return nullptr;
      // In the order they came back, until this shelf has one: a view waits under its piece, and came back first.
      while (idle.empty() && shelf.returnedCount > 0) ParkOldest();
      continue;
    }
    Node* object = idle.front();
    idle.pop_front();
    if (object && !object->IsDestroyPending()) return object;
  }
}

void ObjectGenerator::TakeAhead(const Template& origin, int count) {
  if (!origin) return;
  Shelf& shelf = ShelfOf(origin);
  if (!aheadHolder) aheadHolder = Node::Create("Ahead", &GetNode());
  while (std::ssize(shelf.ahead) + Untaken(shelf) < count) {
    Node* object = TakeIdle(shelf);
    if (!object) return;
    activedObjectList.Find(object)->isHandedOut = true;
    object->EndLeases();
    object->SetParent(aheadHolder);
    // Newest first under the holder, so that the takes, oldest first, leave from the end of its children: from the
    // front, each of the hundreds of takes of one frame would shift all the others. Still off, it draws nothing here.
    object->SetAsFirstSibling();
    object->SetActive(true);
    shelf.ahead.emplace_back(object);
  }
}

void ObjectGenerator::PlaceAhead(const Template& origin, std::span<Node* const> parents) {
  if (!origin) return;
  Shelf& shelf = ShelfOf(origin);
  TakeBackPlaced(shelf);
  for (Node* const parent : parents) {
    if (shelf.ahead.empty()) return;
    if (!parent) continue;
    Node* object = shelf.ahead.front();
    shelf.ahead.pop_front();
    if (!object || object->IsDestroyPending()) continue;
    object->SetParent(parent);
    shelf.placed.push_back({.parent = parent, .object = object});
    ++shelf.placedLeft;
  }
}

void ObjectGenerator::TakeBackPlaced(const Template& origin) {
  if (origin) TakeBackPlaced(ShelfOf(origin));
}

void ObjectGenerator::TakeBackPlaced(Shelf& shelf) {
  // Back to the front of those handed out ahead, in their order, and oldest last under the holder, as before.
  if (shelf.placedLeft > 0 && !aheadHolder) aheadHolder = Node::Create("Ahead", &GetNode());
  for (const Placed& placed :
       std::views::reverse(shelf.placed) | std::views::take(shelf.placed.size() - shelf.placedTaken)) {
    if (Node* object = placed.object; object && !object->IsDestroyPending()) {
      object->SetParent(aheadHolder);
      shelf.ahead.emplace_front(object);
    }
  }
  shelf.placed.clear();
  shelf.placedTaken = 0;
  shelf.placedLeft = 0;
}

void ObjectGenerator::ForgetPlaced(Shelf& shelf, const Node& object) {
  // Given back before its take, as with a board torn down under its cell: its next use is not this one.
  for (Placed& placed : std::span(shelf.placed).subspan(shelf.placedTaken))
    if (placed.object.Names(object)) {
      placed.object = nullptr;
      --shelf.placedLeft;
      return;
    }
}

Node* ObjectGenerator::TakePlaced(Shelf& shelf, const Node* parent) {
  // The takes come in the order of the placing, though a take of another parent may come between them, and a parent
  // may take none: a few places on are looked at, no more.
  constexpr size_t kLookedAhead = 4;
  const size_t end = std::min(shelf.placed.size(), shelf.placedTaken + kLookedAhead);
  for (size_t at = shelf.placedTaken; at < end; ++at) {
    if (shelf.placed[at].parent != parent) continue;
    // Those passed over are taken back with the rest.
    std::rotate(shelf.placed.begin() + static_cast<std::ptrdiff_t>(shelf.placedTaken),
                shelf.placed.begin() + static_cast<std::ptrdiff_t>(at),
                shelf.placed.begin() + static_cast<std::ptrdiff_t>(at + 1));
    Node* object = shelf.placed[shelf.placedTaken++].object;
    if (!object) return nullptr;
    --shelf.placedLeft;
    return object->IsDestroyPending() ? nullptr : object;
  }
  return nullptr;
}

Node* ObjectGenerator::GenerateObject(const Template& origin, Node* parent) {
  if (!origin) return nullptr;
  const Node& prototype = origin.Prototype();
  Shelf& shelf = ShelfOf(origin);
  // One placed under its parent ahead of its take, where it still stands.
  if (shelf.placedTaken < shelf.placed.size())
    if (Node* object = TakePlaced(shelf, parent)) {
      object->SetParent(parent);
      object->SetLocalScale(prototype.LocalScale());
      object->SetLocalPosition(Vec3(0));
      object->SetRotation(prototype.LocalRotation());
      return object;
    }
  // One handed out ahead is switched on and known to no one yet.
  for (std::deque<Ref<Node>>& ahead = shelf.ahead; !ahead.empty();) {
    Node* object = ahead.front();
    ahead.pop_front();
    if (!object || object->IsDestroyPending()) continue;
    object->SetParent(parent);
    object->SetLocalScale(prototype.LocalScale());
    object->SetLocalPosition(Vec3(0));
    object->SetRotation(prototype.LocalRotation());
    return object;
  }
  Node* object = TakeIdle(shelf);
  if (!object) object = &Make(origin);
  activedObjectList.Find(object)->isHandedOut = true;

  object->EndLeases();
  object->SetParent(parent);
  object->SetLocalScale(prototype.LocalScale());
  object->SetLocalPosition(Vec3(0));
  object->SetRotation(prototype.LocalRotation());
  object->SetActive(true);
  return object;
}

void ObjectGenerator::UnActiveObject(const Lease<Node>& use, Parking parking) {
  if (Node* object = use) UnActiveObject(*object, parking);
}

void ObjectGenerator::UnActiveObject(Node& object, Parking parking) {
  // One look-up for what `GetOriginObject` tells: a crush gives back a few thousand objects in a frame.
  Record* record = activedObjectList.Find(&object);
  Shelf* const recordShelf = record ? ShelfOfRecord(*record) : nullptr;
  // The records are found under the objects' addresses, and the objects are alive: whether a record's handle still
  // names its object is asked of the object, as in `Veil`.
  if (!recordShelf || !record->object.Names(object)) return object.Destroy();
  if (!record->isHandedOut) return;
  record->isHandedOut = false;
  // What switching off starts may take from the pool, which may move the records.
  Shelf& shelf = *recordShelf;
  if (shelf.placedLeft > 0) ForgetPlaced(shelf, object);
  const std::uint64_t serial = record->serial;

  if (parking == Parking::InPlace) {
    // Stays where it is until its parking, switched off by then if it was not veiled. Inlined at both of its calls: a
    // blast gives back hundreds of pieces with their views in a frame.
    const auto wait = [this](Record& given, Node& node, Shelf& itsShelf) __attribute__((always_inline)) {
      const Returned entry{.object = &node,
                           .serial = given.serial,
                           .shelfAt = itsShelf.at,
                           .veiledAt = std::exchange(given.veiledAt, kNotVeiled),
                           .veiledCount = std::exchange(given.veiledCount, 0)};
      if (entry.veiledAt == kNotVeiled) node.SetActive(false);
      const bool wasIdle = !IsAnyReturned();
      returned.push_back(entry);
      ++itsShelf.returnedCount;
      if (wasIdle) SetTicking(Tick::Update, true);
    };
    // Its children first. Neither a veil nor stopping a routine takes from the pool, so the records stay where they
    // are.
    for (Node* const each : ChildrenNow(object)) {
      Node& child = *each;
      Record* const held = activedObjectList.Find(&child);
      Shelf* const heldShelf = held && held->object.Names(child) ? ShelfOfRecord(*held) : nullptr;
      if (!heldShelf) {
        // It goes only at the end of the frame, under a parent that stays on.
        child.SetActive(false);
        child.Destroy();
      } else if (held->isHandedOut) {
        held->isHandedOut = false;
        if (child.IsActiveInHierarchy()) VeilOnce(*held, child);
        wait(*held, child, *heldShelf);
      }
    }
#ifndef NDEBUG
    // What the walk of a veil would find below it: nothing that draws.
    for (Node* const child : ChildrenNow(object))
      if (child->IsActiveInHierarchy())
        child->Walk(Include::Active, [&object](Node& node) {
          node.ForEach<Component>([&object](Component& part) {
            if (Draws(part) && part.IsEnabled())
              throw std::logic_error("something under " + object.name + " draws as it goes back in place");
          });
        });
#endif
    if (object.IsActiveInHierarchy() && record->veiledAt == kNotVeiled) {
      // The children are veiled or off already: only its own parts are left. Where the template's plan (learnt when
      // its first object was made) says that none of the root's parts draws and the root has as many parts as the
      // template's, none is asked its class: a piece's root holds only the piece itself. Checked builds still ask each.
      const auto at = static_cast<std::int32_t>(veiledParts.size());
      const bool mayRun = object.MayRunRoutines();
      const std::vector<VeilStep>& plan = shelf.veilPlan;
      const bool drawsNothing =
          !plan.empty() && plan.front().drawn == 0 && object.ComponentCount() == plan.front().parts;
      object.ForEach<Component>([this, mayRun, drawsNothing](Component& part) {
        if (mayRun) part.StopAllRoutines();
#ifndef NDEBUG
        if (drawsNothing && Draws(part)) throw std::logic_error("a veil's plan misses a part that draws");
#endif
        if (!drawsNothing) VeilPart(part);
      });
      record->veiledAt = at;
      record->veiledCount = static_cast<std::int32_t>(veiledParts.size()) - at;
      ++veiledObjects;
    }
    // Its children's leases end with its own, in one walk.
    object.EndLeases();
    return wait(*record, object, shelf);
  }
  if (parking == Parking::Later && object.IsActiveInHierarchy()) {
    VeilOnce(*record, object);
    // Nothing of it draws and no routine of it runs; a part that ticks, such as an animator, goes on unseen. Its parts'
    // hooks wait for its parking. It leaves its parent now, so that switching the parent off does not reach it.
    Returned later{.object = &object,
                   .serial = serial,
                   .shelfAt = shelf.at,
                   .veiledAt = std::exchange(record->veiledAt, kNotVeiled),
                   .veiledCount = std::exchange(record->veiledCount, 0)};
    object.EndLeases();
    object.SetParent(&LeavingBin());
    const bool wasIdle = !IsAnyReturned();
    returned.push_back(later);
    ++shelf.returnedCount;
    if (wasIdle) SetTicking(Tick::Update, true);
    return;
  }
  const std::int32_t veiledAt = std::exchange(record->veiledAt, kNotVeiled);
  const std::int32_t veiledCount = std::exchange(record->veiledCount, 0);
  object.SetActive(false);
  if (veiledAt != kNotVeiled) Unveil(object, veiledAt, veiledCount);
  object.EndLeases();
  if (parking == Parking::Now) {
    if (IsAnyReturned()) ParkWhatGoesBefore(object, shelf);
    return Park(object, shelf);
  }
  // Behind those that wait already, so that the bins fill in the order that things came back.
  const bool wasIdle = !IsAnyReturned();
  returned.push_back({.object = &object, .serial = serial, .shelfAt = shelf.at});
  ++shelf.returnedCount;
  if (wasIdle) SetTicking(Tick::Update, true);
}

void ObjectGenerator::FetchReturnAhead(const Node& object, int returnsAhead) const {
  // A node's flags, children and parts, which the return reads, lie in its first lines.
  constexpr std::size_t kLine = 64;
  constexpr std::size_t kNodeLines = 3;
  const auto fetchNode = [](const Node& node) {
    const auto* at = reinterpret_cast<const char*>(&node);
    for (std::size_t line = 0; line < kNodeLines && line * kLine < sizeof(Node); ++line)
      __builtin_prefetch(at + line * kLine);
  };
  const auto fetchParts = [](const Node& node) {
    node.ForEach<Component>([](const Component& part) { __builtin_prefetch(&part); });
  };
  if (returnsAhead == kReturnsFetchedAhead) {
    fetchNode(object);
    if (const void* home = activedObjectList.HomeOf(&object)) __builtin_prefetch(home);
  } else if (returnsAhead == kReturnsFetchedAhead / 2) {
    fetchParts(object);
    if (object.ChildCount() == 0) return;
    const Node& child = object.Child(0);
    fetchNode(child);
    if (const void* home = activedObjectList.HomeOf(&child)) __builtin_prefetch(home);
  } else if (returnsAhead == 1 && object.ChildCount() > 0) {
    const Node& child = object.Child(0);
    const Record* record = activedObjectList.Find(&child);
    if (!record || !record->hasSheet) return fetchParts(child);
    for (const Component* part : record->sheet.parts)
      if (part) __builtin_prefetch(part);
  }
}

// A goal's flight that ends in the frames after a blast would otherwise park the blast's two thousand views at once.
void ObjectGenerator::ParkWhatGoesBefore(Node& object, const Shelf& shelf) {
  bool holdsReturned = false;
  object.Walk(Include::Inactive, [&](const Node& node) {
    if (holdsReturned || &node == &object) return;
    // Made by the pool and not handed out, yet not in a bin: it waits to be parked.
    const Record* record = activedObjectList.Find(&node);
    holdsReturned = record && record->object.Get() == &node && !record->isHandedOut;
  });
  if (holdsReturned) return ParkReturned();
  while (shelf.returnedCount > 0) ParkOldest();
}

void ObjectGenerator::Veil(Node& object) {
  Record* record = activedObjectList.Find(&object);
  // Found under the object's address, so its handle, if not empty, names this object: asked of the object itself.
  if (!record || !record->object.Names(object) || !ShelfOfRecord(*record) || !record->isHandedOut ||
      !object.IsActiveInHierarchy())
    return object.SetActive(false);
  VeilOnce(*record, object);
}

void ObjectGenerator::VeilOnce(Record& record, Node& object) {
  if (record.veiledAt != kNotVeiled) return;
  if (record.hasSheet && VeilBySheet(record, object, *ShelfOfRecord(record))) return;
  VeilHandedOut(record, object);
}

void ObjectGenerator::FillSheet(Record& record, Node& object, Shelf& shelf) {
  VeilPlanOf(shelf);
  if (shelf.sheetParts == 0) return;
  const std::vector<VeilStep>& plan = shelf.veilPlan;
  Record::Sheet sheet;
  size_t step = 0;
  size_t drawnCount = 0;
  bool follows = true;
  object.Walk(Include::Inactive, [&](Node& node) {
    follows = follows && step < plan.size() && node.ChildCount() == plan[step].children &&
              node.ComponentCount() == plan[step].parts && !node.MayRunRoutines();
    if (!follows) return;
    int index = 0;
    node.ForEach<Component>([&](Component& part) {
      if ((plan[step].drawn >> index++) & 1u) {
        sheet.parts[drawnCount] = &part;
        sheet.handles[drawnCount++] = part;
      }
    });
    ++step;
  });
  // A copy that does not look like its template, or that holds routines already, is veiled by the walk.
  if (!follows || step != plan.size()) return;
  record.sheet = std::move(sheet);
  record.hasSheet = true;
  object.MarkShape();
}

bool ObjectGenerator::VeilBySheet(Record& record, Node& object, const Shelf& shelf) {
  // Its nodes, parts and their order as at its making, when it had none that held routines: so its parts that draw
  // are the sheet's, and there is nothing to stop. Otherwise the walk finds out what changed.
  if (!object.KeepsMarkedShape()) return false;
  const size_t partCount = shelf.sheetParts;
  const std::array<Component*, kSheetParts>& parts = record.sheet.parts;
#ifndef NDEBUG
  // The walk's answer: the template's shape, no routines, and its parts that draw, in its order.
  const std::vector<VeilStep>& plan = shelf.veilPlan;
  std::vector<Component*> drawing;
  size_t step = 0;
  object.Walk(Include::Inactive, [&](Node& node) {
    if (step >= plan.size() || node.ChildCount() != plan[step].children || node.ComponentCount() != plan[step].parts ||
        node.MayRunRoutines())
      throw std::logic_error(object.name + " keeps its marked shape but does not look like its template");
    ++step;
    node.ForEach<Component>([&drawing](Component& part) {
      if (Draws(part)) drawing.push_back(&part);
    });
  });
  if (step != plan.size() || !std::ranges::equal(drawing, std::span(parts).first(partCount)))
    throw std::logic_error("the sheet of " + object.name + " does not hold the parts that it draws with");
#endif
  std::uint32_t switched = 0;
  for (size_t at = 0; at < partCount; ++at) {
    if (!parts[at]->IsEnabled()) continue;
    parts[at]->SetEnabled(false);
    switched |= 1u << at;
  }
  record.veiledAt = kVeiledBySheet;
  record.veiledCount = static_cast<std::int32_t>(switched);
  return true;
}

void ObjectGenerator::VeilHandedOut(Record& record, Node& object) {
  const auto at = static_cast<std::int32_t>(veiledParts.size());
  const std::vector<VeilStep>& plan = VeilPlanOf(*ShelfOfRecord(record));
  // The nodes that are off too, as something may switch one on while the object is veiled: it would draw then. The
  // routines stop as switching off would stop them. Neither stopping a routine nor switching off a part that draws
  // starts anything or reaches the pool, so the records stay where they are.
  size_t step = 0;
  bool followsPlan = !plan.empty();
  object.Walk(Include::Inactive, [&](Node& node) {
    // Off the plan from a node on, where something was added to this object or taken from it.
    followsPlan = followsPlan && step < plan.size() && node.ChildCount() == plan[step].children;
    const std::uint32_t drawn = followsPlan ? plan[step++].drawn : 0;
    // A node that is off runs no routines, and one none of whose parts started any has none to stop.
    const bool mayRun = node.IsActiveInHierarchy() && node.MayRunRoutines();
    if (followsPlan && drawn == 0) {
#ifndef NDEBUG
      node.ForEach<Component>([&object](Component& part) {
        if (Draws(part)) throw std::logic_error("a veil's plan of " + object.name + " misses a part that draws");
      });
#endif
      if (mayRun) node.ForEach<Component>([](Component& part) { part.StopAllRoutines(); });
      return;
    }
    if (!followsPlan || node.ComponentCount() != plan[step - 1].parts) {
      node.ForEach<Component>([this](Component& part) {
        part.StopAllRoutines();
        VeilPart(part);
      });
      return;
    }
    int index = 0;
    node.ForEach<Component>([&](Component& part) {
      if (mayRun) part.StopAllRoutines();
#ifndef NDEBUG
      if (((drawn >> index) & 1u) != Draws(part))
        throw std::logic_error("a veil's plan of " + object.name + " does not tell its parts that draw");
#endif
      if (((drawn >> index++) & 1u) && part.IsEnabled()) {
        part.SetEnabled(false);
        veiledParts.emplace_back(part);
      }
    });
  });
  record.veiledAt = at;
  record.veiledCount = static_cast<std::int32_t>(veiledParts.size()) - at;
  ++veiledObjects;
}

const std::vector<ObjectGenerator::VeilStep>& ObjectGenerator::VeilPlanOf(Shelf& shelf) {
  if (shelf.isVeilPlanKnown) return shelf.veilPlan;
  shelf.isVeilPlanKnown = true;
  const_cast<Node&>(shelf.origin.Prototype()).Walk(Include::Inactive, [&shelf](const Node& node) {
    VeilStep& step = shelf.veilPlan.emplace_back(VeilStep{.children = static_cast<std::uint16_t>(node.ChildCount())});
    node.ForEach<Component>([&step](Component& part) {
      if (step.parts < 32 && Draws(part)) step.drawn |= 1u << step.parts;
      ++step.parts;
    });
  });
  // A node of more parts than bits is asked part by part, as is everything of such a template.
  if (std::ranges::any_of(shelf.veilPlan, [](const VeilStep& step) { return step.parts > 32; })) shelf.veilPlan.clear();
  // A sheet for a template of a few nodes and parts that draw, at least one.
  size_t drawnCount = 0;
  for (const VeilStep& step : shelf.veilPlan) drawnCount += static_cast<size_t>(std::popcount(step.drawn));
  if (drawnCount > 0 && drawnCount <= kSheetParts && shelf.veilPlan.size() - 1 + drawnCount <= kSheetSize)
    shelf.sheetParts = static_cast<std::uint8_t>(drawnCount);
  return shelf.veilPlan;
}

void ObjectGenerator::VeilPart(Component& part) {
  if (part.IsEnabled() && Draws(part)) {
    part.SetEnabled(false);
    veiledParts.emplace_back(part);
  }
}

void ObjectGenerator::Unveil(Node& object, std::int32_t at, std::int32_t count) {
  if (at == kVeiledBySheet) {
    const Record* record = activedObjectList.Find(&object);
    const Shelf* shelf = record ? ShelfOfRecord(*record) : nullptr;
    if (!shelf) return;
    // Changed since its veil, what is left of the parts that the veil switched off is what their handles name.
    const bool isKept = object.KeepsMarkedShape();
    for (auto bits = static_cast<std::uint32_t>(count); bits; bits &= bits - 1) {
      const auto place = static_cast<size_t>(std::countr_zero(bits));
      if (Component* part = isKept ? record->sheet.parts[place] : record->sheet.handles[place].Get())
        part->SetEnabled(true);
    }
    return;
  }
  for (std::int32_t i = at; i < at + count; ++i)
    if (Component* part = veiledParts[i]) part->SetEnabled(true);
  if (--veiledObjects == 0) veiledParts.clear();
}

void ObjectGenerator::Park(Node& object, Shelf& shelf) {
  object.SetParent(&BinOf(shelf));
  shelf.idle.emplace_back(object);
}

void ObjectGenerator::ParkOldest() {
  const Returned oldest = returned[returnedFrom++];
  if (returnedFrom == returned.size()) {
    returned.clear();
    returnedFrom = 0;
  } else if (returnedFrom >= kParkedBeforeShift && 2 * returnedFrom >= returned.size()) {
    // Returns that keep coming while the oldest are parked would otherwise only lengthen the list.
    returned.erase(returned.begin(), returned.begin() + static_cast<std::ptrdiff_t>(returnedFrom));
    returnedFrom = 0;
  }
  Shelf& shelf = *shelves[oldest.shelfAt - 1];
  --shelf.returnedCount;
  // One destroyed meanwhile, with its parent or alone, is no longer the pool's to park.
  if (!StillStands(oldest)) {
    if (oldest.veiledAt >= 0 && --veiledObjects == 0) veiledParts.clear();
    return;
  }
  Node& object = *oldest.object;
  if (oldest.veiledAt != kNotVeiled) {
    // Its parts' hooks run here, as they would have at its return. They only let go of what the parts hold.
    object.SetActive(false);
    Unveil(object, oldest.veiledAt, oldest.veiledCount);
  }
  Park(object, shelf);
}

bool ObjectGenerator::StillStands(const Returned& entry) const {
  // Only the address is looked up: the object may be gone, and a stranger or a later object of the pool at its place.
  // A record stays until its object is destroyed, and one made since has a later serial.
  const Record* record = activedObjectList.Find(entry.object);
  return record && record->serial == entry.serial && record->object;
}

void ObjectGenerator::ParkReturned() {
  while (IsAnyReturned()) ParkOldest();
}

void ObjectGenerator::Update() {
  // Parking switches off only what gave back its leases, draws nothing and runs no routine, so nothing that the game
  // sees happens meanwhile, and at most so many a frame keep a burst of returns from weighing on the next frame.
  for (int parked = 0; parked < kParkedPerFrame && IsAnyReturned(); ++parked) ParkOldest();
  if (!IsAnyReturned()) SetTicking(Tick::Update, false);
}

Template ObjectGenerator::GetOriginObject(const Node* object) const {
  // The record of a destroyed object may still stand under an address that a stranger has now.
  const Record* record = activedObjectList.Find(object);
  const Shelf* shelf = record && record->object ? ShelfOfRecord(*record) : nullptr;
  return shelf ? shelf->origin : Template();
}

int ObjectGenerator::IdleCount(const Template& origin) const {
  const auto found = unActiveObjectList.find(origin);
  if (found == unActiveObjectList.end()) return 0;
  const Shelf& shelf = found->second;
  return static_cast<int>(shelf.idle.size() + shelf.ahead.size() + static_cast<size_t>(Untaken(shelf))) +
         shelf.returnedCount;
}

std::vector<Ref<Node>> ObjectGenerator::LiveObjects() const {
  std::vector<std::pair<std::uint64_t, Ref<Node>>> records;
  activedObjectList.ForEach([&records](const Record& record) {
    if (record.object) records.emplace_back(record.serial, record.object);
  });
  std::ranges::sort(records, {}, [](const auto& record) { return record.first; });
  std::vector<Ref<Node>> objects;
  objects.reserve(records.size());
  for (auto& [serial, object] : records) objects.push_back(std::move(object));
  return objects;
}

void ObjectGenerator::ReturnActivatingObjects() {
  // Those handed out ahead and never taken were the first idle ones, and are again.
  for (auto& [origin, shelf] : unActiveObjectList) {
    TakeBackPlaced(shelf);
    for (const Ref<Node>& object : std::views::reverse(shelf.ahead)) {
      if (!object) continue;
      object->SetActive(false);
      activedObjectList.Find(object)->isHandedOut = false;
      object->SetParent(&BinOf(shelf));
      shelf.idle.emplace_front(object);
    }
    shelf.ahead.clear();
  }
  for (const Ref<Node>& object : LiveObjects())
    if (object && !Scenes::IsPersistent(*object)) UnActiveObject(*object);
  ParkReturned();
}

void ObjectGenerator::Clear() {
  for (const Ref<Node>& object : LiveObjects())
    if (object) object->Destroy();
  for (const auto& [origin, shelf] : unActiveObjectList)
    if (shelf.holder) shelf.holder->Destroy();
  if (readyHolder) readyHolder->Destroy();
  readyHolder = nullptr;
  if (aheadHolder) aheadHolder->Destroy();
  aheadHolder = nullptr;
  activedObjectList.Clear();
  returned.clear();
  returnedFrom = 0;
  veiledParts.clear();
  veiledObjects = 0;
  if (leavingHolder) leavingHolder->Destroy();
  leavingHolder = nullptr;
  leavingBins.clear();
  unActiveObjectList.clear();
  shelves.clear();
  lastShelf = nullptr;
  recordsKept = 0;
}

void ObjectGenerator::ForgetDestroyedObjects() {
  if (activedObjectList.size() < 2 * recordsKept) return;
  activedObjectList.KeepOnly([](const Record& record) { return bool(record.object); });
  recordsKept = activedObjectList.size();
  // An object destroyed while veiled took its count with it.
  veiledObjects = static_cast<int>(std::ranges::count_if(returned | std::views::drop(returnedFrom),
                                                         [](const Returned& entry) { return entry.veiledAt >= 0; }));
  activedObjectList.ForEach([this](const Record& record) { veiledObjects += record.veiledAt >= 0; });
  if (veiledObjects == 0) veiledParts.clear();
}

size_t ObjectGenerator::Records::Home(const Node* object) const {
  // The low bits of an address are alike for every object, its high bits for all of them: a multiplication spreads
  // the bits between over the product's top bits, which make the home. Its middle bits, taken before, placed the
  // objects of one copy, laid one after another in memory, in runs that a look-up had to walk through: each step a
  // line of its own.
  const auto address = reinterpret_cast<std::uintptr_t>(object);
  return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> homeShift) & (entries.size() - 1);
}

ObjectGenerator::Records::Entry* ObjectGenerator::Records::Slot(const Node* object) {
  for (size_t at = Home(object);; at = (at + 1) & (entries.size() - 1))
    if (entries[at].key == object || !entries[at].key) return &entries[at];
}

ObjectGenerator::Record* ObjectGenerator::Records::Find(const Node* object) {
  if (entries.empty() || !object) return nullptr;
  Entry* entry = Slot(object);
  return entry->key ? &entry->record : nullptr;
}

const ObjectGenerator::Record* ObjectGenerator::Records::Find(const Node* object) const {
  return const_cast<Records*>(this)->Find(object);
}

ObjectGenerator::Record& ObjectGenerator::Records::operator[](const Node* object) {
  if (2 * (count + 1) > entries.size()) Rebuild(std::max<size_t>(64, 2 * entries.size()));
  Entry* entry = Slot(object);
  if (!entry->key) {
    entry->key = object;
    ++count;
  }
  return entry->record;
}

void ObjectGenerator::Records::Reserve(size_t records) {
  // As full as `operator[]` lets the table grow before it doubles.
  size_t capacity = std::max<size_t>(64, entries.size());
  while (2 * records > capacity) capacity *= 2;
  if (capacity > entries.size()) Rebuild(capacity);
}

void ObjectGenerator::Records::KeepOnly(const std::function<bool(const Record&)>& keep) {
  const size_t before = count;
  for (Entry& entry : entries)
    if (entry.key && !keep(entry.record)) {
      entry = {};
      --count;
    }
  // A table that lost nothing is left as it is: the level after a fresh board's first finds every record alive, some
  // ten thousand at 32 a side, and placed them all again.
  if (count == before) return;
  // Emptied places would break the runs that a look-up follows: the others are placed again, in a table fit for them.
  size_t capacity = 64;
  while (capacity < 2 * count) capacity *= 2;
  Rebuild(count == 0 ? 0 : capacity);
}

void ObjectGenerator::Records::Clear() {
  entries.clear();
  count = 0;
}

void ObjectGenerator::Records::Rebuild(size_t capacity) {
  std::vector<Entry> old = std::exchange(entries, std::vector<Entry>(capacity));
  homeShift = capacity > 1 ? 64 - std::countr_zero(capacity) : 63;
  for (Entry& entry : old)
    if (entry.key) *Slot(entry.key) = std::move(entry);
}

}  // namespace Pebblegrid
