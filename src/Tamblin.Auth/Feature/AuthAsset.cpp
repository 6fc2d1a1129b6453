/*
 * Fills an AuthAsset from the app's settings, stopping early when there is no token.
 */
#include "Tamblin.Auth/Feature/AuthAsset.h"

#include "Platform/storage/Settings.h"

namespace Tamblin::Auth::Feature {

using Platform::Settings::GetString;

namespace {

// If "serverUrl" is empty as well, the address stays empty and IsValid returns false, though
// GetAsset still returns the asset.
std::string AddressOr(std::string_view key) {
  std::string address = GetString(key);
  return address.empty() ? GetString("serverUrl") : address;
}

}  // namespace

std::optional<AuthAsset> AuthAsset::GetAsset() {
  AuthAsset asset;
  asset._token = GetString("tamblinAuthToken");
  if (asset._token.empty()) return std::nullopt;
  asset._enableServerAuth = Platform::Settings::GetBool("tamblinAuthEnableServerAuth");
  asset._urlDev = AddressOr("tamblinAuthUrlDev");
  asset._urlProduction = AddressOr("tamblinAuthUrlProduction");
  return asset;
}

}  // namespace Tamblin::Auth::Feature
