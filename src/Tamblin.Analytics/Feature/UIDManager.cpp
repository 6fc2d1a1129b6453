/*
 * Works out, on each change of user, how new that user is, by comparing the id with a history kept
 * in the preferences. SetUID loads the history, sets the flags, updates the history and saves it;
 * Current shows the flags of the latest change.
 */
#include "Tamblin.Analytics/Feature/UIDManager.h"

#include <algorithm>

#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/storage/Preferences.h"
#include "Tamblin.Auth/TmblAuth.h"

namespace Tamblin::Analytics::Feature {

using namespace Platform;

namespace {

ProcessState<UIDManager::Flags> flags;

/// Whether `uid` was new to `seen`, which then holds it.
bool AddIfNew(std::vector<std::int64_t>& seen, std::int64_t uid) {
  if (std::ranges::find(seen, uid) != seen.end()) return false;
  seen.push_back(uid);
  return true;
}

}  // namespace

void UIDManager::Initialize() { Auth::TmblAuth::OnUID->Subscribe(&UIDManager::SetUID); }

void UIDManager::SetUID(std::int64_t uid) {
  FirstInfo info = LoadInfo();
  Flags& current = *flags;
  // Each flag is worked out before the id is stored, or it would come out false every time.
  current.IsUIDFirstLogin = uid != info.uid_first_login;
  info.uid_first_login = uid;
  current.IsDeviceFirstLogin = AddIfNew(info.device_first_login, uid);
  // A new app version clears only the per-version history. If user 7 returns after an update, the
  // first two flags are false and both version flags true.
  if (const std::string& version = DeviceInfo::Current().appVersion; version != info.version) {
    info.version = version;
    info.uid_version_first_login = InvalidUID;
    info.device_version_first_login.clear();
  }
  current.IsUIDVersionFirstLogin = uid != info.uid_version_first_login;
  info.uid_version_first_login = uid;
  current.IsDeviceVersionFirstLogin = AddIfNew(info.device_version_first_login, uid);
  SaveInfo(info);
}

UIDManager::FirstInfo UIDManager::LoadInfo() {
  try {
    return FromJson<FirstInfo>(Preferences::GetString(KeyFirstInfo, "{}"), KeyFirstInfo);
  } catch (const FormatError&) {
    // An unreadable history starts over, so the next user counts as new throughout.
    return {};
  }
}

void UIDManager::SaveInfo(const FirstInfo& info) { Preferences::SetString(KeyFirstInfo, ToJson(info)); }

const UIDManager::Flags& UIDManager::Current() { return *flags; }

}  // namespace Tamblin::Analytics::Feature
