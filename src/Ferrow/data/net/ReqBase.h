#pragma once

#include <string>

#include "Platform/core/Describe.h"

/// The six keys that every request body to the game server starts from. They are filled when the record is made, so
/// a record made before the first login carries uid 0 and the guest platform.
struct ReqBase {
  ReqBase();

  std::string platform = "android";
  std::string device_id;
  /// The client's version; the server answers build info for it.
  std::string user_version;
  /// Only the login request and "user/save" carry another platform than the guest one.
  std::string auth_platform = "guest";
  int uid = 0;
  /// Unix seconds when the request was made; a replay from the offline queue brings it up to date.
  int timestamp = 0;

  DESCRIBE(ReqBase, platform, device_id, user_version, auth_platform, uid, timestamp)
};
