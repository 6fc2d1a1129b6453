#pragma once

#include "Larchway.Module.Template/review/IReview.h"
#include "Platform/core/Event.h"
#include "Platform/core/Task.h"
#include "Platform/services/StoreReview.h"

/// The Android store: its in-app rating sheet, and its page when the sheet cannot be had.
class Review_Android : public IReview {
public:
  void GoToReview_API(Action callback) override;
  void GoToReview_URL(Action callback) override;

private:
  /// An exception ends it without the callback.
  static Task<> ReviewFlow(Action callback);
};
