/*
 * Checks the photo album from its piece arithmetic up to taps in a running lobby. The first tests
 * call MNAlbum's static functions on hand-made rows and records; the later ones write records
 * straight into PlayerDataManager::state, hand out tickets, and then draw. Most of those follow
 * one chain: a draw spends a ticket, the server's confirmed save dates a completed photo, that
 * date goes with the payment, and the reward and unlock popups come afterwards. Records are
 * written before the album tab is opened, because the photo on show is picked from them.
 */
#include <gtest/gtest.h>

#include "Ferrow/common/alert/UIAlert.h"
#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/player/UserData.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/events/AlbumPopups.h"
#include "Ferrow/events/AlbumSlot.h"
#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"

namespace {

// Builds a spec row by hand. The weights are one comma-separated number per piece, so their count
// should match `pieces` wherever a draw is made from the row. The id is fixed at 1, and TwoAlbums
// overwrites it.
SpecCollectAlbum Photo(int pieces, std::string weights, int exclusive = 0) {
  SpecCollectAlbum row;
  row.id = 1;
  row.max_piece_count = pieces;
  row.probability = std::move(weights);
  row.exclusive_ticket_id = exclusive;
  return row;
}

TEST(AlbumPieces, TheWeightedDrawSkipsRetiredPiecesAndFallsBackToTheLast) {
  const struct {
    const char* weights;
    // Each entry is "piece|count", or a bare piece number with no count.
    MNAlbum::PieceList owned;
    // The draw's position as a fraction of the total weight still in play, so that a case needs no
    // random source.
    float random;
    int piece;
  } cases[] = {
      {"10,10,10", {}, 0.f, 1},
      {"10,10,10", {}, 0.5f, 2},
      // Piece 1 drawn three times is retired: the draw is shared by 2 and 3.
      {"10,10,10", {"1|3"}, 0.f, 2},
      {"10,10,10", {"1|3"}, 0.49f, 2},
      {"10,10,10", {"1|3"}, 0.51f, 3},
      // Drawn twice it may still come again.
      {"10,10,10", {"1|2"}, 0.f, 1},
      // A bare entry has no count and is never retired.
      {"10,10,10", {"1"}, 0.f, 1},
      {"0,0,0", {}, 0.3f, 3},
      {"10,10,10", {"1|3", "2|4", "3|3"}, 0.7f, 3},
  };
  for (const auto& [weights, owned, random, piece] : cases) {
    SCOPED_TRACE(testing::Message() << weights << " at " << random);
    // The expected pieces agree with a walk along the weights: 0.5 of 30 is 15, inside piece 2's
    // stretch from 10 to 20. With piece 1 retired the total is 20, so 0.49 gives 9.8 and piece 2,
    // while 0.51 gives 10.2 and piece 3. With no weight at all, or with all three pieces retired,
    // the last piece comes out.
    EXPECT_EQ(MNAlbum::GetRandomPieceValue(Photo(3, weights), owned, random, 3), piece);
  }
}

TEST(AlbumPieces, ADrawRecordsItsPieceAndTheTextKeepsOnlyRealEntries) {
  // The blank entry between commas and the two empty ones at the end are dropped; the bare "3" is
  // kept as it stands.
  MNAlbum::PieceList pieces = MNAlbum::SetPieceList("1|2, ,3,,");
  EXPECT_EQ(pieces, (MNAlbum::PieceList{"1|2", "3"}));
  // The three draws take the three paths: piece 1 has a count and goes from 2 to 3, piece 3 is
  // there without a count, and piece 5 is new and goes to the end of the list.
  MNAlbum::SavePieceMaxCnt(pieces, 1);
  MNAlbum::SavePieceMaxCnt(pieces, 3);
  MNAlbum::SavePieceMaxCnt(pieces, 5);
  EXPECT_EQ(MNAlbum::SetSrtingPiece(pieces), "1|3,3|1,5|1") << "a bare entry becomes count 1";
  // Completeness goes by how many pieces are listed, not by their numbers: three entries complete
  // a three-piece photo although one of them is piece 5.
  EXPECT_TRUE(MNAlbum::IsComplete(Photo(3, "1,1,1"), "1|3,3|1,5|1"));
  EXPECT_FALSE(MNAlbum::IsComplete(Photo(4, "1,1,1,1"), "1|3, ,5|1"));
}

TEST(AlbumPieces, TheExclusiveTicketsCandidatesAreThePhotosMissingPiecesOnly) {
  // The candidates are the numbers from 1 to max_piece_count that have no entry, so with 2 and 4
  // owned out of four, 1 and 3 are left. The weights play no part, hence the empty text.
  EXPECT_EQ(MNAlbum::ExclusiveCandidates(Photo(4, ""), {"2|1", "4|2"}), (std::vector<int>{1, 3}));
  // A four-piece photo with its four pieces has nothing left to give, not pieces 5 and 6.
  EXPECT_TRUE(MNAlbum::ExclusiveCandidates(Photo(4, ""), {"1|1", "2|1", "3|1", "4|1"}).empty());
}

// Photos 1 and 2 belong to album 1, photos 3 and 4 to album 2. Photo ids run on across albums
// instead of starting again at 1, and photo 3 needs two pieces where the others need three.
std::vector<SpecCollectAlbum> TwoAlbums() {
  std::vector<SpecCollectAlbum> rows;
  for (int id = 1; id <= 4; ++id) {
    SpecCollectAlbum row = Photo(id == 3 ? 2 : 3, "1,1,1");
    row.id = id;
    row.album = id <= 2 ? 1 : 2;
    rows.push_back(row);
  }
  return rows;
}

TEST(AlbumRecords, ThePhotoBeingCollectedFollowsTheRecordsAndGetsItsEmptyRecord) {
  using Photos = std::vector<MNAlbum::PhotoRecord>;
  // A fresh player starts at photo 1 of album 1.
  std::vector<MNAlbum::AlbumRecord> records;
  // The call also writes: it adds the album and photo record that it found lacking, which the next
  // lines check.
  EXPECT_EQ(MNAlbum::FindCollecting(TwoAlbums(), records, 1)->id, 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].user_collection_album_photo_list.size(), 1u);

