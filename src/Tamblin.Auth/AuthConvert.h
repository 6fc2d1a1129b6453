#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tamblin.Auth/AuthData.h"

namespace Tamblin::Auth {

/// The wire format of the token exchange.
class AuthConvert {
public:
  /// Joins address parts with single slashes; the last part keeps its trailing separators.
  static std::string CombineUri(const std::vector<std::optional<std::string>>& parts);

  /// {"token":..., "extra_param":{"uid":...}}, compact.
  static std::string CreateAuthParamJson(const std::string& token, std::int64_t uid);

  /// Absent for anything but {"data":{"app_id":int, "jwt":text, "spec_option":[{"option_id","option_value"},...]}}.
  /// An option whose id ends in "_url" is kept only when it is an address that the client would connect to.
  static std::optional<AuthData> CreateAuthData(const std::string& json);
};

}  // namespace Tamblin::Auth
