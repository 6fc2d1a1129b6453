/*
 * Runs the photo album page, where tickets are spent on numbered pieces and a photo with all its
 * pieces pays a reward and opens the next one. The photo rows come from the spec tables, while
 * progress sits in the player state's album lists as text such as "1|2,4": piece 1 with draw count
 * 2, piece 4 without a count. The `current` fields follow the album kind being browsed, the
 * `selected` fields the photo on screen. A draw spends a ticket, changes pieceList, sends it
 * through SaveGacha and plays GetPiece; SetComplete then writes the record and pays a completion
 * when the reply succeeds. The completion animation waits for both the landed piece and that
 * reply, and isOnClick with the lobby input lock holds off other draws meanwhile.
 */
#include "Ferrow/events/MNAlbum.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/page/MNEpisode.h"
#include "Ferrow/events/AlbumPopups.h"
#include "Ferrow/events/AlbumSlot.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/level/GameStartPanel.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/lobby/widgets/AlbumStartImg.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/badge/Badge.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/device/Input.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/controls/Slider.h"

REGISTER_COMPONENT(MNAlbum);

using Modules::GameUtils::YieldInstructionCache::WaitForSeconds;
using Tamblin::Larchway::BadgeType;

namespace {

// Preference that remembers the tutorial: 0 means it is still due, and SetClickScroll writes 1
// once the draw button has been pointed out.
constexpr std::string_view kTutorialKey = "InitAlbumTutorial";
// Order given to the lifted tab and draw button; the tutorial's backdrop takes one less, 4, so
// that it stays under them.
constexpr int kTutorialOrder = 5;
constexpr float kArrowAbove = 120;
constexpr float kArrowTurn = 180;
constexpr float kToastY = 120;
constexpr float kBoxBubbleLift = 40;
constexpr float kBoxBubbleTailMargin = 36;
/// The flying piece: it grows, then settles into its place.
constexpr float kPieceGrowSeconds = 0.2f;
constexpr float kPieceGrowScale = 1.5f;
// The pause between growing and flying. Together the flight takes 0.2 + 0.3 + 0.3 = 0.8 seconds
// before the cover comes off in GetPiece.
constexpr float kPieceWaitSeconds = 0.3f;
constexpr float kPieceFlySeconds = 0.3f;
constexpr float kTutorialInfoSeconds = 0.6f;
constexpr float kCoverHideSeconds = 2.f;
// The piece's overlay fades at this rate, so a full fade lasts 1 / 0.8 = 1.25 seconds.
constexpr float kFadePerSecond = 0.8f;
/// The completion: the photo lights up, then it pays.
constexpr float kCompleteLightSeconds = 1.2f;
constexpr float kCompletePaySeconds = 1.5f;
constexpr float kBoxScale = 0.7f;
constexpr float kRewardBoxScale = 0.4f;
constexpr float kRewardBoxSide = 180;
/// The screen on which the photo frame would not fit whole.
constexpr Vec2i kNarrowScreen{640, 1711};
constexpr float kNarrowPhotoScale = 0.7f;
/// The event album's first photo is past its start with more pieces than these.
constexpr int kEventStartedPieces = 5;

// Without an IRVManager the player counts as online, so the page still works where that manager
// does not exist.
bool IsVerifiedOnline() {
  const IRVManager* net = IRVManager::Find();
  return !net || net->CurrentNetStatus() == NetStatus::NetVerified;
}

bool HasAlbumData() { return PlayerDataManager::state->AlbumList.has_value(); }

// Returns a copy, empty while the tables are not there. Any kind other than the event one reads
// the normal albums.
std::vector<SpecCollectAlbum> RowsOf(int kind) {
  const SpecDataManager* tables = SpecDataManager::Find();
  if (!tables) return {};
  return kind == MNAlbum::kEventKind ? tables->GetAllEventAlbums() : tables->GetAllCollectAlbums();
}

std::string TodayText() { return Platform::Clock::LocalNow().ToString("yyyy/MM/dd"); }

/// "2023/03/07" as "3/7/2023"; empty for a date that does not read.
std::string ShortDate(std::string_view date) {
  int parts[3] = {0, 0, 0};
  int k = 0;
  // For "2023/03/07" the parts end at 4, 7 and, with no further slash, at the text's size 10;
  // start then becomes 11. A text with two parts such as "2023/03" leaves the loop with k at 2 and
  // gives an empty result below. An empty text fails at its first number.
  for (std::size_t start = 0; k < 3 && start <= date.size(); ++k) {
    const std::size_t end = std::min(date.find('/', start), date.size());
    const std::string_view part = date.substr(start, end - start);
    if (std::from_chars(part.data(), part.data() + part.size(), parts[k]).ec != std::errc{}) return {};
    start = end + 1;
  }
  if (k < 3 || parts[0] <= 0) return {};
  return Platform::Text::Format("{0}/{1}/{2}", parts[1], parts[2], parts[0]);
}

// Counts entries that name a positive piece, not distinct pieces: two entries for one piece count
// as two. Completion rests on this count, so a list has to hold each piece once, as
// SavePieceMaxCnt and KeepWithinTables see to.
int OwnedCount(const MNAlbum::PieceList& pieces) {
  return static_cast<int>(std::ranges::count_if(pieces, [](const std::string& e) { return MNAlbum::PieceNumber(e); }));
}

UIManagerLobby* Lobby() { return UIManagerLobby::Find(); }

// Does nothing when there is no lobby to show the alert in.
void Toast(std::string_view term) {
  if (UIManagerLobby* lobby = Lobby()) lobby->ShowSimpleAlert(Localization::Get(term), kToastY);
}

// The old badge is cleared first, so passing no type leaves the node without one. Nothing is drawn
// anew before UpdateBadge.
void SetBadge(Tamblin::Larchway::Badge* badge, std::optional<BadgeType> type, std::string_view path) {
  if (!badge) return;
  badge->Clear();
  if (type) badge->AddBadgePath(*type, false, std::string(path));
  badge->UpdateBadge();
}

}  // namespace

// The rules of pieces.

int MNAlbum::PieceNumber(std::string_view entry) {
  // Reads what stands before the bar, with spaces around it cut: "3|2" and " 3 " give 3. Zero
  // stands for "no piece" and comes back for an empty text, "0", "-1" and "3a", because the number
  // has to use up the whole part.
  const std::string_view number = entry.substr(0, entry.find('|'));
  std::string_view trimmed = number;
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  return error == std::errc{} && end == trimmed.data() + trimmed.size() && value > 0 ? value : 0;
}

// "3|2" gives 2, while "3" and "3|" give no count at all. No count differs from 0: RemovePieceMax
// never caps such a piece, and SavePieceMaxCnt starts it at 1.
std::optional<int> MNAlbum::DrawCount(std::string_view entry) {
  const std::size_t bar = entry.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  const std::string_view count = entry.substr(bar + 1);
  int value = 0;
  if (std::from_chars(count.data(), count.data() + count.size(), value).ec != std::errc{}) return std::nullopt;
  return value;
}

// Splits at commas and drops blank entries, so "1|2,,5" becomes "1|2" and "5" and an empty text an
// empty list. Entries keep their spaces; PieceNumber trims them when it reads. RemovePieceMax uses
// the same split for a row's weights.
MNAlbum::PieceList MNAlbum::SetPieceList(std::string_view text) {
  PieceList pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::string_view entry = text.substr(start, end - start);
    if (entry.find_first_not_of(" \t") != std::string_view::npos) pieces.emplace_back(entry);
    start = end + 1;
  }
  return pieces;
}

// The way back from SetPieceList: entries joined by commas, with none at the ends, in the form
// kept in the records and sent to the server.
std::string MNAlbum::SetSrtingPiece(const PieceList& pieces) {
  std::string text;
  for (const std::string& entry : pieces) {
    if (entry.empty()) continue;
    if (!text.empty()) text += ',';
    text += entry;
  }
  return text;
}

bool MNAlbum::isCheckContainPiece(const PieceList& pieces, int piece) {
  return std::ranges::any_of(pieces, [piece](const std::string& entry) { return PieceNumber(entry) == piece; });
}

// Records one more draw of a piece. A known "3|2" becomes "3|3", a bare "3" becomes "3|1", and a
// missing piece is appended as "3|1". Because a new piece lengthens the list, OwnedCount has to be
// asked after this call to include it.
void MNAlbum::SavePieceMaxCnt(PieceList& pieces, int piece) {
  for (std::string& entry : pieces) {
    if (PieceNumber(entry) != piece) continue;
    const std::optional<int> count = DrawCount(entry);
    entry = std::to_string(piece) + "|" + std::to_string(count ? *count + 1 : 1);
    return;
  }
  pieces.push_back(std::to_string(piece) + "|1");
}

// Builds the draw weights, where index 0 belongs to piece 1. A weight that does not start with a
// number, even one after a space, counts as 0, and so does a negative one.
std::vector<int> MNAlbum::RemovePieceMax(const SpecCollectAlbum& row, const PieceList& pieces, int maxCount) {
  std::vector<int> weights;
  for (const std::string& weight : SetPieceList(row.probability.value_or(""))) {
    int value = 0;
    std::from_chars(weight.data(), weight.data() + weight.size(), value);
    weights.push_back(std::max(value, 0));
  }
  for (const std::string& entry : pieces) {
    const int piece = PieceNumber(entry);
    const std::optional<int> count = DrawCount(entry);
    // A piece drawn maxCount times or more drops out of the lottery. With maxCount 3, "2|3" sets
    // the second weight to 0, while "2|2" or a bare "2" leaves it as it is.
    if (piece >= 1 && piece <= static_cast<int>(weights.size()) && count && *count >= maxCount)
      weights[static_cast<std::size_t>(piece - 1)] = 0;
  }
  return weights;
}

