#include "Tamblin.Network/Feature/FeatureGet.h"

#include "Tamblin.Network/Feature/RequestResult.h"

namespace Tamblin::Network::Feature {

using namespace Platform;

Task<ResponseGet> FeatureGet::Get(std::string url) {
  const HttpResponse reply = co_await Http::Send(HttpRequest{.url = std::move(url)});
  ResponseGet response;
  response.Success = ResultOf(reply) == RequestResult::Success;
  response.ResponseCode = reply.status;
  if (response.Success) response.Data.emplace(reply.body.begin(), reply.body.end());
  co_return response;
}

}  // namespace Tamblin::Network::Feature
