#pragma once

#include "Pebblegrid_InGame/specials/TargetWeight.h"
#include "Pebblegrid_InGame/specials/Targets.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

struct EventInfo;

/// Chooses what missiles and converters aim at, so that they serve the goals and never pile up on a piece that one hit
/// would finish. Pieces, cells and goals say what they weigh; the weights are rebuilt at most once a frame.
class TargetAssistant : public Component {
public:
  using Params = std::span<const TargetWeight::Param>;

  /// What a missile can carry, which decides the spot that is best for it.
  static constexpr std::string_view kColumnPayload = "A-4x1V";
  static constexpr std::string_view kRowPayload = "A-4x1H";
  static constexpr std::string_view kBombPayload = "A-3x3";

  /// Which coloured pieces to leave alone.
  struct NormalFilter {
    /// Those in a cell with a spawner.
    bool isExceptTop = false;
    bool isExceptOrange = false;
    /// Those that are one move from making a special, unless there are no others.
    bool isPatternCheck = false;
    /// Those whose cell is about to look for a match.
    bool isExceptDelayMatch = false;
  };

  void Initialize();
  /// Rebuilds the weights, unless they were built for this frame.
  void InitializeWithFrame(std::int64_t frame);

  // Requests. Each gives null, or a short list, when the board has too little to offer.

  /// The best spot for a payload, or with an empty `parameter` the heaviest target.
  TargetPtr GetMissionITarget(Vec2i pivot, std::int64_t frame, Params targetParams, std::string_view parameter);
  TargetPtr GetMostWeightfulITarget(Params params);
  /// Never the pivot. It ignores reservations.
  TargetSlotPtr GetMostCrushableWeightITarget(Vec2i pivot, std::string_view parameter, Params targetParams) const;
  std::vector<TargetNormalPtr> GetNormalTargetRandom(std::int64_t frame, int count, NormalFilter filter);
  std::vector<TargetNormalPtr> GetNormalTargetRandomFromTop(std::int64_t frame, int count);
  /// Resting coloured pieces in a random order, without those of negative weight unless there are no others.
  static std::vector<BlockObject*> GetRandomNormalBlockList();
  static TargetNormalPtr GetRandomNormalITarget();
  static TargetSlotPtr GetRandomNormalOrBlankSlotITarget();

  // Reservations

  void AddITargetUser(ITargetUser& user, const ITarget& target);
  void RemoveITargetUser(ITargetUser& user, const ITarget& target);

  /// The entries of a search that are of the heaviest weight at or above a floor, in the board's order. At no weight,
  /// only what the choice reads: the first piece that is not about to match, or when there is none, every cell.
  struct Heaviest {
    std::vector<BlockObject*> pieces;
    std::vector<SlotObject*> cells;
    /// The floor when there are none.
    int weight = 0;
    bool operator==(const Heaviest&) const = default;
  };

private:
  void RebuildTargetWeights();
#ifndef NDEBUG
  void CheckTargetWeights() const;
#endif
  /// Into `found`, whose lists keep their room.
  void FindHeaviest(Params params, Heaviest& found) const;
  void ReTargetingOnSpawn(const EventInfo& info);
  void ReTargetingOnDeSpawn(const EventInfo& info);
  void ReTargetOldest();

  /// The missiles that found nothing better than a coloured piece, oldest first.
  std::vector<ITargetUser*> INormalReTargetableUserList;
  /// The heaviest weight seen in this frame. Later requests of the frame take nothing lighter.
  int mostWeight = 0;
  std::int64_t currentFrame = 0;

  /// The pieces whose weights go to other cells, kept for after the cell-by-cell pass.
  std::vector<BlockObject*> weighingOthers;

  /// The cells, in the board's order, that were or held a piece of more than no weight for some request when the
  /// weights were rebuilt. Weights change only when they are rebuilt, so a search that finds something there need not
  /// look at any other cell, as long as no piece has moved in or out of a cell since.
  std::vector<SlotObject*> weightedCells;
  std::uint64_t weightedCellsChanges = 0;
  bool areWeightedCellsListed = false;
};

}  // namespace Pebblegrid