// Weighted pick with `random` between 0 and 1. With weights 20, 30, 50 and random 0.35, `left`
// starts at 35; 20 is not above it, so 15 remains, and 30 is above 15, which gives piece 2.
int MNAlbum::GetRandomPieceValue(const SpecCollectAlbum& row, const PieceList& pieces, float random, int maxCount) {
  const std::vector<int> weights = RemovePieceMax(row, pieces, maxCount);
  float sum = 0;
  for (const int weight : weights) sum += static_cast<float>(weight);
  float left = sum * random;
  for (std::size_t i = 0; i < weights.size() && static_cast<int>(i) < row.max_piece_count; ++i) {
    // The comparison is strict so that a weight of 0 is not picked here, not even when `left` is
    // 0.
    if (static_cast<float>(weights[i]) > left) return static_cast<int>(i) + 1;
    left -= static_cast<float>(weights[i]);
  }
  // Reached when random is 1 or when every weight is 0, for example with all pieces at their cap:
  // the last piece is the answer then.
  return row.max_piece_count;
}

// The pieces still missing, in ascending order: with six pieces and "1|1,2,4" owned it gives 3, 5
// and 6. Empty means that an exclusive ticket has nothing left to bring.
std::vector<int> MNAlbum::ExclusiveCandidates(const SpecCollectAlbum& row, const PieceList& pieces) {
  std::vector<int> candidates;
  for (int piece = 1; piece <= row.max_piece_count; ++piece)
    if (!isCheckContainPiece(pieces, piece)) candidates.push_back(piece);
  return candidates;
}

// A row with no pieces is never complete; without that test an empty list would count as finished
// at once.
bool MNAlbum::IsComplete(const SpecCollectAlbum& row, std::string_view pieceText) {
  return row.max_piece_count > 0 && OwnedCount(SetPieceList(pieceText)) >= row.max_piece_count;
}

// The rules of albums.

MNAlbum::PhotoRecord* MNAlbum::FindPhoto(std::vector<AlbumRecord>& records, int album, int photo) {
  // The pointer leads into the list itself, so the next photo or album added may leave it
  // dangling. Look the photo up again after adding, as ChangeAlbum does.
  for (AlbumRecord& record : records) {
    if (record.album_id != album) continue;
    for (PhotoRecord& entry : record.user_collection_album_photo_list)
      if (entry.photo_id == photo) return &entry;
  }
  return nullptr;
}

// Finds the photo being collected and makes sure it has a record, so `records` may grow here.
// Callers that only want to look, such as CollectingPhoto, pass a copy. The row comes back by
// value and stays valid when `rows` goes away.
std::optional<SpecCollectAlbum> MNAlbum::FindCollecting(const std::vector<SpecCollectAlbum>& rows,
                                                        std::vector<AlbumRecord>& records, int kind) {
  if (rows.empty()) return std::nullopt;
  const auto rowOf = [&rows](int photo) -> const SpecCollectAlbum* {
    const auto found = std::ranges::find(rows, photo, &SpecCollectAlbum::id);
    return found == rows.end() ? nullptr : &*found;
  };
  const auto appendEmpty = [&records, kind](int album, int photo) {
    auto found = std::ranges::find(records, album, &AlbumRecord::album_id);
    if (found == records.end()) {
      records.push_back(AlbumRecord{.type = kind, .album_id = album});
      // Adding to the vector invalidates `found`, so it is taken anew before the photo goes in.
      found = records.end() - 1;
    }
    found->user_collection_album_photo_list.push_back(PhotoRecord{.photo_id = photo});
  };
  if (records.empty()) {
    appendEmpty(rows.front().album, rows.front().id);
    return rows.front();
  }
  int highest = 0;
  for (const AlbumRecord& record : records) {
    // Only the last photo of each album is looked at: photos open one after another, so an
    // unfinished one stands at the end of its album's list.
    if (record.user_collection_album_photo_list.empty()) continue;
    const PhotoRecord& last = record.user_collection_album_photo_list.back();
    const SpecCollectAlbum* row = rowOf(last.photo_id);
    // A photo unknown to the tables neither counts as open nor raises `highest`. If none is known,
    // `highest` stays 0 and photo 1 is next.
    if (!row) continue;
    highest = std::max(highest, last.photo_id);
    if (!IsComplete(*row, last.piece_id_list)) return *row;
  }
  // Every last photo is whole, so the following id is due: with 1 to 4 finished it is 5, in
  // whichever album row 5 names. After the last row there is no next one and the finished last
  // photo stays the current one.
  const SpecCollectAlbum* next = rowOf(highest + 1);
  const SpecCollectAlbum& current = next ? *next : rows.back();
  if (!FindPhoto(records, current.album, current.id)) appendEmpty(current.album, current.id);
  return current;
}

// Cuts saved records down to what the tables know, from albums to photos to pieces. The highest
// album is read off the last row, so the rows have to be in album order; without rows the limit is
// 0 and every record goes.
void MNAlbum::KeepWithinTables(std::vector<AlbumRecord>& records, const std::vector<SpecCollectAlbum>& rows) {
  const int albums = rows.empty() ? 0 : rows.back().album;
  std::erase_if(records,
                [albums](const AlbumRecord& record) { return record.album_id < 1 || record.album_id > albums; });
  for (AlbumRecord& record : records) {
    std::erase_if(record.user_collection_album_photo_list, [&](const PhotoRecord& photo) {
      const auto row = std::ranges::find(rows, photo.photo_id, &SpecCollectAlbum::id);
      return row == rows.end() || row->album != record.album_id;
    });
    for (PhotoRecord& photo : record.user_collection_album_photo_list) {
      // The row is certain to be found: the pass above has just erased each photo that has none,
      // which is why it is used below without a check.
      const auto row = std::ranges::find(rows, photo.photo_id, &SpecCollectAlbum::id);
      PieceList pieces = SetPieceList(photo.piece_id_list);
      // A piece outside the photo, or one listed again, is not owned twice: the first entry of each number stays.
      std::vector<int> seen;
      // For a photo of six pieces, "1|2,1,9,3" is cut to "1|2,3": the second 1 is a repeat and 9
      // lies outside the photo. An entry without a readable number reads as 0 and goes too.
      std::erase_if(pieces, [&](const std::string& entry) {
        const int piece = PieceNumber(entry);
        if (piece < 1 || piece > row->max_piece_count || std::ranges::find(seen, piece) != seen.end()) return true;
        seen.push_back(piece);
        return false;
      });
      photo.piece_id_list = SetSrtingPiece(pieces);
    }
  }
}

// The page.

MNAlbum::MNAlbum() = default;

void MNAlbum::Awake() { MonoSingleton::Awake(); }

void MNAlbum::Start() {
  // The episode page, which this page stands in, says when its album tab shows.
  MNEpisode* page = GetNode().GetInParents<MNEpisode>();
  if (!page) page = MNEpisode::Find();
  if (!page) return;
  // The callback holds a Ref and tests it, because the episode page can still call it after this
  // page is gone.
  page->onAlbumTab = [self = Ref<MNAlbum>(this)](bool isShown) {
    if (self) self->OnEpisodeTab(isShown);
  };
}

void MNAlbum::OnDestroy() { MonoSingleton::OnDestroy(); }

// Null means the login's album data is not there, and callers have to stop or go on without
// records. The event list is created empty on the first request, but only beside an existing
// normal list, so that HasAlbumData keeps its meaning.
std::vector<MNAlbum::AlbumRecord>* MNAlbum::Records(int kind) const {
  auto& state = *PlayerDataManager::state;
  auto& list = kind == kEventKind ? state.EventAlbumList : state.AlbumList;
  if (!list && kind == kEventKind && state.AlbumList) list.emplace();
  return list ? &*list : nullptr;
}

bool MNAlbum::IsSpringActive() { return PopupDailyEvent_20230302::IsEventActivated(); }

// Photo 3, piece 2 gives "album/photo_03_2", or "album/event_03_2" for the event kind; the photo
// number is padded to two digits and the piece number is not.
std::string MNAlbum::PieceSprite(int kind, int photo, int piece) {
  return Platform::Text::Format(kind == kEventKind ? "album/event_{0}_{1}" : "album/photo_{0}_{1}",
                                Platform::Text::Format("{0:D2}", photo), piece);
}

void MNAlbum::OnEpisodeTab(bool isShown) {
  if (!isShown) {
    ActiveFalse();
    return;
  }
  Init();
}

void MNAlbum::SetOffline() { Init(); }

void MNAlbum::ActiveFalse() {
  // The page stands beside the episode page's tabs: away from its tab nothing of it shows.
  for (const Ref<Node>& panel : objOffline)
    if (panel) panel->SetActive(false);
}

