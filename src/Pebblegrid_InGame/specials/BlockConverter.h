#pragma once

#include "Pebblegrid_InGame/board/CrushInfo.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

class Effect_TrailTarget;

/// The work of the rainbow ball. It marks the pieces of one colour one by one, with the input locked, and then crushes
/// them all. Its parameter is one of:
///
///     ""      clear the commonest colour
///     "N:R"   clear that colour
///     "S3:"   turn the commonest colour into that special, and set those off
class BlockConverter : public Activate {
public:
  /// The commonest colour that no converter has claimed, or the empty key. A tie goes to the one that is met first,
  /// reading the board from the top left.
  static BlockKey GetMostNormalBlock();

  void Initialize(SlotObject* cell, const std::string& text, float delay, const std::string& spreadBlockKeyID) override;
  Routine ActivateCoroutine() override;
  /// Whether it clears its colour rather than turning it into specials.
  bool IsNormalConvert() const { return transformBlock.id.empty(); }

  /// The colours that converters are working on. Every play starts with none.
  static inline ProcessState<std::vector<BlockKey>> TargetingBlockKey;

  /// Seconds from a trail's leaving to the change of its piece, and from the last change to the crushes.
  float effectDelay = 0;
  float despawnDelay = 0;
  /// The action of a colour clear, and of the blasts of the bombs that it makes.
  int originCrushId = 0;
  /// Seconds from one of its specials going off to the next.
  float convertCrushDelay = 0.05f;
  /// Whether it has sent out its crushes. It despawns in that frame.
  bool isEnd = false;
  /// While this is set it does not begin its search.
  bool isWait = false;

  DESCRIBE_DERIVED(BlockConverter, Activate, effectDelay, despawnDelay)

private:
  struct Marked {
    Lease<BlockObject> piece;
    Lease<Effect_TrailTarget> trail;
  };

  void OnDisable() override;

  void SetFindAndTransformBlock(const std::string& param);
  Routine FindBlockLoopCoroutine();
  SlotObject* GetContainsSlot(const Block& info) const;
  Routine PlayConvertSound();
  Routine ConvertBlockCoroutine(Ref<SlotObject> findSlot);
  void Convert(SlotObject& cell, Marked marked);
  /// Has the pool make the breaker that a new rocket fires, if it holds too few for all the rockets made so far.
  void ReadyBreakerOf(const BlockObject& rocket);
  /// Has the pool hand out ahead the blast that a new bomb sets off, for all the bombs made so far.
  void TakeBlastAhead();

  /// A bomb to set off. The requests of a colour special's bombs differ in their id alone, so they share the rest.
  struct Crush {
    int id = 0;
    Marked marked;
  };

  void OrderForCrush();
  void DispatchCrushes();
  /// Static, since it outlasts the converter's use.
  static Routine CrushAfterTransformToNormalCoroutine(CrushInfo info, Marked marked);
  /// The bombs go off together in the next frame, in their order, from one routine: hundreds on a large board, where a
  /// routine for each would cost its making, its resume and its end only to wait a frame. Each is hit with `info` under
  /// its own id. Static, as above.
  static Routine SetOffTogether(CrushInfo info, std::vector<Crush> crushes);
  /// Where a bomb's blast and its cell lay as the blast was placed, for fetching their lines ahead of its opening in
  /// the next frame. Addresses only: what lay there may have gone since, so they are fetched, never read.
  struct BlastPlace {
    const void* cell = nullptr;
    const void* cellIndex = nullptr;
    const void* cellNode = nullptr;
    const void* blast = nullptr;
    const void* blastPart = nullptr;
  };
  /// One for each crush, in their order; empty ones where no blast was placed.
  static std::vector<BlastPlace> PlaceBlastsAhead(const std::vector<Crush>& crushes);
  /// Despawns its ray and crushes the piece, if it is still there.
  static void SetOff(const Marked& marked, const CrushInfo& info);
  static void CrushMarked(const Marked& marked, const CrushInfo& info);

  std::string parameter;
  /// The colour that it looks for, and the special that it makes of it, if any.
  BlockKey findBlock;
  BlockKey transformBlock;
  /// The conversions that have begun and not ended.
  int convertingCount = 0;
  /// The cells that it has found and holds.
  OrderedSet<Ref<SlotObject>> slotList;
  /// The pieces to crush, in the order their conversions ended.
  std::vector<Marked> blockList;
  /// The rockets that it has made that fire along rows, and along columns.
  int rowRockets = 0;
  int columnRockets = 0;
  /// The bombs that it has made.
  int bombs = 0;
};

}  // namespace Pebblegrid
