#include <fmt/format.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/episodes/PopupEpisodeAnimation.h"
#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/episodes/room/EpisodeSpineManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

struct RoomLook {
  int episode;
  std::vector<int> props;
  std::vector<int> looks;
};
const RoomLook kRooms[] = {
    {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {3, 3, 3, 1, 2, 2, 2, 3, 2, 2}},
    {2, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 2, 3, 2, 2, 2, 2, 2, 3}},
    {3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 2, 3, 3, 2, 2, 2, 2, 2}},
};

/// The lobby with the room of an episode as the player left it: the shell, the mess while nothing is built, and the
/// props with their looks.
EpisodeSpineManager& ShowRoom(int episode, const std::vector<std::pair<int, int>>& built, bool withMess) {
  EpisodeSpineManager& room = *EpisodeSpineManager::Instance();
  // The touch points that the lobby made follow bones of the room it showed; another room has other bones.
  room.btnBoneList.clear();
  if (room.trBoneParents)
    for (Node* point : room.trBoneParents->Children()) {
      point->SetActive(false);
      point->Destroy();
    }
  Skeleton& skeleton = *room.skeletonGraphic;
  skeleton.SetData(SkeletonData::Load(fmt::format("rooms/episode{}", episode)));
  skeleton.skin = "BE";
  skeleton.Reset();
  room.probSkin.Clear();
  room.SearchAnimation(&skeleton, "BE", 0);
  room.ChangeProbSkin(&skeleton, "BE", 0, 0);
  if (withMess) room.ChangeProbSkin(&skeleton, "LV00_01", 0, 0);
  // The room's touch points come from the jobs of the player's episode, the first: another room is only dressed.
  const bool isOtherRoom = episode != PlayerDataManager::CurrentEpisode();
  for (const auto& [prop, variation] : built)
    room.ChangeProbSkin(&skeleton, EpisodeSpineManager::SkinName(prop, variation), prop, variation, nullptr, nullptr,
                        episode, isOtherRoom);
  return room;
}

}  // namespace

// Each room on the lobby's home page: empty with its mess, half built, complete.
GALLERY_PAGE(EpisodeRoom) {
  OpenLobby();
  for (const RoomLook& look : kRooms) {
    ShowRoom(look.episode, {}, true);
    StepFrames(2);
    gallery.Shoot(fmt::format("room{}-empty", look.episode));
    std::vector<std::pair<int, int>> built;
    for (size_t k = 0; k < look.props.size(); ++k) {
      built.emplace_back(look.props[k], 1);
      if (k + 1 == look.props.size() / 2) {
        ShowRoom(look.episode, built, false);
        StepFrames(2);
        gallery.Shoot(fmt::format("room{}-half", look.episode));
      }
    }
    ShowRoom(look.episode, built, false);
    StepFrames(2);
    gallery.Shoot(fmt::format("room{}-complete", look.episode));
  }
}

// Every look of every prop: the whole room in its first, second and third variations.
GALLERY_PAGE(EpisodeRoomVariations) {
  OpenLobby();
  for (const RoomLook& look : kRooms) {
    for (int variation = 2; variation <= 3; ++variation) {
      std::vector<std::pair<int, int>> built;
      for (size_t k = 0; k < look.props.size(); ++k)
        built.emplace_back(look.props[k], std::min(variation, look.looks[k]));
      ShowRoom(look.episode, built, false);
      StepFrames(2);
      gallery.Shoot(fmt::format("room{}-variation{}", look.episode, variation));
    }
  }
}

// A build as it plays: the pieces fly in, land and sparkle; and the cleaning of the mess.
GALLERY_PAGE(EpisodeRoomBuild) {
  OpenLobby();
  EpisodeSpineManager& room = ShowRoom(1, {{2, 1}, {6, 1}}, true);
  Skeleton& skeleton = *room.skeletonGraphic;
  // The cleaning as the story's line builds it, with its dust.
  room.StartRoutine(room.SetCharAnimation(0, 0, false, false, false, 1));
  StepSeconds(0.6f);
  gallery.Shoot("room1-cleaning");
  StepSeconds(1.2f);
  room.RemoveSkin(&skeleton, "LV00_01");
  room.ChangeProbSkin(&skeleton, "LV01_02", 1, 2);
  skeleton.Play(2, "LV01_01");
  StepSeconds(0.3f);
  gallery.Shoot("room1-build-flying");
  StepSeconds(0.5f);
  gallery.Shoot("room1-build-sparkle");
}

namespace {

Kit::Widget EpisodeArt() {
  using namespace Kit;
  std::vector<Widget> icons;
  for (int episode = 1; episode <= 3; ++episode)
    for (const int prop : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50, 51})
      if (const Sprite* icon = MNRes::Instance().GetEpisodeProbData(episode, prop);
          icon && !(episode > 1 && prop == 10) && !(episode == 2 && prop == 51))
        icons.push_back(Card(Icon(icon->Id(), 84)).Size(96));
  std::vector<Widget> thumbs;
  for (int episode = 1; episode <= 3; ++episode)
    for (const Sprite& thumb : *MNRes::Instance().GetEpisodeThum(episode))
      thumbs.push_back(Picture(thumb.Id()).Size(205, 215));
  return Overlay(Backdrop(), Column(Grid(6, {100, 100}, {icons}), Grid(3, {215, 225}, {thumbs})).At(Anchor::kCenter));
}

}  // namespace

// The job list's icons, the props' and the story jobs', and the rooms' cards before and after.
GALLERY_PAGE(EpisodeArt) {
  Kit::TemplateOf("EpisodeArt", &EpisodeArt).Instantiate(&Kit::MakeCanvas("Canvas"));
  StepFrames(2);
  gallery.Shoot("episode-icons-thumbnails");
}

// The episode page: the first chapter's areas with the current one, and the next chapter's locked one.
GALLERY_PAGE(EpisodePage) {
  OpenLobby();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  lobby.mnScroll->OnClickTab(ScrollManager::kEpisodeTab);
  StepSeconds(1.5f);
  gallery.Shoot("episode-page-chapter1");
  MNEpisode::Instance().SetChapterChange(2);
  StepSeconds(0.5f);
  gallery.Shoot("episode-page-chapter2");
}

// The story character who steps into the lobby when the player picks his look, over the home page.
GALLERY_PAGE(EpisodeOskel) {
  OpenLobby();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ShowRoom(1, {{1, 2}, {2, 1}}, false);
  if (lobby.objOskel) lobby.objOskel->SetActive(true);
  UIManagerLobby::SetCharAllAnimation(lobby.skeletonOskel.Get(), "Basic");
  StepSeconds(0.5f);
  gallery.Shoot("lobby-oskel");
}

// The replay of a finished area from its card's Watch: the room fills again, prop by prop.
GALLERY_PAGE(EpisodeReplay) {
  OpenLobby();
  auto* view = PopupManager::Instance().Open<PopupEpisodeAnimation>(E_Popup::PopupEpisodeAnimation);
  if (!view) return;
  const Task<> replay = view->Init(1);
  StepSeconds(1.5f);
  gallery.Shoot("episode-replay-start");
  StepSeconds(8);
  gallery.Shoot("episode-replay-later");
}
