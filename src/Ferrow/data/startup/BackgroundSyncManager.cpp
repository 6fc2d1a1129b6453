/*
 * Runs two independent flows after start-up: one refresh of the design tables, and a re-login that
 * can be repeated. A re-login fetches the build info, sends the login request and continues in one
 * of two reply handlers. The success handler stores the new token, merges the account data,
 * applies the reply's state and then decides whether the Lobby is rebuilt. Both flows depend on
 * the build info in the shared player state, so a re-login that obtains it also releases a refresh
 * still waiting for it.
 */
#include "Ferrow/data/startup/BackgroundSyncManager.h"

#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/social/FacebookManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/BuildInfoFetch.h"
#include "Ferrow/data/startup/LoginReply.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"

namespace {

constexpr std::string_view kGuest = "guest";
constexpr std::string_view kFacebook = "facebook";
constexpr std::string_view kApple = "apple";

void PassThroughBlackScene() { SceneControlManager::Instance().LoadScene(E_SCENE::BlackScene); }

}  // namespace

void BackgroundSyncManager::Start() { RefreshSpecData(); }

Task<> BackgroundSyncManager::RefreshSpecData() {
  // There is no time limit: a failed fetch leaves the build info empty, and the wait lasts until a
  // later fetch fills it.
  co_await Until([] { return PlayerDataManager::state->buildInfo.has_value(); });
  // Only a pending check holds the refresh back; any other status, verified or not, lets it go on.
  co_await While([] { return IRVManager::Instance().CurrentNetStatus() == NetStatus::PendingVerification; });
  // Shared with the callback, so the flag stays valid whichever of the two finishes last.
  const auto ended = std::make_shared<bool>(false);
  // The tables on the device were loaded at start-up; only the newer ones on the server are fetched.
  SpecDataManager::Instance().LoadSpecData(false, [ended] { *ended = true; });
  co_await Until([ended] { return *ended; });
  isSpecRefreshDone = true;
}

void BackgroundSyncManager::TryReLogin(NetStatus status) {
  if (status != NetStatus::NetVerified || isRequestingLogin) return;
  ReLogin(false, false);
}

Task<> BackgroundSyncManager::GetBuildInfo() {
  co_await BuildInfoFetch::Fetch();
  if (BuildInfoFetch::IsForceUpdate()) BuildInfoFetch::ShowForceUpdateQuestion();
}

bool BackgroundSyncManager::NeedsReload(int deviceUid, int deviceSyncVersion, int serverUid, int serverSyncVersion) {
  // For the same account, device version 7 against server version 9 reloads, while 9 against 9 or
  // 10 against 9 keeps the device's save. With different accounts the versions do not matter.
  return deviceUid != serverUid || deviceSyncVersion < serverSyncVersion;
}

Task<> BackgroundSyncManager::ReLogin(bool facebookLogin, bool appleLogin) {
  // Set before the first wait, so that a network change during the fetch does not start a second
  // login through TryReLogin. ReLogin does not test the flag itself.
  isRequestingLogin = true;
  // The object may be gone by the time the fetch or the reply arrives, so the reference is tested
  // after each of them before members are touched.
  const Ref<BackgroundSyncManager> self = this;
  co_await GetBuildInfo();
  if (!self) co_return;
  // Without build info no request is sent and no loading screen appears; the network listener
  // stays registered for another try.
  if (PlayerDataManager::state->buildInfo) {
    std::string authPlatform(kGuest);
    std::string authId;
    std::string nickname;
    if (FacebookManager::IsLoggedIn()) {
      authPlatform = kFacebook;
      if (const FacebookManager* social = FacebookManager::Find()) authId = social->userFBID;
      nickname = PlayerDataManager::FacebookUserName();
    }
    // Tested after Facebook, so an Apple sign-in replaces the platform and id even while a
    // Facebook session exists.
    if (appleLogin) {
      authPlatform = kApple;
      authId = PlayerDataManager::GetAppleUserId();
    }
    // Each reply handler hides this again as its first step.
    Loading::Instance().ShowLoading("");
    NetworkRequest::RequestLogin(
        authPlatform, authId, nickname,
        [self, facebookLogin, appleLogin, authPlatform](ResponsePacket_Login reply) {
          if (self) self->OnReLoginSuccess(reply, facebookLogin, appleLogin, authPlatform);
        },
        [self, facebookLogin] {
          if (self) self->OnReLoginFail(facebookLogin);
        });
  }
  // The flag covers the build-info fetch only; the login reply may still be on its way here.
  isRequestingLogin = false;
}

void BackgroundSyncManager::OnReLoginSuccess(const ResponsePacket_Login& reply, bool facebookLogin, bool appleLogin,
                                             const std::string& authPlatform) {
  Loading::Instance().HideLoading();
  // Once logged in, later network changes no longer trigger a login from here.
  IRVManager::Instance().RemoveOnNetworkStateChangeFunction(this, &BackgroundSyncManager::TryReLogin);
  // Sent before the new token is kept: after a start without the server it fails at once and the stored assignment
  // stays.
  ABTest::RequestGetABTestInfo({});
  NetworkManager::SetNetworkInfo(reply.token, authPlatform);

  const std::optional<UserData> server = LoginReply::ServerUserData(reply);
  // Compared before LoginSuccess receives the server's data, while the user id and sync version
  // are still the device's own. A reply without user data never counts as a reload.
  const bool isReload = server && NeedsReload(PlayerDataManager::UserID(), PlayerDataManager::SyncVersion(),
                                              server->uid, server->sync_version);
  PlayerDataManager::LoginSuccess(server, reply.current_user_talent_show, reply.current_user_league,
                                  reply.current_user_win_streak, reply.is_new);
  LoginReply::ResendUnreadable(reply);
  PlayerDataManager::UploadUserData();

  LoginReply::ApplyAccountState(reply, LoginReply::NormalAlbums::NormalTypeOnly);
  // The re-login opens the events afresh; the start-up login adds to a list that is still empty.
  PlayerDataManager::rankedEvents->OpenedOutGameEventList.clear();
  LoginReply::ApplyOpenedEvents(reply);
  LoginReply::ApplyServerTime(reply);
  // Sent as the last level clear at the next login.
  AppEventDataManager::LevelClear(ServerTime::GetServerTime());
  LoginReply::FetchGuildHelp();

  // A Facebook sign-in always gets its popup, but passes through the black scene only on a reload.
  // An Apple sign-in resets the Lobby data and passes through in either case. A re-login that no
  // sign-in asked for stays silent unless the save was replaced.
  if (facebookLogin) {
    if (isReload) {
      PopupManager::Instance().DeleteAllPopup();
      UIManagerLobby::InitResetData();
      PopupManager::Instance().Open(E_Popup::PopupFacebookLogIn, &PassThroughBlackScene);
    } else {
      PopupManager::Instance().Open(E_Popup::PopupFacebookLogIn);
    }
  } else if (appleLogin) {
    UIManagerLobby::InitResetData();
    PopupManager::Instance().Open(E_Popup::PopupAppleLogIn, &PassThroughBlackScene);
  } else if (isReload) {
    UIManagerLobby::InitResetData();
    PassThroughBlackScene();
  }
}

void BackgroundSyncManager::OnReLoginFail(bool facebookLogin) {
  Loading::Instance().HideLoading();
  if (facebookLogin) PopupManager::Instance().Open(E_Popup::PopupFacebookLogInFailed);
  // The listener stays, so the next verified network tries again.
  ABTest::LoadPreviousInfo();
}
