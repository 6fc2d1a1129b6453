#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

/// The pool of the game's screens: popups, dimmers, reward icons, toasts, list items and effects come from here and go
/// back here instead of being made and destroyed each time.
///
/// An instance remembers the template it was made from and returns to that template's queue, from which the next
/// request for the template takes the oldest waiting one. Waiting instances are inactive children of the pool's node.
/// Returning an instance empties every `Lease` of it, which also ends its tweens.
class ObjectGenerator : public MonoSingleton<ObjectGenerator> {
public:
  /// An active instance under `parent` (or in the active scene), at its parent's origin with the template's scale and
  /// rotation. A reused one is activated before it is placed, so its own activation still sees its last placement.
  /// Null for no template.
  Node* GenerateObject(const Template& originObj, Node* parent = nullptr);
  template <class T>
  T* GenerateObject(const Template& originObj, Node* parent = nullptr) {
    Node* object = GenerateObject(originObj, parent);
    return object ? object->Get<T>() : nullptr;
  }

  /// Puts an instance back in its template's queue, or destroys an object that the pool did not make. An instance
  /// that is already waiting stays where it is: queueing it twice would hand it to two owners.
  void UnActiveObject(Node* obj);
  /// Empty for an object that the pool did not make.
  Template GetOriginObject(const Node* obj) const;

  /// Makes enough new instances that `generateCount` of the template wait. They stand active at the scene root until
  /// the end of this frame and only then join the queue, so a second call in the same frame does not count them.
  void GenerateInAdvance(const Template& originObj, int generateCount);
  /// Takes back every handed-out instance that is not in the persistent scene: a scene switch calls it.
  void ReturnActivatingObjects();

  /// The instances that are handed out, oldest first.
  const std::vector<Ref<Node>>& ActivatedObjects() const { return currentActivatedObjects; }
  int WaitingCount(const Template& originObj) const;

private:
  struct Record {
    Ref<Node> object;
    Template origin;
    bool isWaiting = false;
  };

  Record* RecordOf(const Node* object);
  Node& Make(const Template& originObj, Node* parent);
  Routine ReturnAtEndOfFrame(std::vector<Ref<Node>> made);

  std::vector<Ref<Node>> currentActivatedObjects;
  std::unordered_map<const Node*, Record> activedObjectList;
  std::unordered_map<Template, std::deque<Ref<Node>>> unActiveObjectList;
};