// Shows one of two panels: objOffline[0] is the working page, objOffline[1] the notice for a
// missing connection or missing album data. It runs again each time the tab is shown, so
// everything it calls has to stand being repeated.
void MNAlbum::Init() {
  for (const Ref<Node>& panel : objOffline)
    if (panel) panel->SetActive(false);
  if (!IsVerifiedOnline() || !HasAlbumData()) {
    // A draw may have locked the lobby's input; the notice must not leave it locked.
    SetLobbyInput(true);
    if (objOffline[1]) objOffline[1]->SetActive(true);
    return;
  }
  if (objOffline[0]) objOffline[0]->SetActive(true);
  // Cleared before InitData, because SetImage confirms an unsaved completion only while isOnClick
  // is false.
  isEndAlbum = isFirstAlbum = isComplete = isOnClick = false;
  InitData();
  ChapterBtnCreate();
  if (objPhoto) {
    // Only this exact screen size gets the smaller photo; any other size keeps the full scale.
    const Vec2i screen = Platform::Screen::Size();
    objPhoto->SetLocalScale(screen == kNarrowScreen ? kNarrowPhotoScale : 1.f);
  }
}

// The kind has to be set first: it loads albumList and currentPhoto, which the list and
// ChangeAlbum then read. The page therefore opens on the normal album's photo being collected,
// whichever kind was browsed before.
void MNAlbum::InitData() {
  SetCurrentAlbumType(kNormalKind);
  ActivateToggle(0);
  CreateChapter();
  ChangeAlbum(currentPhoto, false);
  OnClickAlbum(kPhotoView, false);
  SetTicketType();
  std::optional<BadgeType> eventBadge;
  std::string path = "phototicket";
  // The event badge shows while the spring event runs or one of its tickets is still held.
  // Otherwise a green dot stands until the first event photo has more than five pieces: five keep
  // the dot, six remove it.
  if (IsSpringActive() || PlayerDataManager::GetItemCount(ItemType::event_ticket_spring_2023) > 0) {
    eventBadge = BadgeType::Event;
    path = "phototicket_springevent";
  } else {
    const std::vector<AlbumRecord>* events = Records(kEventKind);
    const bool isStarted =
        events && !events->empty() && !events->front().user_collection_album_photo_list.empty() &&
        OwnedCount(SetPieceList(events->front().user_collection_album_photo_list.front().piece_id_list)) >
            kEventStartedPieces;
    if (!isStarted && !RowsOf(kEventKind).empty()) eventBadge = BadgeType::GreenDot;
  }
  SetBadge(badgeInEventToggle.Get(), eventBadge, path);
  CreateBox();
}

// Builds the chapter buttons afresh, one per album, and destroys the old ones first so that a
// repeated Init does not pile them up. The count is the album number of the last row, which relies
// on rows in album order.
void MNAlbum::ChapterBtnCreate() {
  if (!chapterBtn || !trCharpterParent) return;
  for (Node* old : trCharpterParent->Children()) old->Destroy();
  const std::vector<SpecCollectAlbum> rows = RowsOf(kNormalKind);
  maxChapterCnt = rows.empty() ? 0 : rows.back().album;
  const int currentChapter = currentAlbum ? currentAlbum->album : 1;
  for (int i = 0; i < maxChapterCnt; ++i) {
    Node& made = chapterBtn.Instantiate(trCharpterParent.Get());
    BtnChapter* button = made.Get<BtnChapter>();
    if (!button) continue;
    made.SetLocalPosition(Vec3(0));
    made.SetLocalScale(1);
    button->state = i + 1 == currentChapter ? chapterState::Select : chapterState::Lock;
    if (i + 1 == currentChapter) currentChapterBtn = button;
    button->Init(i, this);
    made.SetActive(true);
  }
}

// Switches only the kind being browsed; the photo on screen stays what `selected` says until one
// is chosen. It is refused during a draw, because CheckComplete works on the current kind's list.
// Toggle positions start at 0, hence `kind - 1`.
void MNAlbum::OnAlbumToggleValueChanged(int kind) {
  if (isOnClick || (kind != kNormalKind && kind != kEventKind)) return;
  SetCurrentAlbumType(kind);
  ActivateToggle(kind - 1);
  CreateChapter();
  SetTextAlbum();
}

void MNAlbum::ActivateToggle(int index) {
  for (std::size_t i = 0; i < toggleOn.size(); ++i) {
    const bool isOn = static_cast<int>(i) == index;
    if (toggleOn[i]) toggleOn[i]->SetActive(isOn);
    if (toggleText[i]) toggleText[i]->SetTextColor(toggleColor[isOn ? 1 : 0]);
  }
}

void MNAlbum::CreateChapter() {
  if (!dynamicContent) return;
  // A hidden list is not filled. OnClickAlbum calls this again after it has shown the list view.
  if (!dynamicContent->GetNode().IsActiveInHierarchy()) return;
  // One item more than there are photos: the first is the cover, on which SetTextAlbum writes the
  // progress.
  dynamicContent->Init(static_cast<int>(albumList.size()) + 1,
                       currentAlbumType == kEventKind ? albumEventPrefab : albumPrefab);
}

// Leaves the list without choosing a photo, so browsing goes back to the kind on screen.
// SetCurrentAlbumType moves currentPhoto to the photo being collected, so the selected index has
// to be restored after it.
void MNAlbum::OnBackToPhoto() {
  ActivateToggle(selectedAlbumType - 1);
  if (selectedAlbumType != currentAlbumType) SetCurrentAlbumType(selectedAlbumType);
  currentPhoto = selectedPhotoIdx;
  OnClickAlbum(kPhotoView, false);
}

bool MNAlbum::IsListViewShown() const { return objAlbum[kListView] && objAlbum[kListView]->IsActiveInHierarchy(); }

// Switches between the photo and the list. Button taps are refused during a draw, while calls from
// the code still go through, as ChangeAlbum needs. Only taps are reported to analytics.
void MNAlbum::OnClickAlbum(int view, bool isFromButton) {
  if (isOnClick && isFromButton) return;
  if (view == kPhotoView && isFromButton) {
    ActivateToggle(selectedAlbumType - 1);
    if (selectedAlbumType != currentAlbumType) SetCurrentAlbumType(selectedAlbumType);
    currentPhoto = selectedPhotoIdx;
  }
  for (std::size_t i = 0; i < objAlbum.size(); ++i)
    if (objAlbum[i]) objAlbum[i]->SetActive(static_cast<int>(i) == view);
  if (view == kListView) {
    // Has to come after the loop that shows the view, because CreateChapter skips a list that is
    // not active.
    CreateChapter();
    SetTextAlbum();
    isFirstAlbum = true;
    // The first opening of the list after a completion uses up this flag and ends here, without
    // the analytics event below.
    if (isComplete) {
      isComplete = false;
      return;
    }
  }
  const int album =
      view == kPhotoView ? (selectedAlbum ? selectedAlbum->album : 1) : (currentAlbum ? currentAlbum->album : 1);
  if (isFromButton) {
    const std::string type = selectedAlbumType == kEventKind ? std::string("album2023spring")
                                                             : Platform::Text::Format("album{0}_{1}", album, view);
    AppEventManager::SendAppEventPopupOpen(type, AppEventManager::GetLobbyTabType());
  }
}

// Counts finished photos by taking every recorded one and subtracting an album's last photo if it
// is not whole. Photos 1 to 3 in album 1 and an unfinished 4 in album 2 give 4 - 1 = 3. Photos
// before the last one are taken as finished, since the next opens only after them.
void MNAlbum::SetTextAlbum() {
  const std::vector<AlbumRecord>* records = Records(currentAlbumType);
  int completed = 0;
  if (records)
    for (const AlbumRecord& record : *records) {
      completed += static_cast<int>(record.user_collection_album_photo_list.size());
      if (record.user_collection_album_photo_list.empty()) continue;
      const PhotoRecord& last = record.user_collection_album_photo_list.back();
      const auto row = std::ranges::find(albumList, last.photo_id, &SpecCollectAlbum::id);
      if (row == albumList.end() || !IsComplete(*row, last.piece_id_list)) --completed;
    }
  if (!dynamicContent || !dynamicContent->firstItem) return;
  if (auto* cover = dynamicContent->firstItem->GetNode().Get<AlbumStartImg>())
    cover->SetTextAlbum(std::max(completed, 0), static_cast<int>(albumList.size()), "");
}

void MNAlbum::SetBadgeInListButton() {
  // From an event photo the list button leads back to the normal albums, so it carries a plain
  // green dot. On a normal photo it follows the same rule as the event toggle in InitData.
  if (selectedAlbumType == kEventKind) {
    SetBadge(badgeInListBtn.Get(), BadgeType::GreenDot, "phototicket");
    return;
  }
  if (IsSpringActive() || PlayerDataManager::GetItemCount(ItemType::event_ticket_spring_2023) > 0) {
    SetBadge(badgeInListBtn.Get(), BadgeType::Event, "phototicket_springevent");
    return;
  }
  const std::vector<AlbumRecord>* events = Records(kEventKind);
  const bool isStarted =
      events && !events->empty() && !events->front().user_collection_album_photo_list.empty() &&
      OwnedCount(SetPieceList(events->front().user_collection_album_photo_list.front().piece_id_list)) >
          kEventStartedPieces;
  SetBadge(badgeInListBtn.Get(),
           isStarted || RowsOf(kEventKind).empty() ? std::nullopt : std::optional(BadgeType::GreenDot), "phototicket");
}

