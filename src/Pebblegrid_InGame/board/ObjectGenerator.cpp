#include "Pebblegrid_InGame/board/ObjectGenerator.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

/// Idle objects are parked in bins of this many under their shelf's holder. An object leaves the front of the oldest
/// bin and a node's children are a list, so one bin for all would shift every idle object at every take: a board of
/// 32 a side takes a few thousand at its start.
constexpr int kBinSize = 16;

/// The bin that an object given back goes into: the last one while it has room, else an emptied one moved behind the
/// others, else a new one.
Node& BinOf(Node& holder) {
  const int bins = holder.ChildCount();
  if (bins > 0 && holder.Child(bins - 1).ChildCount() < kBinSize) return holder.Child(bins - 1);
  if (bins > 1 && holder.Child(0).ChildCount() == 0) {
    Node& emptied = holder.Child(0);
    emptied.SetAsLastSibling();
    return emptied;
  }
  return Node::CreateInactive("Bin", &holder);
}

}  // namespace

REGISTER_COMPONENT(ObjectGenerator);

ObjectGenerator::Shelf& ObjectGenerator::ShelfOf(const Template& origin) {
  Shelf& shelf = unActiveObjectList[origin];
  HolderOf(shelf, origin);
  return shelf;
}

Node& ObjectGenerator::HolderOf(Shelf& shelf, const Template& origin) {
  if (!shelf.holder) shelf.holder = Node::CreateInactive(origin.Name(), &GetNode());
  return *shelf.holder;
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
  Node& bin = BinOf(*shelf.holder);
  if (ready) ready->SetParent(&bin);
  Node& object = ready ? *ready : origin.Instantiate(&bin);
  object.SetActive(false);
  activedObjectList[&object] = {.object = object, .origin = origin, .shelf = &shelf, .serial = nextSerial++};
  return object;
}

void ObjectGenerator::GenerateInAdvance(const Template& origin, int count) {
  if (!origin) return;
  try {
    for (auto& idle = ShelfOf(origin).idle; std::ssize(idle) < count;) idle.emplace_back(Make(origin));
  } catch (...) {
    LogCurrentException("making " + origin.Name() + " in advance");
    throw;
  }
}

void ObjectGenerator::MakeReady(const Template& origin, int count) {
  if (!origin) return;
  Shelf& shelf = ShelfOf(origin);
  if (std::ssize(shelf.idle) + std::ssize(shelf.ready) >= count) return;
  if (!readyHolder) readyHolder = Node::CreateInactive("Ready", &GetNode());
  try {
    while (std::ssize(shelf.idle) + std::ssize(shelf.ready) < count)
      shelf.ready.emplace_back(origin.Instantiate(readyHolder));
  } catch (...) {
    // Only a head start: the take that needs the clone fails in its turn, where the caller expects it.
    LogCurrentException("making " + origin.Name() + " ready");
  }
}

Node* ObjectGenerator::TakeIdle(const Template& origin) {
  for (auto& idle = ShelfOf(origin).idle; !idle.empty();) {
    Node* object = idle.front();
    idle.pop_front();
    if (object && !object->IsDestroyPending()) return object;
  }
  return nullptr;
}

Node* ObjectGenerator::GenerateObject(const Template& origin, Node* parent) {
  if (!origin) return nullptr;
  Node* object = TakeIdle(origin);
  if (!object) object = &Make(origin);
  activedObjectList.at(object).isHandedOut = true;

  const Node& prototype = origin.Prototype();
  object->EndLeases();
  object->SetParent(parent);
  object->SetLocalScale(prototype.LocalScale());
  object->SetLocalPosition(Vec3(0));
  object->SetRotation(prototype.LocalRotation());
  object->SetActive(true);
  return object;
}

void ObjectGenerator::UnActiveObject(const Lease<Node>& use) {
  Node* object = use;
  if (!object) return;
  // One look-up for what `GetOriginObject` tells: a crush gives back a few thousand objects in a frame.
  const auto found = activedObjectList.find(object);
  if (found == activedObjectList.end() || !found->second.object || !found->second.origin) return object->Destroy();
  if (!std::exchange(found->second.isHandedOut, false)) return;
  const Template origin = found->second.origin;
  Shelf& shelf = *found->second.shelf;

  object->SetActive(false);
  object->EndLeases();
  object->SetParent(&BinOf(HolderOf(shelf, origin)));
  shelf.idle.emplace_back(object);
}

Template ObjectGenerator::GetOriginObject(const Node* object) const {
  // The record of a destroyed object may still stand under an address that a stranger has now.
  const auto found = activedObjectList.find(object);
  return found != activedObjectList.end() && found->second.object ? found->second.origin : Template();
}

int ObjectGenerator::IdleCount(const Template& origin) const {
  const auto found = unActiveObjectList.find(origin);
  return found == unActiveObjectList.end() ? 0 : static_cast<int>(found->second.idle.size());
}

std::vector<ObjectGenerator::Record> ObjectGenerator::LiveRecords() const {
  std::vector<Record> records;
  for (const auto& [address, record] : activedObjectList)
    if (record.object) records.push_back(record);
  std::ranges::sort(records, {}, &Record::serial);
  return records;
}

void ObjectGenerator::ReturnActivatingObjects() {
  for (const Record& record : LiveRecords())
    if (!Scenes::IsPersistent(*record.object)) UnActiveObject(record.object);
}

void ObjectGenerator::Clear() {
  for (const Record& record : LiveRecords()) record.object->Destroy();
  for (const auto& [origin, shelf] : unActiveObjectList)
    if (shelf.holder) shelf.holder->Destroy();
  if (readyHolder) readyHolder->Destroy();
  readyHolder = nullptr;
  activedObjectList.clear();
  unActiveObjectList.clear();
  recordsKept = 0;
}

void ObjectGenerator::ForgetDestroyedObjects() {
  if (activedObjectList.size() < 2 * recordsKept) return;
  std::erase_if(activedObjectList, [](const auto& entry) { return !entry.second.object; });
  recordsKept = activedObjectList.size();
}

}  // namespace Pebblegrid
