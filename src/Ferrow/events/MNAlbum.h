#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/net/LoginPackets.h"
#include "Ferrow/data/spec/SpecCollectRows.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/episodes/page/BtnChapter.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Button;
class Image;
class Label;
class Slider;
}  // namespace Platform
namespace Tamblin::Larchway {
class Badge;
}
class AlbumDynamicContentPanel;
class AlbumStartImg;

/// The photo album, the episode page's second tab. An album is a series of photos, each cut into pieces; a ticket
/// draws one piece of the photo on screen by the photo's weights. A new piece flies into its place, one already owned
/// pays a small reward instead, and a piece drawn three times is not drawn again. A photo with all its pieces pays
/// its reward and opens the next one; the last photo of an album leads into the next album. The ordinary albums take
/// ticket 22; the event album can reserve photos for the spring ticket 23.
///
/// The player's photos live on the game server: they come with the login and every draw sends the photo it changed.
/// The page shows either the list of one kind's photos or one photo with its pieces.
class MNAlbum : public MonoSingleton<MNAlbum>, public ChapterRowOwner {
public:
  using AlbumRecord = ResponsePacket_Login::UserCollectAlbumList;
  using PhotoRecord = ResponsePacket_Login::UserCollectAlbumPhotoList;
  using PieceList = std::vector<std::string>;

  static constexpr int kNormalKind = 1;
  static constexpr int kEventKind = 2;
  static constexpr int kListView = 0;
  static constexpr int kPhotoView = 1;
  /// The pictures of a photo: three across, two down.
  static constexpr int kPieces = 6;

  // The rules of pieces and albums, apart from the page so that they can be checked alone.

  /// The number of an entry "n|count" or "n"; 0 for one that does not read.
  static int PieceNumber(std::string_view entry);
  /// The times an entry was drawn; none for a bare entry.
  static std::optional<int> DrawCount(std::string_view entry);
  /// The non-blank entries of a piece text.
  static PieceList SetPieceList(std::string_view text);
  /// The entries joined as the server keeps them.
  static std::string SetSrtingPiece(const PieceList& pieces);
  static bool isCheckContainPiece(const PieceList& pieces, int piece);
  /// One more draw of `piece`: its count rises, a bare entry takes count 1, a new piece is added with count 1.
  static void SavePieceMaxCnt(PieceList& pieces, int piece);
  /// The photo's weights, with 0 for every piece drawn `maxCount` times or more.
  static std::vector<int> RemovePieceMax(const SpecCollectAlbum& row, const PieceList& pieces, int maxCount);
  /// The weighted pick for `random` in [0, 1): the first piece whose weight passes what is left of the draw, else the
  /// photo's last piece.
  static int GetRandomPieceValue(const SpecCollectAlbum& row, const PieceList& pieces, float random, int maxCount);
  /// The pieces that an exclusive ticket can still bring: the photo's pieces not yet owned.
  static std::vector<int> ExclusiveCandidates(const SpecCollectAlbum& row, const PieceList& pieces);
  static bool IsComplete(const SpecCollectAlbum& row, std::string_view pieceText);

  /// The photo being collected in `records` (which it may extend by the empty records that it needs), by the rows of
  /// the kind's table; none when the table is empty.
  static std::optional<SpecCollectAlbum> FindCollecting(const std::vector<SpecCollectAlbum>& rows,
                                                        std::vector<AlbumRecord>& records, int kind);
  /// The record of one photo, or none.
  static PhotoRecord* FindPhoto(std::vector<AlbumRecord>& records, int album, int photo);
  /// Keeps only what the tables can show: album records of albums that the table has, photos that belong to them,
  /// and piece entries of pieces that the photo has. The server's records are read through it.
  static void KeepWithinTables(std::vector<AlbumRecord>& records, const std::vector<SpecCollectAlbum>& rows);

  MNAlbum();
  Kit::Widget Compose();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The page.

  void Init();
  void InitData();
  void ChapterBtnCreate();
  /// The episode page's tab switch: the album tab shows or hides.
  void OnEpisodeTab(bool isShown);
  void SetOffline();
  void ActiveFalse();
  void OnAlbumToggleValueChanged(int kind);
  void ActivateToggle(int index);
  void CreateChapter();
  void OnClickAlbum(int view) { OnClickAlbum(view, true); }
  void OnClickAlbum(int view, bool isFromButton);
  void OnClickListView() { OnClickAlbum(kListView, true); }
  void OnClickPhotoView() { OnClickAlbum(kPhotoView, true); }
  /// The back key on the list: the photo view comes back with the photo's own kind, whichever kind the list's toggle
  /// was moved to.
  void OnBackToPhoto();
  void SetTextAlbum();
  void SetBadgeInListButton();
  void SetImage(int photo);
  void IncreaseCollectPoint();
  void OnClickBox();
  /// The reward preview's bubble, above the gift that opened it.
  void PlaceBoxBubble();
  /// The box that carries a finished photo's reward to the reward popup, in front of the holder's own.
  Node* AddRewardBox(int grade);
  /// Where the rewards of a draw fly: the pager's home tab.
  Node* HomeTabButton() const;
  /// Pays a photo's completion reward, once, when the server has first counted it complete.
  static void GrantCompletion(const SpecCollectAlbum& row);
  /// Sets the photo's own tickets to 0 once its completion is confirmed: they draw nothing more.
  static void RetireExclusiveTickets(const SpecCollectAlbum& row);
  void OnClickOpen();
  void CreateBox();
  bool IsListViewShown() const;

