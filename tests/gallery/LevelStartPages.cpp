#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/ButtonPlay.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/GameStartPanel.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/lobby/toggle/ItemToggle.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/BoardShot.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

using namespace Kit;

namespace {

constexpr std::int64_t kNow = 1715767200;

/// Where the lobby's screens stand, until the lobby's own page is there to show.
Node& ShowLobbyBackdrop() {
  Node& canvas = MakeCanvas("Canvas");
  TemplateOf("Lobby", +[] { return Overlay(Backdrop()); }).Instantiate(&canvas);
  return canvas;
}

void PlayerAt(int level) {
  UserData record;
  record.gid = level;
  PlayerDataManager::state->userData = std::make_shared<UserData>(std::move(record));
}

}  // namespace

/// The lobby's play button for a normal, a hard and a super-hard next level.
GALLERY_PAGE(PlayButton) {
  Clock::Set(DateTime::FromUnixSeconds(kNow));
  SpecDataManager::Instance().onCompleteLoadSpecData();
  Node& canvas = ShowLobbyBackdrop();
  struct Look {
    const char* name;
    int level;
  };
  for (const Look& look : {Look{"normal", 12}, Look{"hard", 20}, Look{"super_hard", 100}}) {
    PlayerAt(look.level);
    Node& button = TemplateOf<ButtonPlay>("ButtonPlay").Instantiate(&canvas);
    // Where the lobby's home page puts it: low, over the bottom bar.
    RectTransform::Of(button).SetAnchoredPosition({0, -380});
    StepSeconds(0.3f);
    gallery.Shoot(std::string("play_button_") + look.name);
    button.Destroy();
    StepFrames();
  }
}

/// The level start popup in the lobby: goals and pre-boosters, a hard level, and the pre-booster tutorial.
GALLERY_PAGE(LevelStart) {
  Clock::Set(DateTime::FromUnixSeconds(kNow));
  LoadPopupCatalogue();
  SpecDataManager& spec = SpecDataManager::Instance();
  spec.specData.item = {{.id = 4, .unlock_level = 7}, {.id = 5, .unlock_level = 9}, {.id = 6, .unlock_level = 11}};
  spec.onCompleteLoadSpecData();
  ShowLobbyBackdrop();
  StepFrames(2);
  PopupManager& popups = PopupManager::Instance();
  struct Shot {
    const char* name;
    int level;
  };
  for (const Shot& shot : {Shot{"level_start", 12}, Shot{"level_start_hard", 20}, Shot{"level_start_super_hard", 100},
                           Shot{"level_start_locked", 8}, Shot{"level_start_pre_booster_tutorial", 7}}) {
    PlayerAt(shot.level);
    PlayerDataManager::SetItemCount(ItemType::PreBoosterHBomb, 2);
    PlayerDataManager::SetItemCount(ItemType::PreBoosterSimpleBomb, 0);
    auto* popup = popups.Open<PopupGameStart>(E_Popup::PopupGameStart);
    popup->InitGameStartData(shot.level);
    StepSeconds(0.6f);
    gallery.Shoot(shot.name);
    popups.DeleteAllPopup();
    StepFrames();
  }

  // A win streak of two running: the third win in a row is at stake.
  PlayerAt(50);
  PlayerDataManager::state->IsOpenWinning = true;
  auto& winning =
      *(PlayerDataManager::state->winningEventData = std::make_shared<ResponsePacket_Login::WinningState>());
  winning.expire_timestamp = kNow + 86400;
  winning.user_win_streak.emplace().curr_win_streak = 2;
  popups.Open<PopupGameStart>(E_Popup::PopupGameStart)->InitGameStartData(50);
  StepSeconds(0.6f);
  gallery.Shoot("level_start_win_streak");
  popups.DeleteAllPopup();
  PlayerDataManager::state->IsOpenWinning = false;

  // The balloon event running: two tries have failed, so two of the three balloons are gone.
  spec.specData.option = std::vector{SpecOptionData{.id = 1, .option_id = "BALLOON_COLLECT_ON", .option_value = "1"}};
  spec.RebuildOptionIndex();
  spec.specData.collection_misc = std::vector{SpecCollectionMiscEvent{
      .id = 60, .collection_group_id = 6, .start_weekday = 1, .end_weekday = 7, .is_active = 1}};
  spec.specData.collection_balloon_set =
      std::vector{SpecCollectionBalloonEventSet{.id = 1, .goal_count_1 = 5, .goal_count_2 = 10, .goal_count_3 = 20}};
  PlayerAt(30);
  PlayerDataManager::LiveRecord().try_count = 2;
  popups.Open<PopupGameStart>(E_Popup::PopupGameStart)->InitGameStartData(30);
  StepSeconds(0.8f);
  gallery.Shoot("level_start_balloons");
  popups.DeleteAllPopup();
  // The balloons beside the gift gauge's card, which takes the goals' place from the gift's start level.
  // The gauge shows on a start from the lobby.
  SceneControlManager::Instance().currentSceneType = E_SCENE::Lobby;
  const int giftLevel = OptionDataManager::PumbleGiftStartLevel() + 4;
  PlayerAt(giftLevel);
  popups.Open<PopupGameStart>(E_Popup::PopupGameStart)->InitGameStartData(giftLevel);
  StepSeconds(0.8f);
  gallery.Shoot("level_start_balloons_gift");
  popups.DeleteAllPopup();
  SceneControlManager::Instance().currentSceneType = E_SCENE::Null;
  spec.specData.option.reset();
  spec.RebuildOptionIndex();

  // The first level, reached from the lobby after a loss: the tutorial points at the start button.
  SceneControlManager::Instance().currentSceneType = E_SCENE::Lobby;
  PlayerAt(1);
  popups.Open<PopupGameStart>(E_Popup::PopupGameStart)->InitGameStartData(1);
  StepSeconds(0.6f);
  gallery.Shoot("level_start_first_level_tutorial");
  popups.DeleteAllPopup();

  // From the streak gift's level, the gift's gauge stands where the goals were.
  PlayerAt(OptionDataManager::PumbleGiftStartLevel() + 4);
  popups.Open<PopupGameStart>(E_Popup::PopupGameStart)
      ->InitGameStartData(OptionDataManager::PumbleGiftStartLevel() + 4);
  StepSeconds(0.6f);
  gallery.Shoot("level_start_gift_gauge");
  popups.DeleteAllPopup();
  SceneControlManager::Instance().currentSceneType = E_SCENE::Null;

  // A locked pre-booster's lock tells when it unlocks.
  PlayerAt(8);
  auto* popup = popups.Open<PopupGameStart>(E_Popup::PopupGameStart);
  popup->InitGameStartData(8);
  StepSeconds(0.6f);
  popup->CheckBubblePos(*popup->commonPanel->preboosterToggles[2]);
  StepSeconds(0.3f);
  gallery.Shoot("level_start_bubble");
  popups.DeleteAllPopup();
}

/// The retry offer over the level just given up: the goals of the failed try and the start with an ad.
GALLERY_PAGE(LevelRetry) {
  Clock::Set(DateTime::FromUnixSeconds(kNow));
  SceneControlManager::Instance();
  ShowGameLevel();
  StepSeconds(2);
  FerrowIngameManager& game = *FerrowIngameManager::Find();
  // Part of the way there: the first goal reached, the others not.
  game.missions.front()->count = 0;
  PlayerDataManager::LiveRecord().gid = 12;
  PopupGameStart::OpenRetry({});
  StepSeconds(0.6f);
  gallery.Shoot("level_retry");
  PopupManager::Instance().DeleteAllPopup();
}
