#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

// The lobby's home page as a new player first sees it, back from winning level 1: the star flies home, then the
// level's coins, and the counters count up as they land.
GALLERY_PAGE(LobbyHome) {
  LoadLobbyContent();
  // The story's opening has been seen.
  Preferences::SetInt("InitDialog", 1);
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::GainStar(1, EarnedBy::LevelClear);
  *UIManagerLobby::isGetStar = true;
  FerrowIngameManager::gameEndInfo->coinCount = 12;
  GameScenes::Register();
  // The first scene of the process is shown by no switch; the scene switcher shows it as it starts.
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
  StepSeconds(1.5f);
  gallery.Shoot("lobby_home_star_flying");
  StepSeconds(1.25f);
  gallery.Shoot("lobby_home_coins_flying");
  StepSeconds(3);
  gallery.Shoot("lobby_home");
  UIManagerLobby::Find()->ShowSimpleAlert(Localization::Get("Message_NoInternet_Default"), 120);
  StepSeconds(0.3f);
  gallery.Shoot("lobby_home_toast");
}

namespace {

/// The key icons that the lobby flies to the event buttons, in the spring look and out of it.
Kit::Widget EventKeys() {
  using namespace Kit;
  using Kind = GameEndInfo::EventType;
  const auto key = [](Kind kind) {
    const Sprite* icon = MNRes::Instance().GetEventSprietData(kind);
    return Card(Icon(icon ? icon->Id() : "", 96)).Size(150);
  };
  return Overlay(Backdrop(),
                 Panel(Tone::Calm, Grid(4, {150, 150}, key(Kind::TalentShow), key(Kind::SeasonPass), key(Kind::League),
                                        key(Kind::BlockCollect), key(Kind::PumblesCookie), key(Kind::Winning),
                                        key(Kind::BalloonCollect)))
                     .At(Anchor::kCenter));
}

}  // namespace

GALLERY_PAGE(LobbyEventKeys) {
  Kit::TemplateOf("EventKeys", &EventKeys).Instantiate(&Kit::MakeCanvas("Canvas"));
  StepFrames(2);
  gallery.Shoot("lobby_event_keys");
  SpecDataManager::Instance().specData.event_list = std::vector<SpecEventList>{
      {.id = 1, .event_type = 1, .start_datetime = "01-01", .end_datetime = "12-31", .is_open = 1}};
  Kit::TemplateOf("EventKeys", &EventKeys).Instantiate(&Kit::MakeCanvas("Canvas"));
  StepFrames(2);
  gallery.Shoot("lobby_event_keys_spring");
}

// The lobby's first two steps for a new player, as the real game lays them out: the arrow at the Build button when
// the first star is there to spend, and, after the first build, the arrow at the play button.
GALLERY_PAGE(LobbyFirstSteps) {
  LoadLobbyContent();
  Preferences::SetInt("InitDialog", 1);
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::GainStar(1, EarnedBy::LevelClear);
  *UIManagerLobby::isGetStar = false;
  GameScenes::Register();
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
  StepSeconds(3);
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  lobby.SetTutorial_1();
  StepSeconds(0.5f);
  gallery.Shoot("lobby_tutorial_build");
  lobby.EndTutorial();
  Preferences::SetInt("InitTutorial", 1);
  Preferences::SetInt("InitTutorialOskel", 0);
  lobby.isSkipLevelOffered = true;
  lobby.LevelBtnTutorial();
  StepSeconds(0.5f);
  gallery.Shoot("lobby_tutorial_play");
}
