#pragma once

#include "Pebblegrid_InGame/view/Effect.h"
#include "Platform/core/Event.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Routine.h"

namespace Platform {
class LineRenderer;
}

namespace Pebblegrid {

struct Hint;

/// Outlines the cells that a hinted move would match, until any piece leaves the board or `despawndelay` is over.
class Effect_LineRender : public Effect {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  Routine ActivateCoroutine() override;

  /// The corners of the cell, in the world, that are not enclosed by the cells at `positions`.
  static std::vector<Vec2> GetSlotCorner(const SlotObject& cell, const OrderedSet<Vec2i>& positions);
  /// Walks the points from the top left one, in steps of one cell, for as long as there is a neighbour left.
  static std::vector<Vec2i> GetCornerByRightHandMethod(OrderedSet<Vec2i> points);

  /// The creator sets it before the creation delay is over.
  std::shared_ptr<const Hint> hint;
  Ref<LineRenderer> line;

  DESCRIBE_DERIVED(Effect_LineRender, Effect, line)

private:
  void OnEnable() override;
  void OnDisable() override;
  void DrawOutline();

  Subscription despawnListener;
};

}  // namespace Pebblegrid