  // Album 1 done: the next photo opens the second album's record.
  records = {{.type = 1,
              .album_id = 1,
              .user_collection_album_photo_list =
                  Photos{{.photo_id = 1, .piece_id_list = "1,2,3"}, {.photo_id = 2, .piece_id_list = "1|1,2|1,3|2"}}}};
  // Both photos count as done by their pieces alone, for neither record has a completed_date, and
  // the bare entries "1,2,3" count like those with a number. Photo 3 is therefore next, and as it
  // belongs to album 2 a second album record is added.
  EXPECT_EQ(MNAlbum::FindCollecting(TwoAlbums(), records, 1)->id, 3);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].album_id, 2);
  EXPECT_EQ(records[1].user_collection_album_photo_list[0].photo_id, 3);

  // An unfinished last photo is the one.
  records[1].user_collection_album_photo_list[0].piece_id_list = "1|1";
  // Photo 3 needs two pieces and has one, so the search stays on it.
  EXPECT_EQ(MNAlbum::FindCollecting(TwoAlbums(), records, 1)->id, 3);
  // No rows, no photo, no crash.
  EXPECT_FALSE(MNAlbum::FindCollecting({}, records, 2));
}

TEST(AlbumRecords, RecordsFromTheServerKeepOnlyAlbumsPhotosAndPiecesThatTheTablesHave) {
  using Photos = std::vector<MNAlbum::PhotoRecord>;
  std::vector<MNAlbum::AlbumRecord> records = {
      {.type = 1, .album_id = 0, .user_collection_album_photo_list = Photos{{.photo_id = 1}}},
      {.type = 1,
       .album_id = 1,
       .user_collection_album_photo_list = Photos{{.photo_id = 1, .piece_id_list = "0|1,1|1,4|2,x,-2,3,1|2,3|1"},
                                                  {.photo_id = 3, .piece_id_list = "1"},
                                                  {.photo_id = 9, .piece_id_list = "1"}}},
      {.type = 1, .album_id = 7, .user_collection_album_photo_list = Photos{{.photo_id = 4}}},
  };
  // Photo 1 has pieces 1 to 3, so 0, 4, -2 and the text x go. Of a piece listed twice the first
  // entry wins as written: "1|1" stays over the later "1|2", and the bare 3 over "3|1". Albums 0
  // and 7 go whole, with their photos.
  MNAlbum::KeepWithinTables(records, TwoAlbums());
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].user_collection_album_photo_list.size(), 1u) << "photo 3 is in album 2, photo 9 nowhere";
  EXPECT_EQ(records[0].user_collection_album_photo_list[0].piece_id_list, "1|1,3")
      << "a piece listed again is one piece";
}

