#pragma once

#include <deque>
#include <unordered_map>

#include "Pebblegrid_InGame/board/MonoSingleton.h"

namespace Pebblegrid {

/// The board's pool of pieces, views and effects. Giving an object back stops its routines and tweens and empties every
/// `Lease` of it.
class ObjectGenerator : public MonoSingleton<ObjectGenerator> {
public:
  /// Makes sure that at least `count` of the template are idle.
  void GenerateInAdvance(const Template& origin, int count);
  /// Clones the template ahead of need, until the idle objects and the clones kept ready are `count`, for a burst that
  /// will take more than are idle. What a take hands out does not change: a clone kept ready only stands in for the one
  /// that a take finding none idle would make then, so the idle ones still go first and in their order. A template that
  /// fails to build is logged here and fails again at the take.
  void MakeReady(const Template& origin, int count);
  /// An active object at its parent's origin, with the template's scale and rotation. Null for no template.
  Node* GenerateObject(const Template& origin, Node* parent = nullptr);
  template <class T>
  T* GenerateObject(const Template& origin, Node* parent = nullptr) {
    Node* object = GenerateObject(origin, parent);
    return object ? object->Get<T>() : nullptr;
  }
  /// For a template that must have the component; throws a `FormatError` if it does not.
  template <class T>
  T& Take(const Template& origin, Node& parent) {
    if (T* component = GenerateObject<T>(origin, &parent)) return *component;
    throw FormatError(fmt::format("the template \"{}\" has no {}", origin ? origin.Name() : "", TypeName(typeid(T))));
  }

  /// Gives an object back, or destroys one that the pool did not make. A use that has already ended changes nothing.
  void UnActiveObject(const Lease<Node>& use);
  /// Empty for an object that the pool did not make.
  Template GetOriginObject(const Node* object) const;
  int IdleCount(const Template& origin) const;

  /// Takes back everything that is handed out, except in the persistent scene.
  void ReturnActivatingObjects();
  /// Destroys everything that the pool has made.
  void Clear();
  /// Drops the records of objects that were destroyed instead of given back, once they may be as many as the live
  /// ones: a record of a destroyed object is never read, and walking them all at every level start would cost a look
  /// at every object that the pool has made.
  void ForgetDestroyedObjects();

private:
  struct Shelf;
  struct Record {
    Ref<Node> object;
    Template origin;
    /// The origin's shelf, kept so that a return needs no look-up: a shelf stays where it is until `Clear`, which
    /// drops the records too.
    Shelf* shelf = nullptr;
    /// Counts up, so that the records can be walked in an order that does not depend on addresses.
    std::int64_t serial = 0;
    bool isHandedOut = false;
  };
  struct Shelf {
    /// The inactive parent of the idle objects.
    Ref<Node> holder;
    std::deque<Ref<Node>> idle;
    /// Clones made ahead of need, not yet the pool's objects.
    std::vector<Ref<Node>> ready;
  };

  Shelf& ShelfOf(const Template& origin);
  /// The shelf's holder, made again if it was destroyed.
  Node& HolderOf(Shelf& shelf, const Template& origin);
  Node& Make(const Template& origin);
  Node* TakeIdle(const Template& origin);
  std::vector<Record> LiveRecords() const;

  std::unordered_map<const Node*, Record> activedObjectList;
  std::unordered_map<Template, Shelf> unActiveObjectList;
  /// The inactive parent of the clones kept ready.
  Ref<Node> readyHolder;
  std::int64_t nextSerial = 0;
  /// How many records were left when the destroyed ones were last dropped.
  size_t recordsKept = 0;
};

}  // namespace Pebblegrid
