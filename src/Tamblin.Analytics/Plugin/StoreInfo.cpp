/*
 * Answers every request for the store country with an empty text.
 */
#include "Tamblin.Analytics/Plugin/StoreInfo.h"

namespace Tamblin::Analytics::Plugin {

std::string StoreInfo::GetStoreCountryCode() { return {}; }

}  // namespace Tamblin::Analytics::Plugin
