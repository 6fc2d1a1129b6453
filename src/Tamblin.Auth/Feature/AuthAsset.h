#pragma once

#include <optional>
#include <string>

#include "Tamblin.Auth/EnumServer.h"

namespace Tamblin::Auth::Feature {

/// The app's settings for the authentication service. They come from the settings "tamblinAuthToken",
/// "tamblinAuthEnableServerAuth", "tamblinAuthUrlDev" and "tamblinAuthUrlProduction"; an empty address stands for the
/// game's own backend ("serverUrl"). The token is a secret: never log it.
class AuthAsset {
public:
  static constexpr const char* kResourceName = "TamblinAuth";

  /// Read afresh on each call. Absent when the app carries no app token.
  static std::optional<AuthAsset> GetAsset();

  const std::string& Token() const { return _token; }
  bool EnableServerAuth() const { return _enableServerAuth; }
  /// `DEV` gives the development address, anything else the production one.
  const std::string& GetUrl(EnumServer type) const { return type == EnumServer::DEV ? _urlDev : _urlProduction; }
  bool IsValid() const { return !_token.empty() && !_urlDev.empty() && !_urlProduction.empty(); }

private:
  std::string _token;
  bool _enableServerAuth = true;
  std::string _urlDev;
  std::string _urlProduction;
};

}  // namespace Tamblin::Auth::Feature
