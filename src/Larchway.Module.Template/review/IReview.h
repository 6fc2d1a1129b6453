#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"

/// One store's way to ask for a rating and to show the game's page. A callback may be empty.
class IReview {
public:
  virtual ~IReview() = default;
  /// The store's own rating sheet where it has one. The callback means only that it was offered.
  virtual void GoToReview_API(Action callback) = 0;
  /// The game's page in the store.
  virtual void GoToReview_URL(Action callback) = 0;
};
