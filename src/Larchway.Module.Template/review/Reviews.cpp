/*
 * Carries out the review requests of the three stores. A page request opens the store's page and
 * then runs the callback, while the Android sheet takes two awaited steps, request and launch, and
 * an error from either falls back to the page.
 */
#include "Larchway.Module.Template/review/Review_Amazon.h"
#include "Larchway.Module.Template/review/Review_Android.h"
#include "Larchway.Module.Template/review/Review_IOS.h"
#include "Larchway.Module.Template/review/StorePage.h"
#include "Platform/core/Event.h"
#include "Platform/core/Log.h"
#include "Platform/core/Task.h"

namespace {

void OpenThen(Store store, const Action& callback) {
  StorePage::Open(store);
  if (callback) callback();
}

}  // namespace

void Review_Android::GoToReview_API(Action callback) {
  // Nothing awaits this task, so the caller learns of the outcome only through the callback.
  [[maybe_unused]] const Task<> flow = ReviewFlow(std::move(callback));
}

Task<> Review_Android::ReviewFlow(Action callback) {
  // The store's client is looked up at each step, since a test may install another meanwhile.
  const ReviewFlowRequest request = co_await StoreReview::Client().RequestReviewFlow();
  if (request.error) {
    Log::Info("No rating sheet ({}); opening the store page", *request.error);
    OpenThen(Store::Android, callback);
    // OpenThen has already run the callback; going on would launch with the info of a failed
    // request.
    co_return;
  }
  const std::optional<std::string> launchError = co_await StoreReview::Client().LaunchReviewFlow(request.info);
  if (launchError) {
    Log::Info("The rating sheet failed ({}); opening the store page", *launchError);
    OpenThen(Store::Android, callback);
    co_return;
  }
  if (callback) callback();
}

void Review_Android::GoToReview_URL(Action callback) { OpenThen(Store::Android, callback); }

void Review_Amazon::GoToReview_URL(Action callback) { OpenThen(Store::Amazon, callback); }

void Review_IOS::GoToReview_URL(Action callback) { OpenThen(Store::Apple, callback); }
