#include "Ferrow/data/startup/SceneFirstLoad.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "Ferrow/common/device/DeviceIdHolderWrapper.h"
#include "Ferrow/common/device/MMPConnectManager.h"
#include "Ferrow/data/net/GameConfig.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/player/SessionManager.h"
#include "Ferrow/data/scenes/SceneGame.h"
#include "Ferrow/data/social/FacebookManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/BackgroundSyncManager.h"
#include "Ferrow/data/startup/BuildInfoFetch.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/popups/PopupNotifications.h"
#include "Ferrow/services/ads/AdNetworkManager.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/analytics/CloudManager.h"
#include "Ferrow/services/notifications/GameNotifications.h"
#include "Ferrow/services/notifications/NotificationRegisterer.h"
#include "Ferrow/shop/IAPManager.h"
#include "Larchway.Module.Template/badge/BadgeManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/resources/ResourceManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/assets/AssetSystem.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"
#include "Platform/services/SocialLogin.h"
#include "Platform/ui/controls/Slider.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

namespace {

constexpr int kEpisodeCount = 13;
constexpr std::string_view kFacebook = "facebook";
constexpr std::string_view kGuest = "guest";
/// A social-login client that never reports itself ready must not keep the player on the title: after this long the
/// game logs in as a guest.
constexpr float kSocialSetUpSeconds = 5.0f;
/// The share of the title's bar that the local loads and the set-up fill; the four flows fill the rest.
constexpr float kSetUpShare = 0.4f;

}  // namespace

std::vector<std::string> SceneFirstLoad::BackgroundLabels() {
  std::vector<std::string> labels{"Characters"};
  for (int episode = 1; episode <= kEpisodeCount; ++episode) labels.push_back(fmt::format("Episode_{}", episode));
  return labels;
}

std::string SceneFirstLoad::RewriteContentLocation(std::string address) {
  if (address.find("http") == std::string::npos) return address;
  const std::string server = OptionDataManager::GetOptionFromSpec_String("CDN_URL", "");
  if (server.empty()) return address;
  // The option comes from the server's tables, so it is checked like any address that the server names.
  if (!GameConfig::IsAllowedServerAddress(server)) {
    Log::WriteWarningOnce("content: the option CDN_URL is not an allowed address; content stays where it is");
    return address;
  }
  const size_t marker = address.find(kContentPathMarker);
  if (marker == std::string::npos) return address;
  return server + address.substr(marker);
}

void SceneFirstLoad::Build(Node& root) {
  Node& canvas = Kit::MakeCanvas("Canvas", &root);
  Node& title = Kit::TemplateOf("Title", &SceneFirstLoad::Compose).Instantiate(&canvas);
  // The device's own records come before any controller of the scene starts.
  LocalUserDataManager::LoadLocalUserData();
  AppEventDataManager::LoadData();
  auto& controller = root.Add<SceneFirstLoad>();
  controller.progress = title.GetInChildren<Slider>();
}

void SceneFirstLoad::Start() { StartRoutine(StartUp()); }

void SceneFirstLoad::SetProgress(float value) {
  if (progress) progress->SetNormalizedValue(value);
}

