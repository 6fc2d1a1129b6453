/*
 * One coroutine drives the login from top to bottom, polling where it has to wait, and comes out
 * with either a server reply or none. That optional reply, kept in the shared run record, decides
 * how the later steps go: the merge, the unreadable fields, and what else the reply carries. The
 * order matters, because the upload needs both the token that the request's callback sets and the
 * merged save.
 */
#include "Ferrow/data/startup/LoginCompletion.h"

#include <memory>

#include "Ferrow/common/device/MMPConnectManager.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/net/PacketContainer.h"
#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/BackgroundSyncManager.h"
#include "Ferrow/data/startup/LoginReply.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/core/Clock.h"

Task<> LoginCompletion::Process(std::string authPlatform, std::string authId, std::string nickName,
                                std::function<bool()> isBuildInfoPending) {
  // Any settled status lets the task go on, but only NetVerified leads to a request further down;
  // the others take the offline path.
  co_await While([] { return IRVManager::Instance().CurrentNetStatus() == NetStatus::PendingVerification; });
  co_await While([isBuildInfoPending] { return isBuildInfoPending && isBuildInfoPending(); });

  // Shared ownership lets the request's callbacks write here whenever they fire, independent of
  // this coroutine's frame.
  const auto run = std::make_shared<Run>();
  // Copied, not moved: the parameter itself is moved into the request below, and the reply
  // callback still needs the platform for SetNetworkInfo.
  run->authPlatform = authPlatform;
  // Without a server login the re-login waits for the network, beyond the first scene.
  const auto goOffline = [run] {
    IRVManager::Instance().AddOnNetworkStateChangeFunction(&BackgroundSyncManager::Instance(),
                                                           &BackgroundSyncManager::TryReLogin);
    run->isLoginFail = true;
  };
  // A failed build-info fetch leaves this empty, so even a verified network takes the offline path
  // then.
  if (PlayerDataManager::state->buildInfo && IRVManager::Instance().CurrentNetStatus() == NetStatus::NetVerified) {
    NetworkRequest::RequestLogin(
        std::move(authPlatform), std::move(authId), std::move(nickName),
        [run](ResponsePacket_Login reply) {
          run->isLoginSuccess = true;
          // Has to happen before the upload, which returns at once while the token is empty.
          NetworkManager::SetNetworkInfo(reply.token, run->authPlatform);
          run->isNew = reply.is_new;
          run->serverUserDataPacket = std::move(reply);
        },
        goOffline);
  } else {
    goOffline();
  }
  co_await Until([run] { return run->isLoginSuccess || run->isLoginFail; });

  AppEventDataManager::StartTickEvent();
  // Only a login that was answered holds a reply.
  const std::optional<ResponsePacket_Login>& reply = run->serverUserDataPacket;
  if (reply)
    PlayerDataManager::LoginSuccess(LoginReply::ServerUserData(*reply), reply->current_user_talent_show,
                                    reply->current_user_league, reply->current_user_win_streak, run->isNew);
  else
    PlayerDataManager::LoginSuccess(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
  if (reply) LoginReply::ResendUnreadable(*reply);
  PlayerDataManager::UploadUserData();

  if (reply)
    OnLogin(*reply);
  else
    AppEventDataManager::LocalLoginSuccess();
  // Online or not, as the last of the login's own steps.
  PlayerDataManager::CheckDynamicBalanceRevisit();

  ABTest::RequestGetABTestInfo([run] { run->reqEnd = true; });
  co_await Until([run] { return run->reqEnd; });
  MMPConnectManager::Instance().SendEvent(MMPBase::EventName::login);
}

void LoginCompletion::OnLogin(const ResponsePacket_Login& reply) {
  const DateTime now = Clock::UtcNow();
  AppEventDataManager::LoginSuccess(reply.created_at.value_or(now), reply.last_access_at.value_or(now));
  // Reports that waited from earlier runs go out now, and the queue is kept on pause and quit from here on.
  PacketContainer::Initialize();

  auto& player = *PlayerDataManager::state;
  LoginReply::ApplyOpenedEvents(reply);
  const auto& league = reply.current_user_league;
  // Group 0 or a missing league leaves the flag as it was; nothing here clears it.
  if (league && league->user_league && league->user_league->group_id >= 1) player.isLeagueEnteredOnLogin = true;
  if (reply.user_info) player.is_ftue_skip = reply.user_info->is_ftue_skip;
  player.noticesList = reply.user_notice;
  // Comes before FetchGuildHelp, which reads the guild id stored here.
  LoginReply::ApplyAccountState(reply, LoginReply::NormalAlbums::UpToNormalType);
  LoginReply::ApplyServerTime(reply);
  LoginReply::FetchGuildHelp();
}
