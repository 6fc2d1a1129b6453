#pragma once

#include <string>
#include <vector>

#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Larchway.Module.Template/scene/SceneClass.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Node;
class Slider;
}  // namespace Platform

/// The controller of the first scene, behind the title screen. It sets up the services and loads the device's design
/// data and save, then runs four flows side by side: the build info, the title's own time, the login, and the switch
/// to the next scene, which waits for the other three. A fresh player goes straight into level 1; everyone else goes
/// to the Lobby. A forced update holds the game on the title for the rest of the run.
class SceneFirstLoad : public SceneClass {
public:
  static constexpr E_SCENE kScene = E_SCENE::FirstLoadScene;
  /// How long the title shows at least, counted from the start of the four flows.
  static constexpr float kTitleSeconds = 2.0f;
  /// How long the loading curtain stays closed on the way into level 1.
  static constexpr float kFirstLevelWaitSeconds = 1.0f;

  /// The content downloaded in the background while the title shows: the characters, then every episode.
  static std::vector<std::string> BackgroundLabels();

  /// Moves a remote content address to the content server that the option "CDN_URL" names: everything before the
  /// path marker goes. An address that is not remote, or has no marker, stays, and so does every address while the
  /// option is empty or is no web address.
  static std::string RewriteContentLocation(std::string address);
  static constexpr std::string_view kContentPathMarker = "/newravelle/";

  /// Fills the first scene's root: the title screen and this controller.
  static void Build(Node& root);
  static Kit::Widget Compose();

  /// The four flows, started together and not awaited.
  Task<> waitGetBuildInfo();
  Task<> waitTitleAnimation();
  Task<> waitLogin();
  Task<> waitNextScene();
  /// The terms and consent step. Nothing needs the player's answer here, so it completes one frame after it starts.
  Task<> ShowAgreeTermsAndATT();
  /// Logs in to the game server, or goes on offline with a re-login for when the network returns, then merges and
  /// uploads the save. Clears `tryingLogin` as its last step.
  Task<> LoginCompleteProcess(std::string authPlatform, std::string authId, std::string nickName);

  // Each flag starts set and is cleared once, by its own flow.
  bool tryingGetBuildInfo = true;
  bool tryingTitleAnimatation = true;
  bool tryingLogin = true;

  /// The title's progress bar, filled as the start-up steps pass.
  Ref<Slider> progress;

private:
  void Start() override;
  Routine StartUp();
  void SetProgress(float value);
};
