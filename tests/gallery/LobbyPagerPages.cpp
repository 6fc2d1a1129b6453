#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Preferences.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

/// A quiet lobby: a player back from a level that was not won, with nothing waiting.
UIManagerLobby& QuietLobby() {
  LoadLobbyContent();
  // The story's opening has been seen.
  Preferences::SetInt("InitDialog", 1);
  PlayerDataManager::LevelClear(1);
  *UIManagerLobby::isGetStar = false;
  GameScenes::Register();
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
  StepSeconds(2);
  return *UIManagerLobby::Find();
}

SpecReward Reward(ItemType type, int count) {
  SpecReward row;
  row.item_id = static_cast<int>(type);
  row.reward_count = count;
  return row;
}

const std::vector<SpecReward>& EightRewards() {
  static const std::vector<SpecReward> rewards = {
      Reward(ItemType::Coin, 500),
      Reward(ItemType::BoosterHammer, 2),
      Reward(ItemType::Life, 3),
      Reward(ItemType::LifeUnlimitedSec, 1800),
      Reward(ItemType::PreBoosterRainbow, 1),
      Reward(ItemType::BoosterShuffle, 1),
      Reward(ItemType::PreBoosterHBomb, 2),
      Reward(ItemType::BoosterVBomb, 1),
  };
  return rewards;
}

/// Opens a box of `count` rewards in the lobby that shows, taps it open and lets its items fan out.
void FanOut(int count, int grade) {
  auto* popup = PopupManager::Instance().Open<PopupItemReward>(E_Popup::PopupItemReward);
  Node* box = popup->CreateLandingBox(grade);
  const std::vector<SpecReward> rewards(EightRewards().begin(), EightRewards().begin() + count);
  popup->Init(box, {}, {}, rewards, EarnedBy::Test, false, true, false);
  StepSeconds(1.2f);
  popup->OnPopupClose();
  StepSeconds(2);
}

}  // namespace

GALLERY_PAGE(LobbyPager) {
  ScrollManager& pager = *QuietLobby().mnScroll;
  const char* names[] = {"lobby_pager_shop", "lobby_pager_ranking", "lobby_pager_home", "lobby_pager_team",
                         "lobby_pager_episode"};
  for (int i = 0; i < ScrollManager::SIZE; ++i) {
    pager.SetScrollValue(pager.pos[static_cast<std::size_t>(i)]);
    pager.SetScrollBar();
    StepSeconds(0.5f);
    gallery.Shoot(names[i]);
  }
  // Halfway through a swipe from the home page to the team page.
  pager.SetScrollValue(0.62f);
  pager.targetPos = 0.62f;
  StepFrames(2);
  gallery.Shoot("lobby_pager_swiping");
}

// The pager on a tall phone with a notch and a gesture bar: the counters stay under the notch, the tab bar above the
// bar.
GALLERY_PAGE(LobbyPagerTall) {
  Screen::SetSize({1080, 2400});
  Screen::SetSafeArea({0, 70, 1080, 2400 - 110 - 70});
  QuietLobby();
  gallery.Shoot("lobby_pager_home_1080x2400");
}

// The fullest fans on the narrowest and the widest shapes.
GALLERY_PAGE(LobbyRewardBoxShapes) {
  for (const auto& [size, name] : {std::pair{Vec2{1080, 2400}, "1080x2400"}, std::pair{Vec2{768, 1024}, "768x1024"}}) {
    Screen::SetSize(size);
    QuietLobby();
    for (const int count : {5, 8}) {
      FanOut(count, 2);
      gallery.Shoot("reward_box_fanned_" + std::to_string(count) + "_" + name);
      PopupManager::Instance().DeleteAllPopup();
      StepFrames(2);
    }
  }
}

GALLERY_PAGE(LobbyRewardBox) {
  QuietLobby();
  for (int count = 1; count <= 8; ++count) {
    auto* popup = PopupManager::Instance().Open<PopupItemReward>(E_Popup::PopupItemReward);
    Node* box = popup->CreateLandingBox(count % 4 + 1);
    const std::vector<SpecReward> rewards(EightRewards().begin(), EightRewards().begin() + count);
    popup->Init(box, {}, {}, rewards, EarnedBy::Test, false, true, false);
    StepSeconds(1.2f);
    if (count == 1) gallery.Shoot("reward_box_closed");
    popup->OnPopupClose();
    StepSeconds(count == 1 ? 0.15f : 0.05f);
    if (count == 1) gallery.Shoot("reward_box_opening");
    StepSeconds(2);
    gallery.Shoot("reward_box_fanned_" + std::to_string(count));
    PopupManager::Instance().DeleteAllPopup();
    StepFrames(2);
  }
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  lobby.SetRewardPopup(
      nullptr, {}, {},
      {Reward(ItemType::LifeUnlimitedSec, 1800), Reward(ItemType::Coin, 300), Reward(ItemType::BoosterHammer, 1)},
      EarnedBy::Test, true, true, false, true, true, false, false, nullptr);
  StepSeconds(1.2f);
  gallery.Shoot("reward_list");
}
