#pragma once

#include <typeindex>

#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/BlockField.h"
#include "Pebblegrid_InGame/board/Slot.h"
#include "Platform/core/KeptBlocks.h"
#include "Platform/core/OrderedMap.h"

/// Makes a kind of piece known by its id. Write it once, in the kind's source file, inside its namespace.
#define REGISTER_BLOCK(Type) \
  static const bool kIsRegistered##Type = ::Pebblegrid::BlockDataFactory::Register<Type>(#Type)

namespace Pebblegrid {

/// A class of piece.
struct BlockKind {
  std::string className;
  std::type_index type;
  /// A new piece with the kind's defaults. `Initialize` has not run on it.
  BlockPtr (*create)();
  /// A copy of a piece of this kind, not on the board.
  BlockPtr (*copy)(const Block& piece);
  std::vector<BlockField> (*describe)(const BlockPtr& piece);
  bool overridesNearCrush = false;
  bool overridesOnCrush = false;
  /// Whether the kind has a crush of its own (`Crush` or `CrushAnimationCoroutine`), which then runs as a routine.
  bool overridesCrush = false;
  /// A kind that keeps the plain `Initialize` makes its pieces without a draw from the board's random source.
  bool overridesInitialize = false;
  /// Whether the kind may cover more than its own cell.
  bool overridesInitialShape = false;
};

/// A class of cell.
struct SlotKind {
  std::string className;
  SlotPtr (*create)();
};

/// Finds the classes behind the ids of a level file. Every table lists its kinds in one fixed order.
namespace BlockDataFactory {

/// Throws if two kinds share an id.
const OrderedMap<std::string, BlockKind>& BlockIDTypeHash();
/// The kind of the id in `BlockIDTypeHash`, found by a hash: every bomb of a blast makes its pieces by id. Null for
/// an id that no kind has.
const BlockKind* FindKind(std::string_view id);
const OrderedMap<std::type_index, std::string>& BlockTypeHashID();
const OrderedMap<std::string, SlotKind>& SlotIDTypeHash();

/// One new piece of each kind that the editor offers: the top layer first, then by `MaptoolOrder`.
std::vector<BlockPtr> GetAllTypeBlocks();
std::vector<SlotPtr> GetAllTypeSlots();

bool Register(BlockKind kind);

template <std::derived_from<Block> T>
bool Register(std::string className) {
  return Register({
      .className = std::move(className),
      .type = typeid(T),
      .create = []() -> BlockPtr { return Platform::MakeSharedKept<T>(); },
      .copy = [](const Block& piece) -> BlockPtr { return Platform::MakeSharedKept<T>(static_cast<const T&>(piece)); },
      .describe =
          [](const BlockPtr& piece) {
            std::vector<BlockField> fields;
            T::VisitFields([&](std::string_view name, auto member) {
              fields.push_back(BlockField::Of(name, std::static_pointer_cast<T>(piece), member));
            });
            return fields;
          },
      .overridesNearCrush = !std::same_as<decltype(&T::OnNearCrush), decltype(&Block::OnNearCrush)>,
      .overridesOnCrush = !std::same_as<decltype(&T::OnCrush), decltype(&Block::OnCrush)>,
      .overridesCrush = !std::same_as<decltype(&T::Crush), decltype(&Block::Crush)> ||
                        !std::same_as<decltype(&T::CrushAnimationCoroutine), decltype(&Block::CrushAnimationCoroutine)>,
      .overridesInitialize = !std::same_as<decltype(&T::Initialize), decltype(&Block::Initialize)>,
      .overridesInitialShape = !std::same_as<decltype(&T::InitialShape), decltype(&Block::InitialShape)>,
  });
}

}  // namespace BlockDataFactory
}  // namespace Pebblegrid
