#pragma once

#include <optional>

#include "Pebblegrid_InGame/match/SwapInfo.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

/// Swaps the pieces of two neighbouring cells: for the player, for pieces that move themselves, or only in thought.
class SwapAssistant : public Component {
public:
  using Pieces = std::vector<Lease<BlockObject>>;

  bool IsSwapable(const SlotObject* slotA, const SlotObject* slotB) const;
  /// The player's swap, which is undone if nothing comes of it. Raises `Swap` either way, unless it is refused.
  Routine Swap(Ref<SlotObject> slotA, Ref<SlotObject> slotB);
  /// A swap that always stands, costs no move and raises no `Swap`.
  Routine SwapByForce(Ref<SlotObject> slotA, Ref<SlotObject> slotB, float swapDelay);

  /// Exchanges the pieces at once and lets their views follow. Unless it waits for them, it ends after one frame.
  Routine SwapAnimationCoroutine(Ref<SlotObject> fromSlot, Ref<SlotObject> toSlot, Pieces fromBlocks, Pieces toBlocks,
                                 float swapDuration, bool waitEndAnimation);
  static void SwapBlocks(SlotObject& fromSlot, SlotObject& toSlot, const Pieces& fromBlocks, const Pieces& toBlocks);
  static bool IsSameNormalBlock(const SlotObject& slotA, const SlotObject& slotB);
  /// Lets a piece lean one step that way and spring back.
  static void ShowRefusal(BlockObject& piece, Vec2i step);

  /// What a swap would do, moving nothing: its combination, or the matches on either side.
  struct Trial {
    std::shared_ptr<Mix> mixType;
    MatchResultPtr matchA;
    MatchResultPtr matchB;
  };
  /// The same as `GetSwapInfoWithFakeSwap` without the swap's record, which the search of every move does not need.
  /// With `firstSideOnly`, `matchB` is left out whenever `matchA` is found, as the search takes one of them only.
  static std::optional<Trial> TrySwap(SlotObject* slotA, SlotObject* slotB, bool firstSideOnly = false);
  /// What the swap would do, or null if it would be undone.
  static SwapInfoPtr GetSwapInfoWithFakeSwap(SlotObject* slotA, SlotObject* slotB);
  /// The same, looking only for a plain three.
  static SwapInfoPtr GetSwapInfoWithFakeSwapOnlyLowestPriorty(SlotObject* slotA, SlotObject* slotB);

  /// Whoever shows the board sets this when its opening animation has ended. Until then nothing swaps or shuffles.
  bool isBoardInitialized = false;

private:
  Routine SwapBack(SwapInfoPtr swap);
};

}  // namespace Pebblegrid
