#pragma once

#include "Larchway.Module.Template/review/IReview.h"
#include "Platform/core/Event.h"

/// The Amazon store has no rating sheet, only its page.
class Review_Amazon : public IReview {
public:
  void GoToReview_API(Action callback) override { GoToReview_URL(std::move(callback)); }
  void GoToReview_URL(Action callback) override;
};
