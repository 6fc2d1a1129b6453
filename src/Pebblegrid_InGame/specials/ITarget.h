#pragma once

#include "Platform/Prelude.h"

namespace Platform {
class Node;
}

namespace Pebblegrid {

/// A piece or a cell that an effect is aiming at, as it was when it was chosen.
class ITarget {
public:
  enum class ObjType { BlockObject, SlotObject };

  virtual ~ITarget() = default;
  virtual ObjType Type() const = 0;
  /// Whether it has gone or changed, so that the effect should choose again.
  virtual bool IsMissing() const = 0;
  /// What to fly to; null once it has gone.
  virtual Node* GetNode() const = 0;
};

using TargetPtr = std::shared_ptr<ITarget>;

/// An effect that reserves its target with the `TargetAssistant`. It withdraws the reservation before it despawns.
class ITargetUser {
public:
  /// Drop the target, because a better one may have appeared.
  virtual void ReTargeting() {}
  virtual bool IsReTargetable() const { return false; }

protected:
  ITargetUser() = default;
  ITargetUser(const ITargetUser&) = default;
  ~ITargetUser() = default;
};

}  // namespace Pebblegrid