/// A player in the lobby with album tickets, who opens the album tab by taps.
class AlbumFixture : public LobbyFixture {
protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    WinIntoQuietLobby();
    // Marks the tutorial as already seen on this device. Without it the guided first draw could
    // start in these tests and take over the taps.
    Platform::Preferences::SetInt("InitAlbumTutorial", 1);
  }

  /// Photo 1 of album 1 with pieces 1 to 5 drawn three times each: the next draw can only be piece 6.
  static void OneDrawFromDone() {
    // Replaces the whole list in the player's live state, so a test that wants more records adds
    // them after this call.
    auto& albums = *PlayerDataManager::state->AlbumList;
    albums = {{.type = 1,
               .album_id = 1,
               .user_collection_album_photo_list =
                   std::vector<MNAlbum::PhotoRecord>{{.photo_id = 1, .piece_id_list = "1|3,2|3,3|3,4|3,5|3"}}}};
  }

  void OpenAlbum() {
    driver.Tap("TabEpisode");
    driver.Wait(0.6f);
    driver.Tap("TabAlbum");
    driver.Wait(0.3f);
    // Needs the network: this is the view for a connected player, and entry 1 of the same array is
    // the offline notice. A failed ASSERT leaves this method but not the test that called it.
    ASSERT_TRUE(Album().objOffline[0]->IsActiveInHierarchy());
  }

  MNAlbum& Album() const { return *MNAlbum::Find(); }
  // Looks in album 1 of the normal list, not in the event list. The result points into the live
  // state, so fetch it again after anything that may change the records; it is null when the photo
  // has no record.
  const MNAlbum::PhotoRecord* Record(int photo) const {
    return MNAlbum::FindPhoto(*PlayerDataManager::state->AlbumList, 1, photo);
  }
  bool IsFlying() const { return Album().trPieceParect->FindDescendant("FlyingPiece") != nullptr; }
  // Reads the saved text afresh instead of the state in memory, which shows what a player would
  // get back after quitting at this moment.
  static UserData Stored() { return UserData::FromJson(Platform::Preferences::GetString("UserData")); }
  static std::int64_t StoredTickets() {
    // The list may hold empty entries, so each is checked before its id is read. A ticket with no
    // entry counts as 0.
    for (const auto& item : Stored().user_item_list)
      if (item && item->item_id == static_cast<int>(ItemType::photo_album_ticket)) return item->item_value;
    return 0;
  }
  /// The event album's only photo with pieces 1 to 5 drawn; `finished` adds piece 6 and the server's date.
  static void EventPhoto(bool finished) {
    // Each piece is drawn once and so is not retired: a weighted draw could still repeat any of
    // them. Tests that expect piece 6 from one draw rely on the spring ticket giving a missing
    // piece.
    MNAlbum::PhotoRecord photo{.photo_id = 1, .piece_id_list = "1|1,2|1,3|1,4|1,5|1"};
    if (finished) {
      photo.piece_id_list += ",6|1";
      photo.completed_date = "2026/12/01";
    }
    // The event records are a list of their own with type 2, so album 1 and photo 1 here do not
    // clash with the same numbers in AlbumList.
    PlayerDataManager::state->EventAlbumList = std::vector<MNAlbum::AlbumRecord>{
        {.type = 2, .album_id = 1, .user_collection_album_photo_list = std::vector<MNAlbum::PhotoRecord>{photo}}};
  }
  // Expects the album tab to be open already. The toggle is a real tap; the photo is then chosen
  // by direct calls, so no list slot has to be found on screen.
  void OpenEventPhoto() {
    driver.Tap("ToggleEvent");
    driver.Wait(0.5f);
    Album().OnClickAlbum(MNAlbum::kPhotoView, false);
    Album().ChangeAlbum(1, true);
  }
  /// The texts of the toasts on screen.
  static std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    // Toasts come from the object pool, so the active pooled objects are searched and those with a
    // UIAlert are kept.
    for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
      if (node && node->Get<UIAlert>()) texts.emplace_back(node->Get<UIAlert>()->txtDesc->Text());
    return texts;
  }
  /// The reward popup on top lists what was paid, each item on screen.
  void ExpectRewardsShown(std::size_t count) {
    // The cast gives null when another popup, or none, is on top, which fails here rather than in
    // the wait below.
    auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
    ASSERT_TRUE(popup);
    // The items may arrive after the popup itself has opened, so the count is awaited before each
    // one is looked at.
    driver.WaitUntil([popup, count] { return popup->listItem.size() == count; }, 5);
    for (const auto& item : popup->listItem) EXPECT_TRUE(item->GetNode().IsActiveInHierarchy());
  }
};

TEST_F(AlbumFixture, ANewPiecesTicketStaysSpentOnTheDiskOnceTheServerKeepsThePiece) {
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 2, EarnedBy::Default, "test", "test");
  // Puts both tickets on the disk before the draw, so that the 1 read back at the end can come
  // only from a save made after the ticket was spent.
  PlayerDataManager::SaveUserData(false);
  OpenAlbum();
  driver.Tap("BtnDraw");
  driver.WaitUntil([this] { return Record(1) && !Record(1)->piece_id_list.empty(); }, 5);
  EXPECT_EQ(StoredTickets(), 1);
}

