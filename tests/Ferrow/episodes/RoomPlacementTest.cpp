// Where the room stands on the lobby's home page at each shape of screen: every prop clear of the counters above
// and of the build controls and the play button below.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/room/EpisodeSpineManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/resources/ResourceManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/RectTransform.h"
#include "support/platform/Driver.h"

namespace {

using Tamblin::Larchway::ResourceManager;

/// Each room with every prop in its first look; the parts of a prop's other looks take the same places.
void DressWholeRoom(EpisodeSpineManager& room, int episode) {
  Skeleton& skeleton = *room.skeletonGraphic;
  skeleton.SetData(SkeletonData::Load(fmt::format("rooms/episode{}", episode)));
  skeleton.skin = "BE";
  skeleton.Reset();
  room.probSkin.Clear();
  for (const auto& [name, skin] : skeleton.Data()->skins)
    if (name == "BE" || (name.ends_with("_01") && name != "LV00_01"))
      room.ChangeProbSkin(&skeleton, name, 0, 0, nullptr, nullptr, 0, true);
}

/// The rectangle on the screen of every part that the room shows, by its bone's name; the shell and the parts that
/// only an animation makes visible are left out.
std::vector<std::pair<std::string, Rect>> PartsOnScreen(EpisodeSpineManager& room) {
  Skeleton& skeleton = *room.skeletonGraphic;
  const SkeletonData& data = *skeleton.Data();
  const Affine toScreen = Canvas::LocalToScreen(skeleton.GetNode());
  std::vector<std::pair<std::string, Rect>> parts;
  for (const auto& [boneName, attachment] : room.probSkin.attachments) {
    const std::optional<size_t> bone = data.FindBone(boneName);
    if (!bone || boneName == "BE" || data.bones[*bone].color.a <= 0) continue;
    parts.emplace_back(boneName, (toScreen * skeleton.BoneTransform(*bone)).Bounds(attachment.Bounds()));
  }
  return parts;
}

void StartInTheLobby() {
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  GameScenes::Register();
}

/// The lobby with every room's art at hand.
void OpenTheLobby(Driver& driver) {
  const Task<> fetch = ResourceManager::DownloadAllInBackgroundAsync({"Episode_1", "Episode_2", "Episode_3"});
  driver.WaitUntil([&] { return fetch.IsDone(); }, 10);
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
  driver.WaitUntil([] { return EpisodeSpineManager::Instance() != nullptr && EpisodeJobManager::Find(); }, 10);
  driver.Wait(3);
}

TEST(RoomOnTheHomePage, EveryPropOfEveryRoomStandsClearOfTheControlsAtEveryShape) {
  Driver driver(StartInTheLobby);
  OpenTheLobby(driver);
  EpisodeSpineManager& room = *EpisodeSpineManager::Instance();
  const UIManagerLobby& lobby = *UIManagerLobby::Find();
  for (const Vec2i& size : {Vec2i{540, 960}, Vec2i{720, 1280}, Vec2i{768, 1024}, Vec2i{1080, 2400}})
    for (int episode = 1; episode <= 3; ++episode) {
      Screen::SetSize(size);
      DressWholeRoom(room, episode);
      // The pager comes back to its home page at the new width.
      driver.WaitUntil(
          [&] {
            const Rect counters = lobby.trCurrencyParents->ScreenRect();
            return std::abs(counters.Center().x - static_cast<float>(size.x) / 2) < 1;
          },
          5);
      driver.Step();
      const std::pair<std::string, Rect> controls[] = {{"the counters", lobby.trCurrencyParents->ScreenRect()},
                                                       {"the build controls", lobby.tweenUIArray[1]->ScreenRect()},
                                                       {"the play button", lobby.btnStart->ScreenRect()}};
      for (const auto& [part, at] : PartsOnScreen(room)) {
        const std::string where = fmt::format("room {} at {}x{}: {}", episode, size.x, size.y, part);
        EXPECT_GE(at.x, -1) << where << " runs off the screen's left edge";
        EXPECT_LE(at.x + at.width, size.x + 1) << where << " runs off the screen's right edge";
        for (const auto& [control, over] : controls)
          EXPECT_FALSE(at.Overlaps(over)) << where << " lies under " << control;
      }
    }
}

TEST(RoomOnTheHomePage, ARoomThatComesInWhileTheBarsAreOutIsFittedToTheirRestAtOnce) {
  Driver driver(StartInTheLobby);
  Screen::SetSize({720, 1280});
  OpenTheLobby(driver);
  EpisodeSpineManager& room = *EpisodeSpineManager::Instance();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  DressWholeRoom(room, 1);
  driver.Step(2);
  const float parlour = room.roomScale;
  // The kitchen is wider than the parlour: at the parlour's size it would lie under the build controls.
  lobby.isBuilding = true;
  DressWholeRoom(room, 2);
  driver.Step(2);
  EXPECT_LT(room.roomScale, parlour - 0.05f);
  const Rect controls = lobby.tweenUIArray[1]->ScreenRect();
  for (const auto& [part, at] : PartsOnScreen(room)) EXPECT_FALSE(at.Overlaps(controls)) << part;
  // Until the next room comes, the bars' slide leaves it where it is.
  const float kitchen = room.roomScale;
  lobby.tweenUIArray[1]->SetAnchoredPosition(lobby.tweenUIArray[1]->AnchoredPosition() - Vec2{0, 400});
  driver.Step(2);
  EXPECT_EQ(room.roomScale, kitchen);
  lobby.isBuilding = false;
}

}  // namespace
