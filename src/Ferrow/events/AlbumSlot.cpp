/*
 * Builds the album page's list and fills each slot from the spec tables and the player's saved
 * pieces. The panel turns a count into entries, Refresh turns an entry into a photo number, and
 * the virtual Init draws it; Kind decides which table and which saved list are read. The event
 * slot runs the ordinary Init first and then replaces the lock and the badge. A tap reads the lock
 * node that Init has set, so Init has to come before any click.
 */
#include "Ferrow/events/AlbumSlot.h"

#include <numeric>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/AlbumPopups.h"
#include "Ferrow/events/MNAlbum.h"
#include "Larchway.Module.Template/badge/Badge.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Text.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/Slider.h"
#include "Platform/ui/kit/StackLayout.h"

REGISTER_COMPONENT(AlbumDynamicContentPanel);
REGISTER_COMPONENT(AlbumSlot);
REGISTER_COMPONENT(AlbumEventSlot);

using Tamblin::Larchway::BadgeType;

namespace {

constexpr float kLockShakeSeconds = 0.4f;
constexpr float kLockShakeDegrees = 12;

}  // namespace

void AlbumDynamicContentPanel::Init(int count, Template slot) {
  // A negative count becomes 0, since the cast to an unsigned size below would make it enormous. A
  // count of 3 gives entries 0, 1 and 2, which the slots show as photos 1, 2 and 3.
  maxCnt = std::max(count, 0);
  std::vector<int> entries(static_cast<std::size_t>(maxCnt));
  std::iota(entries.begin(), entries.end(), 0);
  SetContent(std::move(entries), std::move(slot), false);
}

void AlbumSlot::Refresh(bool) { Init(data + 1); }

int AlbumSlot::Kind() const { return MNAlbum::kNormalKind; }

int AlbumEventSlot::Kind() const { return MNAlbum::kEventKind; }

void AlbumSlot::Place() {
  // Odd photos stand on the left, even ones on the right.
  const float x = posIdx % 2 == 1 ? -kSideOffset : kSideOffset;
  // The list lays the row out, so the side is the row's padding: twice the offset on the other side.
  if (auto* row = GetNode().Get<Kit::StackLayout>()) {
    // Photo 1 has x = -160, so left is 0 and right is 320; photo 2 gets the reverse. Both sides
    // are written, so a slot given a photo of the other parity drops its old padding.
    row->padding.left = x > 0 ? 2 * x : 0;
    row->padding.right = x < 0 ? -2 * x : 0;
    Layout::MarkDirty(GetNode());
  }
}