// The album rules.

void MNAlbum::SetCurrentAlbumType(int kind) {
  // Loads everything that depends on the browsed kind: rows, ticket and the photo being collected.
  // FindCollecting searches the rows just loaded and may add an empty record for a newly opened
  // photo. A kind without rows leaves the photo number at 1, and ChangeAlbum then shows nothing to
  // draw.
  currentAlbumType = kind;
  // The end of an album belongs to its kind: the other kind's photos still open one after another.
  isEndAlbum = false;
  albumList = RowsOf(kind);
  currentTicketType = kind == kEventKind ? ItemType::event_ticket_spring_2023 : ItemType::photo_album_ticket;
  std::vector<AlbumRecord>* records = Records(kind);
  if (!records) return;
  currentAlbum = FindCollecting(albumList, *records, kind);
  currentPhoto = maxOpenedPhoto = currentAlbum ? currentAlbum->id : 1;
}

void MNAlbum::ChangeAlbum(int photo, bool isFromButton) {
  if (albumList.empty() || photo < 1) {
    // An album kind without photos shows nothing to draw.
    selectedAlbum.reset();
    pieceList.clear();
    if (btnGacha) btnGacha->SetInteractable(false);
    if (txtTitle) txtTitle->SetText("");
    return;
  }
  // Photo ids double as positions: id 1 is the first row, so ids have to run from 1 without gaps.
  // A number past the end falls back to the last photo.
  photo = std::min(photo, static_cast<int>(albumList.size()));
  selectedPhotoIdx = currentPhoto = photo;
  selectedAlbumType = currentAlbumType;
  selectedAlbum = albumList[static_cast<std::size_t>(photo - 1)];
  if (btnGacha) btnGacha->SetInteractable(true);
  std::vector<AlbumRecord>* records = Records(currentAlbumType);
  if (records && !FindPhoto(*records, selectedAlbum->album, photo)) {
    // An open photo without a record was finished before this record was kept.
    PieceList all;
    // Entries without draw counts, such as "1,2,3": owned, but not drawn as far as the duplicate
    // cap is concerned.
    for (int piece = 1; piece <= selectedAlbum->max_piece_count; ++piece) all.push_back(std::to_string(piece));
    auto album = std::ranges::find(*records, selectedAlbum->album, &AlbumRecord::album_id);
    if (album == records->end()) {
      records->push_back(AlbumRecord{.type = currentAlbumType, .album_id = selectedAlbum->album});
      album = records->end() - 1;
    }
    // The date matters as much as the pieces: a whole photo without one is taken by SetImage for
    // an unconfirmed completion and would be saved and paid.
    album->user_collection_album_photo_list.push_back(
        PhotoRecord{.photo_id = photo, .piece_id_list = SetSrtingPiece(all), .completed_date = TodayText()});
  }
  const PhotoRecord* record = records ? FindPhoto(*records, selectedAlbum->album, photo) : nullptr;
  // Pieces from a draw whose save failed are not in the record yet. They take precedence, so the
  // next save of this photo sends them again.
  const auto unsaved = unsavedPieces.find({currentAlbumType, selectedAlbum->album, photo});
  pieceList =
      unsaved != unsavedPieces.end() ? unsaved->second : SetPieceList(record ? record->piece_id_list : std::string());
  // A piece beyond the photo's pictures shows on the last one.
  const int pictures = std::min(selectedAlbum->max_piece_count, kPieces);
  for (std::string& entry : pieceList) {
    const int piece = PieceNumber(entry);
    if (piece > pictures && pictures > 0) {
      const std::optional<int> count = DrawCount(entry);
      // With six pictures, "8|2" becomes "6|2". The number of entries stays the same, so the owned
      // count does not change.
      entry = count ? std::to_string(pictures) + "|" + std::to_string(*count) : std::to_string(pictures);
    }
  }
  // The order matters: ticket and badge follow the photo selected above, and SetImage opens covers
  // from the finished pieceList.
  SetTicketType();
  SetBadgeInListButton();
  SetImage(photo);
  OnClickAlbum(kPhotoView, isFromButton);
}

// Chooses the ticket shown on the draw button. An exclusive id of 0 means the photo has no ticket
// of its own. The spring ticket gives way to the normal one when the event is over and none is
// held, so leftovers can still be used.
void MNAlbum::SetTicketType() {
  ItemType ticket = ItemType::photo_album_ticket;
  if (selectedAlbum && selectedAlbum->exclusive_ticket_id != 0) {
    ticket = static_cast<ItemType>(selectedAlbum->exclusive_ticket_id);
    if (ticket == ItemType::event_ticket_spring_2023 && !IsSpringActive() &&
        PlayerDataManager::GetItemCount(ticket) <= 0)
      ticket = ItemType::photo_album_ticket;
  }
  selectedTicketType = ticket;
  if (txtTicekCnt) txtTicekCnt->SetText(std::to_string(PlayerDataManager::GetItemCount(ticket)));
  if (imgBtnGacha)
    imgBtnGacha->SetSprite(Sprite::Load(sprGachaBtn[ticket == ItemType::event_ticket_spring_2023 ? 1 : 0]));
  if (const Sprite* sprite = MNRes::Instance().GetRewardSprite(ticket))
    for (const Ref<Image>& icon : imgGachaTicket)
      if (icon) icon->SetSprite(*sprite);
}

// Puts every place back to covered and without effects, then uncovers the owned pieces. A photo of
// four pieces hides the places from the fifth on. It may also send a save, see the completion part
// below.
void MNAlbum::SetImage(int photo) {
  sprData.clear();
  const int pieces = selectedAlbum ? std::min(selectedAlbum->max_piece_count, kPieces) : 0;
  for (int piece = 1; piece <= kPieces; ++piece) {
    const std::size_t i = static_cast<std::size_t>(piece - 1);
    const bool isPiece = piece <= pieces;
    std::string sprite = isPiece ? PieceSprite(currentAlbumType, photo, piece) : std::string();
    sprData.push_back(sprite);
    if (i < imgillust.size() && imgillust[i]) {
      imgillust[i]->GetNode().SetActive(isPiece);
      imgillust[i]->SetSprite(Sprite::Load(sprite));
    }
    if (i < imgillustEffect.size() && imgillustEffect[i]) {
      imgillustEffect[i]->SetSprite(Sprite::Load(sprite));
      imgillustEffect[i]->GetNode().SetActive(false);
    }
    if (i < imgillustEffect_2.size() && imgillustEffect_2[i]) imgillustEffect_2[i]->SetActive(false);
    if (i < imgillustCover.size() && imgillustCover[i]) imgillustCover[i]->SetActive(true);
  }
  for (const std::string& entry : pieceList) {
    const int piece = PieceNumber(entry);
    if (piece >= 1 && piece <= static_cast<int>(imgillustCover.size()) && imgillustCover[piece - 1])
      imgillustCover[static_cast<std::size_t>(piece - 1)]->SetActive(false);
  }
  ShowPhotoState(false);
  if (txtTitle && selectedAlbum) txtTitle->SetText(Localization::Get(selectedAlbum->title_name.value_or("")));
  if (txtData) txtData->GetNode().SetActive(false);
  if (txtNickName) txtNickName->GetNode().SetActive(false);
  // The date is what marks a completion as confirmed. A whole photo without one was not counted
  // yet, unless a draw is running, whose own save carries the completion. In either case the photo
  // is shown whole.
  if (selectedAlbum && OwnedCount(pieceList) >= selectedAlbum->max_piece_count) {
    std::vector<AlbumRecord>* records = Records(selectedAlbumType);
    const PhotoRecord* record = records ? FindPhoto(*records, selectedAlbum->album, photo) : nullptr;
    const std::string date = record ? record->completed_date : std::string();
    if (!date.empty()) {
      ShowDate(date);
    } else if (!isOnClick) {
      // A completion whose save went astray: it is confirmed now, and pays then.
      SaveGacha(true, false);
    }
    ShowPhotoState(true);
  }
  IncreaseCollectPoint();
}

void MNAlbum::ShowPhotoState(bool isCompleteState) {
  if (objComplete[0]) objComplete[0]->SetActive(!isCompleteState);
  if (objComplete[1]) objComplete[1]->SetActive(isCompleteState);
}

void MNAlbum::ShowDate(std::string_view date) {
  if (txtData) {
    txtData->SetText(ShortDate(date));
    txtData->GetNode().SetActive(true);
  }
  if (txtNickName) {
    txtNickName->SetText(PlayerDataManager::NickName());
    txtNickName->GetNode().SetActive(true);
  }
}

// Works everything out from pieceList again, so it can be called any number of times. The count is
// capped at the total, and a total of 0 gives an empty gauge instead of a division by zero.
void MNAlbum::IncreaseCollectPoint() {
  const int total = selectedAlbum ? selectedAlbum->max_piece_count : 0;
  const int owned = std::min(OwnedCount(pieceList), total);
  const bool isDone = total > 0 && owned >= total;
  if (txtCurrentPoint) txtCurrentPoint->SetText(Platform::Text::Format("{0}/{1}", owned, total));
  if (sldPhoto) sldPhoto->SetValue(total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0.f);
  if (objCompleteText[0]) objCompleteText[0]->SetActive(!isDone);
  if (objCompleteText[1]) objCompleteText[1]->SetActive(isDone);
}

