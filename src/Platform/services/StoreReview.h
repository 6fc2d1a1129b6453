#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/core/Object.h"
#include "Platform/core/Task.h"
#include "Platform/services/SimulatedDialog.h"

namespace Platform {

/// What the store hands back for one rating sheet.
struct ReviewInfo {
  int flowId = 0;
};

/// The answer to a request for a rating sheet: an error, or the sheet to launch.
struct ReviewFlowRequest {
  std::optional<std::string> error;
  ReviewInfo info;
};

/// The store's in-app rating sheet, in two steps. The store never says whether the player rated.
class StoreReviewClient : public Object {
public:
  virtual Task<ReviewFlowRequest> RequestReviewFlow() = 0;
  /// Nothing once the sheet has closed, or the store's error.
  virtual Task<std::optional<std::string>> LaunchReviewFlow(ReviewInfo info) = 0;
};

/// Stands in for the store: a sheet is a simulated dialog, whose "Fail" is an error of the launch. A test may answer
/// in its place.
class SimulatedStoreReview : public StoreReviewClient {
public:
  Task<ReviewFlowRequest> RequestReviewFlow() override;
  Task<std::optional<std::string>> LaunchReviewFlow(ReviewInfo info) override;

  /// Whether the device has the store's review service; without it every request is an error.
  bool hasService = true;
  /// When set, a launch ends so at once, without the dialog.
  std::optional<ServiceOutcome> answer;
  int requestCount = 0;
  int launchCount = 0;
};

namespace StoreReview {

/// The installed client, or a simulated one.
StoreReviewClient& Client();
void Install(std::unique_ptr<StoreReviewClient> client);
/// Installs a stand-in, which lasts until shutdown or the next `Install`.
SimulatedStoreReview& Simulate();

}  // namespace StoreReview
}  // namespace Platform
