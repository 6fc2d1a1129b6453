/*
 * Turns a login reply into changes to the player state that PlayerDataManager holds.
 * ServerUserData prepares the server's record ahead of the save merge, and ResendUnreadable
 * adjusts the acknowledged snapshot after it. ApplyAccountState splits the albums, trims them to
 * the design tables, retires tickets and stores the lists; FetchGuildHelp relies on the guild id
 * written there. When SpecDataManager::Find gives nothing, the trimming and the ticket step are
 * skipped.
 */
#include "Ferrow/data/startup/LoginReply.h"

#include <algorithm>

#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/PurchaseUserTier.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNAlbum.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"

namespace LoginReply {

namespace {

constexpr int kNormalAlbumType = static_cast<int>(ResponsePacket_Login::PhotoAlbumType::Normal);
constexpr int kEventAlbumType = static_cast<int>(ResponsePacket_Login::PhotoAlbumType::Event);

}  // namespace

std::optional<UserData> ServerUserData(const ResponsePacket_Login& reply) {
  if (!reply.user_info) return std::nullopt;
  UserData server = *reply.user_info;
  if (!reply.unreadableUserInfo.empty()) {
    Log::Warning("The server's save cannot be read at {}; this device's copy is kept and uploaded",
                 Text::Join(reply.unreadableUserInfo, ", "));
    // Patches a copy, so the reply itself keeps what the server sent. With no save on the device
    // yet, the unreadable fields stay as the reply's record has them.
    if (const auto& device = PlayerDataManager::state->userData) server.CopyFields(*device, reply.unreadableUserInfo);
  }
  return server;
}

void ResendUnreadable(const ResponsePacket_Login& reply) {
  // The snapshot of what the server holds takes a new record's values there, so that the device's differ from it.
  if (const auto& acknowledged = PlayerDataManager::state->lastServerData; acknowledged && reply.user_info)
    acknowledged->CopyFields(UserData(), reply.unreadableUserInfo);
}

// Under UpToNormalType, types 0 and 1 go to normal, 2 goes to event and 3 is dropped; under
// NormalTypeOnly, type 0 is dropped as well.
Albums SplitAlbums(const std::vector<ResponsePacket_Login::UserCollectAlbumList>& albums, NormalAlbums normal) {
  Albums split;
  for (const auto& album : albums) {
    if (album.type == kEventAlbumType)
      split.event.push_back(album);
    else if (normal == NormalAlbums::NormalTypeOnly ? album.type == kNormalAlbumType : album.type <= kNormalAlbumType)
      split.normal.push_back(album);
  }
  return split;
}

// "4,,7, " splits into four entries, two of them blank, so the count is 2. Entries are not
// compared with each other, so "4,4" counts 2 as well.
int CountPieces(std::string_view pieceIdList) {
  int count = 0;
  for (const std::string& entry : Text::Split(pieceIdList, ',', Text::Empties::Keep))
    if (!Text::IsBlank(entry)) ++count;
  return count;
}

void RetireCompletedTickets(const std::vector<ResponsePacket_Login::UserCollectAlbumList>& eventAlbums) {
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec) return;
  for (const auto& album : eventAlbums)
    for (const auto& photo : album.user_collection_album_photo_list) {
      const std::optional<SpecCollectAlbum> row = spec->GetEventAlbum(photo.photo_id);
      if (!row || row->exclusive_ticket_id == 0) continue;
      // With a max_piece_count of 9, a photo with 8 entries is skipped, and one with 9 or more
      // goes on to its ticket.
      if (CountPieces(photo.piece_id_list) < row->max_piece_count) continue;
      const auto ticket = static_cast<ItemType>(row->exclusive_ticket_id);
      // The count is tested first because SetItemCount would add a zero row for an item that the
      // save does not list.
      if (PlayerDataManager::GetItemCount(ticket) >= 1) PlayerDataManager::SetItemCount(ticket, 0);
    }
}

void ApplyAccountState(const ResponsePacket_Login& reply, NormalAlbums normal) {
  auto& player = *PlayerDataManager::state;
  player.guild_id = 0;
  player.guild_id = reply.guild_id;
  // A reply without user_info keeps the earlier expiry, while the guild id above is replaced in
  // either case.
  if (reply.user_info) player.guild_life_expire_timestamp = reply.user_info->guild_life_expire_timestamp;
  player.user_pu_tier = ClampPurchaseUserTier(reply.user_pu_tier);
  player.ComebackReward = reply.comeback_reward;

  Albums albums = SplitAlbums(reply.user_collection_album_list, normal);
  // The page indexes photos and pieces by these numbers: what the tables do not have is dropped here.
  if (const SpecDataManager* spec = SpecDataManager::Find()) {
    MNAlbum::KeepWithinTables(albums.normal, spec->GetAllCollectAlbums());
    MNAlbum::KeepWithinTables(albums.event, spec->GetAllEventAlbums());
  }
  // Has to run before the moves below, which hand the event list over to the player state.
  RetireCompletedTickets(albums.event);
  player.AlbumList = std::move(albums.normal);
  player.EventAlbumList = std::move(albums.event);
}

void ApplyOpenedEvents(const ResponsePacket_Login& reply) {
  auto& player = *PlayerDataManager::state;
  std::vector<PlayerEvent::EventType>& opened = PlayerDataManager::rankedEvents->OpenedOutGameEventList;
  // The list is a set: an event that is already open is not listed twice.
  const auto open = [&opened](PlayerEvent::EventType type) {
    if (std::find(opened.begin(), opened.end(), type) == opened.end()) opened.push_back(type);
  };
  if (reply.open_talent_show) {
    open(PlayerEvent::EventType::TalentShow);
    player.IsOpenTalentShow = true;
  }
  if (reply.open_win_streak) {
    open(PlayerEvent::EventType::WinStreak);
    player.IsOpenWinning = true;
  }
}

void ApplyServerTime(const ResponsePacket_Login& reply) {
  ServerTime::SetServerTime(reply.server_time, reply.server_timezone);
}

void FetchGuildHelp() {
  if (PlayerDataManager::state->guild_id == 0) return;
  PlayerDataManager::GetHelpHeart();
}

}  // namespace LoginReply
