#pragma once

#include <string_view>

namespace Tamblin::Analytics::Feature {

/// Asks the service how to batch and whether to send at all. Not gated by the switch, so the service can always turn
/// analytics back on.
namespace SpecDispatcher {
void Initialize();
void SetSetting(std::string_view json);
}  // namespace SpecDispatcher

/// A "session" event every minute, while the switch lets end-of-operation events through.
namespace Session {
void Initialize();
}  // namespace Session

}  // namespace Tamblin::Analytics::Feature
