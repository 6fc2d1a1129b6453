#pragma once

#include <string>

namespace Tamblin::Analytics::Plugin {

namespace StoreInfo {
/// The country of the player's store account. No store here tells it, so it is always empty.
std::string GetStoreCountryCode();
}  // namespace StoreInfo

}  // namespace Tamblin::Analytics::Plugin
