/*
 * Runs the social sign-in as a chain of tasks that their callers start without awaiting. Set-up
 * ends in `OnInitComplete`, which copies the service's sign-in state into the shared statics and
 * fetches the friends; a log-in passes through `LoginCallBack` and the permission request, then
 * joins the same path before the names are read. Account pictures go their own way: the cache file
 * first, then a download whose address carries the stored token. A failed friends or name reply
 * leaves the earlier data in place.
 */
#include "Ferrow/data/social/FacebookManager.h"

#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Log.h"
#include "Platform/core/Record.h"
#include "Platform/core/Text.h"
#include "Platform/net/Http.h"
#include "Platform/render/Sprite.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Image.h"
#include "Tamblin.Network/WebRequest.h"

namespace {

constexpr std::string_view kFriendsPath =
    "/me/friends?fields=id,name,first_name,picture&offset=0&width=50&height=50&limit=100";
constexpr std::string_view kPermissionsPath = "/me/permissions";
constexpr std::string_view kNamePath = "/me?fields=id,name,short_name";
// The service lists each permission in exactly this form.
constexpr std::string_view kPublishGranted = R"({"permission":"publish_actions","status":"granted"})";
constexpr std::string_view kFriendsGranted = R"({"permission":"user_friends","status":"granted"})";

SocialLoginService& Service() { return SocialLogin::Service(); }

/// The reply as a JSON object, or none when it is none.
std::optional<JsonReader> ParseObject(std::string_view raw, std::string_view what) {
  // A blank reply gives none without a warning; malformed text and JSON that is no object both end
  // in the warning below.
  if (Text::IsBlank(raw)) return std::nullopt;
  try {
    JsonReader json = JsonReader::Parse(raw, std::string(what));
    if (json.IsObject()) return json;
  } catch (const FormatError&) {
  }
  Log::Warning("The social-login service's {} reply is no JSON object", what);
  return std::nullopt;
}

/// A reply that carries no error text may still say in its body that it failed or was cancelled.
bool SaysItFailed(const SocialLoginResult& result, std::string_view what) {
  if (!result.error.empty()) return true;
  // A body that cannot be parsed does not count as a failure here, so callers must still cope with
  // one. For the three keys, being present is what counts, not their value.
  const std::optional<JsonReader> json = ParseObject(result.rawResult, what);
  return json && (json->Find("error_code") || json->Find("cancelled") || json->Find("error"));
}

bool IsWebAddress(std::string_view url) {
  const std::string lower = Text::ToLower(url.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace

void FacebookManager::Awake() {
  MonoSingleton::Awake();
  // Only tells a service that is already set up that the app is active; the set-up itself waits
  // for `CallFBInit`.
  if (Service().IsInitialized()) Service().ActivateApp();
}

void FacebookManager::CallFBInit() {
  if (isInitTrying) return;
  isInitTrying = true;
  Initialize();
}

Task<> FacebookManager::Initialize() {
  co_await Service().Initialize();
  OnInitComplete();
}

void FacebookManager::OnInitComplete() {
  statics->isLoggedIn = Service().IsLoggedIn();
  // When nobody is signed in, the token and the id keep their values; `CallFBLogout` is what
  // clears the token.
  if (!statics->isLoggedIn) return;
  const std::optional<SocialAccessToken> token = Service().CurrentAccessToken();
  statics->accessToken = token ? std::optional(token->tokenString) : std::nullopt;
  userFBID = token ? token->userId : std::string();
  // Not awaited, so `cachedFriendsData` is filled some time after this method has returned.
  FetchFriends();
}

Task<> FacebookManager::FetchFriends() {
  const SocialLoginResult result = co_await Service().GraphGet(std::string(kFriendsPath));
  if (SaysItFailed(result, "friends")) co_return;
  try {
    // A reply of the wrong shape throws before the assignment, so the earlier list survives.
    cachedFriendsData = FromJson<FB_Friends>(result.rawResult, "the social friends reply");
  } catch (const FormatError& error) {
    Log::Warning("{}", error.what());
  }
}

void FacebookManager::CallFBLogin() { LogIn(); }

Task<> FacebookManager::LogIn() {
  const SocialLoginResult result = co_await Service().LogIn({std::string(kReadPermission)});
  LoginCallBack(result);
}

void FacebookManager::LoginCallBack(const SocialLoginResult& result) {
  // A cancelled sign-in takes this way too, and the sign-in state is left untouched.
  if (SaysItFailed(result, "sign-in")) {
    PopupManager::Instance().Open(E_Popup::PopupFacebookLogInFailed);
    return;
  }
  statics->isLoggedIn = Service().IsLoggedIn();
  const std::optional<SocialAccessToken> token = Service().CurrentAccessToken();
  userFBID = token ? token->userId : std::string();
  // The token text is not stored here. It comes with `OnInitComplete`, which the permission task
  // calls once its reply is in.
  if (statics->isLoggedIn) CheckPermissions();
}

void FacebookManager::CheckPermissions() { FetchPermissionsAndName(); }

Task<> FacebookManager::FetchPermissionsAndName() {
  const SocialLoginResult permissions = co_await Service().GraphGet(std::string(kPermissionsPath));
  if (permissions.error.empty()) {
    // The raw text is searched, so a permission listed with any other status does not match. The
    // flags are only raised here; `CallFBLogout` lowers them.
    if (Text::Contains(permissions.rawResult, kPublishGranted)) permissionPublishActions = true;
    if (Text::Contains(permissions.rawResult, kFriendsGranted)) permissionUserFriends = true;
  }
  // Whatever the answer, the sign-in and the friends are read again.
  OnInitComplete();

  // Asked for after `OnInitComplete`, so the id in this reply is written over the one taken from
  // the token.
  const SocialLoginResult name = co_await Service().GraphGet(std::string(kNamePath));
  if (name.error.empty()) ReadName(name);
}

void FacebookManager::ReadName(const SocialLoginResult& result) {
  const std::optional<JsonReader> json = ParseObject(result.rawResult, "name");
  if (!json) return;
  // Overwrites a field only when the reply holds text under that key; a missing member or one of
  // another type keeps the old value.
  const auto read = [&json](std::string_view key, std::string& field) {
    if (const std::optional<JsonReader> member = json->Find(key); member && member->IsText()) field = member->Text();
  };
  read("short_name", userShortName);
  read("name", userFullName);
  read("id", userFBID);
  // The short name is preferred, and the full name stands in when the short one is empty.
  Preferences::SetString(kFacebookNameKey, userShortName.empty() ? userFullName : userShortName);
}

void FacebookManager::CallFBLogout() {
  Service().LogOut();
  permissionPublishActions = false;
  permissionUserFriends = false;
  statics->isLoggedIn = false;
  statics->accessToken.reset();
}

std::string FacebookManager::GetPictureURL(std::string_view facebookID, std::optional<int> width,
                                           std::optional<int> height, std::optional<std::string_view> type) {
  // Each part brings its own "&", so any of them can be left out. A width and height of 50 give
  // "picture?g&width=50&height=50&access_token=" and then the token.
  std::string query;
  if (width) query += "&width=" + std::to_string(*width);
  if (height) query += "&height=" + std::to_string(*height);
  if (type) query += "&type=" + Http::Escape(*type);
  // Escaped so that no character of the token can end the parameter early. Without a token the
  // parameter stays, with an empty value.
  query += "&access_token=" + Http::Escape(CurrentAccessToken().value_or(""));
  // The query always holds the token, so it is never empty and begins with a bare "g".
  return Service().PictureHost() + Http::Escape(facebookID) + "/picture?g" + query;
}

std::filesystem::path FacebookManager::ProfileImagePath(std::string_view fbID) {
  // Letters, digits, "-" and "_" stand for themselves and every other byte, "%" too, for "%" and its hex, so no id
  // can name another folder and no two ids share a file.
  std::string name;
  // The id "a/b" becomes "a%2Fb.jpg", and "a%2Fb" becomes "a%252Fb.jpg", so the two stay apart.
  for (const char c : fbID) {
    // `std::isalnum` is undefined for negative values, which a plain `char` above 127 may have.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_')
      name += c;
    else
      name += fmt::format("%{:02X}", byte);
  }
  return DataFolder::CacheFolder() / kProfileFolder / (name + ".jpg");
}

Task<> FacebookManager::SetProfileImage(std::string fbID, std::optional<int> width, std::optional<int> height,
                                        Ref<Image> targetImage) {
  if (fbID.empty()) co_return;
  const auto show = [&targetImage](Texture picture) {
    // Checked when the picture is ready, not when it was asked for, since the image may be gone or
    // hidden after a download.
    if (targetImage && targetImage->GetNode().IsActiveInHierarchy())
      targetImage->SetSprite(Sprite::FromTexture(std::move(picture)));
  };

  const std::filesystem::path path = ProfileImagePath(fbID);
  // The path depends on the id alone, so a cached picture is shown whatever width and height were
  // asked for.
  if (const std::optional<std::string> cached = Files::Read(path)) {
    Texture picture = Texture::FromEncoded(*cached);
    if (!picture.IsEmpty()) {
      show(std::move(picture));
      co_return;
    }
    // `SetAside` runs as an argument of this call, so removing the log line would leave the bad
    // file in place. The download below then fetches a new picture.
    Log::Warning("A cached profile picture is no picture; it is set aside as {}", Files::SetAside(path).string());
  }

  const std::string url = GetPictureURL(fbID, width, height);
  // The address is the service's; it is never logged, for it holds the token.
  if (!IsWebAddress(url)) {
    Log::Info("Profile pictures have no web address to come from");
    co_return;
  }
  const Tamblin::Network::ResponseGetTexture reply = co_await Tamblin::Network::WebRequest::GetTexture(url);
  if (!reply.Success || !reply.Texture) co_return;
  // Shown before it is stored, so a failed write costs only the cached copy and the next call
  // downloads again.
  show(*reply.Texture);
  try {
    Files::Replace(path, reply.Data.value_or(""));
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Warning("The profile picture could not be cached: {}", error.code().message());
  }
}
