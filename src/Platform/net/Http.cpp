/*
 * Runs the process's HTTP requests on one curl multi handle, driven by the frame loop. Sending
 * wraps the request in a transfer that joins the handle and waits in a list. In each Results phase
 * curl is pumped, transfers that are over leave the list, and their callbacks run. Requests that
 * were refused or cut off take the same way out, so a caller hears of failure just as it hears of
 * success.
 */
#include "Platform/net/Http.h"

#include "Platform/core/FrameLoop.h"
#include "Platform/core/ProcessState.h"
#include "Platform/net/HttpTransfer.h"
#include "Platform/net/Reachability.h"

namespace Platform {
namespace {

constexpr int kLongestPollMilliseconds = 100;

class HttpClient {
public:
  HttpClient() {
    FrameLoop::On(FrameLoop::Phase::Results).Subscribe([this] { Deliver(); });
    Reachability::OnChanged().Subscribe([this](bool) { FailAllIfOffline(); });
  }

  void Send(const HttpRequest& request, Http::Callback callback) {
    // The exchange is listed before the network is checked, so a request made offline fails like
    // those in flight and its callback still waits for Deliver.
    exchanges.push_back({std::make_unique<HttpTransfer>(request, multi.get()), std::move(callback)});
    FailAllIfOffline();
  }

  int InFlightCount() const { return static_cast<int>(std::ranges::count(exchanges, false, &Exchange::IsOver)); }

  void WaitUntilIdle() {
    // Pumping comes before counting, so transfers that are already done are not waited for.
    // Callbacks do not run here: the finished exchanges stay listed for Deliver.
    for (Pump(); InFlightCount() > 0; Pump())
      curl_multi_poll(multi.get(), nullptr, 0, kLongestPollMilliseconds, nullptr);
  }

private:
  struct Exchange {
    bool IsOver() const { return transfer->IsOver(); }

    std::unique_ptr<HttpTransfer> transfer;
    Http::Callback callback;
  };

  void FailAllIfOffline() {
    if (Reachability::IsReachable()) return;
    // Fail leaves a transfer that is over alone, so a reply that is complete but not yet delivered
    // survives the cut.
    for (const Exchange& exchange : exchanges) exchange.transfer->Fail(HttpError::Offline);
  }

  void Pump() {
    int running = 0, queued = 0;
    curl_multi_perform(multi.get(), &running);
    // Finish takes the handle out of `multi`, which ends the life of curl's message. The result is
    // therefore read from it before the call and passed by value.
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &queued))
      if (message->msg == CURLMSG_DONE) HttpTransfer::Of(message->easy_handle).Finish(message->data.result);
  }

  /// Replies that are ready together arrive in the order they were asked for.
  void Deliver() {
    if (exchanges.empty()) return;
    Pump();
    // Taken out first, because a callback may send again.
    std::vector<Exchange> over;
    // The list is emptied first and the unfinished go back in their old order.
    for (Exchange& exchange : std::exchange(exchanges, {}))
      (exchange.IsOver() ? over : exchanges).push_back(std::move(exchange));
    for (const Exchange& exchange : over)
      Contain("HTTP callback", [&] { exchange.callback(exchange.transfer->Response()); });
  }

  // Declared before `exchanges` so that it is destroyed after them: each transfer still has to
  // leave it in its destructor.
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};
  std::vector<Exchange> exchanges;
};

ProcessState<HttpClient> client;

}  // namespace

void Http::Send(HttpRequest request, Lifetime owner, Callback callback) {
  if (!callback) callback = [](const HttpResponse&) {};
  client->Send(request, Guarded(std::move(owner), std::move(callback)));
}

Task<HttpResponse> Http::Send(HttpRequest request) {
  const TaskSource<HttpResponse> source;
  client->Send(request, [source](const HttpResponse& response) { source.Complete(response); });
  return source.GetTask();
}

std::string Http::Escape(std::string_view text) {
  // curl takes a length of 0 to mean that the text ends in a null.
  if (text.empty()) return {};
  const std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
  if (!escaped) throw std::length_error("the text is too long for an address");
  return escaped.get();
}

int Http::InFlightCount() { return client.Peek() ? client->InFlightCount() : 0; }

void Http::WaitUntilIdle() {
  if (client.Peek()) client->WaitUntilIdle();
}

}  // namespace Platform
