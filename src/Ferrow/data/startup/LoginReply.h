#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Ferrow/data/net/LoginPackets.h"
#include "Ferrow/data/player/UserData.h"

/// What a "user/login" reply carries beyond the token, applied the same way by the start-up login and by the re-login
/// wherever the two agree.
namespace LoginReply {

/// Which albums count as ordinary ones. The start-up login keeps every album up to type 1; a re-login only type 1.
enum class NormalAlbums { UpToNormalType, NormalTypeOnly };

/// The server's save in the reply; none when it sent none, so that the device's save is kept. A field of it that could
/// not be read is named in a warning and takes the device's value, whichever copy the merge keeps.
std::optional<UserData> ServerUserData(const ResponsePacket_Login& reply);
/// After the merge: makes the upload send the device's value of each field of the server's save that could not be
/// read, so that the server's copy becomes readable again.
void ResendUnreadable(const ResponsePacket_Login& reply);

/// The reply's photo albums split into the ordinary ones and the event albums (type 2), each in reply order. Other
/// types go nowhere.
struct Albums {
  std::vector<ResponsePacket_Login::UserCollectAlbumList> normal;
  std::vector<ResponsePacket_Login::UserCollectAlbumList> event;
};
Albums SplitAlbums(const std::vector<ResponsePacket_Login::UserCollectAlbumList>& albums, NormalAlbums normal);

/// The pieces found of a photo: the entries of its comma-separated list that are not blank.
int CountPieces(std::string_view pieceIdList);

/// Takes the exclusive tickets of every event-album photo that is complete: the photo's design row names the ticket
/// and the number of pieces. A photo without a row, or whose row names no ticket, is passed over.
void RetireCompletedTickets(const std::vector<ResponsePacket_Login::UserCollectAlbumList>& eventAlbums);

/// The guild, its life-help expiry, the payer tier, the comeback reward and the photo albums, as both logins take
/// them. The albums replace the ones of any earlier login.
void ApplyAccountState(const ResponsePacket_Login& reply, NormalAlbums normal);

/// The ranking events that the reply opens for this player. Nothing closes one that an earlier login opened.
void ApplyOpenedEvents(const ResponsePacket_Login& reply);

/// The server clock from the reply.
void ApplyServerTime(const ResponsePacket_Login& reply);

/// The guild's life-help list, for a player in a guild.
void FetchGuildHelp();

}  // namespace LoginReply
