/*
 * Checks how a login reply becomes the player's state, with replies built by hand and no server or
 * driver. Counting pieces and sorting albums are tested alone first, then their effect is checked
 * through ApplyAccountState. That call writes to the shared PlayerDataManager::state, so the tests
 * that use it put new user data there first.
 */
#include "Ferrow/data/startup/LoginReply.h"

#include <gmock/gmock.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"

namespace {

using testing::ElementsAre;
using testing::Field;

using Album = ResponsePacket_Login::UserCollectAlbumList;
using Photo = ResponsePacket_Login::UserCollectAlbumPhotoList;

// Keeps the order of the albums, so that one ElementsAre checks both which albums were chosen and
// in what order.
std::vector<int> AlbumIds(const std::vector<Album>& albums) {
  std::vector<int> ids;
  for (const Album& album : albums) ids.push_back(album.album_id);
  return ids;
}

TEST(LoginReply, CountsOnlyThePiecesThatAreNotBlank) {
  // An entry of spaces is as blank as an empty one: "1, ,3," has four entries between its commas,
  // two of them blank, which leaves 2.
  const std::pair<std::string_view, int> cases[] = {
      {"", 0}, {"3", 1}, {"1,2,3,4,5", 5}, {"1,,3", 2}, {"1, ,3,", 2}, {" , ", 0},
  };
  for (const auto& [list, count] : cases) EXPECT_EQ(LoginReply::CountPieces(list), count) << list;
}

TEST(LoginReply, SortsAlbumsByTypeInReplyOrderAndTheReLoginKeepsOnlyTypeOneAsOrdinary) {
  // At the start types 0 and 1 are ordinary, which gives 10, 11 and 14; the re-login drops 11, of
  // type 0. Type 2 is an event album both times, and type 3 (album 13) lands in neither list.
  const std::vector<Album> albums = {{.type = 1, .album_id = 10}, {.type = 0, .album_id = 11},
                                     {.type = 2, .album_id = 12}, {.type = 3, .album_id = 13},
                                     {.type = 1, .album_id = 14}, {.type = 2, .album_id = 15}};
  const LoginReply::Albums atStart = LoginReply::SplitAlbums(albums, LoginReply::NormalAlbums::UpToNormalType);
  EXPECT_THAT(AlbumIds(atStart.normal), ElementsAre(10, 11, 14));
  EXPECT_THAT(AlbumIds(atStart.event), ElementsAre(12, 15));
  const LoginReply::Albums again = LoginReply::SplitAlbums(albums, LoginReply::NormalAlbums::NormalTypeOnly);
  EXPECT_THAT(AlbumIds(again.normal), ElementsAre(10, 14));
  EXPECT_THAT(AlbumIds(again.event), ElementsAre(12, 15));
}

TEST(LoginReply, TakesTheAccountStateAndRetiresTheTicketsOfCompletedEventPhotos) {
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  const auto ticket = ItemType::event_ticket_spring_2023;
  PlayerDataManager::SetItemCount(ticket, 4);
  // A row's id is matched with a photo's id. Photo 1 needs five pieces and names the ticket; photo
  // 2 is complete with two, but its ticket id of 0 means none.
  SpecDataManager::Instance().specData.collect_album_event = std::vector<SpecCollectAlbum>{
      {.id = 1, .max_piece_count = 5, .exclusive_ticket_id = static_cast<int>(ticket)},
      {.id = 2, .max_piece_count = 2, .exclusive_ticket_id = 0},
  };

  ResponsePacket_Login reply;
  reply.guild_id = 42;
  reply.user_pu_tier = 3;
  ResponsePacket_Login::ComebackReward comeback;
  comeback.id = 7;
  comeback.comeback_daycount = 14;
  comeback.reward_group_id = 9;
  reply.comeback_reward = comeback;
  reply.user_info = std::make_shared<UserData>();
  // This value arrives inside user_info, not on the reply itself as the guild id does, yet it must
  // reach the same player state.
  reply.user_info->guild_life_expire_timestamp = 1'700'000'000;
  // Four pieces of five: the ticket is still needed.
  reply.user_collection_album_list = {
      {.type = 2,
       .album_id = 1,
       .user_collection_album_photo_list = {Photo{.photo_id = 1, .piece_id_list = "1,2,,3,4"}}}};
  LoginReply::ApplyAccountState(reply, LoginReply::NormalAlbums::UpToNormalType);
  // The list has five entries but one is blank. Counting commas would reach the five pieces needed
  // and take the tickets too early.
  EXPECT_EQ(PlayerDataManager::GetItemCount(ticket), 4);

  // A reference, so the checks after the second reply see the updated state through it.
  const auto& player = *PlayerDataManager::state;
  EXPECT_EQ(player.guild_id, 42);
  EXPECT_EQ(player.user_pu_tier, 3);
  EXPECT_EQ(player.guild_life_expire_timestamp, 1'700'000'000);
  ASSERT_TRUE(player.ComebackReward);
  EXPECT_EQ(player.ComebackReward->reward_group_id, 9);
  // Both lists must be set even when one has nothing in it: the only album is of type 2, so the
  // ordinary list is present and empty.
  ASSERT_TRUE(player.AlbumList && player.EventAlbumList);
  EXPECT_TRUE(player.AlbumList->empty());
  EXPECT_THAT(AlbumIds(*player.EventAlbumList), ElementsAre(1));

  // Complete now; a photo whose row names no ticket, and one without a row, are passed over.
  reply.user_collection_album_list = {
      {.type = 2,
       .album_id = 1,
       .user_collection_album_photo_list = {Photo{.photo_id = 2, .piece_id_list = "1,2"},
                                            Photo{.photo_id = 99, .piece_id_list = "1"},
                                            Photo{.photo_id = 1, .piece_id_list = "1,2,3,4,5"}}}};
  reply.comeback_reward.reset();
  LoginReply::ApplyAccountState(reply, LoginReply::NormalAlbums::UpToNormalType);
  // All four tickets go, not just one. The completed photo stands last, so the two before it must
  // be skipped without ending the search.
  EXPECT_EQ(PlayerDataManager::GetItemCount(ticket), 0);
  EXPECT_FALSE(player.ComebackReward) << "an offer of an earlier login is not kept";
}

TEST(LoginReply, KeepsThePayerTierWithinTheTiersTheShopKnows) {
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  // Tiers run from 0 to 5, and a value outside is moved to the nearer end: 6 and 40 become 5, -1
  // becomes 0.
  const std::pair<int, int> cases[] = {{0, 0}, {5, 5}, {6, 5}, {40, 5}, {-1, 0}};
  for (const auto& [sent, kept] : cases) {
    ResponsePacket_Login reply;
    reply.user_pu_tier = sent;
    LoginReply::ApplyAccountState(reply, LoginReply::NormalAlbums::UpToNormalType);
    EXPECT_EQ(PlayerDataManager::state->user_pu_tier, kept) << sent;
  }
}

}  // namespace