// Locks or frees input for the whole lobby, not only this page. Whatever turns it off has to end
// in a path that turns it on again: OnFail, GetPiece, SetComplete or OpenReward.
void MNAlbum::SetLobbyInput(bool isOn) {
  if (UIManagerLobby* lobby = Lobby()) lobby->SetEventSystem(isOn);
}

// Takes one draw from the tap to the sent save. All refusals come before isOnClick is set and the
// ticket is consumed, so a refused tap changes neither. After that, the ticket is spent, the piece
// chosen and recorded, the save sent and the flight started.
void MNAlbum::OnClickGacha() {
  if (isOnClick || !selectedAlbum) return;
  const SpecCollectAlbum row = *selectedAlbum;
  const auto exclusive = static_cast<ItemType>(row.exclusive_ticket_id);
  bool isExclusive = false;
  ItemType spent = ItemType::photo_album_ticket;
  std::vector<int> candidates;
  const bool isHeld = row.exclusive_ticket_id != 0 && PlayerDataManager::GetItemCount(exclusive) > 0;
  // While the spring event runs, its photo takes only its own ticket: without one the player gets
  // a message, even if normal tickets are held.
  const bool isSpringOnly = exclusive == ItemType::event_ticket_spring_2023 && IsSpringActive();
  if (row.exclusive_ticket_id != 0 && (isHeld || isSpringOnly) && OwnedCount(pieceList) >= row.max_piece_count) {
    // A finished photo takes no more of its own tickets (the spring calendar may still hand them out): say so,
    // spend nothing, and retire the ones held once the server has the photo complete, as the login would.
    Toast("Album_Photo_Complete_Toast");
    std::vector<AlbumRecord>* records = Records(selectedAlbumType);
    const PhotoRecord* record = records ? FindPhoto(*records, row.album, row.id) : nullptr;
    if (isHeld && record && !record->completed_date.empty()) {
      RetireExclusiveTickets(row);
      PlayerDataManager::SaveUserData(false);
      SetTicketType();
      SetBadgeInListButton();
    }
    return;
  }
  if (isHeld) {
    // An exclusive ticket draws from the missing pieces only, so it never brings a duplicate; a
    // normal ticket may.
    candidates = ExclusiveCandidates(row, pieceList);
    // With every piece owned an exclusive ticket would bring nothing: it stays unspent.
    if (candidates.empty()) return;
    isExclusive = true;
    spent = exclusive;
  } else if (isSpringOnly) {
    Toast("Popup_PhotoAlbum_Spring_Toast");
    return;
  } else if (PlayerDataManager::GetItemCount(ItemType::photo_album_ticket) <= 0) {
    Toast("Album_Button_Draw_Floating");
    return;
  }
  // Each draw starts with both halves of the completion open. Left over from an earlier draw,
  // either flag could start the animation before this piece lands or its save is confirmed.
  isOnClick = true;
  isPieceLanded = false;
  isCompleteConfirmed = false;
  completedRow.reset();
  PlayerDataManager::ConsumeItem(spent, ConsumeBy::Album);
  AppEventManager::SendAppEventTicketConsumed(1, spent);
  SetLobbyInput(false);
  SetTicketType();
  // The tutorial's draw has been made: backdrop and button go back to their normal order and the
  // arrow returns to its pool. isAlbumTutorial stays set, because GetPiece still has to end the
  // tutorial.
  if (isAlbumTutorial) {
    if (pnTutoBg) {
      pnTutoBg->SetActive(false);
      GameStartPanel::Lift(pnTutoBg, false, 0);
    }
    if (btnGacha) GameStartPanel::Lift(Ref<Node>(&btnGacha->GetNode()), false, 0);
    if (arrowDummy) ObjectGenerator::Instance().UnActiveObject(arrowDummy.Get());
    arrowDummy = {};
  }
  int piece = 0;
  if (isExclusive) {
    // The first of the shuffled list gives each missing piece the same chance; the row's weights
    // play no part here.
    Pebblegrid::LWRandom::UniversalShuffle(candidates);
    piece = candidates.front();
  } else {
    const float random = Pebblegrid::LWRandom::GetUniversalRandomValue(0.f, 1.f);
    piece = GetRandomPieceValue(row, pieceList, random, OptionDataManager::Default_Album_Max_Piece_Count());
  }
  if (isCheckContainPiece(pieceList, piece)) {
    Audio::PlaySound("ep_photo_album_collect_overlap");
    // A duplicate adds no piece but raises the draw count, which in time takes the piece out of
    // the weighted draw.
    SavePieceMaxCnt(pieceList, piece);
    // Whole on screen but never confirmed (its completing save failed): this save is the completion.
    std::vector<AlbumRecord>* records = Records(selectedAlbumType);
    const PhotoRecord* record = records ? FindPhoto(*records, row.album, row.id) : nullptr;
    SaveGacha(OwnedCount(pieceList) >= row.max_piece_count && (!record || record->completed_date.empty()), true);
    StartRoutine(GetPiece(piece, true));
    return;
  }
  Audio::PlaySound("ep_photo_album_collect");
  // The piece goes into the list before the count below: with six pieces and five owned, the sixth
  // makes this draw the completing one.
  SavePieceMaxCnt(pieceList, piece);
  const bool isDone = OwnedCount(pieceList) >= row.max_piece_count;
  // The photo's own tickets are retired only once the server counts it complete (see SetComplete): a completing
  // save that fails leaves the photo one piece short after a restart, and those tickets are what finishes it.
  if (isDone) completedRow = row;
  SaveGacha(isDone, true);
  StartRoutine(GetPiece(piece, false));
  // The numbers change at once, while the piece is still flying.
  IncreaseCollectPoint();
  AppEventManager::SendAppEventPieceEared(Platform::Text::Format("{0}_{1}_{2}", row.album, row.id, piece));
}

// Sends pieceList for the photo on screen. isCompleteSave stamps today's date and asks for
// completion; isBlockInput says that a draw is waiting for the reply. With neither set nothing is
// sent.
void MNAlbum::SaveGacha(bool isCompleteSave, bool isBlockInput) {
  if (!selectedAlbum) return;
  std::vector<AlbumRecord>* records = Records(selectedAlbumType);
  const PhotoRecord* record = records ? FindPhoto(*records, selectedAlbum->album, selectedPhotoIdx) : nullptr;
  // A copy of what is sent travels with the request, because the player may have another photo on
  // screen when the reply arrives.
  SavedPhoto saved{.kind = selectedAlbumType,
                   .album = selectedAlbum->album,
                   .photo = {.photo_id = selectedPhotoIdx, .piece_id_list = SetSrtingPiece(pieceList)},
                   .isComplete = isCompleteSave,
                   .isBlockInput = isBlockInput};
  if (isCompleteSave) {
    timeClearData = TodayText();
    saved.photo.completed_date = timeClearData;
    ShowDate(timeClearData);
  } else if (record) {
    // A draw on a finished photo keeps its date, so that the photo is never taken for a new completion.
    saved.photo.completed_date = record->completed_date;
  }
  if (!isCompleteSave && !isBlockInput) return;
  const Ref<MNAlbum> self = this;
  NetworkRequest::RequestAlbumSave(
      saved.album, saved.kind, "", isCompleteSave, saved.photo,
      [self, saved](bool) {
        if (self) self->SetComplete(saved);
      },
      [self, saved] {
        if (!self) return;
        // The ticket is already spent, so the pieces are kept here by kind, album and photo.
        // ChangeAlbum shows them and a later save sends them.
        self->unsavedPieces[{saved.kind, saved.album, saved.photo.photo_id}] = SetPieceList(saved.photo.piece_id_list);
        self->OnFail();
      });
}

