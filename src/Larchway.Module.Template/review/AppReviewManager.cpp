/*
 * Routes both review requests to a store object made on first use, or to the Android store's page
 * when that object is null.
 */
#include "Larchway.Module.Template/review/AppReviewManager.h"

#include "Larchway.Module.Template/review/Review_Android.h"

std::unique_ptr<IReview>& AppReviewManager::Review() {
  // The flag, not the pointer, marks first use, so a store later set to null stays null.
  if (!*isReviewSet) {
    *review = std::make_unique<Review_Android>();
    *isReviewSet = true;
  }
  return *review;
}

void AppReviewManager::GoToReview_API(Action callback) {
  if (IReview* store = Review().get())
    store->GoToReview_API(std::move(callback));
  else
    GoToTempReview(std::move(callback));
}

void AppReviewManager::GoToReview_URL(Action callback) {
  if (IReview* store = Review().get())
    store->GoToReview_URL(std::move(callback));
  else
    GoToTempReview(std::move(callback));
}

void AppReviewManager::GoToTempReview(Action callback) { Review_Android().GoToReview_URL(std::move(callback)); }
