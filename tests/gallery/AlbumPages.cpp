/*
 * Shoots the album's views and popups for the gallery from one fixed set of player records. Both
 * pages open the lobby, write the records into the player's state and only then switch to the
 * album tab. AlbumPage walks one album view from state to state, so each shot builds on the steps
 * before it, while AlbumPopups opens its popups one at a time over the tab.
 */
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/events/AlbumPopups.h"
#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

using Photos = std::vector<MNAlbum::PhotoRecord>;

/// A player through the first album's first two photos and halfway into the third, with tickets to draw.
void CollectSome() {
  // The third photo lists three pieces against the six of the others and has no completion date,
  // which leaves it in progress.
  PlayerDataManager::state->AlbumList = std::vector<MNAlbum::AlbumRecord>{
      {.type = 1,
       .album_id = 1,
       .user_collection_album_photo_list =
           Photos{{.photo_id = 1, .piece_id_list = "1|1,2|2,3|1,4|1,5|3,6|1", .completed_date = "2026/12/02"},
                  {.photo_id = 2, .piece_id_list = "1|1,2|1,3|1,4|1,5|1,6|2", .completed_date = "2026/12/20"},
                  {.photo_id = 3, .piece_id_list = "2|1,3|2,5|1"}}}};
  PlayerDataManager::state->EventAlbumList = std::vector<MNAlbum::AlbumRecord>{
      {.type = 2, .album_id = 1, .user_collection_album_photo_list = Photos{{.photo_id = 1, .piece_id_list = "1|1"}}}};
  PlayerDataManager::SetItemCount(ItemType::photo_album_ticket, 4);
}

MNAlbum& OpenAlbumTab() {
  // The lobby must be open by now, as its manager is dereferenced here.
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  lobby.mnScroll->OnClickTab(ScrollManager::kEpisodeTab);
  StepSeconds(1);
  MNEpisode::Instance().OnClickTab(MNEpisode::kAlbumTab);
  StepSeconds(0.5f);
  return MNAlbum::Instance();
}

void ShootPopup(Gallery& gallery, const char* name, float seconds = 0.8f) {
  StepSeconds(seconds);
  gallery.Shoot(name);
  // Clears the popup so that it does not show in the next shot. Pointers to it must not be used
  // after this.
  PopupManager::Instance().DeleteAllPopup();
  StepSeconds(0.3f);
}

}  // namespace

/// The album tab: the photo being collected, a piece flying in, the list of the first album, the event album, a
/// finished photo and the offline notice.
GALLERY_PAGE(AlbumPage) {
  OpenLobby();
  CollectSome();
  MNAlbum& album = OpenAlbumTab();
  gallery.Shoot("album-photo-collecting");
  album.OnClickGacha();
  // Short enough to catch the piece in the air; the three seconds after the shot let the draw play
  // out.
  StepSeconds(0.35f);
  gallery.Shoot("album-piece-flying");
  StepSeconds(3);
  PopupManager::Instance().DeleteAllPopup();
  StepSeconds(0.5f);
  album.OnClickBox();
  StepSeconds(0.3f);
  gallery.Shoot("album-reward-preview");
  album.ChangeAlbum(2, true);
  StepSeconds(0.5f);
  gallery.Shoot("album-photo-complete");
  album.OnClickAlbum(MNAlbum::kListView, true);
  StepSeconds(0.8f);
  gallery.Shoot("album-list");
  // The event kind chosen here still holds when the view goes back to the photo below.
  album.OnAlbumToggleValueChanged(MNAlbum::kEventKind);
  StepSeconds(0.8f);
  gallery.Shoot("album-list-event");
  album.OnClickAlbum(MNAlbum::kPhotoView, true);
  StepSeconds(0.5f);
  gallery.Shoot("album-photo-event");
  // Only the normal albums are dropped, and Init makes the page read the state again. This comes
  // last because the shots above need those records.
  PlayerDataManager::state->AlbumList.reset();
  album.Init();
  StepSeconds(0.3f);
  gallery.Shoot("album-offline");
}

/// Each popup of the album.
GALLERY_PAGE(AlbumPopups) {
  OpenLobby();
  CollectSome();
  OpenAlbumTab();
  PopupManager& popups = PopupManager::Instance();
  auto* info = popups.Open<PopupPhotoAlbumInfo>(E_Popup::PopupPhotoAlbumInfo);
  info->Init(ItemType::photo_album_ticket, {});
  ShootPopup(gallery, "album-info-playing", 0.7f);
  // Opened anew, as ShootPopup has deleted the first one.
  info = popups.Open<PopupPhotoAlbumInfo>(E_Popup::PopupPhotoAlbumInfo);
  info->Init(ItemType::event_ticket_spring_2023, {});
  ShootPopup(gallery, "album-info-spring", 2.5f);
  popups.Open<PopupPhotoAlbumLocked>(E_Popup::PopupPhotoAlbumLocked)->SetImage(5);
  ShootPopup(gallery, "album-locked");
  // The loaded design tables must have album 4, as the result is dereferenced unchecked.
  const SpecCollectAlbum row = *SpecDataManager::Instance().GetCollectAlbum(4);
  popups.Open<PopupPhotoAlbumUnlock>(E_Popup::PopupPhotoAlbumUnlock)->SetImage(4, row, MNAlbum::kNormalKind);
  ShootPopup(gallery, "album-unlock");
}