// Handles a successful save: writes the record and, for a first completion, opens the next photo,
// retires the photo's own tickets, pays and starts the animation.
void MNAlbum::SetComplete(const SavedPhoto& saved) {
  unsavedPieces.erase({saved.kind, saved.album, saved.photo.photo_id});
  std::vector<AlbumRecord>* records = Records(saved.kind);
  if (!records) return;
  // The photo that was saved takes what was sent, whichever photo is on screen or being collected by now.
  PhotoRecord* record = FindPhoto(*records, saved.album, saved.photo.photo_id);
  if (!record) {
    auto album = std::ranges::find(*records, saved.album, &AlbumRecord::album_id);
    if (album == records->end()) {
      records->push_back(AlbumRecord{.type = saved.kind, .album_id = saved.album});
      album = records->end() - 1;
    }
    album->user_collection_album_photo_list.push_back(PhotoRecord{.photo_id = saved.photo.photo_id});
    record = &album->user_collection_album_photo_list.back();
  }
  // Has to be read before the date is written below; afterwards a first completion would look like
  // one that had paid already. It also keeps a second completion reply for the same photo from
  // paying twice.
  const bool wasComplete = !record->completed_date.empty();
  record->piece_id_list = saved.photo.piece_id_list;
  // A save without a date leaves an existing one alone, so a confirmed photo cannot become
  // unconfirmed again.
  if (!saved.photo.completed_date.empty()) record->completed_date = saved.photo.completed_date;
  if (!saved.isComplete) {
    // The server keeps the piece now, so the ticket spent on it is kept spent too.
    PlayerDataManager::SaveUserData(false);
    SetLobbyInput(true);
    return;
  }
  if (wasComplete) {
    // Already confirmed once: it paid then.
    if (saved.isBlockInput) SetLobbyInput(true);
    return;
  }
  const std::vector<SpecCollectAlbum> rows = RowsOf(saved.kind);
  const auto row = std::ranges::find(rows, saved.photo.photo_id, &SpecCollectAlbum::id);
  if (row == rows.end()) return;
  if (saved.isBlockInput) SetLobbyInput(false);
  // Moving on may add records, which the pointer to this one does not survive.
  const std::string pieces = record->piece_id_list;
  isMovedOn = false;
  // CheckComplete works with albumList and maxOpenedPhoto, which belong to the browsed kind. For
  // another kind, FindCollecting opens the next photo when that kind is chosen.
  if (saved.kind == currentAlbumType) CheckComplete(*row);
  isComplete = true;
  completedRow = *row;
  // Comes before GrantCompletion, whose SaveUserData then stores the emptied tickets together with
  // the rewards.
  RetireExclusiveTickets(*row);
  SetTicketType();
  // Paid as soon as the server counts the photo complete; the animation and the reward popup only show it.
  GrantCompletion(*row);
  // The finished photo stays on screen whole: its entries come back from the record.
  if (selectedAlbumType == saved.kind && selectedAlbum && selectedAlbum->id == row->id) {
    pieceList = SetPieceList(pieces);
    IncreaseCollectPoint();
  }
  if (saved.isBlockInput)
    AppEventManager::SendAppEventPieceFinish(Platform::Text::Format("{0}_{1}", row->album, row->id));
  isCompleteConfirmed = true;
  if (!saved.isBlockInput) {
    // Confirmed by a later save, with no draw running: the completion plays now.
    isOnClick = true;
    // No piece is flying, so this half of the condition is met from the start and TryCompleteAnim
    // can begin at once.
    isPieceLanded = true;
    SetLobbyInput(false);
  }
  TryCompleteAnim();
}

void MNAlbum::OnFail() {
  SetLobbyInput(true);
  isOnClick = false;
}

// Opens the photo after a finished one. In an album of twelve, finishing 5 opens 6, while
// finishing 12 finds no 13 and marks the end of the album.
void MNAlbum::CheckComplete(const SpecCollectAlbum& completed) {
  std::vector<AlbumRecord>* records = Records(currentAlbumType);
  if (!records) return;
  const PhotoRecord* record = FindPhoto(*records, completed.album, completed.id);
  if (!record || !IsComplete(completed, record->piece_id_list)) return;
  // Only the photo being collected moves the album on; an older one finished late changes nothing else.
  if (completed.id != maxOpenedPhoto) return;
  const int next = completed.id + 1;
  if (next > static_cast<int>(albumList.size())) {
    isEndAlbum = true;
    currentPhoto = static_cast<int>(albumList.size());
    return;
  }
  currentPhoto = maxOpenedPhoto = next;
  // Lets OpenNextPopup announce the new photo after the reward.
  isMovedOn = true;
  const SpecCollectAlbum& nextRow = albumList[static_cast<std::size_t>(next - 1)];
  currentAlbum = nextRow;
  // May add to the records and so invalidate pointers into them; SetComplete copies the piece text
  // beforehand for that reason.
  SetNewData(nextRow.album, nextRow.id);
}

// Adds an empty record for a newly opened photo and leaves an existing one untouched, so calling
// it twice does not reset any pieces.
void MNAlbum::SetNewData(int album, int photo) {
  std::vector<AlbumRecord>* records = Records(currentAlbumType);
  if (!records || FindPhoto(*records, album, photo)) return;
  auto found = std::ranges::find(*records, album, &AlbumRecord::album_id);
  if (found == records->end()) {
    records->push_back(AlbumRecord{.type = currentAlbumType, .album_id = album});
    found = records->end() - 1;
  }
  found->user_collection_album_photo_list.push_back(PhotoRecord{.photo_id = photo});
}

// Plays the piece's flight and then decides how the draw ends: a duplicate pays its small reward,
// a completing draw waits for its confirmation, and any other draw frees the page.
Routine MNAlbum::GetPiece(int piece, bool isOverlap) {
  const std::size_t i = static_cast<std::size_t>(piece - 1);
  Image* target = i < imgillust.size() ? imgillust[i].Get() : nullptr;
  if (trPieceParect && target) {
    Node& flying = trPieceParect->AddChild("FlyingPiece");
    auto& rect = flying.Add<RectTransform>();
    rect.SetSize(target->GetRect().Size());
    Image& image = flying.Add<Image>();
    image.SetSprite(target->GetSprite());
    image.raycastTarget = false;
    flying.SetLocalPosition(Vec3(0));
    flying.SetLocalScale(0.f);
    const Ref<Node> view = &flying;
    Tweens::Scale(flying, kPieceGrowScale, kPieceGrowSeconds).Ease(Ease::OutBack);
    co_await WaitForSeconds(kPieceGrowSeconds);
    if (view && target) {
      // The piece changes parents while keeping its place on screen, so it does not jump; moving
      // to local zero then lands it exactly on its spot in the photo.
      view->SetParent(&target->GetNode(), Keep::World);
      co_await WaitForSeconds(kPieceWaitSeconds);
      if (view) {
        Tweens::MoveLocal(*view, Vec3(0), kPieceFlySeconds).Ease(Ease::InCubic);
        Tweens::Scale(*view, 1.f, kPieceFlySeconds);
      }
      co_await WaitForSeconds(kPieceFlySeconds);
    }
    if (view) view->Destroy();
  }
  if (isAlbumTutorial) {
    // The page is passed as an argument, not captured: a coroutine keeps its parameters in its own
    // frame, while captures would go away with this temporary lambda at the first wait.
    StartRoutine([](Ref<MNAlbum> self) -> Routine {
      co_await WaitForSeconds(kTutorialInfoSeconds);
      if (self) self->SetEndTutorial();
    }(this));
  }
  StartRoutine(SetEndAnim(piece));
  // The cover goes at once under the fade, which shows the piece coming in.
  if (i < imgillustCover.size() && imgillustCover[i]) imgillustCover[i]->SetActive(false);
  StartRoutine(SetFade(piece));
  if (i < imgillustEffect_2.size() && imgillustEffect_2[i]) imgillustEffect_2[i]->SetActive(true);
  if (isOverlap) {
    GetOverlapHeart(piece);
    // A whole photo whose completion had not been saved yet completes with this draw.
    isPieceLanded = true;
    TryCompleteAnim();
    co_return;
  }
  isPieceLanded = true;
  // Input stays locked here. If the reply is already in, the animation starts now and OpenReward
  // frees the lobby; otherwise SetComplete starts it later, or OnFail unlocks.
  if (completedRow) {
    TryCompleteAnim();
    co_return;
  }
  SetLobbyInput(true);
  isOnClick = false;
}

Routine MNAlbum::SetEndAnim(int piece) {
  const std::size_t i = static_cast<std::size_t>(piece - 1);
  co_await WaitForSeconds(kCoverHideSeconds);
  if (i < imgillustCover.size() && imgillustCover[i]) imgillustCover[i]->SetActive(false);
}

Routine MNAlbum::SetFade(int piece) {
  const std::size_t i = static_cast<std::size_t>(piece - 1);
  if (i >= imgillustEffect.size() || !imgillustEffect[i]) co_return;
  const Ref<Image> fade = imgillustEffect[i];
  fade->GetNode().SetActive(true);
  float amount = 0;
  while (fade && amount <= 1) {
    fade->color.a = 1 - std::min(amount, 1.f);
    co_await NextFrame();
    amount += kFadePerSecond * Platform::Time::Delta();
  }
  if (fade) fade->GetNode().SetActive(false);
}

// Called when the piece lands and when the save is confirmed; whichever comes second starts the
// animation. Clearing the confirmation makes sure that it starts once.
void MNAlbum::TryCompleteAnim() {
  if (!isPieceLanded || !isCompleteConfirmed) return;
  isCompleteConfirmed = false;
  StartRoutine(SetCompleteAnim());
}

Routine MNAlbum::SetCompleteAnim() {
  co_await WaitForSeconds(kCompleteLightSeconds);
  Audio::PlaySound("ep_photo_album_complete");
  if (clearObj) clearObj->SetActive(true);
  ShowPhotoState(true);
  co_await WaitForSeconds(kCompletePaySeconds);
  // Comes 1.2 + 1.5 = 2.7 seconds after the start and only shows the rewards: GrantCompletion
  // added them when the save was confirmed.
  OpenReward();
  if (clearObj) clearObj->SetActive(false);
}

