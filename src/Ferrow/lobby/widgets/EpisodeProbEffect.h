#pragma once

#include <vector>

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"

/// The effects of a prop's re-decoration, one for each variation, named "1", "2" and so on in their order. The room
/// turns on the one of the variation chosen.
class EpisodeProbEffect : public Component {
public:
  /// When an effect is named `idx` + 1, every effect goes off and the one at `idx` comes on; otherwise nothing changes.
  void ActiveOnEffect(int idx);
  /// Whether an effect is named `idx`.
  bool FindName(int idx) const;

  std::vector<Ref<Node>> effect;
};
