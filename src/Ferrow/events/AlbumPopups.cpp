/*
 * Fills the photo album's three popups and carries out what their buttons do. The locked and the
 * unlock popup share one helper that lays a photo's pieces into the picture; the first looks its
 * row up in the spec tables, while the second is handed the row and keeps the photo number for its
 * button. The explaining popup gives its timing to the step-by-step base and holds its opener's
 * action until the sequence closes.
 */
#include "Ferrow/events/AlbumPopups.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"

REGISTER_COMPONENT(PopupPhotoAlbumInfo);
REGISTER_COMPONENT(PopupPhotoAlbumLocked);
REGISTER_COMPONENT(PopupPhotoAlbumUnlock);

namespace {

constexpr float kInfoStepSeconds = 0.4f;
constexpr float kInfoArrowSeconds = 0.25f;

constexpr StepByStepPopup::Beat kInfoBeats[] = {{false, 0, kInfoStepSeconds},  {true, 0, kInfoArrowSeconds},
                                                {false, 1, kInfoStepSeconds},  {true, 1, kInfoArrowSeconds},
                                                {false, 2, kInfoArrowSeconds}, {false, 3, 0}};

/// The pieces of a photo laid into the popup's picture, in piece order.
void FillPieces(std::vector<Ref<Image>>& images, int kind, int photo, int pieces) {
  // Pieces number from 1 and images from 0. With six images and four pieces, images 0 to 3 load
  // pieces 1 to 4, and images 4 and 5 are hidden, so nothing of a larger photo shown before
  // remains.
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (!images[i]) continue;
    const bool isPiece = static_cast<int>(i) < pieces;
    images[i]->GetNode().SetActive(isPiece);
    if (isPiece) images[i]->SetSprite(Sprite::Load(MNAlbum::PieceSprite(kind, photo, static_cast<int>(i) + 1)));
  }
}

}  // namespace

// How a draw works.

PopupPhotoAlbumInfo::PopupPhotoAlbumInfo() {
  popupName = "PopupPhotoAlbumInfo";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupPhotoAlbumInfo::Init(ItemType ticket, Action end) {
  for (std::size_t i = 0; i < ticketInfos.size(); ++i)
    if (ticketInfos[i])
      ticketInfos[i]->SetActive(static_cast<int>(i) == (ticket == ItemType::event_ticket_spring_2023 ? 1 : 0));
  endAction = std::move(end);
  RestartSequence();
}

std::span<const StepByStepPopup::Beat> PopupPhotoAlbumInfo::Beats() const { return kInfoBeats; }

void PopupPhotoAlbumInfo::OnSequenceClosed() {
  // Moved to a local before the call, so that an action that runs Init again can set a new
  // endAction without replacing the one still running. An empty action is skipped.
  if (Action end = std::move(endAction)) end();
}

// A locked photo.

PopupPhotoAlbumLocked::PopupPhotoAlbumLocked() {
  popupName = "PopupPhotoAlbumLocked";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupPhotoAlbumLocked::SetImage(int photo) {
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::optional<SpecCollectAlbum> row = tables ? tables->GetCollectAlbum(photo) : std::nullopt;
  // Without a row the piece count is 0, which hides the images, and the title goes blank instead
  // of keeping the last photo's.
  FillPieces(imgBg, MNAlbum::kNormalKind, photo, row ? row->max_piece_count : 0);
  if (txtTitle) txtTitle->SetText(row ? Localization::Get(row->title_name.value_or("")) : std::string());
}

void PopupPhotoAlbumLocked::OnClickPlay() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->mnScroll)
    lobby->mnScroll->OnClickTab(ScrollManager::kHomeTab);
  OnPopupClose();
}

// A photo just opened.

PopupPhotoAlbumUnlock::PopupPhotoAlbumUnlock() {
  popupName = "PopupPhotoAlbumUnlock";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupPhotoAlbumUnlock::SetImage(int photo, const SpecCollectAlbum& row, int kind) {
  idx = photo;
  FillPieces(imgBg, kind, photo, row.max_piece_count);
  if (txtTitle) txtTitle->SetText(Localization::Get(row.title_name.value_or("")));
}

void PopupPhotoAlbumUnlock::OnClickPlay() {
  Audio::PlaySound("ep_photo_album_tap");
  if (MNAlbum* album = MNAlbum::Find()) album->ChangeAlbum(idx, true);
  OnPopupClose();
}
