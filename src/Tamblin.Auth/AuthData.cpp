/*
 * Holds the token with its ready-made header text, and looks up options in a map that copies of
 * the object share.
 */
#include "Tamblin.Auth/AuthData.h"

namespace Tamblin::Auth {

// BearerJWT is built from the member JWT, not the moved-from parameter, so JWT must stay declared
// before it.
AuthData::AuthData(int appId, std::string jwt, std::shared_ptr<const Options> options)
    : AppId(appId), JWT(std::move(jwt)), BearerJWT("Bearer " + JWT), options(std::move(options)) {}

std::optional<std::string> AuthData::GetSpecOptionValue(const std::optional<std::string>& option_id) const {
  if (!option_id || option_id->empty() || !options) return std::nullopt;
  const auto found = options->find(*option_id);
  if (found == options->end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> AuthData::GetAllSpecOptionId() const {
  std::vector<std::string> ids;
  if (options)
    for (const auto& [id, value] : *options) ids.push_back(id);
  // In ascending order of id, as the map keeps them.
  return ids;
}

}  // namespace Tamblin::Auth