TEST_F(AlbumFixture, BackFromTheEventListTheNormalPhotoStillMovesOnWhenItIsFinished) {
  // With one draw left to finish photo 1, moving on to photo 2 shows that the draw really went to
  // the normal album.
  OneDrawFromDone();
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 1, EarnedBy::Default, "test", "test");
  OpenAlbum();
  driver.Tap("BtnList");
  driver.WaitUntil([this] { return Album().IsListViewShown(); }, 5);
  driver.Tap("ToggleEvent");
  driver.Wait(0.3f);
  // The list is now on the event side. Going back has to undo that choice as well as close the
  // list, or the draw below would be aimed at the event album.
  ASSERT_EQ(Album().currentAlbumType, MNAlbum::kEventKind);
  driver.PressBack();
  driver.WaitUntil([this] { return !Album().IsListViewShown(); }, 5);
  EXPECT_EQ(Album().currentAlbumType, MNAlbum::kNormalKind);
  EXPECT_TRUE(Album().toggleOn[0]->IsActiveSelf());
  driver.Wait(0.3f);
  driver.Tap("BtnDraw");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupItemReward; }, 10);
  driver.Tap("PopupItemReward/Tap");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupPhotoAlbumUnlock; }, 10);
  EXPECT_EQ(Album().maxOpenedPhoto, 2);
}

TEST_F(AlbumFixture, ADuplicatesGiftShowsInTheRewardPopup) {
  OpenAlbum();
  const std::int64_t coins = PlayerDataManager::Coin();
  // Called directly, since a repeated piece cannot be had from a tap without preparing the records
  // for it. The gift's size varies, so only a rise in coins is checked.
  Album().GetOverlapHeart(1);
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupItemReward; }, 5);
  EXPECT_GT(PlayerDataManager::Coin(), coins);
  ExpectRewardsShown(1);
}

TEST_F(AlbumFixture, ATicketsPieceFliesIntoThePhotoWhichThenPaysOnceAndOpensTheNext) {
  OneDrawFromDone();
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 3, EarnedBy::Default, "test", "test");
  OpenAlbum();
  EXPECT_EQ(Album().selectedPhotoIdx, 1);
  // Covers are indexed from 0, so cover 5 lies over piece 6, the one still lacking.
  EXPECT_TRUE(Album().imgillustCover[5]->IsActiveSelf());
  const std::int64_t coins = PlayerDataManager::Coin();

  driver.Tap("BtnDraw");
  // The ticket is spent at the tap, before the server has answered: three become two.
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::photo_album_ticket), 2);
  EXPECT_FALSE(Platform::EventSystem::IsEnabled()) << "no second draw while one runs";
  driver.WaitUntil([this] { return Album().trPieceParect->Parent() && !IsFlying(); }, 5);
  // Paid, and kept on the disk, as soon as the server counts the photo complete: a quit before the reward shows loses
  // nothing.
  driver.WaitUntil([this] { return Record(1) && !Record(1)->completed_date.empty(); }, 5);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 300);
  // Memory and disk are compared with the same sum, because a payment held only in memory would be
  // lost if the player quit before the popup.
  EXPECT_EQ(Stored().coin, coins + 300);
  EXPECT_NE(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupItemReward);
  driver.WaitUntil([this] { return !Album().imgillustCover[5]->IsActiveSelf(); }, 5);
  // The photo lights up after 1.2 s and shows its reward 1.5 s later.
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupItemReward; }, 5);
  // The coins are unchanged since the confirmation: the popup shows what was paid and pays nothing
  // itself.
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 300);
  ExpectRewardsShown(2);
  // Three tickets, less one for the draw, plus two from the photo's reward, which is the second
  // item in the popup beside the 300 coins.
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::photo_album_ticket), 4);
  ASSERT_TRUE(Record(1));
  EXPECT_FALSE(Record(1)->completed_date.empty());
  EXPECT_EQ(Album().txtCurrentPoint->Text(), "6/6") << "the finished photo stays whole on screen";

  driver.Tap("PopupItemReward/Tap");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupPhotoAlbumUnlock; }, 10);
  EXPECT_EQ(Album().maxOpenedPhoto, 2);
  driver.Wait(0.5f);
  driver.Tap("PopupPhotoAlbumUnlock/Dialog/Panel/Content/Play");
  driver.WaitUntil([this] { return Album().selectedPhotoIdx == 2 && !PopupManager::Instance().IsOpendedPopup(); }, 5);

  // The photo comes back finished after a restart, and paying it again takes nothing.
  driver.Restart();
  driver.WaitUntil([] { return UIManagerLobby::Find() && Platform::EventSystem::IsEnabled(); }, 60);
  // The baseline is taken after the restart, so that anything the start of the lobby itself pays
  // does not disturb the comparison.
  const std::int64_t after = PlayerDataManager::Coin();
  ASSERT_TRUE(Record(1));
  EXPECT_EQ(Record(1)->piece_id_list, "1|3,2|3,3|3,4|3,5|3,6|1");
  MNAlbum& album = *MNAlbum::Find();
  // Setting the album up again and showing the finished photo is where a second payment could slip
  // in; the three seconds give it time to appear.
  album.Init();
  album.ChangeAlbum(1, true);
  driver.Wait(3);
  EXPECT_EQ(PlayerDataManager::Coin(), after);
  EXPECT_EQ(album.maxOpenedPhoto, 2);
}

