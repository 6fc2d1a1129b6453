#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"

/// A small bubble that a tapped list row opens: it sits over the list, above the rows, and keeps to its row as the
/// list scrolls. It goes back to the pool once its row is gone or shows another entry.
class RowBubble : public Component {
public:
  /// Puts the bubble over the list that holds `row`, at `offset` in the row's own units from the row's centre.
  void Place(Node& row, Vec3 offset);
  /// Whether a press at that screen point lands on the bubble.
  bool Contains(Vec2 screenPoint) const;
  /// Back to the pool, and the lobby forgets it.
  virtual void UnActive() = 0;

protected:
  void LateUpdate() override;
  /// The row still shows what the bubble was opened for.
  virtual bool IsStillFor(Node& row) const = 0;

  Ref<Node> row;
  Vec3 offset{0};
};
