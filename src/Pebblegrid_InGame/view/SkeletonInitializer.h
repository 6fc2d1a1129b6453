#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

/// Starts the skeleton beside it afresh whenever the node comes on.
class SkeletonInitializer : public Component {
public:
  std::string initAnimName;
  /// Follows the first animation, unless that loops. May be empty.
  std::string loopIdleName;
  bool isLoop = false;

  DESCRIBE(SkeletonInitializer, initAnimName, loopIdleName, isLoop)

private:
  void OnEnable() override;
};

}  // namespace Pebblegrid
