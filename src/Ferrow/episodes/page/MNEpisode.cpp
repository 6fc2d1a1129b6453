/*
 * Fills the episode page from the spec tables and the player's current episode: it picks the shown
 * chapter, gives each of its episodes a card and scrolls the list to where the player stands. When
 * online, Init first reads the version row, which bounds both the arrows and the cards that may be
 * made. Each change of chapter ends in CreateChapter, which hides the old cards, fills the needed
 * ones by position and starts RefreshVertiacal. That routine scrolls only at the frame's end, from
 * the state it finds then.
 */
#include "Ferrow/episodes/page/MNEpisode.h"

#include <fmt/format.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"

REGISTER_COMPONENT(MNEpisode);

namespace {

// With no IRVManager to ask, the page counts as online.
bool IsOffline() {
  const IRVManager* net = IRVManager::Find();
  return net && net->CurrentNetStatus() == NetStatus::Offline;
}

// An episode without a spec row falls back to chapter 1, so callers get a usable chapter number.
int ChapterOf(int episode) {
  const std::optional<SpecEpisodeData> row = SpecDataManager::Instance().GetEpisodeSpec(episode);
  return row ? row->chapter : 1;
}

}  // namespace

void MNEpisode::Awake() { MonoSingleton::Awake(); }

void MNEpisode::OnDestroy() { MonoSingleton::OnDestroy(); }

void MNEpisode::Init() {
  // Runs before the network check, so that the tab's panel and highlight are right offline too.
  OnClickTab(currentTab);
  if (IsOffline()) {
    if (objOffline[0]) objOffline[0]->SetActive(false);
    if (objOffline[1]) objOffline[1]->SetActive(true);
    return;
  }
  if (objOffline[0]) objOffline[0]->SetActive(true);
  if (objOffline[1]) objOffline[1]->SetActive(false);
  // Has to come before the cards and the arrows: SetCreateChapter makes no card without
  // versionData, and SetArrow compares with maxChapterCnt.
  SetEpisodeChapter();
  GetInitCurrentChapter(PlayerDataManager::CurrentEpisode());
  SetArrow();
  StartRoutine(RefreshVertiacal());
}

void MNEpisode::SetEpisodeChapter() {
  versionData = SpecDataManager::Instance().GetVersionSpec();
  maxChapterCnt = versionData ? ChapterOf(versionData->max_episode) : 1;
}

void MNEpisode::GetInitCurrentChapter(int episode) {
  currentChapter = ChapterOf(episode);
  if (txtCurrentChapter) txtCurrentChapter->SetText(Localization::Format("Episode_Page_Chapter", currentChapter));
  CreateChapter();
}

void MNEpisode::CreateChapter() {
  // Cards are kept and reused by position. After a chapter of ten episodes, one of eight leaves
  // positions 8 and 9 hidden here instead of showing the old chapter's cards.
  for (const Ref<AreaSlot>& slot : episodeChapterList)
    if (slot) slot->GetNode().SetActive(false);
  const std::vector<SpecEpisodeData> rows = SpecDataManager::Instance().GetEpisodeListSpec(currentChapter);
  for (size_t i = 0; i < rows.size(); ++i) CreateChapter(static_cast<int>(i), rows[i].id);
  // New cards are added behind the league entry, so it is moved back to the end of the list.
  if (objLeague && trAreaSlotParent) objLeague->SetSiblingIndex(trAreaSlotParent->ChildCount() - 1);
  StartRoutine(RefreshVertiacal());
}

void MNEpisode::CreateChapter(int level, int episode) {
  if (level < static_cast<int>(episodeChapterList.size()) && episodeChapterList[static_cast<size_t>(level)])
    SetCurrentChapter(level, episode);
  else
    SetCreateChapter(level, episode);
}

// Turns an existing card over to another episode. With current episode 12, card 11 becomes
// NotSelect, 12 Select and 13 Lock. The state is set before Init, as in SetCreateChapter.
void MNEpisode::SetCurrentChapter(int level, int episde) {
  AreaSlot& slot = *episodeChapterList[static_cast<size_t>(level)];
  const int current = PlayerDataManager::CurrentEpisode();
  slot.state =
      episde == current ? chapterState::Select : (episde < current ? chapterState::NotSelect : chapterState::Lock);
  slot.GetNode().name = fmt::format("AreaSlot_{}", episde);
  slot.Init(currentChapter, episde - 1);
  slot.GetNode().SetActive(true);
}

