/*
 * Declares one record type per analytics event, each pairing an event name with the parameters
 * nested under "event_params". A caller fills in event_params and hands the record to a
 * dispatcher, which writes it through the virtual Write. The base OnSpawn renews the user id and
 * leaves the parameters alone, so whoever takes a record from the pool sets the fields it means to
 * send.
 */
#pragma once

#include "Tamblin.Analytics/Data/ReqBase.h"

namespace Tamblin::Analytics::Data {

struct UserInfoParams {
  std::string store_country;
  int network_code = 0;
  DESCRIBE(UserInfoParams, store_country, network_code)
};
// The constructor fills in network_code; store_country stays empty until the caller sets it.
class ReqUserInfo : public Req<UserInfoParams> {
public:
  ReqUserInfo();
};

struct ProgressParams {
  int step = 0;
  bool init = false;
  std::string device_model;
  int network_code = 0;
  bool is_wifi = false;
  DESCRIBE(ProgressParams, step, init, device_model, network_code, is_wifi)
};
// Model and carrier come from the constructor; step, init and is_wifi are the caller's to set.
class ReqProgress : public Req<ProgressParams> {
public:
  ReqProgress();
};

struct AdImpressionParams {
  std::string ad_type;
  DESCRIBE(AdImpressionParams, ad_type)
};
class ReqAdImpression : public Req<AdImpressionParams> {
public:
  ReqAdImpression() : Req("ad_impression") {}
};

struct InappPurchaseParams {
  std::string order_id;
  std::string product_id;
  std::string currency_code;
  std::string currency_price;
  std::string receipt;
  DESCRIBE(InappPurchaseParams, order_id, product_id, currency_code, currency_price, receipt)
};
class ReqInappPurchase : public Req<InappPurchaseParams> {
public:
  ReqInappPurchase() : Req("inapp_purchase") {}
};

struct PlayCountParams {
  std::string type;
  DESCRIBE(PlayCountParams, type)
};
class ReqPlayCount : public Req<PlayCountParams> {
public:
  ReqPlayCount() : Req("play_count") {}
};

// The uid and first-login fields start as 0 and false, and neither the constructor nor OnSpawn
// fills them in.
struct LoadingProgressParams {
  std::string device_model;
  int network_code = 0;
  int step = 0;
  std::string success_response_time;
  int success_count = 0;
  int fail_count = 0;
  bool is_wifi = false;
  std::int64_t uid = 0;
  bool uid_first_login = false;
  bool device_first_login = false;
  bool uid_version_first_login = false;
  bool device_version_first_login = false;
  int app_start_count = 0;
  DESCRIBE(LoadingProgressParams, device_model, network_code, step, success_response_time, success_count, fail_count,
           is_wifi, uid, uid_first_login, device_first_login, uid_version_first_login, device_version_first_login,
           app_start_count)
};
class ReqLoadingProgress : public Req<LoadingProgressParams> {
public:
  ReqLoadingProgress();
};

struct SessionParams {
  std::string at;
  DESCRIBE(SessionParams, at)
};
/// Carries the screen the player is on.
class ReqSession : public Req<SessionParams> {
public:
  ReqSession() : Req("session") {}
  void OnSpawn() override;
};

/// A free-form event; its parameters join "event_params" when its JSON is made.
class ReqCustom : public ReqBase {
public:
  // The name starts empty and OnSpawn does not reset it, so SetEventName belongs to each use of a
  // pooled record.
  ReqCustom() : ReqBase("") {}
  void SetEventName(std::string name) { event_name = std::move(name); }
  // Writes the base fields alone, with no "event_params"; ConvertJObject adds that object when it
  // is absent.
  void Write(Platform::JsonWriter json) const override { Platform::Write(json, static_cast<const ReqBase&>(*this)); }
};

}  // namespace Tamblin::Analytics::Data
