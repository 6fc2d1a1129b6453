/*
 * Checks how the manager turns reachability and the reply to a check request into one network
 * status, and how listeners hear of changes. Where a check is used, a loopback server plays the
 * remote side, and its address and the expected answer go into Settings before the manager is
 * first used. The status is then pending until Deliver brings the reply in. Losing the network
 * sets it to offline at once, whatever request is under way.
 */
#include "Larchway.Module.Template/loading/IRVManager.h"

#include <gmock/gmock.h>

#include "Platform/net/Http.h"
#include "Platform/net/Reachability.h"
#include "Platform/storage/Settings.h"
#include "support/platform/Frames.h"
#include "support/platform/LoopbackServer.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Hears the status changes, by two methods so that removing one can be told from removing both.
class Listener : public Object {
public:
  void OnChange(NetStatus status) { heard.push_back(status); }
  void OnOther(NetStatus status) { others.push_back(status); }

  std::vector<NetStatus> heard;
  std::vector<NetStatus> others;
};

// The length is computed from the body so that the client knows where the reply ends, and closing
// the connection makes a later check open a new one.
std::string Reply(std::string_view status, std::string_view body) {
  return fmt::format("HTTP/1.1 {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", status, body.size(), body);
}

/// Lets the check's request reach the server and its reply come back.
void Deliver() {
  // The wait comes first so that the reply is in before the frame that handles it; the other way
  // round, the frame could pass too early.
  Http::WaitUntilIdle();
  StepFrames();
}

TEST(IRVManager, WithNoCheckAddressANetworkCountsAsVerifiedAndEachChangeIsHeardOnce) {
  IRVManager& manager = IRVManager::Instance();
  EXPECT_EQ(manager.CurrentNetStatus(), NetStatus::NetVerified);
  Listener listener;
  manager.AddOnNetworkStateChangeFunction(&listener, &Listener::OnChange);
  manager.AddOnNetworkStateChangeFunction(&listener, &Listener::OnOther);

  Reachability::Set(false);
  EXPECT_EQ(manager.CurrentNetStatus(), NetStatus::Offline);
  manager.RemoveOnNetworkStateChangeFunction(&listener, &Listener::OnOther);
  Reachability::Set(true);
  // Setting the same state again is no change, so NetVerified is heard once.
  Reachability::Set(true);

  EXPECT_THAT(listener.heard, ElementsAre(NetStatus::Offline, NetStatus::NetVerified));
  EXPECT_THAT(listener.others, ElementsAre(NetStatus::Offline));
}

// An empty reply stands for a server that is gone, not for an empty response.
struct CheckCase {
  const char* name;
  std::string reply;
  NetStatus result;
};

class NetCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(NetCheck, IsPendingWhileTheRequestIsInFlightAndThenSettles) {
  // Held in an optional so that a case can shut the server down after its address has been stored
  // in Settings.
  std::optional<LoopbackServer> server(std::in_place);
  Settings::Override("netCheckUrl", server->url + "/check");
  Settings::Override("netCheckAnswer", "all good");
  if (GetParam().reply.empty())
    server.reset();  // Nobody listens there any more.
  else
    server->Answer(GetParam().reply);

  IRVManager& manager = IRVManager::Instance();
  Listener listener;
  manager.AddOnNetworkStateChangeFunction(&listener, &Listener::OnChange);
  EXPECT_EQ(manager.CurrentNetStatus(), NetStatus::PendingVerification);
  // The status was already pending when it was first read, so only the outcome is announced.
  EXPECT_THAT(listener.heard, IsEmpty());
  Deliver();
  EXPECT_EQ(manager.CurrentNetStatus(), GetParam().result);
  EXPECT_THAT(listener.heard, ElementsAre(GetParam().result));
}

// The answer need only occur within the body, as the first case shows. Any reply that does not fit
// gives Mismatch, while Error means that no reply came.
INSTANTIATE_TEST_SUITE_P(
    Replies, NetCheck,
    testing::Values(CheckCase{"Expected", Reply("200 OK", "<p>all good</p>"), NetStatus::NetVerified},
                    CheckCase{"SignInPage", Reply("200 OK", "<p>Please sign in</p>"), NetStatus::Mismatch},
                    CheckCase{"Redirect", Reply("302 Found", ""), NetStatus::Mismatch},
                    CheckCase{"Unreachable", "", NetStatus::Error}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IRVManager, AFailedCheckIsTriedAgainAndTheNetworkGoingAwayOutranksAReplyInFlight) {
  LoopbackServer server;
  Settings::Override("netCheckUrl", server.url);
  Settings::Override("netCheckAnswer", "");
  server.Answer(Reply("503 Service Unavailable", ""));
  IRVManager& manager = IRVManager::Instance();
  Deliver();
  ASSERT_EQ(manager.CurrentNetStatus(), NetStatus::Mismatch);

  // The new answer is set before the retry time passes, as the retry sends its request by itself.
  server.Answer(Reply("204 No Content", ""));
  StepSeconds(manager.internetReachabilityVerifier->retrySeconds);
  EXPECT_EQ(manager.CurrentNetStatus(), NetStatus::PendingVerification);
  Deliver();
  EXPECT_EQ(manager.CurrentNetStatus(), NetStatus::NetVerified);

  Reachability::Set(false);
  // Coming back online starts a new check. The network then goes again before its reply is
  // handled, and that reply, good in itself, must not replace Offline.
  Reachability::Set(true);
  server.Answer(Reply("204 No Content", ""));
  Reachability::Set(false);
  Deliver();
  EXPECT_EQ(manager.CurrentNetStatus(), NetStatus::Offline);
}

}  // namespace