TEST_F(AlbumFixture, ACompletionWhoseSaveFailedPaysOnceWhenALaterSaveConfirmsIt) {
  OneDrawFromDone();
  // Photo 1 is finished and photo 2 is being collected: a draw on the finished photo writes photo 1 only.
  auto& photos = (*PlayerDataManager::state->AlbumList)[0].user_collection_album_photo_list;
  photos[0].piece_id_list += ",6|1";
  photos[0].completed_date = "2026/12/01";
  photos.push_back({.photo_id = 2, .piece_id_list = "1|3,2|3,3|3,4|3,5|3"});
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 3, EarnedBy::Default, "test", "test");
  OpenAlbum();
  // Photo 1 has all its pieces, so the album opens on photo 2 and the test has to step back to
  // photo 1 by itself.
  EXPECT_EQ(Album().selectedPhotoIdx, 2);
  Album().ChangeAlbum(1, true);
  // Pieces 1 to 5 are retired at three draws and piece 6 has one, so this draw can only repeat
  // piece 6. The popup that follows is the gift for the duplicate, not a photo's reward.
  driver.Tap("BtnDraw");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupItemReward; }, 10);
  EXPECT_EQ(Record(2)->piece_id_list, "1|3,2|3,3|3,4|3,5|3") << "a save writes the photo that it saved";
  EXPECT_EQ(Record(1)->completed_date, "2026/12/01");
  driver.Tap("PopupItemReward/Tap");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup() && Platform::EventSystem::IsEnabled(); }, 10);

  // The completing draw of photo 2 cannot be saved: nothing pays, input comes back, the piece stays on screen.
  Album().ChangeAlbum(2, true);
  const std::int64_t coins = PlayerDataManager::Coin();
  driver.SetOnline(false);
  driver.Wait(0.5f);
  driver.Tap("BtnDraw");
  driver.WaitUntil([this] { return !Album().isOnClick && Platform::EventSystem::IsEnabled(); }, 10);
  // Input is back already; the extra wait would let a late payment show itself.
  driver.Wait(3);
  EXPECT_EQ(PlayerDataManager::Coin(), coins);
  // Screen and record differ on purpose: the sixth piece is shown, but without the server's
  // confirmation there is no completed_date and so no payment.
  EXPECT_EQ(Album().txtCurrentPoint->Text(), "6/6");
  EXPECT_TRUE(Record(2)->completed_date.empty());

  // Shown again online, the photo is saved once more; that confirmation pays, and only once.
  driver.SetOnline(true);
  Album().ChangeAlbum(2, true);
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupItemReward; }, 10);
  // Photo 2 pays 400 where photo 1 paid 300, so the sum also tells which photo was paid.
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 400);
  EXPECT_FALSE(Record(2)->completed_date.empty());
  driver.Tap("PopupItemReward/Tap");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupPhotoAlbumUnlock; }, 10);
  EXPECT_EQ(Album().maxOpenedPhoto, 3);
  // Clears the unlock popup, so that showing photo 2 again starts from a bare album; now that it
  // has its date, no coins may follow.
  PopupManager::Instance().DeleteAllPopup();
  Album().ChangeAlbum(2, true);
  driver.Wait(3);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 400);
}

TEST_F(AlbumFixture, ADrawOnAWholePhotoWhoseCompletionWasNeverSavedCompletesItOnce) {
  OneDrawFromDone();
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 3, EarnedBy::Default, "test", "test");
  OpenAlbum();
  const std::int64_t coins = PlayerDataManager::Coin();
  driver.SetOnline(false);
  driver.Wait(0.5f);
  // This draw gives piece 6 and fills the photo, but its save cannot reach the server.
  driver.Tap("BtnDraw");
  driver.WaitUntil([this] { return !Album().isOnClick && Platform::EventSystem::IsEnabled(); }, 10);
  driver.Wait(2);
  ASSERT_EQ(Album().txtCurrentPoint->Text(), "6/6");

  // Online again, the next draw can only repeat a piece; its save carries the completion, which pays once.
  driver.SetOnline(true);
  driver.Wait(0.5f);
  // Piece 6 now has one draw and the others three, so piece 6 comes again.
  driver.Tap("BtnDraw");
  driver.WaitUntil([this] { return Record(1) && !Record(1)->completed_date.empty(); }, 10);
  // Read as soon as the date is there: exactly 300 so far, because the duplicate's gift has not
  // yet been added.
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 300) << "the photo pays once the server counts it complete";
  EXPECT_EQ(Album().maxOpenedPhoto, 2) << "the album moves on";
  // The repeated piece's gift comes when it lands; the photo's reward only shows after that.
  driver.Wait(5);
  const std::int64_t paid = PlayerDataManager::Coin() - coins;
  // The gift for a repeated piece lies between 10 and 50 coins. A second payment of the photo
  // would bring at least 600 and break the upper bound.
  EXPECT_GE(paid, 300 + 10);
  EXPECT_LE(paid, 300 + 50);
}

