#pragma once

#include <cstdint>
#include <string>

#include "Platform/core/Json.h"
#include "Platform/core/Record.h"
#include "Tamblin.Analytics/Util/IPool.h"

namespace Tamblin::Analytics::Data {

/// The fields every event carries. The token, device, package and version are read when the record is made; the user
/// id each time it is taken from the pool.
class ReqBase : public Util::IPool {
public:
  explicit ReqBase(std::string eventName);

  void OnSpawn() override;
  /// The record as the plain-record writer gives it.
  virtual void Write(Platform::JsonWriter json) const = 0;

  std::string event_name;
  std::string token;
  std::string device_id;
  std::int64_t custom_user_id = 0;
  std::string bundle_id;
  std::string app_version;
  std::string platform = "android";
  DESCRIBE(ReqBase, event_name, token, device_id, custom_user_id, bundle_id, app_version, platform)
};

/// An event with a nested record of its own under "event_params".
template <class Params>
class Req : public ReqBase {
public:
  using ReqBase::ReqBase;

  void Write(Platform::JsonWriter json) const override { Platform::Write(json, *this); }

  Params event_params;
  DESCRIBE_DERIVED(Req, ReqBase, event_params)
};

}  // namespace Tamblin::Analytics::Data
