#include "Ferrow/data/social/FacebookManager.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>

#include "Ferrow/common/PopupCatalogue.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Task.h"
#include "Platform/net/Http.h"
#include "Platform/render/Texture.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Driver.h"
#include "support/platform/LoopbackServer.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

/// Sets the manager up as start-up does, and waits until the service has answered.
FacebookManager& Initialized(Driver& driver) {
  FacebookManager& manager = FacebookManager::Instance();
  manager.CallFBInit();
  driver.WaitUntil([] { return SocialLogin::Service().IsInitialized(); });
  // Two more frames let the manager act on the answer; a sign-in kept from an earlier run asks for
  // the friends in this time.
  driver.Step(2);
  return manager;
}

/// Signs in through the stand-in with a given outcome, and lets the follow-up requests finish.
FacebookManager& SignedIn(Driver& driver, SimulatedSocialLogin& service) {
  FacebookManager& manager = Initialized(driver);
  // Setting the outcome beforehand answers the sign-in without a tap. The cancel and fail test
  // leaves it unset and taps a button instead.
  service.answer = ServiceOutcome::Succeeded;
  manager.CallFBLogin();
  driver.Step(5);
  return manager;
}

// Gives the bytes of a real PNG by saving a texture and reading the file back. The odd size of 3
// by 2 lets the tests recognise this picture by its sprite size alone, and the process id in the
// name keeps parallel runs apart.
std::string PngBytes() {
  Texture picture({3, 2});
  picture.SetPixel({1, 1}, {200, 30, 30, 255});
  const std::string path = testing::TempDir() + "social-profile-" + std::to_string(getpid()) + ".png";
  picture.SavePng(path);
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Image& NewImage() { return RectTransform::Create("Picture", Kit::MakeCanvas("Canvas")).GetNode().Add<Image>(); }

TEST(FacebookManager, SetsUpOnceAndFindsTheSignInKeptFromTheLastRun) {
  Driver driver(LoadPopupCatalogue);
  SimulatedSocialLogin* service = &SocialLogin::Simulate();
  service->accountName = "Ada Lovelace";
  // A delay of three frames leaves the first set-up unanswered when the second call arrives; an
  // immediate answer would not test that case.
  service->initializeFrames = 3;
  FacebookManager& manager = FacebookManager::Instance();
  manager.CallFBInit();
  manager.CallFBInit();
  driver.Step(5);
  EXPECT_EQ(service->initializeCount, 1) << "the second call came before the first was answered";
  EXPECT_EQ(service->graphRequests.size(), 0U) << "nobody is signed in, so no friends are asked for";

  service->answer = ServiceOutcome::Succeeded;
  manager.CallFBLogin();
  driver.Step(5);
  ASSERT_TRUE(FacebookManager::IsLoggedIn());
  const std::string id = manager.userFBID;
  EXPECT_EQ(id, SimulatedSocialLogin::AccountIdOf("Ada Lovelace"));

  driver.Restart();
  service = &SocialLogin::Simulate();
  FacebookManager& again = Initialized(driver);
  EXPECT_TRUE(FacebookManager::IsLoggedIn());
  EXPECT_EQ(again.userFBID, id);
  EXPECT_EQ(FacebookManager::CurrentAccessToken(), service->CurrentAccessToken()->tokenString);
  // A kept sign-in asks for the friends only. The permission and name requests belong to a fresh
  // sign-in, as the next test shows.
  EXPECT_THAT(service->graphRequests, testing::ElementsAre(StartsWith("/me/friends?")));

  again.CallFBLogout();
  EXPECT_FALSE(FacebookManager::IsLoggedIn());
  EXPECT_EQ(FacebookManager::CurrentAccessToken(), std::nullopt);
  driver.Restart();
  SocialLogin::Simulate();
  Initialized(driver);
  EXPECT_FALSE(FacebookManager::IsLoggedIn()) << "a log-out is kept too";
}

TEST(FacebookManager, ASignInReadsThePermissionsAndStoresTheDisplayName) {
  Driver driver(LoadPopupCatalogue);
  // An absent short name stores the first word of the full name, so "Grace Hopper" gives "Grace".
  // A short name that is present but empty stores the whole name.
  const struct {
    std::string name;
    std::optional<std::string> shortName;
    std::string stored;
  } cases[] = {{"Grace Hopper", std::nullopt, "Grace"}, {"Grace Hopper", "", "Grace Hopper"}};
  for (const auto& [name, shortName, stored] : cases) {
    SCOPED_TRACE(stored);
    driver.Restart();
    SimulatedSocialLogin& service = SocialLogin::Simulate();
    service.accountName = name;
    service.shortName = shortName;
    FacebookManager& manager = SignedIn(driver, service);
    EXPECT_TRUE(FacebookManager::IsLoggedIn());
    EXPECT_EQ(service.grantedPermissions, std::vector<std::string>{"user_friends"});
    EXPECT_TRUE(manager.permissionUserFriends);
    EXPECT_FALSE(manager.permissionPublishActions);
    EXPECT_EQ(manager.userFullName, name);
    EXPECT_EQ(Preferences::GetString(FacebookManager::kFacebookNameKey), stored);
    // ElementsAre also fixes the order: permissions first, then friends, then the name.
    EXPECT_THAT(service.graphRequests,
                testing::ElementsAre("/me/permissions", StartsWith("/me/friends?"), "/me?fields=id,name,short_name"));
    // The log-out also prepares the next round, since a sign-in outlives the restart at the top of
    // the loop.
    manager.CallFBLogout();
    EXPECT_FALSE(manager.permissionUserFriends);
  }
}

TEST(FacebookManager, ACancelledOrFailedSignInShowsTheFailurePopupAndChangesNothing) {
  Driver driver(LoadPopupCatalogue);
  for (const std::string button : {"Cancel", "Fail"}) {
    SCOPED_TRACE(button);
    driver.Restart();
    SimulatedSocialLogin& service = SocialLogin::Simulate();
    FacebookManager& manager = Initialized(driver);
    manager.CallFBLogin();
    driver.Step();
    driver.Tap(button);
    driver.Wait(0.5f);
    EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupFacebookLogInFailed);
    EXPECT_FALSE(FacebookManager::IsLoggedIn());
    EXPECT_TRUE(service.graphRequests.empty());
    // The popup has to be closed within the round, and the last round leaves none open, so the
    // popup expected after the loop can only come from the direct callback.
    driver.Tap("Ok");
    driver.Wait(0.5f);
    EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
  }

  // A reply that says it was cancelled is a failure even without an error text.
  FacebookManager::Instance().LoginCallBack({.rawResult = R"({"cancelled":true})"});
  driver.Wait(0.5f);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupFacebookLogInFailed);
}

