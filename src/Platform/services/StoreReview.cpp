/*
 * Hands out one store-review client for the process and falls back to a simulated one when none
 * has been installed. A review runs in two steps: a request gives a flow id or an error, then a
 * launch gives an error or nothing.
 */
#include "Platform/services/StoreReview.h"

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

ProcessState<std::unique_ptr<StoreReviewClient>> client;
/// A rating sheet is about stars.
constexpr std::string_view kPictogram = "ui/star";

}  // namespace

Task<ReviewFlowRequest> SimulatedStoreReview::RequestReviewFlow() {
  // Refused requests count too: if the first is refused, the next one gets flow id 2.
  ++requestCount;
  if (!hasService) co_return ReviewFlowRequest{.error = "this device has no review service"};
  co_return ReviewFlowRequest{.info = {.flowId = requestCount}};
}

Task<std::optional<std::string>> SimulatedStoreReview::LaunchReviewFlow(ReviewInfo) {
  ++launchCount;
  const ServiceOutcome outcome =
      answer ? *answer
             : co_await SimulatedDialog::Show("Simulated_Review_Title", "Simulated_Review_Message", kPictogram);
  if (outcome == ServiceOutcome::Failed) co_return "the rating sheet failed";
  co_return std::nullopt;
}

StoreReviewClient& StoreReview::Client() {
  if (!*client) *client = std::make_unique<SimulatedStoreReview>();
  return **client;
}

void StoreReview::Install(std::unique_ptr<StoreReviewClient> installed) { *client = std::move(installed); }

// The returned reference dangles once a later `Install` replaces the client.
SimulatedStoreReview& StoreReview::Simulate() {
  Install(std::make_unique<SimulatedStoreReview>());
  return static_cast<SimulatedStoreReview&>(**client);
}

}  // namespace Platform