TEST_F(AlbumFixture, AnOlderPhotoConfirmedLatePaysButAnnouncesNoPhoto) {
  // Photo 1 is whole but its completion never reached the server; the album has moved on to photo 2.
  OneDrawFromDone();
  auto& photos = (*PlayerDataManager::state->AlbumList)[0].user_collection_album_photo_list;
  photos[0].piece_id_list += ",6|1";
  photos.push_back({.photo_id = 2, .piece_id_list = "1|1"});
  OpenAlbum();
  ASSERT_EQ(Album().maxOpenedPhoto, 2);
  const std::int64_t coins = PlayerDataManager::Coin();
  // Showing a whole photo that has no date is enough to have it saved again; no ticket is given or
  // needed here.
  Album().ChangeAlbum(1, true);
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupItemReward; }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 300);
  EXPECT_FALSE(Record(1)->completed_date.empty());
  driver.Tap("PopupItemReward/Tap");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() != E_Popup::PopupItemReward; }, 10);
  // Time for an unlock popup to come up after the reward closes, so that its absence means
  // something.
  driver.Wait(1.5f);
  EXPECT_NE(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupPhotoAlbumUnlock)
      << "photo 2 was open long before";
  EXPECT_EQ(Album().maxOpenedPhoto, 2);
}

TEST_F(AlbumFixture, AfterTheEventPhotoIsFinishedTheNormalAlbumStillOpensItsNextPhoto) {
  OneDrawFromDone();
  PlayerDataManager::state->EventAlbumList =
      std::vector<MNAlbum::AlbumRecord>{{.type = 2,
                                         .album_id = 1,
                                         .user_collection_album_photo_list = std::vector<MNAlbum::PhotoRecord>{
                                             {.photo_id = 1, .piece_id_list = "1|3,2|3,3|3,4|3,5|3"}}}};
  // One spring ticket pays for the draw and the other is left over, so the count of 0 further down
  // shows that the leftover was taken away too.
  PlayerDataManager::GainItem(ItemType::event_ticket_spring_2023, 2, EarnedBy::Default, "test", "test");
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 1, EarnedBy::Default, "test", "test");
  OpenAlbum();
  // Expects a photo one draw from its end to be on screen. It returns right after the tap on the
  // reward, and the caller waits for what should follow, which differs between the two albums.
  const auto drawToTheEnd = [this] {
    driver.Tap("BtnDraw");
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupItemReward; }, 10);
    driver.Wait(0.5f);
    driver.Tap("PopupItemReward/Tap");
  };

  // The event album's only photo: its end is the end of that album.
  driver.Tap("ToggleEvent");
  driver.Wait(0.5f);
  Album().OnClickAlbum(MNAlbum::kPhotoView, false);
  Album().ChangeAlbum(1, true);
  drawToTheEnd();
  driver.WaitUntil([this] { return !Album().isOnClick && !PopupManager::Instance().IsOpendedPopup(); }, 10);
  driver.Wait(1);  // the reward popup's backdrop fades out
  // The event album has no next photo, so it is marked as ended. The rest of the test shows that
  // this mark does not stop the normal album from opening its photo 2.
  ASSERT_TRUE(Album().isEndAlbum);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::event_ticket_spring_2023), 0) << "retired with the completion";

  // The normal album goes on to its photo 2.
  driver.Tap("ToggleNormal");
  driver.Wait(0.5f);
  ASSERT_EQ(Album().currentAlbumType, MNAlbum::kNormalKind);
  Album().OnClickAlbum(MNAlbum::kPhotoView, false);
  Album().ChangeAlbum(1, true);
  drawToTheEnd();
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupPhotoAlbumUnlock; }, 10);
  EXPECT_EQ(Album().maxOpenedPhoto, 2);
}

TEST_F(AlbumFixture, SpringTicketsOutliveAFinishingDrawWhoseSaveFailed) {
  EventPhoto(false);
  PlayerDataManager::GainItem(ItemType::event_ticket_spring_2023, 3, EarnedBy::Default, "test", "test");
  OpenAlbum();
  OpenEventPhoto();
  driver.SetOnline(false);
  driver.Wait(0.5f);
  driver.Tap("BtnDraw");
  driver.WaitUntil([this] { return !Album().isOnClick && Platform::EventSystem::IsEnabled(); }, 10);
  ASSERT_EQ(Album().txtCurrentPoint->Text(), "6/6");
  // Three less the one spent on the draw. Leftover tickets are taken away on a confirmed
  // completion, and this one was not confirmed.
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::event_ticket_spring_2023), 2)
      << "the server never heard of the sixth piece";

  // The server still holds what it had; the two tickets left are still there to draw with.
  driver.SetOnline(true);
  driver.Restart();
  driver.WaitUntil([] { return UIManagerLobby::Find() && Platform::EventSystem::IsEnabled(); }, 60);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::event_ticket_spring_2023), 2);
}

