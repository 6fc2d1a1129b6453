#pragma once

#include "Pebblegrid_InGame/board/Block.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

class Effect;

/// What the obstacles, floors and overlays have in common: a few traits, and the small steps that their hits are made
/// of. Every step does nothing for a piece that is not on the board. See docs/obstacles.md.
class Obstacle : public Block {
public:
  enum class Mobility { Fixed, Falls, FallsAndSwaps };
  enum class Footprint { OneCell, TwoByTwo };

  struct Traits {
    std::string_view id;
    Pebblegrid::Layer layer = Pebblegrid::Layer::Block;
    Footprint footprint = Footprint::OneCell;
    Mobility mobility = Mobility::Fixed;
    /// Whether a match beside it counts as a hit.
    bool isHitByNeighbours = true;
    /// The hit points of a new piece.
    int level = 1;
    std::string_view touchSound{};
  };

  std::string BlockID() const final { return std::string(traits.id); }
  Pebblegrid::Layer Layer() const final { return traits.layer; }
  BlockPtr Clone() const override;
  bool IsAttactedAtSlot() const override;
  bool IsDropable() const override { return traits.mobility != Mobility::Fixed; }
  bool IsSwapable() const override { return traits.mobility == Mobility::FallsAndSwaps; }
  bool ReactsToNearCrush() const override { return traits.isHitByNeighbours; }
  std::vector<Vec2i> InitialShape() const override;
  void OnInteract() override;
  void OnNearCrush(CrushInfo info) override;

protected:
  explicit Obstacle(const Traits& traits);

  /// Starts a routine that ends when the piece leaves the board.
  RoutineHandle Start(Routine routine) const;
  /// Starts the destruction that every piece shares, without the request's delays.
  RoutineHandle BreakNow(CrushInfo info);
  /// Takes a match beside it as a new action that comes from itself, so that every matched neighbour counts.
  void HitAfresh(const CrushInfo& nearCrush);
  /// Reports one collect of its key, for kinds that count hits or parts.
  void CollectOne();

  /// Creates one of its view's effects at its own cell, or so many cells from it.
  Effect* ShowEffect(std::string_view name, Vec2i offset = {0, 0}) const;
  /// The same, moved to where a named part of the view is.
  void ShowEffectAtPart(std::string_view name, std::string_view part) const;
  void PlayState(std::string_view state) const;
  /// A light impact, unless the hit is one of a special's many.
  static void Vibrate(const CrushInfo& info);
  /// Shows or hides a named part of a view.
  static void ShowPart(const ResourceObject& view, std::string_view name, bool isShown);
  static Sprite NamedSprite(const ResourceObject& view, std::string_view name);
  static Template NamedEffect(const ResourceObject& view, std::string_view name);
  /// The name of the sprite for so many hit points: the number after `prefix`, or the nearest that the view has.
  static std::string StageName(const ResourceObject& view, int hitPoints, std::string_view prefix = {});

private:
  Traits traits;
};

}  // namespace Pebblegrid
