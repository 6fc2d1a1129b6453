#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tamblin::Auth {

/// The result of one token exchange: the signed access token and the server's options. It never changes once made.
class AuthData {
public:
  using Options = std::map<std::string, std::string>;

  AuthData(int appId, std::string jwt, std::shared_ptr<const Options> options);

  const int AppId;
  const std::string JWT;
  /// "Bearer " and the token, for an Authorization header.
  const std::string BearerJWT;

  /// Absent for an empty or unknown id.
  std::optional<std::string> GetSpecOptionValue(const std::optional<std::string>& option_id) const;
  std::vector<std::string> GetAllSpecOptionId() const;

private:
  std::shared_ptr<const Options> options;
};

}  // namespace Tamblin::Auth
