#pragma once

#include "Pebblegrid_InGame/board/ChildClassDictionary.h"
#include "Pebblegrid_InGame/specials/Activates.h"
#include "Pebblegrid_InGame/specials/BoosterType.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

class Block;
struct BlockKind;
class ResourceObject;
class Slot;

/// A template, and how many of it are made before a level starts.
struct ResourceInfo {
  static constexpr int kByBoardSize = -1;

  Template objResource;
  int generateCount = kByBoardSize;

  DESCRIBE(ResourceInfo, objResource, generateCount)
};

using DictionaryOfActivate = SerializableDictionary<Activates, ResourceInfo>;
using DictionaryOfStringAndResourceInfo = SerializableDictionary<std::string, ResourceInfo>;
using DictionaryOfBoosterAndResourceInfo = SerializableDictionary<BoosterType, Template>;
using Dictionary_Slot_ResourceObject = ChildClassDictionary<Slot, Template>;
using Dictionary_Block_ResourceObject = ChildClassDictionary<Block, Template>;

/// The catalogue of everything that the board is made from, gathered from `content/templates/`:
///
/// - `board/catalogue.json` holds the fields described below.
/// - Each file in `catalogue/` adds "activates", "effects" and "boosters".
/// - `blocks/<class name>.json` and `slots/<class name>.json` are the views of the kinds of piece and cell.
struct ObjectContainer {
  /// The game's catalogue. The first call reads it, and throws a `FormatError` if it is faulty.
  static const ObjectContainer& Shipped();

  /// These throw a `FormatError` when the kind has no view.
  Template ViewOf(const Block& piece) const;
  Template ViewOf(const Slot& cell) const;
  /// The view of a kind as its template has it, for reading icons and effects; null when it has none.
  const ResourceObject* FindResource(const Block& piece) const;
  const ResourceObject* FindResource(const Slot& cell) const;

  Template slotObject;
  Template blockObject;
  /// The parent of the cells, which also draws the frame.
  Template slotGroup;
  /// What flies from a collected piece to its goal.
  Template collector;
  DictionaryOfActivate activates;
  DictionaryOfStringAndResourceInfo effects;
  DictionaryOfBoosterAndResourceInfo boosters;
  Dictionary_Slot_ResourceObject slots;
  Dictionary_Block_ResourceObject blocks;

  DESCRIBE(ObjectContainer, slotObject, blockObject, slotGroup, collector, activates, effects, boosters)

  /// Where in `blocks` the view of the kind asked for last was found. The board makes its pieces in runs of one kind,
  /// such as the thousand cells that a spread paints in a frame, and `blocks` is searched by name from its start.
  mutable const BlockKind* lastViewKind = nullptr;
  mutable size_t lastViewAt = 0;
};

}  // namespace Pebblegrid
