/*
 * Keeps a record of each instance it makes, by address, with its template and whether it waits.
 * `GenerateObject` takes a live instance from the template's queue or makes one, and lists it as
 * handed out; `UnActiveObject` takes it off that list and queues it under the template in its
 * record. Instances made in advance reach the queue through `UnActiveObject` too.
 */
#include "Larchway.Module.Template/pool/ObjectGenerator.h"

ObjectGenerator::Record* ObjectGenerator::RecordOf(const Node* object) {
  const auto found = activedObjectList.find(object);
  // The record of a destroyed object may still stand under an address that a stranger has now.
  if (found == activedObjectList.end() || found->second.object.Get() != object) return nullptr;
  return &found->second;
}

// Works for waiting instances too, as the record stays when an instance is queued.
Template ObjectGenerator::GetOriginObject(const Node* obj) const {
  const auto found = activedObjectList.find(obj);
  return found != activedObjectList.end() && found->second.object.Get() == obj ? found->second.origin : Template();
}

Node& ObjectGenerator::Make(const Template& originObj, Node* parent) {
  Node& object = originObj.Instantiate(parent);
  object.name = originObj.Name();
  activedObjectList[&object] = {.object = object, .origin = originObj};
  return object;
}

Node* ObjectGenerator::GenerateObject(const Template& originObj, Node* parent) {
  if (!originObj) return nullptr;

  Node* object = nullptr;
  if (const auto queue = unActiveObjectList.find(originObj); queue != unActiveObjectList.end()) {
    // Each step also drops the entry it looked at: with a destroyed one, A and B queued, the first
    // two leave the queue, A is reused and B stays.
    for (std::deque<Ref<Node>>& waiting = queue->second; !object && !waiting.empty(); waiting.pop_front())
      if (Node* front = waiting.front(); front && !front->IsDestroyPending()) object = front;
  }
  if (object) {
    RecordOf(object)->isWaiting = false;
    object->SetParent(parent);
    object->SetActive(true);
  } else {
    object = &Make(originObj, parent);
  }
  // Without a parent it belongs to the scene on screen, not to the pool's.
  if (!parent) object->SetParent(nullptr);
  object->SetAsLastSibling();

  const Node& prototype = originObj.Prototype();
  object->SetLocalScale(prototype.LocalScale());
  object->SetLocalPosition(Vec3(0));
  object->SetRotation(prototype.LocalRotation());
  currentActivatedObjects.emplace_back(object);
  return object;
}

void ObjectGenerator::UnActiveObject(Node* obj) {
  if (!obj) return;
  Record* record = RecordOf(obj);
  if (!record) {
    obj->SetParent(nullptr);
    obj->Destroy();
    return;
  }
  if (record->isWaiting) return;

  // Marked before it is deactivated, so a second return made during the deactivation ends at the
  // check above.
  record->isWaiting = true;
  obj->SetActive(false);
  obj->EndLeases();
  obj->SetParent(&GetNode());
  unActiveObjectList[record->origin].emplace_back(obj);
  std::erase_if(currentActivatedObjects, [obj](const Ref<Node>& held) { return held.Get() == obj || !held; });
}

void ObjectGenerator::GenerateInAdvance(const Template& originObj, int generateCount) {
  if (!originObj) return;
  std::deque<Ref<Node>>& waiting = unActiveObjectList[originObj];
  // With destroyed ones gone, the size tells how many are really there: for three queued, one of
  // them destroyed, and a `generateCount` of 5, three are made.
  std::erase_if(waiting, [](const Ref<Node>& held) { return !held; });

  std::vector<Ref<Node>> made;
  for (int count = static_cast<int>(waiting.size()); count < generateCount; ++count) {
    Node& object = Make(originObj, nullptr);
    object.SetPosition(GetNode().Position());
    object.SetRotation(0);
    made.emplace_back(object);
  }
  if (!made.empty()) StartRoutine(ReturnAtEndOfFrame(std::move(made)));
}

Routine ObjectGenerator::ReturnAtEndOfFrame(std::vector<Ref<Node>> made) {
  co_await EndOfFrame();
  for (const Ref<Node>& object : made) UnActiveObject(object);
}

void ObjectGenerator::ReturnActivatingObjects() {
  // A copy, because `UnActiveObject` erases from the list that would be walked.
  const std::vector<Ref<Node>> handedOut = currentActivatedObjects;
  for (const Ref<Node>& object : handedOut)
    if (object && !Scenes::IsPersistent(*object)) UnActiveObject(object);
}

int ObjectGenerator::WaitingCount(const Template& originObj) const {
  const auto found = unActiveObjectList.find(originObj);
  if (found == unActiveObjectList.end()) return 0;
  // Destroyed instances can stay queued until a later request drops them, so they are left out of
  // the count.
  return static_cast<int>(std::ranges::count_if(found->second, [](const Ref<Node>& held) { return held.Get(); }));
}
