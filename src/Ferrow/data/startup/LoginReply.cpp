#include "Ferrow/data/startup/LoginReply.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Platform/core/Json.h"
#include "Platform/core/Log.h"
#include "Platform/core/Record.h"
#include "Platform/core/Text.h"

namespace LoginReply {

namespace {

constexpr int kEventAlbumType = 2;
constexpr int kNormalAlbumType = 1;

}  // namespace

std::optional<UserData> ServerUserData(const ResponsePacket_Login& reply) {
  if (!reply.user_info) return std::nullopt;
  return *reply.user_info;
}

Albums SplitAlbums(const std::vector<ResponsePacket_Login::UserCollectAlbumList>& albums, bool exactNormalType) {
  Albums split;
  for (const auto& album : albums) {
    if (album.type == kEventAlbumType)
      split.event.push_back(album);
    else if (exactNormalType ? album.type == kNormalAlbumType : album.type <= kNormalAlbumType)
      split.normal.push_back(album);
  }
  return split;
}

int CountPieces(std::string_view pieceIdList) {
  int count = 0;
  for (const std::string& entry : Text::Split(pieceIdList, ',', Text::Empties::Keep))
    if (!Text::Trim(entry).empty()) ++count;
  return count;
}

void RetireCompletedTickets(const std::vector<ResponsePacket_Login::UserCollectAlbumList>& eventAlbums) {
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec) return;
  for (const auto& album : eventAlbums)
    for (const auto& photo : album.user_collection_album_photo_list) {
      const std::optional<SpecCollectAlbum> row = spec->GetEventAlbum(photo.photo_id);
      if (!row || row->exclusive_ticket_id == 0) continue;
      if (CountPieces(photo.piece_id_list) < row->max_piece_count) continue;
      const auto ticket = static_cast<ItemType>(row->exclusive_ticket_id);
      if (PlayerDataManager::GetItemCount(ticket) >= 1) PlayerDataManager::SetItemCount(ticket, 0);
    }
}

void ApplyAccountState(const ResponsePacket_Login& reply, bool exactNormalType) {
  auto& player = *PlayerDataManager::state;
  player.guild_id = reply.guild_id;
  player.user_pu_tier = reply.user_pu_tier;
  // PENDING(data): guild_life_expire_timestamp from the reply's record, ComebackReward = comeback_reward, and the
  // two album lists below as PlayerDataManager::AlbumList and EventAlbumList, once the event state is on a branch here.
  const Albums albums = SplitAlbums(reply.user_collection_album_list, exactNormalType);
  RetireCompletedTickets(albums.event);
}

}  // namespace LoginReply