Routine SceneFirstLoad::StartUp() {
  // Frame 1: the services, then the device's own data. The frame rate and single touch are the platform's own.
  CloudManager::InitCloud();
  AdNetworkManager::Instance().AdNetworkInit(DeviceIdHolderWrapper::DeviceId());
  Assets::AddAddressTransform(&SceneFirstLoad::RewriteContentLocation);
  NotificationWrapper::SetUpGameNotifications();
  AppEventManager::SendAppEventFunnel(AppEventManager::FunnelStep::AppLaunched);
  AppEventManager::RegisterPopupHooks();
  Tamblin::Larchway::BadgeManager::Instance().Initialize();
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::state->isAccounrDelete = false;
  PlayerDataManager::LoadLocalData();
  // It lives from here on, so that every run, online from the start or not, refreshes the design tables.
  BackgroundSyncManager::Instance();
  // The store connects at once and then delivers whatever was paid for and never granted, such as a purchase that
  // the program died in; the grant itself waits for this run's login.
  IAPManager::Instance();
  SetProgress(kSetUpShare / 2);
  co_await NextFrame();

  // The push-permission prompt, at a later launch while the player has not decided, holds everything after it until
  // it is closed; whatever the answer, start-up goes on.
  if (PopupNotifications::IsOpenableAtSplash()) {
    if (auto* prompt = PopupManager::Instance().Open<PopupNotifications>(E_Popup::PopupNotifications)) {
      auto isPopupClosed = std::make_shared<bool>(false);
      prompt->Init(PopupNotificationsType::General, [isPopupClosed](bool) { *isPopupClosed = true; });
      // A prompt taken off the stack by something else calls nobody back; it counts as closed too.
      co_await Until([isPopupClosed, prompt] {
        const auto& open = PopupManager::Instance().OpenedPopups();
        return *isPopupClosed ||
               std::ranges::none_of(open, [prompt](const auto& popup) { return popup.Get() == prompt; });
      });
    }
  }

  MMPConnectManager::Instance().Init();
  AppEventManager::SendAppEventSessionTime();
  AppEventManager::SendAppEventHistoryLogin();
  AppEventManager::SendAppEventHistoryStateInfo();
  AppEventManager::CheckUTC0Time();
  SessionManager::Instance().AddPauseEvent(&AppEventManager::SendAppEventOnApplicationPause);

  co_await ShowAgreeTermsAndATT();
  NotificationWrapper::NotificationRegisterer::SendAppEventLaunchWithOpenPush();
  SetProgress(kSetUpShare);

  waitGetBuildInfo();
  waitTitleAnimation();
  waitLogin();
  waitNextScene();
  // Not awaited: nothing at start-up needs the content.
  static_cast<void>(Tamblin::Larchway::ResourceManager::DownloadAllInBackgroundAsync(BackgroundLabels()));
}

Task<> SceneFirstLoad::ShowAgreeTermsAndATT() { co_await NextFrame(); }

Task<> SceneFirstLoad::waitGetBuildInfo() {
  co_await BuildInfoFetch::Fetch();
  if (BuildInfoFetch::IsForceUpdate()) {
    // The flag stays set, so the login never completes and the scene never changes.
    BuildInfoFetch::ShowForceUpdateQuestion();
    co_return;
  }
  tryingGetBuildInfo = false;
}

Task<> SceneFirstLoad::waitTitleAnimation() {
  AppEventManager::SendAppEventFunnel(AppEventManager::FunnelStep::TitleScreenDisplayed);
  co_await Seconds(kTitleSeconds);
  tryingTitleAnimatation = false;
}

Task<> SceneFirstLoad::waitLogin() {
  FacebookManager::Instance().CallFBInit();
  const SocialLoginService& social = SocialLogin::Service();
  const double deadline = Time::Now() + kSocialSetUpSeconds;
  co_await Until([&social, deadline] { return social.IsInitialized() || Time::Now() >= deadline; });
  if (!social.IsInitialized())
    Log::Warning("The social login is not ready after {} s; logging in as a guest", kSocialSetUpSeconds);
  if (FacebookManager::IsLoggedIn())
    LoginCompleteProcess(std::string(kFacebook), FacebookManager::Instance().userFBID,
                         PlayerDataManager::FacebookUserName());
  else
    LoginCompleteProcess(std::string(kGuest), "", PlayerDataManager::NickName());
}

Task<> SceneFirstLoad::waitNextScene() {
  // The bar follows the title's own time, so that it fills smoothly, and waits at its end for the slower flows.
  const double started = Time::Now();
  co_await Until([this, started] {
    const float titleShare = std::min(1.0f, static_cast<float>(Time::Now() - started) / kTitleSeconds);
    const float done = (titleShare + static_cast<float>(!tryingGetBuildInfo) + static_cast<float>(!tryingLogin)) / 3;
    SetProgress(kSetUpShare + (1 - kSetUpShare) * done);
    return !tryingGetBuildInfo && !tryingTitleAnimatation && !tryingLogin;
  });
  // No tap may reach the title while the next scene loads.
  LockInput();
  SceneControlManager& scenes = SceneControlManager::Instance();
  if (PlayerDataManager::Level() == 1) {
    *FerrowIngameManager::gameStartMapData = SpecDataManager::Instance().GetMapData();
    scenes.LoadSceneAsync(E_SCENE::Game, LoadingType::Fade_Default, kFirstLevelWaitSeconds, 0);
  } else {
    scenes.LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default, 0, 0);
  }
}