TEST_F(AlbumFixture, TheSpringTicketsOfTheFinishedSpringPhotoAreTurnedAwayWithAWordAndRetired) {
  EventPhoto(true);
  PlayerDataManager::GainItem(ItemType::event_ticket_spring_2023, 1, EarnedBy::Default, "test", "test");
  // A ticket of the other kind is in hand as well, to show that the refused draw does not fall
  // back on it.
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 1, EarnedBy::Default, "test", "test");
  OpenAlbum();
  OpenEventPhoto();
  driver.Wait(0.5f);
  driver.Tap("BtnDraw");
  // One frame is enough for the toast to be among the pooled objects, and short enough that it is
  // still there.
  driver.Step();
  EXPECT_EQ(Toasts(), std::vector<std::string>{Localization::Get("Album_Photo_Complete_Toast")});
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::event_ticket_spring_2023), 0);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::photo_album_ticket), 1) << "no other ticket is spent";
  // A refused draw has to give back both the click lock and the input, or the player could tap
  // nothing more.
  EXPECT_FALSE(Album().isOnClick);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
}

TEST_F(AlbumFixture, AnEmptyEventAlbumAndAPhotoPastTheTableCrashNothingAndSpendNothing) {
  // Emptied before the album is opened, so the event side finds no rows at all.
  SpecDataManager::Instance().specData.collect_album_event = std::vector<SpecCollectAlbum>{};
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 1, EarnedBy::Default, "test", "test");
  OpenAlbum();
  driver.Tap("ToggleEvent");
  Album().OnClickAlbum(MNAlbum::kPhotoView, false);
  Album().ChangeAlbum(1, true);
  // Called directly, so the draw is tried whatever state the button is in.
  Album().OnClickGacha();
  driver.Wait(0.5f);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::photo_album_ticket), 1);
  driver.Tap("ToggleNormal");
  Album().ChangeAlbum(99, true);
  // A photo number past the table is brought down to the last photo, whose number equals the count
  // of rows.
  EXPECT_EQ(Album().selectedPhotoIdx, static_cast<int>(SpecDataManager::Instance().GetAllCollectAlbums().size()));
}

TEST_F(AlbumFixture, ALockedPhotoShowsItsPopupAndTheBackKeyReturnsFromTheList) {
  OpenAlbum();
  driver.Tap("BtnList");
  driver.Wait(0.5f);
  ASSERT_TRUE(Album().IsListViewShown());
  driver.PressBack();
  driver.Step();
  EXPECT_FALSE(Album().IsListViewShown());
  // The back key must be used up by closing the list; otherwise the lobby would take it as a wish
  // to leave.
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup()) << "no question to quit";
  driver.Tap("BtnList");
  driver.Wait(0.5f);
  // Photo 2 is the list's second slot, still locked.
  auto* slot = []() -> AlbumSlot* {
    // Matches on the slot's photo number, so the order in which the children are found does not
    // matter.
    for (AlbumSlot* item : MNAlbum::Find()->GetNode().GetAllInChildren<AlbumSlot>())
      if (item->idx == 2) return item;
    return nullptr;
  }();
  ASSERT_TRUE(slot);
  EXPECT_TRUE(slot->pnLock->IsActiveSelf());
  slot->OnClickSlot();
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupPhotoAlbumLocked; }, 5);
}

/// A player who has a ticket and has never opened the album.
class AlbumTutorial : public LobbyFixture {};

