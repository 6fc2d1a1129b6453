#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/core/Describe.h"

namespace Tamblin::Analytics::Feature {

/// Whether the latest change of user is the first sight of that user: since the previous change, on this device, and
/// in this app version. The history is kept in the preferences.
class UIDManager {
public:
  UIDManager() = delete;

  static constexpr const char* KeyFirstInfo = "Analytics_FirstInfo";
  static constexpr std::int64_t InvalidUID = -1;

  struct FirstInfo {
    std::string version;
    std::int64_t uid_first_login = InvalidUID;
    std::int64_t uid_version_first_login = InvalidUID;
    std::vector<std::int64_t> device_first_login;
    std::vector<std::int64_t> device_version_first_login;
    DESCRIBE(FirstInfo, version, uid_first_login, uid_version_first_login, device_first_login,
             device_version_first_login)
  };

  struct Flags {
    bool IsUIDFirstLogin = false;
    bool IsDeviceFirstLogin = false;
    bool IsUIDVersionFirstLogin = false;
    bool IsDeviceVersionFirstLogin = false;
  };

  static void Initialize();
  /// On every change of user, the change to 0 included.
  static void SetUID(std::int64_t uid);
  /// A new record when none is kept or it cannot be read.
  static FirstInfo LoadInfo();
  static void SaveInfo(const FirstInfo& info);
  static const Flags& Current();
};

}  // namespace Tamblin::Analytics::Feature
