#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/level/DynamicBalanceInfo.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

class Block_Normal;

/// Quietly helps a player who is behind the level's pace, by making the spawners favour the colour that the board has
/// most of and hold back the one it has least of. The pace is goal cost removed per move. The game derives from it to
/// say how strong the help is.
class DynamicBalanceAssistant : public Component {
public:
  DESCRIBED_NESTED_ENUM(Type, Both, MostMore, LeastLess)
  using Weights = OrderedMap<BlockKey, float>;

  /// Call it once the board and the goals exist.
  virtual void Initialize(const DynamicBalanceInfo& info);
  /// Whether spawners should draw through `GetBlockKey` just now.
  virtual bool IsDynamicBalanceActive() const;
  /// The factor that favours a colour; its inverse disfavours one. At 0 the weights stay as they are.
  virtual float DynamicBalanceRate() const { return 0; }

  /// Whether the player is behind the pace.
  bool IsValidBenchmark() const;
  /// Shares the weight of the coloured pieces out anew and draws a key, which may be the empty one. The weights become
  /// `lastDynamicRate`, and `weights` is left with the old ones, so that a caller that draws again and again can fill
  /// the same map each time without going to the heap.
  BlockKey GetBlockKey(Weights&& weights);
  /// The commonest and the rarest colour on the board. Orange does not count.
  std::pair<BlockKey, BlockKey> GetMostAndLeastBlockKey();

  /// The goal cost at the start, and how much of it has been removed.
  int InitCCW() const { return initCCW; }
  int TotalCCW() const { return totalCCW; }
  /// Whether the level switched dynamic difficulty on.
  bool isDynamicBalaceActived() const { return dynamicInfo && dynamicInfo->rate > 0; }

  Type type = Type::Both;
  /// The weights of the last draw, which the editor shows.
  Weights lastDynamicRate;

  DESCRIBE(DynamicBalanceAssistant, type)

private:
  static constexpr std::int8_t kNotAsked = -1;

  void Reshape(Weights& weights);
  /// Whether the goals count a plain piece that is hit for a goal.
  bool CountsForAGoal(const Block_Normal& piece);

  std::optional<DynamicBalanceInfo> dynamicInfo;
  /// How many colours the last count found on the board.
  int normalCount = 0;
  /// For each colour, whether the goals count its plain pieces: 1 or 0, or `kNotAsked`.
  std::array<std::int8_t, kBlockColorCount> goalColours{};
  int initCCW = 0;
  int totalCCW = 0;
};

}  // namespace Pebblegrid