void MNEpisode::SetCreateChapter(int /*level*/, int episde) {
  // The chapter's rows may run past what this version offers: with max_episode 40, a row for 41
  // gets no card.
  if (!versionData || episde > versionData->max_episode || !areaSlot || !trAreaSlotParent) return;
  Node* made = &areaSlot.Instantiate(trAreaSlotParent.Get());
  AreaSlot* slot = made ? made->Get<AreaSlot>() : nullptr;
  if (!slot) return;
  made->name = fmt::format("AreaSlot_{}", episde);
  made->SetLocalPosition(Vec3(0));
  made->SetLocalScale(1);
  const int current = PlayerDataManager::CurrentEpisode();
  const EpisodeJobManager* jobs = EpisodeJobManager::Find();
  // No later episode can mark the version's last one as past, so the job manager is asked as well.
  // With max_episode and current both 40 and its jobs complete, card 40 is NotSelect rather than
  // Select.
  const bool isLastDone =
      episde == versionData->max_episode &&
      (episde < current || (episde == current && jobs && EpisodeJobManager::Instance().IsCheckCompleteEpisode()));
  if (isLastDone)
    slot->state = chapterState::NotSelect;
  else if (episde == current)
    slot->state = chapterState::Select;
  else
    slot->state = episde < current ? chapterState::NotSelect : chapterState::Lock;
  slot->Init(currentChapter, episde - 1);
  episodeChapterList.push_back(slot);
  made->SetActive(true);
}

// Hidden cards still carry the episode they last showed, hence the check for active ones.
AreaSlot* MNEpisode::FindSlot(int episode) const {
  for (const Ref<AreaSlot>& slot : episodeChapterList)
    if (slot && slot->GetNode().IsActiveSelf() && slot->Episode() == episode) return slot.Get();
  return nullptr;
}

void MNEpisode::KeepTopInView(const Node& card) {
  if (!scroll || !scroll->content) return;
  const RectTransform& view = scroll->Viewport();
  const Rect box = card.Get<RectTransform>() ? card.Get<RectTransform>()->WorldRect() : Rect{};
  // Compares in the viewport's own space, y upwards. A card top at 350 in a view from -300 to 300
  // gives `over` 50, and the content moves down by 50.
  const Vec3 top = view.GetNode().InverseTransformPoint(Vec3(box.x, box.y + box.height, 0));
  const Rect shown = view.LocalRect();
  const float over = top.y - (shown.y + shown.height);
  // A card without a RectTransform leaves the box empty and the list where it is.
  if (box.IsEmpty() || over <= 0) return;
  // A scroll still under way could otherwise move the content off the position set next.
  scroll->StopMovement();
  scroll->content->SetAnchoredPosition(scroll->content->AnchoredPosition() - Vec2(0, over));
}

void MNEpisode::UpdateAreaSlot(int episode) {
  if (AreaSlot* slot = FindSlot(episode)) slot->UpdateSlotSld();
  StartRoutine(RefreshVertiacal());
}

// Reads the player's current episode, which must already be the new one when this is called.
void MNEpisode::ClearEpisode() {
  currentChapter = ChapterOf(PlayerDataManager::CurrentEpisode());
  SetArrow();
  CreateChapter();
}

// Waits for the frame's end so that cards made in this frame are laid out. Init can start it more
// than once; each run works out its target afresh, so repeats end in the same place.
Routine MNEpisode::RefreshVertiacal() {
  co_await EndOfFrame();
  if (!scroll || !scroll->content) co_return;
  const int current = PlayerDataManager::CurrentEpisode();
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (current < 2) {
    scroll->SetNormalizedPosition(Axis::Vertical, 1);
  } else if (PlayerDataManager::IsLeagueEnter() && objLeague && lobby) {
    // When the card before the current one is not shown, as on a chapter's first episode, neither
    // scroll applies and the list goes to its top.
    lobby->ScrollChange(*scroll, *objLeague->Get<RectTransform>());
  } else if (const AreaSlot* before = FindSlot(current - 1); before && lobby) {
    // The card before the current one heads the list, the current one below it. The lobby's scroll leaves a margin
    // above the card it scrolls to, which here would cut the card's top: the card shows whole.
    lobby->ScrollChange(*scroll, *before->GetNode().Get<RectTransform>());
    // KeepTopInView measures the card's place, so the layout has to be up to date first.
    if (trAreaSlotParent) Layout::RebuildNow(*trAreaSlotParent);
    KeepTopInView(before->GetNode());
  } else {
    scroll->SetNormalizedPosition(Axis::Vertical, 1);
  }
}

