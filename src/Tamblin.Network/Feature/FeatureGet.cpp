/*
 * Sends one GET per call and turns the platform's reply into a response record. A request that the
 * platform refuses to send makes `ResultOf` throw, so such a task ends with an exception and not
 * with a response.
 */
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

Task<ResponseGetTexture> FeatureGet::GetTexture(std::string url) {
  const HttpResponse reply = co_await Http::Send(HttpRequest{.url = std::move(url)});
  ResponseGetTexture response;
  response.ResponseCode = reply.status;
  if (ResultOf(reply) == RequestResult::Success) {
    Texture picture = Texture::FromEncoded(reply.body);
    // A 200 whose body does not decode keeps `ResponseCode` at 200 with `Success` false, so
    // callers must test `Success`, not the code.
    response.Success = !picture.IsEmpty();
    if (response.Success) {
      response.Texture.emplace(std::move(picture));
      response.Data.emplace(reply.body);
    }
  }
  co_return response;
}

}  // namespace Tamblin::Network::Feature
