#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Ferrow/data/social/FB_Friends.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Task.h"
#include "Platform/services/SocialLogin.h"

namespace Platform {
class Image;
}

/// The game's side of the social login: it sets the service up once, learns whether the player is signed in and as
/// whom, signs in and out when the settings ask, and shows account pictures, which it keeps in the data folder.
///
/// Start-up sets it up and logs in to the game server as "facebook" when an account is signed in; the re-login reads
/// the same state.
class FacebookManager : public MonoSingleton<FacebookManager> {
public:
  /// The key of the account's display name in the preferences.
  static constexpr std::string_view kFacebookNameKey = "FacebookName";
  /// The folder of the data folder that keeps account pictures.
  static constexpr std::string_view kProfileFolder = "fb_profile";
  /// The one permission a sign-in asks for.
  static constexpr std::string_view kReadPermission = "user_friends";

  /// Whether an account is signed in at the service; false until the service has answered.
  static bool IsLoggedIn() { return statics->isLoggedIn; }
  /// The signed-in account's token text, none after a log-out. Never log it.
  static const std::optional<std::string>& CurrentAccessToken() { return statics->accessToken; }

  /// Sets the service up, once a process; later calls do nothing, even while the first is under way.
  void CallFBInit();
  /// What the service's set-up ends with, and the permission check again: reads the sign-in and fetches the friends.
  void OnInitComplete();
  void CallFBLogin();
  void LoginCallBack(const SocialLoginResult& result);
  /// Asks for the granted permissions, then for the account's names, one after the other.
  void CheckPermissions();
  void CallFBLogout();

  /// Where the account's picture is, with the size and kind asked for. It holds the access token: never log it.
  static std::string GetPictureURL(std::string_view facebookID, std::optional<int> width = std::nullopt,
                                   std::optional<int> height = std::nullopt,
                                   std::optional<std::string_view> type = std::nullopt);
  /// The cache file of an account's picture. The id comes from outside, so it is escaped into a plain file name.
  static std::filesystem::path ProfileImagePath(std::string_view fbID);
  /// Shows the account's picture on the image, from the cache, or downloaded and then cached. A picture that cannot be
  /// had leaves the image as it was.
  Task<> SetProfileImage(std::string fbID, std::optional<int> width, std::optional<int> height,
                         Ref<Platform::Image> targetImage);

  std::string userFBID;
  std::string userShortName;
  std::string userFullName;
  bool permissionPublishActions = false;
  bool permissionUserFriends = false;
  FB_Friends cachedFriendsData;
  bool isInitTrying = false;

protected:
  void Awake() override;

private:
  struct Statics {
    bool isLoggedIn = false;
    std::optional<std::string> accessToken;
  };

  Task<> Initialize();
  Task<> LogIn();
  Task<> FetchFriends();
  Task<> FetchPermissionsAndName();
  void ReadName(const SocialLoginResult& result);

  static inline ProcessState<Statics> statics;
};