TEST(FacebookManager, TheSameAccountNameIsTheSameAccountInAnotherDataFolder) {
  std::string first;
  {
    // The inner block ends the first driver before the second one is made; the account id is
    // copied out as a string to outlive it.
    Driver driver(LoadPopupCatalogue);
    SimulatedSocialLogin& service = SocialLogin::Simulate();
    service.accountName = "Shared Player";
    first = SignedIn(driver, service).userFBID;
  }
  Driver other(LoadPopupCatalogue);
  SimulatedSocialLogin& service = SocialLogin::Simulate();
  service.accountName = "Shared Player";
  FacebookManager& manager = Initialized(other);
  EXPECT_FALSE(FacebookManager::IsLoggedIn()) << "a new data folder starts signed out";
  service.answer = ServiceOutcome::Succeeded;
  manager.CallFBLogin();
  other.Step(5);
  EXPECT_EQ(manager.userFBID, first);
  // Guards against an id that is the same for every name, which would satisfy the comparison above
  // as well.
  EXPECT_NE(SimulatedSocialLogin::AccountIdOf("Another Player"), first);
}

TEST(FacebookManager, ThePictureAddressStartsItsQueryWithABareGAndEndsWithTheToken) {
  Driver driver(LoadPopupCatalogue);
  Settings::Override("socialPictureUrl", "https://pictures.test/");
  // Without a sign-in the token parameter still stands at the end, with nothing after the equals
  // sign.
  EXPECT_EQ(FacebookManager::GetPictureURL("42"), "https://pictures.test/42/picture?g&access_token=");
  SignedIn(driver, SocialLogin::Simulate());
  const std::string token = *FacebookManager::CurrentAccessToken();
  EXPECT_EQ(FacebookManager::GetPictureURL("42", 90, 90, "square"),
            "https://pictures.test/42/picture?g&width=90&height=90&type=square&access_token=" + token);
  // An absent width drops its parameter altogether, and the slash in the id is escaped so that it
  // cannot add a path segment.
  EXPECT_EQ(FacebookManager::GetPictureURL("4/2", std::nullopt, 50),
            "https://pictures.test/4%2F2/picture?g&height=50&access_token=" + token);
}