void MNEpisode::OnClickTab(int idx) {
  currentTab = idx;
  for (size_t i = 0; i < pnArea.size(); ++i) {
    if (pnArea[i]) pnArea[i]->SetActive(false);
    if (pnCheck[i]) pnCheck[i]->SetActive(false);
    if (txtTab[i]) {
      txtTab[i]->color = color[0];
      if (const TextStyle* style = MNRes::Instance().ChangeMaterial(1)) txtTab[i]->SetStyle(*style);
    }
  }
  // A negative index becomes a huge value here and fails the bounds check, which leaves both tabs
  // unlit.
  const size_t k = static_cast<size_t>(idx);
  if (k < pnArea.size()) {
    if (pnArea[k]) pnArea[k]->SetActive(true);
    if (pnCheck[k]) pnCheck[k]->SetActive(true);
    if (txtTab[k]) {
      txtTab[k]->color = color[1];
      if (const TextStyle* style = MNRes::Instance().ChangeMaterial(0)) txtTab[k]->SetStyle(*style);
    }
  }
  // The photo album page, which sets the hook, opens or goes offline with its tab.
  if (onAlbumTab) onAlbumTab(idx == kAlbumTab);
  if (IsOffline()) return;
  if (idx == kAreasTab) StartRoutine(RefreshVertiacal());
}

// With three chapters, chapter 1 shows only the next arrow, 2 both and 3 only the back arrow. With
// a single chapter both stay hidden.
void MNEpisode::SetArrow() {
  const auto show = [this](size_t k, bool on) {
    if (btnArrow[k]) btnArrow[k]->SetActive(on);
  };
  if (currentChapter < 2) {
    show(1, currentChapter < maxChapterCnt);
    show(0, false);
  } else if (currentChapter < maxChapterCnt) {
    show(0, true);
    show(1, true);
  } else {
    show(0, true);
    show(1, false);
  }
  if (txtCurrentChapter) txtCurrentChapter->SetText(Localization::Format("Episode_Page_Chapter", currentChapter));
}

void MNEpisode::SetChapterChange(int chapter) {
  // The arrow handlers pass the neighbour unchecked, so 0 or one past the last can arrive and is
  // dropped.
  if (chapter < 1 || chapter > maxChapterCnt) return;
  currentChapter = chapter;
  SetArrow();
  CreateChapter();
  if (trAreaSlotParent) Layout::RebuildNow(*trAreaSlotParent);
}

void MNEpisode::ChapterBtnCreate() {
  if (!chapterBtn || !trCharpterParent) return;
  // Runs one past the last chapter, for a locked button at the end. With three chapters and
  // chapter 2 shown, the states are NotSelect, Select, NotSelect, Lock.
  for (int i = 0; i <= maxChapterCnt; ++i) {
    Node* made = &chapterBtn.Instantiate(trCharpterParent.Get());
    BtnChapter* button = made ? made->Get<BtnChapter>() : nullptr;
    if (!button) continue;
    made->SetLocalPosition(Vec3(0));
    made->SetLocalScale(1);
    if (i + 1 == currentChapter) {
      button->state = chapterState::Select;
      currentChapterBtn = button;
    } else {
      button->state = i < maxChapterCnt ? chapterState::NotSelect : chapterState::Lock;
    }
    made->SetActive(true);
  }
  if (btnLeague) {
    btnLeague->SetParent(trCharpterParent.Get());
    btnLeague->SetLocalPosition(Vec3(0));
    btnLeague->SetLocalScale(1);
  }
}

void MNEpisode::OnClickLeagutGo() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->mnScroll)
    lobby->mnScroll->OnClickTab(ScrollManager::kHomeTab);
}

void MNEpisode::OnClickLeague(int /*idx*/) {}

void MNEpisode::SetOffline() {}