  // The album rules.

  void SetCurrentAlbumType(int kind);
  void ChangeAlbum(int photo, bool isFromButton);
  void SetTicketType();
  void OnClickGacha();
  void SaveGacha(bool isComplete, bool isBlockInput);
  void OnFail();
  void CheckComplete(const SpecCollectAlbum& completed);
  void SetNewData(int album, int photo);
  void OpenReward();
  void OpenNextPopup();
  void GetOverlapHeart(int piece);
  /// The weighted pick with even weights, recorded on screen without saving.
  void Test();

  // The tutorial.

  /// Whether the first-time tutorial is still to run on this device.
  bool IsTutorialDue() const;
  /// The normal album's photo being collected, by the records as they stand.
  int CollectingPhoto() const;
  void ColletTutorial_1();
  void SetClickScroll();
  void SetEndTutorial();

  /// Whether the spring calendar's tickets are live.
  static bool IsSpringActive();
  /// Sprite of piece `piece` (from 1) of photo `photo` of a kind.
  static std::string PieceSprite(int kind, int photo, int piece);

  // The album state.

  int currentAlbumType = kNormalKind;
  std::vector<SpecCollectAlbum> albumList;
  std::optional<SpecCollectAlbum> currentAlbum;
  int currentPhoto = 1;
  int maxOpenedPhoto = 1;
  ItemType currentTicketType = ItemType::photo_album_ticket;
  int selectedAlbumType = kNormalKind;
  int selectedPhotoIdx = 1;
  std::optional<SpecCollectAlbum> selectedAlbum;
  ItemType selectedTicketType = ItemType::photo_album_ticket;
  PieceList pieceList;
  std::vector<std::string> sprData;
  std::string timeClearData;
  bool isOnClick = false;
  bool isComplete = false;
  bool isEndAlbum = false;
  /// The last confirmed completion opened the next photo.
  bool isMovedOn = false;
  bool isFirstAlbum = false;
  bool isBox = false;
  bool isAlbumTutorial = false;

  // The page's parts.

  std::array<Ref<Node>, 2> objAlbum;
  std::array<Ref<Node>, 2> objOffline;
  Ref<AlbumDynamicContentPanel> dynamicContent;
  Template albumPrefab;
  Template albumEventPrefab;
  std::array<Ref<Node>, 2> toggles;
  std::array<Ref<Node>, 2> toggleOn;
  std::array<Ref<Label>, 2> toggleText;
  /// Off, on.
  std::array<Color, 2> toggleColor{Color::Hex(0x8A6A55), Color::White()};
  std::vector<Ref<Image>> imgillust;
  std::vector<Ref<Node>> imgillustCover;
  std::vector<Ref<Image>> imgillustEffect;
  std::vector<Ref<Node>> imgillustEffect_2;
  Ref<Node> trPieceParect;
  std::array<Ref<Node>, 2> objComplete;
  std::array<Ref<Node>, 2> objCompleteText;
  Ref<Slider> sldPhoto;
  Ref<Label> txtCurrentPoint;
  Ref<Label> txtTitle;
  Ref<Label> txtData;
  Ref<Label> txtNickName;
  Ref<Node> clearObj;
  Ref<Node> trRewardBox;
  Ref<Node> btnBox;
  Ref<Node> objBox;
  std::vector<Ref<Image>> boxIcons;
  std::vector<Ref<Label>> boxCounts;
  Ref<Button> btnGacha;
  Ref<Image> imgBtnGacha;
  std::array<std::string, 2> sprGachaBtn{"ui/button_small", "ui/button_small"};
  std::vector<Ref<Image>> imgGachaTicket;
  Ref<Label> txtTicekCnt;
  Ref<Tamblin::Larchway::Badge> badgeInListBtn;
  Ref<Tamblin::Larchway::Badge> badgeInEventToggle;
  Template chapterBtn;
  int maxChapterCnt = 0;
  Ref<Node> objPhoto;
  Ref<Node> cvsBottomAlbum;
  Ref<Node> pnTutoBg;
  Ref<Node> arrowDummy;

protected:
  void Update() override;

private:
  /// The album records of a kind, as the last login gave them and the draws since changed them.
  std::vector<AlbumRecord>* Records(int kind) const;
  /// What one save wrote, so that its reply writes that photo whatever has been shown since.
  struct SavedPhoto {
    int kind = kNormalKind;
    int album = 0;
    PhotoRecord photo;
    bool isComplete = false;
    bool isBlockInput = false;
  };
  void SetComplete(const SavedPhoto& saved);
  Routine GetPiece(int piece, bool isOverlap);
  Routine SetCompleteAnim();
  /// A while after a piece has landed its cover hides for good.
  Routine SetEndAnim(int piece);
  Routine SetFade(int piece);
  void ShowPhotoState(bool isComplete);
  void ShowDate(std::string_view date);
  void TryCompleteAnim();
  void SetLobbyInput(bool isOn);
  Routine CloseBubbleOnTouch();

  /// A draw that completed its photo waits for both its piece to land and its save to be confirmed.
  bool isPieceLanded = false;
  bool isCompleteConfirmed = false;
  /// The photo whose completion pays.
  std::optional<SpecCollectAlbum> completedRow;
  /// Pieces drawn while their save failed, by kind, album and photo: they stay on screen and go with the next save.
  std::map<std::tuple<int, int, int>, PieceList> unsavedPieces;
};
