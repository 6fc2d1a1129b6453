#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Event.h"

namespace Pebblegrid {

/// An obstacle that works until the level has had enough from its kind. The piece that notices raises a custom event,
/// and every piece of the kind on the board ends with it.
class GoalEndObstacle : public Obstacle {
public:
  void OnJoinBoard() override;
  void OnLeaveBoard() override { endSubscription.Cancel(); }

protected:
  /// `endEvent` is the name of the custom event, and must be a literal.
  GoalEndObstacle(const Traits& traits, std::string_view endEvent) : Obstacle(traits), endEvent(endEvent) {}
  GoalEndObstacle(const GoalEndObstacle& original) : Obstacle(original), endEvent(original.endEvent) {}

  /// Whether the level has a goal for this kind that is at 0.
  bool IsGoalMet() const;
  /// Ends every piece of the kind, this one included, inside the call.
  void RaiseEnd() const;
  /// The end has been raised. A piece hears it once, however often that happens.
  virtual void OnEnd() = 0;

private:
  void HearEnd(const std::string& argument);

  std::string_view endEvent;
  Subscription endSubscription;
  bool hasHeardEnd = false;
};

}  // namespace Pebblegrid