TEST_F(AlbumTutorial, RunsOnceFromTheTabToTheFirstDrawAndTheInfo) {
  WinIntoQuietLobby();
  // Set after the lobby has settled, and the tutorial is then started by hand, so the test decides
  // when it begins.
  Platform::Preferences::SetInt("InitAlbumTutorial", 0);
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 1, EarnedBy::Default, "test", "test");
  MNAlbum& album = *MNAlbum::Find();
  album.ColletTutorial_1();
  ASSERT_TRUE(album.isAlbumTutorial);
  ASSERT_TRUE(album.arrowDummy);
  // The bubble stands just over its arrow by the tab, whole on the screen.
  {
    const Rect bubble = driver.Find("TutorialBox")->Get<RectTransform>()->ScreenRect();
    const Vec2 pointer = album.arrowDummy->Get<RectTransform>()->ScreenRect().Center();
    // Screen y grows upwards and a rectangle's y is its lower edge, so a larger value means that
    // the bubble's foot is above the arrow's middle.
    EXPECT_GT(bubble.y, pointer.y) << "the bubble covers its arrow";
    EXPECT_LT(bubble.y, pointer.y + 150) << "the bubble stands far over its arrow at " << pointer.y;
    EXPECT_GE(bubble.x, 0);
    EXPECT_LE(bubble.x + bubble.width, Platform::Screen::Size().x);
    EXPECT_TRUE(driver.Find("TutorialBox/Tail")) << "nothing stands between the bubble and its arrow";
    const ScrollManager& pager = *UIManagerLobby::Find()->mnScroll;
    EXPECT_NEAR(pointer.x, pager.imgBtnIcon[ScrollManager::kEpisodeTab]->ScreenRect().Center().x, 4)
        << "the arrow is not over the tab's book";
  }
  driver.Tap("TabEpisode");
  driver.WaitUntil([&] { return album.pnTutoBg->IsActiveSelf(); }, 5);
  // One tap on the episode tab leads straight to the album during the tutorial; in OpenAlbum the
  // album tab takes a tap of its own.
  EXPECT_EQ(MNEpisode::Find()->currentTab, MNEpisode::kAlbumTab);
  // Written once the guided step is on screen, before the draw, so a player who quits from here on
  // does not get the tutorial again.
  EXPECT_EQ(Platform::Preferences::GetInt("InitAlbumTutorial"), 1);
  driver.Wait(0.5f);
  driver.Tap("BtnDraw");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupPhotoAlbumInfo; }, 10);
  EXPECT_FALSE(album.isAlbumTutorial);
  EXPECT_FALSE(album.pnTutoBg->IsActiveSelf());
  // Tapped during its pictures, the info shows them all; a close before that is ignored.
  auto& info = dynamic_cast<PopupPhotoAlbumInfo&>(*PopupManager::Instance().GetCurrentPopup());
  // Starts the info's pictures over, so that the close on the next line surely falls while they
  // are still running.
  info.Init(ItemType::photo_album_ticket, {});
  info.OnPopupClose();
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), &info);
  info.OnTap();
  // The tap ends the sequence at once, and from then on a close is accepted.
  EXPECT_TRUE(info.isEndCorutine);
  info.OnPopupClose();
  driver.Wait(0.5f);

  album.ColletTutorial_1();
  EXPECT_FALSE(album.isAlbumTutorial) << "once per device";
}

TEST_F(AlbumTutorial, StepsBackWhenTheNetworkWentBeforeTheTabTapAndLeavesTheLobbyTappable) {
  WinIntoQuietLobby();
  Platform::Preferences::SetInt("InitAlbumTutorial", 0);
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 1, EarnedBy::Default, "test", "test");
  MNAlbum& album = *MNAlbum::Find();
  album.ColletTutorial_1();
  ASSERT_TRUE(album.isAlbumTutorial);
  driver.SetOnline(false);
  // The flag can drop some time after the connection does. Tapping earlier would still open the
  // album as if online.
  driver.WaitUntil([] { return !NetworkRequest::IsNetVerified(); }, 30);
  driver.Tap("TabEpisode");
  driver.WaitUntil([] { return MNEpisode::Find()->currentTab == MNEpisode::kAlbumTab; }, 5);
  driver.Wait(0.5f);
  EXPECT_TRUE(album.objOffline[1]->IsActiveSelf()) << "the offline notice";
  EXPECT_FALSE(album.pnTutoBg->IsActiveSelf());
  // All three traces of the tutorial have to go: a panel, flag or arrow left behind would go on
  // steering a player who cannot draw.
  EXPECT_FALSE(album.isAlbumTutorial);
  EXPECT_FALSE(album.arrowDummy);
  EXPECT_EQ(Platform::Preferences::GetInt("InitAlbumTutorial"), 0) << "it comes again at a later lobby start";
  ScrollManager& pager = *UIManagerLobby::Find()->mnScroll;
  driver.Tap("TabHome");
  // Reaching the home tab proves that nothing of the tutorial still blocks the taps.
  driver.WaitUntil([&] { return pager.CurrentTabIndex() == ScrollManager::kHomeTab; }, 5);
}

TEST_F(AlbumTutorial, DoesNotStartForAPlayerWhoseRecordsAreFurtherOnThanTheFirstPhoto) {
  WinIntoQuietLobby();
  // New to this device: the preference is unset, the server's records hold photos 1 to 4 finished and 5 begun.
  Platform::Preferences::SetInt("InitAlbumTutorial", 0);
  std::vector<MNAlbum::PhotoRecord> photos;
  for (int photo = 1; photo <= 4; ++photo)
    photos.push_back({.photo_id = photo, .piece_id_list = "1|1,2|1,3|1,4|1,5|1,6|1", .completed_date = "2026/11/02"});
  // Photo 5 has one piece, so it is the one being collected, while the guided draw is meant for
  // photo 1.
  photos.push_back({.photo_id = 5, .piece_id_list = "2|1"});
  *PlayerDataManager::state->AlbumList = {{.type = 1, .album_id = 1, .user_collection_album_photo_list = photos}};
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 1, EarnedBy::Default, "test", "test");
  MNAlbum& album = *MNAlbum::Find();
  album.ColletTutorial_1();
  EXPECT_FALSE(album.isAlbumTutorial) << "the guided draw would go to finished photo 1";
  // Asking for the tutorial must leave the records as they were, with no photo added or dropped.
  EXPECT_EQ(PlayerDataManager::state->AlbumList->front().user_collection_album_photo_list.size(), 5u);
}

}  // namespace
