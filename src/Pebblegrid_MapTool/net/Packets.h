#pragma once

// The records of the tool server's protocol. The game's server has its own.

#include "Pebblegrid_InGame/level/GameJsonData.h"

namespace Pebblegrid {

/// Takes the `data` of a successful reply.
template <class T>
using OnReply = std::function<void(const T&)>;

struct ReqBase {
  ReqBase();
  static std::string GetStoreMarket() { return "android"; }

  std::string platform;
  std::string device_id;

  DESCRIBE(ReqBase, platform, device_id)
};

struct ReqAllMapLoad : ReqBase {
  /// A `MapType`.
  int map_type = 0;

  DESCRIBE_DERIVED(ReqAllMapLoad, ReqBase, map_type)
};

template <class T = void>
struct Response;

template <>
struct Response<> {
  static constexpr int kSuccess = 200;

  int code = 0;
  std::string msg;

  DESCRIBE(Response, code, msg)
};

template <class T>
struct Response : Response<> {
  T data{};

  DESCRIBE_DERIVED(Response, Response<>, data)
};

/// The id under which the server keeps a saved record.
struct PacketID {
  int id = 0;

  DESCRIBE(PacketID, id)
};

// The protocol has these too, though the editor neither sends nor expects them.

struct ListGameJsonData {
  std::vector<GameJsonData> mapData;

  DESCRIBE(ListGameJsonData, mapData)
};

struct PacketDataSpecDataVersion {
  int seq = 0;
  std::string table_name;
  int table_version = 0;
  std::string m_date;

  DESCRIBE(PacketDataSpecDataVersion, seq, table_name, table_version, m_date)
};

struct ListSpecDataVersion {
  std::vector<PacketDataSpecDataVersion> spec_data_version;

  DESCRIBE(ListSpecDataVersion, spec_data_version)
};

struct ReqUserCsReward : ReqBase {
  std::string nid;

  DESCRIBE_DERIVED(ReqUserCsReward, ReqBase, nid)
};

struct PacketDataUserCSReward {
  int nid = 0;
  int uid = 0;
  std::string message;
  int item_idx = 0;
  int item_count = 0;
  int is_read = 0;

  DESCRIBE(PacketDataUserCSReward, nid, uid, message, item_idx, item_count, is_read)
};

struct ListUserCSReward {
  std::vector<PacketDataUserCSReward> user_notice;

  DESCRIBE(ListUserCSReward, user_notice)
};

}  // namespace Pebblegrid