void AlbumSlot::Init(int photo) {
  idx = posIdx = photo;
  Place();
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::vector<SpecCollectAlbum> rows =
      !tables ? std::vector<SpecCollectAlbum>{}
              : (Kind() == MNAlbum::kEventKind ? tables->GetAllEventAlbums() : tables->GetAllCollectAlbums());
  const auto row = std::ranges::find(rows, photo, &SpecCollectAlbum::id);
  const bool isRow = row != rows.end();
  if (trRect) trRect->SetActive(isRow);
  if (goComingSoon) goComingSoon->SetActive(!isRow);
  // A number with no row shows only the coming-soon node; the title, pieces, lock and badge are
  // left as they were.
  if (!isRow) return;
  if (txtAlbumName) txtAlbumName->SetText(Localization::Get(row->title_name.value_or("")));
  const int pictures = std::min(row->max_piece_count, static_cast<int>(imgIllust.size()));
  for (std::size_t i = 0; i < imgIllust.size(); ++i) {
    if (!imgIllust[i]) continue;
    const bool isPiece = static_cast<int>(i) < pictures;
    imgIllust[i]->GetNode().SetActive(isPiece);
    if (!isPiece) continue;
    imgIllust[i]->SetSprite(Sprite::Load(MNAlbum::PieceSprite(Kind(), photo, static_cast<int>(i) + 1)));
    // Each piece starts out grey, and the owned ones get their colour back below, so a refreshed
    // slot keeps no colour from the photo it showed before.
    imgIllust[i]->color = color[0];
    imgIllust[i]->isGrey = true;
  }
  const auto& list =
      Kind() == MNAlbum::kEventKind ? PlayerDataManager::state->EventAlbumList : PlayerDataManager::state->AlbumList;
  std::vector<MNAlbum::AlbumRecord> records = list ? *list : std::vector<MNAlbum::AlbumRecord>{};
  const MNAlbum::PhotoRecord* record = MNAlbum::FindPhoto(records, row->album, photo);
  int owned = 0;
  if (record)
    for (const std::string& entry : MNAlbum::SetPieceList(record->piece_id_list)) {
      const int piece = MNAlbum::PieceNumber(entry);
      if (piece == 0) continue;
      ++owned;
      // A piece numbered beyond the pictures lights the last one: with 4 pictures, piece 6 gives
      // min(6, 4) - 1 = 3. The inner max keeps the index from falling to -1 when there are no
      // pictures.
      const std::size_t shown = static_cast<std::size_t>(std::min(piece, std::max(pictures, 1)) - 1);
      if (shown < imgIllust.size() && imgIllust[shown]) {
        imgIllust[shown]->color = color[1];
        imgIllust[shown]->isGrey = false;
      }
    }
  const int total = row->max_piece_count;
  // The check on total keeps a photo with no pieces from counting as done, as 0 owned of 0 would.
  const bool isDone = total > 0 && owned >= total;
  if (txtCnt) txtCnt->SetText(Platform::Text::Format("{0}/{1}", std::min(owned, total), total));
  if (sldCnt) sldCnt->SetValue(total > 0 ? std::min(1.f, static_cast<float>(owned) / static_cast<float>(total)) : 0.f);
  if (objComplete[0]) objComplete[0]->SetActive(!isDone);
  if (objComplete[1]) objComplete[1]->SetActive(isDone);
  if (objCheck) objCheck->SetActive(isDone);
  const MNAlbum* album = MNAlbum::Find();
  // The opened count belongs to the album type now on the page; for another type, or with no page,
  // only photo 1 counts as open.
  const int maxOpened = album && album->currentAlbumType == Kind() ? album->maxOpenedPhoto : 1;
  const bool isLocked = Kind() == MNAlbum::kNormalKind && photo > maxOpened;
  if (pnLock) pnLock->SetActive(isLocked);
  if (badge) {
    badge->Clear();
    // Only the furthest opened photo gets the dot, and only while it is unfinished. The Clear
    // above removes a dot left from an earlier state.
    if (!isDone && Kind() == MNAlbum::kNormalKind && photo == maxOpened)
      badge->AddBadgePath(BadgeType::GreenDot, false, "phototicket");
    badge->UpdateBadge();
  }
}

void AlbumEventSlot::Init(int photo) {
  AlbumSlot::Init(photo);
  if (pnLock) pnLock->SetActive(false);
  // The base Init has just set the completion node, so it must run first. For a finished photo it
  // has also emptied the badge, which then stays empty.
  if (!badge || (objComplete[1] && objComplete[1]->IsActiveSelf())) return;
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::optional<SpecCollectAlbum> row = tables ? tables->GetEventAlbum(photo) : std::nullopt;
  badge->Clear();
  const bool isSpring = PlayerDataManager::GetItemCount(ItemType::event_ticket_spring_2023) > 0 ||
                        (row && row->exclusive_ticket_id == static_cast<int>(ItemType::event_ticket_spring_2023) &&
                         MNAlbum::IsSpringActive());
  if (isSpring)
    badge->AddBadgePath(BadgeType::Event, false, "phototicket_springevent");
  else
    badge->AddBadgePath(BadgeType::GreenDot, false, "phototicket");
  badge->UpdateBadge();
}

void AlbumSlot::OnClickSlot() {
  if (pnLock && pnLock->IsActiveSelf()) {
    OnClickLock();
    return;
  }
  if (MNAlbum* album = MNAlbum::Find()) album->ChangeAlbum(idx, true);
}

void AlbumSlot::OnClickLock() {
  if (pnLock) {
    // Set upright first, so that a tap during a running shake does not start the next one from a
    // tilted angle.
    pnLock->SetLocalRotation(0);
    Tweens::PunchRotation(*pnLock, kLockShakeDegrees, kLockShakeSeconds);
  }
  if (auto* popup = PopupManager::Instance().Open<PopupPhotoAlbumLocked>(E_Popup::PopupPhotoAlbumLocked))
    popup->SetImage(idx);
}
