#include "Ferrow/common/device/MMPConnectManager.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/net/PacketContainer.h"
#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/BackgroundSyncManager.h"
#include "Ferrow/data/startup/LoginReply.h"
#include "Ferrow/data/startup/SceneFirstLoad.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/core/Clock.h"

Task<> SceneFirstLoad::LoginCompleteProcess(std::string authPlatform, std::string authId, std::string nickName) {
  IRVManager& reachability = IRVManager::Instance();
  co_await While([&reachability] { return reachability.CurrentNetStatus() == NetStatus::PendingVerification; });
  // After a forced update this wait never ends, and neither does start-up.
  co_await While([this] { return tryingGetBuildInfo; });

  struct Run {
    std::optional<ResponsePacket_Login> reply;
    bool isLoginSuccess = false;
    bool isLoginFail = false;
  };
  const auto run = std::make_shared<Run>();
  const auto goOffline = [run] {
    // The re-login waits for the network from here on, beyond this scene.
    IRVManager::Instance().AddOnNetworkStateChangeFunction(&BackgroundSyncManager::Instance(),
                                                           &BackgroundSyncManager::TryReLogin);
    run->isLoginFail = true;
  };
  if (PlayerDataManager::state->buildInfo && reachability.CurrentNetStatus() == NetStatus::NetVerified) {
    NetworkRequest::RequestLogin(
        authPlatform, authId, nickName,
        [run, authPlatform](ResponsePacket_Login reply) {
          NetworkManager::SetNetworkInfo(reply.token, authPlatform);
          run->reply = std::move(reply);
          run->isLoginSuccess = true;
        },
        goOffline);
  } else {
    goOffline();
  }
  co_await Until([run] { return run->isLoginSuccess || run->isLoginFail; });

  AppEventDataManager::StartTickEvent();
  if (run->reply) {
    const ResponsePacket_Login& reply = *run->reply;
    PlayerDataManager::LoginSuccess(LoginReply::ServerUserData(reply), reply.current_user_talent_show,
                                    reply.current_user_league, reply.current_user_win_streak, reply.is_new);
  } else {
    PlayerDataManager::LoginSuccess(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
  }
  PlayerDataManager::UploadUserData();

  if (run->reply) {
    const ResponsePacket_Login& reply = *run->reply;
    auto& player = *PlayerDataManager::state;
    AppEventDataManager::LoginSuccess(reply.created_at.value_or(Platform::Clock::UtcNow()),
                                      reply.last_access_at.value_or(Platform::Clock::UtcNow()));
    PacketContainer::Initialize();
    if (reply.open_talent_show) player.IsOpenTalentShow = true;
    if (reply.open_win_streak) player.IsOpenWinning = true;
    // PENDING(events): TalentShow and WinStreak join OpenedOutGameEventList, and isLeagueEnteredOnLogin follows the
    // league record's group_id, once the ranked-event records are here.
    player.noticesList = reply.user_notice;
    if (reply.user_info) {
      player.is_ftue_skip = reply.user_info->is_ftue_skip;
      player.guild_life_expire_timestamp = reply.user_info->guild_life_expire_timestamp;
    }
    player.ComebackReward = reply.comeback_reward;
    LoginReply::ApplyAccountState(reply, false);
    LoginReply::Albums albums = LoginReply::SplitAlbums(reply.user_collection_album_list, false);
    player.AlbumList = std::move(albums.normal);
    player.EventAlbumList = std::move(albums.event);
    ServerTime::SetServerTime(reply.server_time, reply.server_timezone);
  } else {
    AppEventDataManager::LocalLoginSuccess();
  }

  const auto abTestEnded = std::make_shared<bool>(false);
  ABTest::RequestGetABTestInfo([abTestEnded] { *abTestEnded = true; });
  co_await Until([abTestEnded] { return *abTestEnded; });
  MMPConnectManager::Instance().SendEvent(MMPBase::EventName::login);
  tryingLogin = false;
}