void MNAlbum::OpenReward() {
  if (!completedRow) {
    OpenNextPopup();
    return;
  }
  const SpecCollectAlbum row = *completedRow;
  // Taken out before anything is shown, so the same completion cannot open its reward twice.
  completedRow.reset();
  currentPhoto = std::min(currentPhoto, static_cast<int>(albumList.size()));
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::vector<SpecReward> rewards =
      tables ? tables->GetRewardDataList(row.reward_group_id) : std::vector<SpecReward>{};
  // The holder needs its own box first, because AddRewardBox puts the small reward box beside it
  // only when exactly one is there.
  CreateBox();
  Node* flyingBox = AddRewardBox(rewards.empty() ? 0 : rewards.front().grade);
  UIManagerLobby* lobby = Lobby();
  // With nothing to show there is no popup whose closing would go on, so the input is freed and
  // the next step called directly.
  if (!lobby || rewards.empty()) {
    SetLobbyInput(true);
    OpenNextPopup();
    return;
  }
  const Ref<MNAlbum> self = this;
  lobby->SetRewardPopup(
      flyingBox,
      [] {
        if (UIManagerLobby* l = UIManagerLobby::Find()) l->SetEventSystem(true);
      },
      [self] {
        if (self) self->OpenNextPopup();
      },
      rewards, EarnedBy::Default, true, true, false, rewards.size() > 1, false, false, false, HomeTabButton());
  SetLobbyInput(true);
}

// Sets the count of the photo's own tickets to zero and leaves storing it to the caller. A photo
// without an exclusive ticket loses nothing.
void MNAlbum::RetireExclusiveTickets(const SpecCollectAlbum& row) {
  if (row.exclusive_ticket_id == 0) return;
  const auto exclusive = static_cast<ItemType>(row.exclusive_ticket_id);
  if (PlayerDataManager::GetItemCount(exclusive) > 0) PlayerDataManager::SetItemCount(exclusive, 0);
}

// Adds the rewards on every call, without checking for an earlier payment; SetComplete's
// wasComplete test is what keeps it to once per photo. All items are added first and stored with a
// single save.
void MNAlbum::GrantCompletion(const SpecCollectAlbum& row) {
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::vector<SpecReward> rewards =
      tables ? tables->GetRewardDataList(row.reward_group_id) : std::vector<SpecReward>{};
  const std::string detail = row.exclusive_ticket_id == static_cast<int>(ItemType::event_ticket_spring_2023)
                                 ? std::string("2023spring")
                                 : std::to_string(row.id);
  for (const SpecReward& reward : rewards)
    PlayerDataManager::GetSaveItem(reward.Item(), reward.reward_count, EarnedBy::Default, "RewardByPhoto", detail);
  PlayerDataManager::SaveUserData(true);
}

void MNAlbum::OpenNextPopup() {
  isComplete = false;
  // The flag is read and cleared in one step, before the early return, so an announcement that is
  // skipped now does not turn up after a later completion.
  isOnClick = false;
  // Only a completion that opened a photo announces one; an older photo finished late opened nothing new.
  const bool isOpened = std::exchange(isMovedOn, false);
  if (isEndAlbum || albumList.empty() || !isOpened) return;
  // Photo numbers start at 1 and positions at 0: opened photo 6 is row 5, and the popup gets 6
  // back.
  const std::size_t row =
      static_cast<std::size_t>(std::clamp(maxOpenedPhoto, 1, static_cast<int>(albumList.size())) - 1);
  if (auto* popup = PopupManager::Instance().Open<PopupPhotoAlbumUnlock>(E_Popup::PopupPhotoAlbumUnlock))
    popup->SetImage(static_cast<int>(row) + 1, albumList[row], currentAlbumType);
}

Node* MNAlbum::HomeTabButton() const {
  const UIManagerLobby* lobby = Lobby();
  return lobby && lobby->mnScroll ? lobby->mnScroll->GetBtnTr(ScrollManager::kHomeTab) : nullptr;
}

// Pays one random reward of the duplicate group. It is added and saved before the popup opens, so
// closing the game during the popup does not lose it.
void MNAlbum::GetOverlapHeart(int piece) {
  Audio::PlaySound("life_appear_refill");
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::vector<SpecReward> group =
      tables ? tables->GetRewardDataList(OptionDataManager::Default_Album_Piece_Rewrad_Group_id())
             : std::vector<SpecReward>{};
  // The page is freed before the empty-group check; otherwise a group without rewards would leave
  // the lobby locked.
  isOnClick = false;
  SetLobbyInput(true);
  if (group.empty()) return;
  // Every entry is addressed by its position, so the integer draw has to leave out its upper
  // bound, the group's size.
  const SpecReward reward =
      group[static_cast<std::size_t>(Pebblegrid::LWRandom::GetUniversalRandomValue(0, static_cast<int>(group.size())))];
  PlayerDataManager::GetSaveItem(reward.Item(), reward.reward_count, EarnedBy::Talent, "RewardByPiece",
                                 std::to_string(piece));
  PlayerDataManager::SaveUserData(true);
  if (UIManagerLobby* lobby = Lobby())
    lobby->SetRewardPopup(
        nullptr,
        [] {
          UIManagerLobby* l = UIManagerLobby::Find();
          if (l && l->endHeartAction) l->endHeartAction();
        },
        [] {
          Audio::PlaySound("life_collect");
          if (UIManagerLobby* l = UIManagerLobby::Find()) l->SetEventSystem(true);
        },
        {reward}, EarnedBy::Talent, true, true, false, false, false, false, false, HomeTabButton());
}

// Makes one draw with even weights, without spending a ticket or sending the draw. If it makes an
// undated photo whole, SetImage still sends the completion save.
void MNAlbum::Test() {
  if (!selectedAlbum) return;
  SpecCollectAlbum even = *selectedAlbum;
  even.probability = "20,20,20,20,20,20";
  const int piece = GetRandomPieceValue(even, pieceList, Pebblegrid::LWRandom::GetUniversalRandomValue(0.f, 1.f),
                                        OptionDataManager::Default_Album_Max_Piece_Count());
  SavePieceMaxCnt(pieceList, piece);
  SetImage(selectedPhotoIdx);
}

// The reward preview and box.

void MNAlbum::OnClickBox() {
  // The bubble is open already while isBox is set; a second routine waiting for the closing touch
  // would otherwise start.
  if (isBox || !objBox || !selectedAlbum) return;
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::vector<SpecReward> rewards =
      tables ? tables->GetRewardDataList(selectedAlbum->reward_group_id) : std::vector<SpecReward>{};
  for (std::size_t i = 0; i < boxIcons.size(); ++i) {
    const bool isShown = i < rewards.size();
    if (boxIcons[i]) {
      // The icon's parent is switched, so that the whole entry with its count disappears for
      // places without a reward. Rewards beyond the number of icons are not shown.
      boxIcons[i]->GetNode().Parent()->SetActive(isShown);
      if (isShown)
        if (const Sprite* sprite = MNRes::Instance().GetRewardSprite(rewards[i].Item()))
          boxIcons[i]->SetSprite(*sprite);
    }
    if (isShown && i < boxCounts.size() && boxCounts[i])
      boxCounts[i]->SetText(Platform::Text::Format("x{0}", rewards[i].reward_count));
  }
  objBox->SetActive(true);
  PlaceBoxBubble();
  isBox = true;
  StartRoutine(CloseBubbleOnTouch());
}

void MNAlbum::PlaceBoxBubble() {
  if (!btnBox || !objBox) return;
  // The bubble has just been shown and given new contents; without this its rectangle could still
  // be the old one.
  Layout::Flush();
  // Its tail stands on the top of the gift, a little higher; the bubble itself stays on the page.
  const Rect box = RectTransform::Of(*btnBox).WorldRect();
  const Rect bubble = RectTransform::Of(*objBox).WorldRect();
  const Node* parent = objBox->Parent();
  // World length of one local unit of the parent, which turns the constants into world distances:
  // at a scale of 0.5 the lift of 40 becomes 20.
  const float unit = parent ? parent->TransformPoint({0, 1, 0}).y - parent->TransformPoint({}).y : 1.f;
  Vec3 position = objBox->Position();
  // Puts the bubble's lower edge the lift above the gift's top: with the top at 300, the edge at
  // 200 and a unit of 1 it moves up by 300 + 40 - 200 = 140.
  position.y += box.Max().y + kBoxBubbleLift * unit - bubble.y;
  float shift = box.Center().x - bubble.Center().x;
  {
    const Rect page = RectTransform::Of(GetNode()).WorldRect();
    // The range of shifts that keeps the bubble on the page. With a page from 0 to 640, a bubble
    // from 500 to 700 and a wanted shift of 30, the range is -500 to -60 and the bubble moves by
    // -60. A bubble wider than the page has no such range and is centred.
    const float left = page.x - bubble.x, right = page.Max().x - bubble.Max().x;
    shift = left <= right ? std::clamp(shift, left, right) : (left + right) / 2;
  }
  position.x += shift;
  objBox->SetPosition(position);
  if (Node* tail = objBox->FindDescendant("Tail")) {
    const float margin = kBoxBubbleTailMargin * unit;
    Vec3 tip = tail->Position();
    // The tail points at the gift but keeps a margin from the bubble's ends. `bubble` was measured
    // before the move, so the shift is added here. In a bubble narrower than two margins the
    // bounds cross; std::clamp does not allow that, but min and max do.
    tip.x = std::max(std::min(box.Center().x, bubble.Max().x + shift - margin), bubble.x + shift + margin);
    tail->SetPosition(tip);
  }
}

Routine MNAlbum::CloseBubbleOnTouch() {
  // The press that opened it is over first; the next press anywhere closes it.
  co_await NextFrame();
  while (isBox) {
    if (Platform::Input::IsPointerDown()) {
      isBox = false;
      if (objBox) objBox->SetActive(false);
      co_return;
    }
    co_await NextFrame();
  }
}

