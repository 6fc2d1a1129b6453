#pragma once

#include <memory>

#include "Larchway.Module.Template/review/IReview.h"
#include "Platform/core/Event.h"
#include "Platform/core/ProcessState.h"

/// The one way to ask for a rating or to send the player to the game's store page, for the store that the build
/// targets: this build's is the Android store.
class AppReviewManager {
public:
  AppReviewManager() = delete;

  /// The store's rating sheet, or the Android store's page when no store is set.
  static void GoToReview_API(Action callback = {});
  /// The store's page, or the Android store's when no store is set.
  static void GoToReview_URL(Action callback = {});
  /// The Android store's page.
  static void GoToTempReview(Action callback);

  /// The store in use, which may be set to none.
  static std::unique_ptr<IReview>& Review();

private:
  static inline ProcessState<std::unique_ptr<IReview>> review;
  static inline ProcessState<bool> isReviewSet;
};