TEST(FacebookManager, KeepsEachAccountsPictureUnderASafeNameInItsFolder) {
  Driver driver(LoadPopupCatalogue);
  const std::filesystem::path folder = DataFolder::Path() / "fb_profile";
  // Dots, slashes, tildes and the percent sign itself are escaped. Escaping the percent sign keeps
  // names distinct: the id "a/" would give "a%2F.jpg", while the id "a%2F" gives "a%252F.jpg".
  const std::pair<std::string, std::string> cases[] = {
      {"1234567890", "1234567890.jpg"},
      {"../../preferences.db", "%2E%2E%2F%2E%2E%2Fpreferences%2Edb.jpg"},
      {"a%2F", "a%252F.jpg"},
      {"~", "%7E.jpg"},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(FacebookManager::ProfileImagePath(id), folder / name) << id;
}

TEST(FacebookManager, DownloadsAPictureOnceAndThenShowsItFromTheCache) {
  Driver driver(LoadPopupCatalogue);
  LoopbackServer server;
  Settings::Override("socialPictureUrl", server.url + "/");
  FacebookManager& manager = SignedIn(driver, SocialLogin::Simulate());
  const std::string png = PngBytes();
  // The header has to state the exact byte count, since the body is binary and its end cannot be
  // seen from its content.
  server.Answer(fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n", png.size()) + png);

  Image& first = NewImage();
  const Task<> download = manager.SetProfileImage(manager.userFBID, 90, 90, &first);
  driver.WaitUntil([&] { return download.IsDone(); });
  EXPECT_THAT(server.heard.get(), AllOf(HasSubstr("GET /" + manager.userFBID + "/picture?g&width=90&height=90&"),
                                        HasSubstr("&access_token=" + *FacebookManager::CurrentAccessToken())));
  EXPECT_EQ(first.GetSprite().Size(), Vec2(3, 2));
  // The cache holds the bytes as received, not a picture encoded anew.
  EXPECT_EQ(Files::Read(FacebookManager::ProfileImagePath(manager.userFBID)), png);

  // Nothing answers any more, so a second download would never end.
  Image& second = NewImage();
  const Task<> cached = manager.SetProfileImage(manager.userFBID, 90, 90, &second);
  // Checked without stepping the driver, so the cached picture has to be shown within the call
  // itself.
  EXPECT_TRUE(cached.IsDone());
  EXPECT_EQ(Http::InFlightCount(), 0);
  EXPECT_EQ(second.GetSprite().Size(), Vec2(3, 2));
}

TEST(FacebookManager, LeavesThePictureAsItWasWhenNoneCanBeHad) {
  Driver driver(LoadPopupCatalogue);
  FacebookManager& manager = SignedIn(driver, SocialLogin::Simulate());
  Image& image = NewImage();
  const Vec2 before = image.GetSprite().Size();

  // With no picture host the address is no web address, and nothing is fetched.
  Settings::Override("socialPictureUrl", "");
  const Task<> nowhere = manager.SetProfileImage(manager.userFBID, 90, 90, &image);
  EXPECT_TRUE(nowhere.IsDone());
  EXPECT_EQ(Http::InFlightCount(), 0);

  LoopbackServer server;
  Settings::Override("socialPictureUrl", server.url + "/");
  // The body "gone" is no picture, so the checks below show that an error reply is neither
  // displayed nor written to the cache.
  server.Answer("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone");
  const Task<> missing = manager.SetProfileImage(manager.userFBID, 90, 90, &image);
  driver.WaitUntil([&] { return missing.IsDone(); });
  EXPECT_EQ(image.GetSprite().Size(), before);
  EXPECT_FALSE(std::filesystem::exists(FacebookManager::ProfileImagePath(manager.userFBID)));

  // A cached file that is no picture is set aside and the picture fetched again.
  const std::filesystem::path path = FacebookManager::ProfileImagePath(manager.userFBID);
  Files::Replace(path, "torn");
  LoopbackServer again;
  Settings::Override("socialPictureUrl", again.url + "/");
  const std::string png = PngBytes();
  again.Answer(fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n", png.size()) + png);
  const Task<> refetched = manager.SetProfileImage(manager.userFBID, 90, 90, &image);
  driver.WaitUntil([&] { return refetched.IsDone(); });
  EXPECT_EQ(image.GetSprite().Size(), Vec2(3, 2));
  // The fresh download takes over the normal cache path, while the bad bytes stay beside it under
  // the longer name.
  EXPECT_EQ(Files::Read(path), png);
  EXPECT_EQ(Files::Read(path.string() + ".unreadable"), "torn");
}

}  // namespace
