#pragma once

namespace Tamblin::Analytics::Plugin {

namespace CarrierInfo {
/// The carrier's country and network codes as one number ("45005" gives 45005); 0 with no carrier. Read once.
int GetNetworkOperator();
}  // namespace CarrierInfo

}  // namespace Tamblin::Analytics::Plugin
