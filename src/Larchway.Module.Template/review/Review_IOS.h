#pragma once

#include "Larchway.Module.Template/review/IReview.h"
#include "Platform/core/Event.h"

/// The Apple store: its page, by the app's numeric id there.
class Review_IOS : public IReview {
public:
  void GoToReview_API(Action callback) override { GoToReview_URL(std::move(callback)); }
  void GoToReview_URL(Action callback) override;
};