void MNAlbum::CreateBox() {
  // The box is made once; later calls from InitData and OpenReward find it and leave it alone.
  if (!trRewardBox || trRewardBox->ChildCount() > 0) return;
  if (RewardItem* box = MNRes::Instance().CreateRewardItem(ItemType::RewardBox, trRewardBox.Get())) {
    Node& node = box->GetNode();
    node.SetLocalPosition(Vec3(0));
    node.SetLocalScale(kBoxScale);
  }
}

Node* MNAlbum::AddRewardBox(int grade) {
  if (!trRewardBox) return nullptr;
  // The holder keeps its own box; the photo's reward comes as a small one in front of it, in the reward's grade.
  if (trRewardBox->ChildCount() == 1)
    if (RewardItem* box = MNRes::Instance().CreateRewardItem(ItemType::RewardBox, trRewardBox.Get())) {
      Node& node = box->GetNode();
      // First place among the siblings makes this box the one that is returned below and handed to
      // the reward popup.
      node.SetAsFirstSibling();
      node.SetLocalPosition(Vec3(0));
      node.SetLocalScale(kRewardBoxScale);
      RectTransform::Of(node).SetSize({kRewardBoxSide, kRewardBoxSide});
      box->InitData(ItemType::RewardBox, 0, {}, true, grade);
    }
  if (trRewardBox->ChildCount() == 0) return nullptr;
  Node* first = trRewardBox->Children().front();
  first->SetActive(true);
  return first;
}

// Explains the ticket that matters in the current view: in the list the browsed kind's ticket, on
// a photo its own ticket if it has one. When the spring event is over this is the normal ticket,
// even if spring tickets are still held.
void MNAlbum::OnClickOpen() {
  ItemType ticket = selectedTicketType;
  if (!IsListViewShown() && selectedAlbum && selectedAlbum->exclusive_ticket_id != 0)
    ticket = static_cast<ItemType>(selectedAlbum->exclusive_ticket_id);
  else if (IsListViewShown())
    ticket = currentTicketType;
  if (ticket == ItemType::event_ticket_spring_2023 && !IsSpringActive()) ticket = ItemType::photo_album_ticket;
  if (auto* info = PopupManager::Instance().Open<PopupPhotoAlbumInfo>(E_Popup::PopupPhotoAlbumInfo))
    info->Init(ticket, {});
}

// Waits for the pager during the tutorial. SetClickScroll ends the polling either way: it writes
// the preference on success or clears isAlbumTutorial when it steps back.
void MNAlbum::Update() {
  // The tutorial's tab tap: the pager has come to the episode page while the album tab's button was lifted.
  if (!isAlbumTutorial || Platform::Preferences::GetInt(kTutorialKey) != 0) return;
  const UIManagerLobby* lobby = Lobby();
  if (lobby && lobby->mnScroll && lobby->mnScroll->targetIndex == ScrollManager::kEpisodeTab) SetClickScroll();
}

// The tutorial.

bool MNAlbum::IsTutorialDue() const {
  return IsVerifiedOnline() && HasAlbumData() && Platform::Preferences::GetInt(kTutorialKey) == 0;
}

int MNAlbum::CollectingPhoto() const {
  // The tutorial starts in the lobby, before the tab has ever shown: the photo comes from the login's records, which
  // may be far on for a player new only to this device. The records are read, not extended.
  const std::vector<AlbumRecord>* records = Records(kNormalKind);
  if (!records) return currentPhoto;
  std::vector<AlbumRecord> copy = *records;
  const std::optional<SpecCollectAlbum> row = FindCollecting(RowsOf(kNormalKind), copy, kNormalKind);
  return row ? row->id : currentPhoto;
}

void MNAlbum::ColletTutorial_1() {
  if (!IsTutorialDue() || isAlbumTutorial) return;
  // Starts only for a player still on the first photo who holds a normal ticket, since the
  // tutorial ends with a real draw. This and the lobby checks come before anything is shown, so
  // leaving early needs no clean-up.
  if (CollectingPhoto() != 1 || PlayerDataManager::GetItemCount(ItemType::photo_album_ticket) < 1) return;
  UIManagerLobby* lobby = Lobby();
  if (!lobby || !lobby->mnScroll) return;
  const auto& tabs = lobby->mnScroll->btnRect;
  const std::size_t index = static_cast<std::size_t>(ScrollManager::kEpisodeTab);
  Node* tab = index < tabs.size() && tabs[index] ? &tabs[index]->GetNode() : nullptr;
  if (!tab) return;
  if (lobby->pnLevelTutorialBox) lobby->pnLevelTutorialBox->SetActive(true);
  if (lobby->txtTutorialBox) lobby->txtTutorialBox->SetText(Localization::Get("Tutorial_Album_Popup_Title"));
  if (lobby->pnBuildTutorial) lobby->pnBuildTutorial->SetActive(true);
  cvsBottomAlbum = tab;
  arrowDummy = lobby->CreateArrow(cvsBottomAlbum.Get(), 0, kArrowAbove, 0, 0, 0, kArrowTurn);
  // Over the tab's icon where it is drawn, which is not the tab's middle while another tab is the wide one.
  const auto& icons = lobby->mnScroll->imgBtnIcon;
  if (arrowDummy && index < icons.size() && icons[index]) {
    const Vec2 icon = RectTransform::Of(*tab).ScreenToLocalPoint(icons[index]->ScreenRect().Center());
    arrowDummy->SetLocalPosition({icon.x, kArrowAbove, 0});
  }
  // The bubble stands over its arrow by the tab, not wherever the last tutorial left it.
  if (arrowDummy) lobby->StandTutorialBoxOver(*arrowDummy);
  // Dragging the pager is off while the tab is pointed out. Both ways through SetClickScroll
  // switch it on again.
  if (lobby->mnScroll->scrollView) lobby->mnScroll->scrollView->SetEnabled(false);
  GameStartPanel::Lift(cvsBottomAlbum, true, kTutorialOrder);
  // Arms Update, which waits for the pager to reach the episode page.
  isAlbumTutorial = true;
}

void MNAlbum::SetClickScroll() {
  if (!isAlbumTutorial) return;
  UIManagerLobby* lobby = Lobby();
  if (lobby && lobby->pnLevelTutorialBox) lobby->pnLevelTutorialBox->SetActive(false);
  if (lobby) lobby->SendTutorialBoxHome();
  if (MNEpisode* page = MNEpisode::Find()) page->OnClickTab(MNEpisode::kAlbumTab);
  // Init shows this panel only when the player is online with album data, so its state tells
  // whether there is a draw button.
  if (!objOffline[0] || !objOffline[0]->IsActiveSelf()) {
    // The tab shows its offline notice (the network went between the start and the tap): there is no draw button to
    // point at, so the tutorial steps back and comes again at a later lobby start.
    if (lobby && lobby->pnBuildTutorial) lobby->pnBuildTutorial->SetActive(false);
    if (lobby && lobby->mnScroll && lobby->mnScroll->scrollView) lobby->mnScroll->scrollView->SetEnabled(true);
    if (arrowDummy) ObjectGenerator::Instance().UnActiveObject(arrowDummy.Get());
    arrowDummy = {};
    if (cvsBottomAlbum) GameStartPanel::Lift(cvsBottomAlbum, false, 0);
    isAlbumTutorial = false;
    return;
  }
  OnClickAlbum(kListView, true);
  ActivateToggle(0);
  // ColletTutorial_1 has made sure that photo 1 is the one being collected. ChangeAlbum also
  // switches back from the list to the photo, where the draw button is.
  ChangeAlbum(1, true);
  if (lobby && lobby->pnBuildTutorial) lobby->pnBuildTutorial->SetActive(false);
  if (lobby && lobby->mnScroll && lobby->mnScroll->scrollView) lobby->mnScroll->scrollView->SetEnabled(true);
  if (pnTutoBg) {
    pnTutoBg->SetActive(true);
    // Above the pager's bar and the lobby's counters, under the lifted draw button.
    GameStartPanel::Lift(pnTutoBg, true, kTutorialOrder - 1);
  }
  // The tab's arrow goes back to the pool before arrowDummy takes the new one; otherwise nothing
  // would be left to return it by.
  if (arrowDummy) ObjectGenerator::Instance().UnActiveObject(arrowDummy.Get());
  arrowDummy = {};
  if (lobby && btnGacha) arrowDummy = lobby->CreateArrow(&btnGacha->GetNode(), 0, kArrowAbove, 0, 0, 0, kArrowTurn);
  if (btnGacha) GameStartPanel::Lift(Ref<Node>(&btnGacha->GetNode()), true, kTutorialOrder);
  if (cvsBottomAlbum) GameStartPanel::Lift(cvsBottomAlbum, false, 0);
  // From here on the tutorial is not due again, even if the player leaves without drawing.
  // isAlbumTutorial stays true until the draw is done.
  Platform::Preferences::SetInt(kTutorialKey, 1);
}

// Runs 0.6 seconds after the tutorial's piece has landed and closes the tutorial with the ticket
// information popup.
void MNAlbum::SetEndTutorial() {
  isAlbumTutorial = false;
  ItemType ticket = selectedTicketType;
  if (auto* info = PopupManager::Instance().Open<PopupPhotoAlbumInfo>(E_Popup::PopupPhotoAlbumInfo))
    info->Init(ticket, {});
}
