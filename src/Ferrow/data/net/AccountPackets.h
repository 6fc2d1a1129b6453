#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/net/LoginPackets.h"
#include "Ferrow/data/net/RawJson.h"
#include "Ferrow/data/net/ReqBase.h"

/// "user/save": the changed part of the save record, with the login platform in place of the guest one.
struct RequestPacket_Save : ReqBase {
  std::string auth_platform;
  /// A JSON object.
  RawJson user_info;
  DESCRIBE_DERIVED(RequestPacket_Save, ReqBase, auth_platform, user_info)
};

struct RequestPacket_SetUserNickname : ReqBase {
  RequestPacket_SetUserNickname() = default;
  explicit RequestPacket_SetUserNickname(std::string nick) : nickname(std::move(nick)) {}

  std::string nickname;
  DESCRIBE_DERIVED(RequestPacket_SetUserNickname, ReqBase, nickname)
};

/// The notices that were read and whose gifts were taken.
struct RequestPacket_NoticeData : ReqBase {
  std::vector<int> id_list;
  DESCRIBE_DERIVED(RequestPacket_NoticeData, ReqBase, id_list)
};

struct RequestPacket_AttendanceRewardReceived : ReqBase {
  int received_timestamp = 0;
  int attendance_id = 0;
  int reward_group_id = 0;
  int day = 0;
  DESCRIBE_DERIVED(RequestPacket_AttendanceRewardReceived, ReqBase, received_timestamp, attendance_id, reward_group_id,
                   day)
};

struct RequestPacket_ComebackRewardReceived : ReqBase {
  int received_timestamp = 0;
  int comeback_id = 0;
  int reward_group_id = 0;
  DESCRIBE_DERIVED(RequestPacket_ComebackRewardReceived, ReqBase, received_timestamp, comeback_id, reward_group_id)
};

/// One photo of an album as the player now has it.
struct RequestPacket_CollectAlbum : ReqBase {
  int album_id = 0;
  std::string completed_date;
  int type = 0;
  std::optional<ResponsePacket_Login::UserCollectAlbumPhotoList> photo_info;
  DESCRIBE_DERIVED(RequestPacket_CollectAlbum, ReqBase, album_id, completed_date, type, photo_info)
};

/// A finished purchase: the store's payment id, where it was bought (1 inside a level) and the store's signed receipt.
struct RequestPacketAfterPurchase : ReqBase {
  int payment_id = 0;
  int position = 0;
  std::string receipt;
  DESCRIBE_DERIVED(RequestPacketAfterPurchase, ReqBase, payment_id, position, receipt)
};

struct GetUidList {
  int uid = 0;
  DESCRIBE(GetUidList, uid)
};

/// The gift that a guild chat message carries.
struct GetChatExtra {
  std::string gift_type;
  int payment_id = 0;
  int action_type = 0;
  std::vector<GetUidList> gift_uid_list;
  DESCRIBE(GetChatExtra, gift_type, payment_id, action_type, gift_uid_list)
};

/// A guild chat message.
struct GetChatList {
  int app_id = 0;
  int channel_id = 0;
  int uid = 0;
  std::string name;
  std::string message;
  int message_type = 0;
  std::optional<GetChatExtra> extra_param;
  DESCRIBE(GetChatList, app_id, channel_id, uid, name, message, message_type, extra_param)
};

/// The reply of "user/afterPurchase": the payer tier after it, and a chat message the server prepared, or none.
struct ReqAfterPurchase {
  int user_pu_tier = 0;
  std::optional<GetChatList> chat_data;
  DESCRIBE(ReqAfterPurchase, user_pu_tier, chat_data)
};

/// The reply of "user/getABTestInfo": the test and the variant the player is in.
struct ResponsePacket_ABTestInfo {
  int uid = 0;
  std::string test_type;
  std::string test_name;
  DESCRIBE(ResponsePacket_ABTestInfo, uid, test_type, test_name)
};

/// The reply of "user/deleteUser" and "guild/receiveHelp".
struct ResponsePacket_Receive {
  int success_count = 0;
  DESCRIBE(ResponsePacket_Receive, success_count)
};

/// "spec/getSpecData": the names of the tables wanted, joined with ",".
struct RequestPacket_GetSpec : ReqBase {
  std::string spec_list;
  DESCRIBE_DERIVED(RequestPacket_GetSpec, ReqBase, spec_list)
};

struct RequestPacket_CheckSurvey : ReqBase {
  int survey_id = 0;
  DESCRIBE_DERIVED(RequestPacket_CheckSurvey, ReqBase, survey_id)
};

struct ResponsePacket_CheckSurvey {
  bool is_completed = false;
  DESCRIBE(ResponsePacket_CheckSurvey, is_completed)
};

struct UserSurveyAnswer {
  int option_id = 0;
  std::string option_value;
  DESCRIBE(UserSurveyAnswer, option_id, option_value)
};

struct UserSubmitData {
  int question_id = 0;
  std::vector<UserSurveyAnswer> answer_set;
  DESCRIBE(UserSubmitData, question_id, answer_set)
};

struct RequestPacket_CompleteSurvey : ReqBase {
  int survey_id = 0;
  std::vector<UserSubmitData> survey_result;
  int last_level = 0;
  int last_episode = 0;
  DESCRIBE_DERIVED(RequestPacket_CompleteSurvey, ReqBase, survey_id, survey_result, last_level, last_episode)
};

struct ResponsePacket_CompleteSurvey {
  DESCRIBE(ResponsePacket_CompleteSurvey)
};

/// A built room prop as the episode save keeps it; made dirty.
struct PacketProbInfoData {
  bool dirty = true;
  int episode_id = 0;
  int prop_id = 0;
  int build_state = 0;
  int variation = 0;
  DESCRIBE(PacketProbInfoData, dirty, episode_id, prop_id, build_state, variation)
};
