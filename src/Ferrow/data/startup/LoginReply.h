#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Ferrow/data/net/LoginPackets.h"
#include "Ferrow/data/player/UserData.h"

/// What a "user/login" reply carries beyond the token, applied the same way by the start-up login and the re-login
/// where they agree.
namespace LoginReply {

/// The server's save in the reply; none when it sent none, or one that cannot be read (with a warning), so that the
/// device's save is kept.
std::optional<UserData> ServerUserData(const ResponsePacket_Login& reply);

/// The reply's photo albums split into the ordinary ones (type up to `highestNormalType`, or exactly it when
/// `exactNormalType`) and the event albums (type 2), each in reply order. Other types go nowhere.
struct Albums {
  std::vector<ResponsePacket_Login::UserCollectAlbumList> normal;
  std::vector<ResponsePacket_Login::UserCollectAlbumList> event;
};
Albums SplitAlbums(const std::vector<ResponsePacket_Login::UserCollectAlbumList>& albums, bool exactNormalType);

/// The pieces found of a photo: the entries of its comma-separated list that are not blank.
int CountPieces(std::string_view pieceIdList);

/// Takes the exclusive tickets of every event-album photo that is complete: the photo's design row names the ticket
/// and the number of pieces.
void RetireCompletedTickets(const std::vector<ResponsePacket_Login::UserCollectAlbumList>& eventAlbums);

/// Guild, payer tier, comeback reward and the albums, as both logins take them.
void ApplyAccountState(const ResponsePacket_Login& reply, bool exactNormalType);

}  // namespace LoginReply
